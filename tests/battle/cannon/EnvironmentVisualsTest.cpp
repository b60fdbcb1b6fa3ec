/*
 * Checks the scenery and the visuals that react to the battle: terrain detail while aiming,
 * burning wrecks, sky and weather, billboards, dust, sinking debris and a beam of light. Each case
 * places a small scene from text, lets simulated time pass and reads the values the components
 * have written into terrain, materials, particles or transforms. Many of these components change
 * something that belongs to another object, so several cases also check that the old value comes
 * back when the component is disabled, destroyed or finished.
 */
#include "battle/cannon/environment/Billboard.h"
#include "battle/cannon/environment/BurningMaterial.h"
#include "battle/cannon/environment/EffectDisableWhenAngle.h"
#include "battle/cannon/environment/GraveRigidbody.h"
#include "battle/cannon/environment/RotateSkybox.h"
#include "battle/cannon/environment/SunlightEffect.h"
#include "battle/cannon/environment/TerrainBasemapDistanceWhenAiming.h"
#include "battle/cannon/environment/VehicleMovementVFX.h"
#include "battle/cannon/environment/WeatherController.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Environment.h"
#include "engine/render/Mesh.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/terrain/Terrain.h"
#include "support/Battery.h"
#include "support/Near.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

TEST(EnvironmentVisuals, ZoomingDrawsTheTerrainsDetailFartherOnceAndGivesItBack) {
    Battery battery;
    const auto terrain =
        battery.Place("{Terrain: {landscape: {flats: [{at: [40, 40], height: 7}]}, detailDistance: 300}}")
            ->Get<Terrain>();
    // The gun brings its own.
    const auto aiming = battery.gun->Get<TerrainBasemapDistanceWhenAiming>();

    battery.gun->SetZoomViewState(false);
    // Zooming in twice must not store the 800 as the value to give back; otherwise the terrain
    // would stay at 800 after the zoom.
    battery.gun->SetZoomViewState(false);
    EXPECT_FLOAT_EQ(terrain->detailDistance, 800);
    battery.gun->SetNormalViewState(false);
    EXPECT_FLOAT_EQ(terrain->detailDistance, 300);
    // With nothing left to restore, a second return to the normal view has to change nothing.
    battery.gun->SetNormalViewState(false);
    EXPECT_FLOAT_EQ(terrain->detailDistance, 300);

    battery.gun->SetZoomViewState(false);
    // Disabled in the middle of a zoom, the component must give the terrain its 300 back itself,
    // and from then on ignore further zooms.
    aiming->SetEnabled(false);
    EXPECT_FLOAT_EQ(terrain->detailDistance, 300);
    battery.gun->SetZoomViewState(false);
    EXPECT_FLOAT_EQ(terrain->detailDistance, 300);
}

TEST(EnvironmentVisuals, AWreckGlowsAboutItsFireUntilTheFireIsOut) {
    World world;
    const auto wreck = world.Place(
        "{name: Wreck, position: [10, 0, 0], BurningMaterial: {renderers: [Hull], firePositionLocalSpace: [0, 1.5, 0], "
        "fireRadius: 2.4}, children: [{name: Hull, position: [0, 0.5, 1], Mesh: {model: vehicles/tank}}]}");
    const auto hull = wreck->GetTransform()->Find("Hull")->Get<Mesh>();
    EXPECT_FLOAT_EQ(hull->Property("_Fire_Radius").x, 2.4f);
    EXPECT_FLOAT_EQ(hull->Property("_Time_Scale").x, 30);
    // The fire is given in the wreck's space and the shader value in the hull's: (0, 1.5, 0) less
    // the hull's place (0, 0.5, 1) is (0, 1, -1). The wreck stands at x = 10, so a world position
    // would show up here.
    EXPECT_THAT(Vector3(hull->Property("_Fire_Position")), IsNear(Vector3(0, 1, -1), 1e-4f))
        << "in the hull's own space";
    EXPECT_NEAR(hull->Property("_Fire_Color").y, 93.0f / 255, 1e-4f);

    wreck->Get<BurningMaterial>()->SetEnabled(false);
    // A radius of 0 is how the glow is put out; the material has no separate switch checked here.
    EXPECT_FLOAT_EQ(hull->Property("_Fire_Radius").x, 0);
}

