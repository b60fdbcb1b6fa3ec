/*
 * Drives a gun's rotation through a small battery scene and compares where the barrel really
 * points with the angles expected from the configured speeds and limits. Input comes from the
 * stick, the steering wheels, direct turns and the recoil, which may block one another. Most cases
 * change the gun's live data first, steer for some simulated seconds and then read the line of
 * sight. The last case covers a position that a gun can occupy.
 */
#include "battle/cannon/gun/CannonPosition.h"
#include "support/Battery.h"
#include "support/Near.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;
using testing::ElementsAre;

class CannonRotationTest : public testing::Test {
protected:
    CannonRotationTest() {
        data.turnSpeed = 40;
        data.tiltSpeed = 20;
        data.autoSpeedMultiplier = 2;
        data.maxLeftAngle = 30;
        data.maxRightAngle = 40;
        data.maxTopAngle = 15;
        // The bottom limit is a signed angle, while the left one is a size: 30 stops the traverse
        // at -30.
        data.maxBottomAngle = -10;
        rotation->RotateTo({0, 0}, true);
    }

    void Hold(Vector2 stick, float seconds) {
        battery.gun->Input = stick;
        battery.Run(seconds);
        // Releases the stick, so that later runs don't go on steering.
        battery.gun->Input = {};
    }

    /// The elevation and traverse that the barrel shows, in x and y.
    Vector3 Shown() const {
        const Ray sight = battery.fire->LineOfSight();
        // Measured from a point far along the sight, so the result comes from the barrel itself
        // and not from the angles that the rotation has stored.
        return Vector3(rotation->AnglesTo(sight.GetPoint(1000)), 0);
    }

    Battery battery;
    // This and the next member are initialised from the battery, so they must stay declared after
    // it. The data is a reference: changing it changes the gun in play.
    Ref<CannonRotation> rotation = battery.rotation;
    CannonRotationData& data = battery.gun->Data()->rotationData;
};

TEST_F(CannonRotationTest, TheStickStopsAtEachLimitAndReportsItOnce) {
    std::vector<std::string> locks;
    const auto listen = [&](Event<bool>& event, std::string side) {
        event.SubscribeStatic([&locks, side](bool isLocked) { locks.push_back((isLocked ? "+" : "-") + side); });
    };
    listen(*CannonRotation::OnLeftLock, "left");
    listen(*CannonRotation::OnRightLock, "right");
    listen(*CannonRotation::OnTopLock, "top");
    listen(*CannonRotation::OnBottomLock, "bottom");
    bool isMoving = true;
    CannonRotation::OnMovingUpdate->SubscribeStatic([&](bool moving, float) { isMoving = moving; });

    // At 20 degrees a second the top limit of 15 is reached after 0.75 s, and at 40 the right one
    // after 1 s, hence "+top" before "+right". On the way back, 25 degrees of tilt take 1.25 s and
    // 70 of traverse 1.75 s, so the bottom locks before the left.
    Hold({1, 1}, 2);
    EXPECT_THAT(Shown(), IsNear({15, 40, 0}, 0.01f));
    EXPECT_FALSE(isMoving);
    const Quaternion wheel = PartOf(battery.gun, "WheelLeft")->GetTransform()->LocalRotation();
    // Pushing on against a limit must not spin the wheels either.
    Hold({1, 0}, 0.3f);
    EXPECT_EQ(PartOf(battery.gun, "WheelLeft")->GetTransform()->LocalRotation(), wheel);

    Hold({-1, -1}, 3);
    EXPECT_THAT(Shown(), IsNear({-10, -30, 0}, 0.01f));
    EXPECT_THAT(locks, ElementsAre("+top", "+right", "-right", "-top", "+bottom", "+left"));

    rotation->OverrideMaxLeftAngle = 80;
    Hold({-1, 0}, 3);
    EXPECT_FLOAT_EQ(rotation->Traverse(), -80);
}

TEST_F(CannonRotationTest, TheZoomTurnsSlowerButNeverBelowADegreeASecond) {
    data.turnSpeedZoom = 0.5f;
    data.tiltSpeedZoom = 4;
    battery.gun->SetZoomViewState(false);
    // The traverse speed of 0.5 is raised to 1, giving 1 degree in the second. The tilt keeps its
    // 4, halved by the stick to 2.
    Hold({1, 0.5f}, 1);
    EXPECT_THAT(Shown(), IsNear({2, 1, 0}, 0.05f));
}

TEST_F(CannonRotationTest, ASteeringWheelTurnsItByItsGearing) {
    data.steeringWheelKoef = 400;
    EXPECT_FALSE(battery.gun->SteeringHorizontal_OnAngleChange(100));
    // The result tells whether a limit was hit: -1000 would go far below the bottom, so the tilt
    // stops at -10.
    EXPECT_TRUE(battery.gun->SteeringVertical_OnAngleChange(-1000));
    battery.RunFrames();
    EXPECT_THAT(Shown(), IsNear({-10, 10, 0}, 0.01f));
}

TEST_F(CannonRotationTest, AnAnimatedTurnIgnoresTheStickUntilItArrives) {
    rotation->RotateTo({10, 0}, false);
    Hold({1, -1}, 0.2f);
    // The automatic turn runs at 20 * 2 = 40 degrees a second: 8 after 0.2 s, with the last 2
    // taking another 0.05 s. An obeyed stick would have moved the traverse by 8 as well.
    EXPECT_THAT(Shown(), IsNear({8, 0, 0}, 0.1f));
    battery.Run(0.07f);
    EXPECT_FALSE(rotation->IsAutoRotation());
    EXPECT_THAT(Shown(), IsNear({10, 0, 0}, 0.01f));
}

TEST_F(CannonRotationTest, ARecoilKicksUpBlocksTheControlsAndSettlesBesideTheAim) {
    battery.gun->Data()->recoilData = {.blockControlsWhileRecoiling = true,
                                       .recoilOffsetAngle = 0.2f,
                                       .recoilDuration = 1,
                                       .maxTopAngleRecoil = 8,
                                       .maxBottomAngleRecoil = 8,
                                       .recoilCurve = Curve::Linear(0, 0, 1, 1)};
    rotation->PlayRecoil();
    // Neither this instant turn nor the stick may get through during the recoil, so the traverse
    // stays at 0.
    rotation->RotateTo({0, 20}, true);
    Hold({1, 0}, 0.5f);
    EXPECT_THAT(Shown(), IsNear({2, 0, 0}, 0.1f));

    battery.Run(0.6f);
    EXPECT_FALSE(rotation->IsRecoil());
    // The length is compared because the barrel may settle in whichever direction, 0.2 degrees
    // from its aim.
    EXPECT_NEAR(Length(Shown()), 0.2f, 0.005f);
}

TEST(CannonPosition, AnnouncesItsOccupantAsItsOwnClass) {
    struct Pit : CannonPosition<Pit, CannonController> {};
    Battery battery;
    const auto pit = battery.Make<Pit>();
    Ref<Pit> taken;
    // The handler takes a Ref<Pit>, so the base class must announce itself as the derived type it
    // was given.
    pit->PositionOccupiedEvent.SubscribeStatic(
        [&](const Ref<Pit>& position, const Ref<CannonController>&) { taken = position; });
    pit->PositionClearedEvent.SubscribeStatic([&] { taken = nullptr; });

    pit->Occupy(battery.gun);
    EXPECT_TRUE(taken == pit && pit->IsOccupied());
    pit->Clear();
    EXPECT_FALSE(taken || pit->IsOccupied());
}

}  // namespace
