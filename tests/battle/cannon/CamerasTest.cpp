/*
 * Follows the view through zoom, kill camera, mission shots and intro by reading the name of the
 * current virtual camera, the time scale and what the main camera draws. A Battery supplies the
 * gun; the tests press fire, tap or switch views and then step time to either side of an expected
 * change. The kill camera and a pause both act on the one global time scale, so several tests
 * check that neither undoes the other and that the scale is 1 once the slow motion ends.
 */
#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/cameras/CameraController.h"
#include "battle/cannon/cameras/CannonKillCamera.h"
#include "battle/cannon/cameras/IntroCamera.h"
#include "battle/cannon/cameras/MissionCamera.h"
#include "battle/units/PlayerUnit.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/GameTagsAndLayers.h"
#include "support/Battery.h"
#include "support/Near.h"
#include "support/Touch.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

// The gun has a layer of its own, and whether the main camera's mask holds that layer decides if
// it is drawn.
bool IsGunDrawn() { return Camera::Main()->cullingMask.Contains(GameTagsAndLayers::CANNON_LAYER); }

Vector3 CameraPosition() { return Camera::Main()->GetTransform()->Position(); }

TEST(CannonCamera, TheZoomPassesThroughTheScopeHidesTheGunAndCentresTheAim) {
    Battery battery;
    // The field of view is divided by the multiplicity, 60 / 4 = 15, which is expected below once
    // the zoom is reached.
    battery.gun->Data()->zoomData = {.fieldOfView = 60, .multiplicity = 4};
    battery.AimAt({30, 0, 150});
    battery.gun->ToggleView();
    battery.RunFrames(2);
    EXPECT_EQ(Battery::View(), "vcam Scope");
    EXPECT_TRUE(IsGunDrawn());

    battery.Run(1);
    EXPECT_EQ(Battery::View(), "vcam Zoom");
    EXPECT_FALSE(IsGunDrawn());
    EXPECT_FLOAT_EQ(Camera::Main()->fieldOfView, 15);
    // The viewport runs from 0 to 1 on both axes, so 0.5 and 0.5 mean that the point aimed at lies
    // in the middle of the screen.
    EXPECT_NEAR(Distance(Vector2(Camera::Main()->WorldToViewportPoint({30, 0, 150})), Vector2(0.5f)), 0, 1e-3f);

    battery.gun->ToggleView();
    EXPECT_EQ(Battery::View(), "vcam Normal");
    EXPECT_TRUE(IsGunDrawn());
}

TEST(CannonCamera, AnySwitchCallsOffAZoomOnItsWay) {
    const std::pair<std::function<void(CannonCamera&)>, std::string> cases[] = {
        {[](CannonCamera& camera) { camera.SetNormalView(true); }, "vcam Normal"},
        {[](CannonCamera& camera) { camera.SetNormalView(false); }, "vcam Normal"},
        {[](CannonCamera& camera) { camera.Death(); }, "vcam Wrecked"}};
    for (const auto& [interrupt, view] : cases) {
        Battery battery;
        // With true the zoom goes through its transition; other tests pass false and expect the
        // zoom at once.
        battery.gun->SetZoomViewState(true);
        interrupt(*battery.gun->CameraBehaviour());
        // A second is enough for an undisturbed zoom to arrive, so one that had survived the
        // interruption would show here.
        battery.Run(1);
        EXPECT_EQ(Battery::View(), view);
        EXPECT_TRUE(IsGunDrawn());
    }
}

// Each test starts with the gun aimed at 150 m. Kill cameras without holding fire have to be
// switched on through AllowAutomatic.
class KillCameraTest : public testing::Test {
protected:
    KillCameraTest() { battery.AimAt({0, 0, 150}); }

    [[nodiscard]] bool Reaches(const std::string& view) {
        return battery.RunUntil([&] { return Battery::View() == view; });
    }

    void AllowAutomatic() { battery.gun->GetInChildren<CannonKillCamera>()->SetAutoShowKillCams(true); }

    /// Whether a tap at this point gets a kill camera. The shell has landed and the view is back afterwards.
    bool IsShownFor(Vector3 point) {
        battery.AimAt(point);
        const auto shell = battery.Fire();
        // Read directly after the shot, as the view moves on once the shell lands. The wait for
        // the normal view below keeps one call from disturbing the next.
        const bool isShown = Battery::View() == "vcam Projectile";
        battery.Land(shell);
        EXPECT_TRUE(Reaches("vcam Normal"));
        return isShown;
    }

    Battery battery;
};

