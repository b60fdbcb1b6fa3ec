/*
 * Flies the admin drone from a scripted input, pauses the game while its cameras run on, and sends
 * the test car to a point. The drone and the cameras must keep moving at a time scale of 0, so
 * their speed has to come from real frame time.
 */
#include <gtest/gtest.h>

#include "admin/testing/drone/AdminTimeScalePauseExceptCameraRig.h"
#include "admin/testing/drone/DroneController.h"
#include "battle/units/movement/driving/VehicleDriving.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Time.h"
#include "support/World.h"

using namespace Engine;
using namespace Velmora::Admin;

namespace {

// The drone shares this object with the test, so a value set here steers it from its next frame
// on.
struct StickInput : IDroneInput {
    Vector2 LookDelta() const override { return look; }
    Vector2 MovementDirection() const override { return move; }
    Vector2 AltitudeDirection() const override { return altitude; }

    Vector2 look;
    Vector2 move;
    Vector2 altitude;
};

struct Drone : testing::Test {
    Drone() {
        drone = world.Place("{name: Drone, DroneController: {camera: Pivot}, children: [{name: Pivot}]}")
                    ->Get<DroneController>();
        drone->Init(input);
    }

    Testing::World world;
    std::shared_ptr<StickInput> input = std::make_shared<StickInput>();
    Ref<DroneController> drone;
};

TEST_F(Drone, FliesAtFullSpeedWhileTheGameIsFrozen) {
    Time::SetScale(0.0f);
    input->move = {0.0f, 1.0f};
    // At full speed of 15 m/s one second gives z 15, although scaled time stands still.
    world.Run(1.0f);
    EXPECT_NEAR(drone->GetTransform()->Position().z, 15.0f, 0.3f);

    // Let go in look mode with acceleration, it coasts and slows at 20 m/s².
    drone->SetUseAcceleration(true);
    drone->SetMoveTowardsLook(true);
    // One frame with the stick still forward, so the drone enters the new mode with speed to lose.
    world.RunFrames();
    input->move = {};
    const float before = drone->GetTransform()->Position().z;
    world.Run(0.25f);
    EXPECT_GT(drone->GetTransform()->Position().z, before + 1.0f);
    // A quarter of a second at 20 m/s² takes off 5, which leaves about 10 m/s. On the way the
    // drone covers some 3 m, well over the 1 m asked for above.
    EXPECT_NEAR(drone->CurrentForwardSpeed(), 15.0f - 20.0f * 0.25f, 0.5f);
}

TEST_F(Drone, TakesAPitchAboveTheHorizonAsItIs) {
    struct Case {
        float pitch;
        float expected;
    };
    // Pitch is limited to 85 either way. An upward pitch of -30 may be read back from a rotation
    // as 330; limited in that form it would end at 85 instead of staying at -30.
    for (auto [pitch, expected] : {Case{-30, -30}, {20, 20}, {-89, -85}, {89, 85}}) {
        SCOPED_TRACE(pitch);
        drone->SetPositionAndRotation({0, 2, 0}, Euler(pitch, 40, 0));
        EXPECT_NEAR(drone->VerticalRotation(), expected, 0.01f);
        EXPECT_NEAR(drone->HorizontalRotation(), 40.0f, 0.01f);
    }
}

TEST(AdminPause, CamerasRunOnRealTimeWhilePausedAndOnFrameTimeAfter) {
    Testing::World world;
    world.Place("{name: Main Camera, Camera: {}, CameraBrain: {}}");
    const auto pause = world.Make<AdminTimeScalePauseExceptCameraRig>();
    pause->Pause();
    world.RunFrames(2);
    EXPECT_EQ(Time::Scale(), 0.0f);
    // The override equals the length of a real frame, so the cameras run at their usual pace.
    EXPECT_NEAR(CameraBrain::FrameTimeOverride(), Testing::World::FrameSeconds, 1e-4f);

    pause->Resume();
    // Checked without running a frame, so Resume itself must clear the override and restore the
    // scale.
    EXPECT_EQ(CameraBrain::FrameTimeOverride(), -1.0f);
    EXPECT_EQ(Time::Scale(), 1.0f);
}

}  // namespace

namespace {

TEST(TestCar, ItsDriverReachesThePointItIsSent) {
    Testing::World world;
    world.Place(
        "{layer: Ground, TerrainCollider: {}, Terrain: {landscape: {center: [0, 0], size: [120, 120], roll: 0, seed: "
        "1}}}");
    const auto car = world.Place("{use: admin/test-car, OnGround: {}}");
    const auto driver = car->Get<Vuroza::UnitComponents::CarDriving>();
    driver->SetEnabled(true);
    // The ground reaches 60 from the centre on each side, so a point 30 ahead lies well within it.
    driver->SetTargetPosition(Vector3(0, 0, 30));
    // The wait ends as soon as the driver reports arrival and gives false when the limit of 20
    // runs out.
    EXPECT_TRUE(world.RunUntil([&] { return driver->IsDestinationReached(); }, 20))
        << "stopped at z " << car->GetTransform()->Position().z;
}

}  // namespace