TEST(EnvironmentVisuals, TheSkyTurnsWithTheGameClockAndTheWeatherCanTurnToRain) {
    World world;
    const auto sky = world.Place("{Environment: {sky: clear, skyRotation: 10}}")->Get<Environment>();
    const auto turning = world.Place("{RotateSkybox: {rotateDegPerSec: 2}}");
    world.Run(3);
    // The angle follows from the clock itself, 2 degrees for each second of Time::Now(), added to
    // the sky's own 10. It does not depend on when the component was placed.
    EXPECT_NEAR(sky->skyRotation, 10 + 2 * Time::Now(), 0.05f);
    // Once destroyed, the component must leave the sky at the rotation it found.
    DestroyNow(turning);
    EXPECT_FLOAT_EQ(sky->skyRotation, 10);

    // Placed before the weather, which tints the terrain as well as changing the sky.
    const auto terrain = world.Place("{Terrain: {landscape: {flats: [{at: [40, 40], height: 7}]}}}")->Get<Terrain>();
    const auto weather =
        world.Place("{WeatherController: {clearSkybox: clear, rainySkybox: rain}}")->Get<WeatherController>();
    world.RunFrames();
    EXPECT_GT(sky->sky.rain, 0) << "it starts rainy";
    EXPECT_LT(terrain->color.r, 1);
    weather->SetRainy(false);
    // Read without running a frame: SetRainy() applies the sky and the terrain's colour at once.
    EXPECT_EQ(sky->sky.rain, 0);
    EXPECT_EQ(terrain->color, Color());
}

/// A world whose battle camera stands at `at`.
Ref<Transform> PlaceCamera(World& world, Vector3 at) {
    // Doubled braces are literal braces to fmt, and the single pairs take the coordinates. The "."
    // makes the controller use the camera on its own object.
    const auto camera = world.Place(
        fmt::format("{{name: Main Camera, position: [{}, {}, {}], Camera: {{}}, CameraController: {{mainCamera: .}}}}",
                    at.x, at.y, at.z));
    return camera->GetTransform();
}

TEST(EnvironmentVisuals, BillboardsTurnToAMovedCameraAtMostFiveTimesASecond) {
    World world;
    const auto camera = PlaceCamera(world, {0, 2, 0});
    const auto sign = world.Place("{position: [0, 2, 50], rotation: [0, 90, 0], Billboard: {}}")->GetTransform();
    world.Place("{BillboardManager: {}}");
    world.RunFrames(2);
    // The sign starts out turned by 90 degrees, so it must have been turned to get here.
    EXPECT_THAT(sign->Forward(), IsNear(Vector3(0, 0, -1), 1e-4f)) << "towards the camera";

    camera->SetPosition({50, 2, 50});
    // Three frames are well within the fifth of a second that has to pass between two turns, so
    // the sign still faces the camera's old place.
    world.RunFrames(3);
    EXPECT_THAT(sign->Forward(), IsNear(Vector3(0, 0, -1), 1e-4f)) << "too soon after the last turn";
    world.Run(0.25f);
    EXPECT_THAT(sign->Forward(), IsNear(Vector3(1, 0, 0), 1e-4f));

    // Turned away by hand while the camera rests. It stays that way for half a second, because a
    // turn is triggered by camera movement and not by the sign being wrong.
    sign->SetRotation(Quaternion());
    world.Run(0.5f);
    EXPECT_THAT(sign->Forward(), IsNear(Vector3(0, 0, 1), 1e-4f)) << "a still camera turns nothing";
}