TEST_F(KillCameraTest, HoldingFireFollowsTheShellAtHalfSpeedOrbitsTheHitAndReturnsToTheZoom) {
    battery.gun->SetZoomViewState(false);
    battery.gun->FireHold();
    const auto shell = Scenes::Find<PhysicsBullet>();
    battery.Run(1);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.5f);
    EXPECT_LT(Distance(CameraPosition(), shell->GetTransform()->Position()), 5);

    const Vector3 impact = battery.Land(shell);
    battery.Run(0.95f);
    EXPECT_EQ(Battery::View(), "vcam Hit");
    EXPECT_FLOAT_EQ(Time::Scale(), 0.2f);
    // Seen from above, the camera stands about at a right angle to the line from the hit back
    // towards the gun: by now it has swung round to the side.
    EXPECT_NEAR(Angle(ProjectOnPlane(CameraPosition() - impact, Up), Back), 90, 15);

    EXPECT_TRUE(Reaches("vcam Zoom"));
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(battery.gun->ShellsSpent, 1);
}

TEST_F(KillCameraTest, ReleasingFireEndsItInEitherPhase) {
    for (const std::string phase : {"vcam Projectile", "vcam Hit"}) {
        // The pause gives the gun time to reload after the previous pass, as a shot refused would
        // never reach the phase.
        battery.Run(3);
        battery.gun->FireHold();
        ASSERT_TRUE(Reaches(phase));
        battery.Run(0.3f);
        battery.gun->FireRelease();
        battery.RunFrames();
        EXPECT_EQ(Battery::View(), "vcam Normal");
        EXPECT_EQ(Time::Scale(), 1);
    }
}

TEST_F(KillCameraTest, APauseHoldsTheBattleAndTheSlowMotionGoesOnAfterIt) {
    battery.gun->FireHold();
    battery.Run(0.2f);
    Time::SetScale(0);
    const float pausedAt = Time::Now();
    battery.Run(3);
    EXPECT_EQ(Time::Now(), pausedAt);

    // Lifting the pause sets full speed, and the kill camera has to bring back its own half speed
    // by itself.
    Time::SetScale(1);
    battery.Run(0.5f);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.5f);

    Time::SetScale(0);
    // Releasing fire ends the kill camera, which must not put the scale back to 1 here, or it
    // would lift the pause.
    battery.gun->FireRelease();
    battery.Run(1);
    EXPECT_EQ(Time::Scale(), 0);
}

TEST_F(KillCameraTest, ANewShotReplacesItInItsHitPhase) {
    battery.gun->FireHold();
    ASSERT_TRUE(Reaches("vcam Hit"));
    battery.gun->FireHold();
    EXPECT_EQ(Battery::View(), "vcam Projectile");
    battery.gun->FireRelease();
    battery.RunFrames();
    EXPECT_EQ(Battery::View(), "vcam Normal");
}