TEST(EnvironmentVisuals, AFlatEffectFadesAsItIsSeenEdgeOn) {
    struct Case {
        float degrees;
        bool alongZ;
        float angle, smooth, fade;
    };
    // A fade of 0 is fully visible, 1 is gone. With angle 60 and smooth 30 it rises from 30 to 60
    // degrees, so 45 gives (45 - 30) / 30 = 0.5. The back counts like the front, so 170 is treated
    // as 10. Along z the angle is taken the other way round: 90 is the clear view and 0 the edge.
    // A smooth of 0 turns the fading off.
    for (auto [degrees, alongZ, angle, smooth, fade] : {Case{0, false, 60, 30, 0},
                                                        {30, false, 60, 30, 0},
                                                        {45, false, 60, 30, 0.5f},
                                                        {60, false, 60, 30, 1},
                                                        {90, false, 60, 30, 1},
                                                        {170, false, 60, 30, 0},
                                                        {90, true, 60, 30, 0},
                                                        {0, true, 60, 30, 1},
                                                        {180, true, 60, 30, 1},
                                                        {90, false, 60, 0, 0}}) {
        SCOPED_TRACE(fmt::format("{} degrees off its face, along z {}, smoothed over {}", degrees, alongZ, smooth));
        // The height must not matter: 25 up over 40 out is a slope of 32 degrees, which would
        // already fade the first case a little if it were counted.
        const Vector3 toCamera = AngleAxis(degrees, Up) * Forward * 40.0f + Up * 25.0f;
        EXPECT_NEAR(EffectDisableWhenAngle::FadeAt(Forward, toCamera, angle, smooth, alongZ), fade, 1e-4f);
    }

    World world;
    PlaceCamera(world, {40, 2, 0});
    const auto flame = world.Place(
        "{ParticleSystem: {startColor: \"#FFE2A080\", looping: true}, EffectDisableWhenAngle: {target: ., "
        "spriteStretchedAlongZ: true}}");
    world.RunFrames(2);
    // The colour's last byte, 80 in hexadecimal, is an alpha of about 0.5, which a fade of 0
    // leaves as it was.
    EXPECT_NEAR(flame->Get<ParticleSystem>()->startColor.a, 0.5f, 0.01f) << "seen from the side";
    // The flame's z axis now points at the camera, the worst view for a sprite stretched along z.
    flame->GetTransform()->SetRotation(Euler(0, 90, 0));
    world.RunFrames(2);
    EXPECT_NEAR(flame->Get<ParticleSystem>()->startColor.a, 0, 1e-4f) << "seen along its length";
}

TEST(EnvironmentVisuals, DustRunsWhileTheVehicleMovesFasterThanATenthOfAMetreASecond) {
    World world;
    // Without gravity the speed set below stays the body's whole speed, and without playOnEnable
    // the dust can run only once it has been started.
    const auto lorry = world.Place(
        "{Rigidbody: {useGravity: false}, children: [{name: Dust, ParticleSystem: {playOnEnable: false, looping: true, "
        "rate: 10}, VehicleMovementVFX: {ridigbody: .., particles: .}}]}");
    const auto body = lorry->Get<Rigidbody>();
    const auto dust = lorry->GetTransform()->Find("Dust")->Get<ParticleSystem>();
    struct Step {
        float speed;
        bool emitting;
    };
    // The order matters: exactly 0.1 changes nothing, so the dust keeps running after 0.5 but
    // stays off after 0.05.
    for (auto [speed, emitting] : {Step{0.5f, true}, {0.1f, true}, {0.05f, false}, {0.1f, false}, {2, true}}) {
        SCOPED_TRACE(fmt::format("at {} m/s", speed));
        body->SetVelocity(Forward * speed);
        world.RunFrames(4);
        EXPECT_EQ(dust->IsEmitting(), emitting);
    }
}