TEST_F(KillCameraTest, ItLeavesAWreckInViewAndNoSlowMotionBehindAGunThatIsGone) {
    battery.gun->FireHold();
    // The gun dies while the camera follows the shell. Eight seconds let the kill camera run out,
    // and its return must not replace the wreck's view.
    battery.gun->GetPlayerUnit()->ApplyDeathDamage();
    battery.Run(8);
    EXPECT_EQ(Battery::View(), "vcam Wrecked");

    battery.gun->Revive();
    battery.gun->FireHold();
    battery.Run(1);
    // The time scale outlives the gun, so a gun destroyed in slow motion has to give it back, or
    // the game would stay slow.
    DestroyNow(battery.gun->GetObject());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(KillCameraTest, CriticalShotsGetTwoTriesAMinuteAndAMissUsesOneUp) {
    AllowAutomatic();
    battery.fire->Damage().critChance = 100;
    // With this much HP no shot here finishes the target, which keeps the rule for the last
    // enemy's death out of the test.
    battery.Place("range/dummy", {.hp = 100000, .at = {0, 0, 100}});
    EXPECT_FALSE(IsShownFor({50, 0, 100}));
    EXPECT_TRUE(IsShownFor({0, 1, 100}));
    // The miss took the first try and the hit the second, so the same shot gets nothing until a
    // minute has gone by.
    EXPECT_FALSE(IsShownFor({0, 1, 100}));
    battery.Run(60);
    EXPECT_TRUE(IsShownFor({0, 1, 100}));
}

TEST_F(KillCameraTest, TheShotThatFinishesTheLastEnemyGetsItAndTheStickCancelsItAfterASecond) {
    AllowAutomatic();
    battery.Place("range/dummy", {.hp = 100, .at = {0, 0, 180}});
    EXPECT_FALSE(IsShownFor({50, 0, 100}));

    battery.AimAt({0, 1, 180});
    battery.Fire();
    // The stick is held from the moment of the shot: after 0.9 s the camera still follows the
    // shell, after 1.05 s it has been cancelled.
    battery.gun->Input = {0.5f, 0};
    battery.Run(0.9f);
    EXPECT_EQ(Battery::View(), "vcam Projectile");
    battery.Run(0.15f);
    EXPECT_EQ(Battery::View(), "vcam Normal");
}

class MissionCameraTest : public testing::Test {
protected:
    // The settings are put in as further fields of MissionCamera. They may refer to the children A
    // and B, and Enemies is what gets switched on at the end.
    void StartOverview(std::string_view settings) {
        overview =
            battery
                .Place(fmt::format("{{MissionCamera: {{enableAfterIntro: [Enemies], {}}}, children: [{{name: Enemies}},"
                                   " {{name: A, VirtualCamera: {{}}}}, {{name: B, VirtualCamera: {{}}}}]}}",
                                   settings))
                ->Get<MissionCamera>();
        overview->StartProcess([this] { ++ends; });
    }

    std::string ViewAfter(float seconds) {
        battery.Run(seconds);
        return Battery::View();
    }

    void Tap() { Touch(battery).Tap({100, 100}); }

    Battery battery;
    Ref<MissionCamera> overview;
    int ends = 0;
};

TEST_F(MissionCameraTest, ShotsHoldAfterTheirBlendsAndMayWaitForAnEvent) {
    const auto brain = CameraController::Instance()->CameraRigBrain();
    const float usualBlend = brain->defaultBlend.time;
    StartOverview(
        "virtualCameras: [{virtualCamera: A, delay: 1, blendDefinition: {time: 2}},"
        " {virtualCamera: B, delay: 1, preventTransitionUntilEvent: true, blendDefinition: {time: 3}}]");
    // A shot's blend time counts for the blend that leaves it. A therefore holds for its delay of
    // 1 s and B is the view after 1.1 s, while after the request it is B's 3 s that pass before
    // the end is reported.
    EXPECT_EQ(ViewAfter(0.9f), "A");
    EXPECT_EQ(ViewAfter(0.2f), "B");
    // Blend and delay, 2 + 1 s, are over by now; what still holds B is the event.
    EXPECT_EQ(ViewAfter(5), "B");

    overview->RequestNextCamera();
    EXPECT_EQ(ViewAfter(2.9f), "vcam Normal");
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(PartOf(overview, "Enemies")->IsActiveSelf());

    battery.Run(0.2f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(PartOf(overview, "Enemies")->IsActiveSelf());
    // The shots set the brain's default blend for their own use, and the usual one must be back
    // for the gun's views.
    EXPECT_EQ(brain->defaultBlend.time, usualBlend);
}

TEST_F(MissionCameraTest, ATapSkipsAShotOnlyOnceItHasBlendedIn) {
    StartOverview(
        "virtualCameras: [{virtualCamera: A, blendDefinition: {time: 1}}, {virtualCamera: B, delay: 9, canSkip: "
        "true}]");
    // A has no delay, so B is already blending in for 1 s. The tap at 0.3 s comes too early and is
    // ignored; the next, at 1.3 s, skips B in spite of its delay of 9 s.
    battery.Run(0.3f);
    Tap();
    EXPECT_EQ(ViewAfter(1), "B");
    Tap();
    EXPECT_EQ(ViewAfter(0.1f), "vcam Normal");
}

TEST_F(MissionCameraTest, ATapSkipsAllUnlessTheGameIsPaused) {
    StartOverview("canSkipAll: true, virtualCameras: [{virtualCamera: A, delay: 9}, {virtualCamera: B, delay: 9}]");
    Time::SetScale(0);
    Tap();
    EXPECT_TRUE(overview->IsShowing());
    Time::SetScale(1);
    Tap();
    EXPECT_EQ(Battery::View(), "vcam Normal");
    EXPECT_EQ(ends, 1);
}

TEST(IntroCamera, MovesWhileTheGameStandsStillAndLeavesTheClockAsItWas) {
    Battery battery;
    const auto intro = Instantiate(Resources::Load<IntroCamera>("Intro/IntroCamera"));
    intro->Activate();
    Time::SetScale(0);
    battery.Run(2);
    const Vector3 before = CameraPosition();
    battery.Run(2);
    EXPECT_GT(Distance(CameraPosition(), before), 0.1f);

    intro->Deactivate();
    EXPECT_EQ(Battery::View(), "vcam Normal");
    // A negative override means that none is set. Had the intro left its own, the brain would go
    // on ignoring the game's clock.
    EXPECT_LT(CameraBrain::FrameTimeOverride(), 0);
}

}  // namespace