TEST(EnvironmentVisuals, APieceOfAWreckLiesThenSinksAndGoes) {
    World world;
    const auto plate = world.Place(
        "{position: [0, 1, 0], Rigidbody: {useGravity: false}, GraveRigidbody: {delay: 1, hideDuration: 2, hideHeight: "
        "3}}");
    world.Run(0.9f);
    EXPECT_FALSE(plate->Get<Rigidbody>()->IsKinematic());
    EXPECT_NEAR(plate->GetTransform()->Position().y, 1, 1e-3f);
    world.Run(0.2f);
    // After the delay of 1 s the body turns kinematic, so that physics no longer moves it while it
    // is being lowered.
    EXPECT_TRUE(plate->Get<Rigidbody>()->IsKinematic());
    world.Run(1);
    EXPECT_LT(plate->GetTransform()->Position().y, 0);
    EXPECT_TRUE(plate->IsActiveSelf());
    world.Run(1.1f);
    // The 3 of hideHeight is a distance and not a final height: from y = 1 the piece ends at -2.
    // It is then deactivated but not destroyed, so it can still be read here.
    EXPECT_NEAR(plate->GetTransform()->Position().y, -2, 1e-3f);
    EXPECT_FALSE(plate->IsActiveSelf());
}

class LightBeam : public testing::Test {
protected:
    LightBeam() {
        beam = world.Place("{use: effects/light-beam}")->Get<SunlightEffect>();
        lamp = beam->GetTransform()->Find("Lamp")->Get<Light>();
    }

    // Half a second of fading in, one of moving and half of fading out: the effect is over after
    // about 2 s, which both cases run past. The count in OnEnd would reveal a second call.
    SunlightEffect::EffectSettings Settings() {
        SunlightEffect::EffectSettings settings;
        settings.moveTime = 1;
        settings.showInTime = 0.5f;
        settings.showOutTime = 0.5f;
        settings.OnEnd = [this] { ended++; };
        return settings;
    }

    World world;
    Ref<SunlightEffect> beam;
    Ref<Light> lamp;
    int ended = 0;
};

TEST_F(LightBeam, OnATargetItRidesAlongAndNeverTouchesTheLamp) {
    const auto tank = world.Place("{position: [10, 0, 30]}")->GetTransform();
    auto settings = Settings();
    settings.target = tank;
    settings.offset = {0, 4, 0};
    // Direction and speed are set on purpose, although a beam with a target has to ignore them and
    // stay at the target plus the offset.
    settings.moveDirection = Right;
    settings.speed = 5;
    beam->Show(settings);
    EXPECT_THAT(beam->GetTransform()->Position(), IsNear(Vector3(10, 4, 30), 1e-4f));
    world.Run(0.6f);
    EXPECT_NEAR(beam->Alpha(), 1, 1e-4f);
    // Moved in the middle of the show, to tell a beam that follows from one that took the position
    // only at the start.
    tank->SetPosition({20, 0, 30});
    world.Run(1.5f);
    EXPECT_THAT(beam->GetTransform()->Position(), IsNear(Vector3(20, 4, 30), 1e-4f));
    EXPECT_EQ(beam->Alpha(), 0);
    EXPECT_EQ(ended, 1);
    // The lamp's own colour must come through unchanged, even after the beam has faded out.
    EXPECT_NEAR(lamp->color.g, 0xE7 / 255.0f, 1e-3f);
}

TEST_F(LightBeam, WithoutATargetItSweepsWhileTheLampBrightensAndDims) {
    auto settings = Settings();
    settings.startPos = {0, 5, 40};
    settings.moveDirection = Right;
    settings.speed = 4;
    beam->Show(settings);
    world.Run(0.25f);
    EXPECT_NEAR(beam->Alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(lamp->color.r, 0.5f, 0.05f) << "half way from black";
    world.Run(1.3f);
    // 4 metres a second for the 1 s of moveTime make 4; the time spent fading adds no distance.
    EXPECT_NEAR(beam->GetTransform()->Position().x, 4, 0.2f);
    EXPECT_NEAR(lamp->color.g, 0xE7 / 255.0f, 1e-3f);
    world.Run(0.6f);
    EXPECT_EQ(beam->Alpha(), 0);
    // Dimming ends at an opaque black and does not restore the lamp, which is why the next sweep
    // can't take its target colour from the lamp as it is.
    EXPECT_EQ(lamp->color, Color(0, 0, 0, 1));
    EXPECT_EQ(ended, 1);

    beam->Show(settings);
    world.Run(1);
    EXPECT_NEAR(lamp->color.g, 0xE7 / 255.0f, 1e-3f) << "a second sweep brightens to the same colour, not the dark end";
}

}  // namespace
