/*
 * Checks that wheels, steered parts, tracks and spray show the motion of the body that they belong
 * to. Each test sets a body moving, by a key, a velocity or a driver's target, lets the world run,
 * and then compares the local rotation, texture offset or emission with what that motion should
 * give. Where a part can start at any angle or offset, its standing value is read first and the
 * change is measured from there.
 */
#include "battle/units/movement/MotionVisuals.h"

#include <gtest/gtest.h>

#include "battle/units/movement/driving/Drivable.h"
#include "battle/units/movement/driving/VehicleDriving.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/effects/ParticleSystem.h"
#include "support/Near.h"
#include "support/Range.h"
#include "support/World.h"

using namespace Engine;
using namespace Testing;

namespace {

TEST(MotionVisuals, WheelsAndSteeredPartsFollowTheKeys) {
    World world;
    world.Place("{layer: Ground, BoxCollider: {size: [40, 2, 40], center: [0, -1, 0]}}");
    const auto lorry = world
                           .Place(R"({use: units/lorry, CarDriving: ~, DrivableKeyboardInput: {car: .},
        SteeringAnimation: {drivable: ., transformsToTurn: [{transformToTurn: Handlebar, rotateFromEulerLocal: [0, 10, 0],
                                                             rotateToEulerLocal: [0, 50, 0]}]},
        children: [{name: Handlebar}]})")
                           ->GetTransform();
    // The yaw is local to the part's parent, so the lorry's own turning does not show in it.
    const auto yawOf = [&](const char* part) { return lorry->Find(part)->LocalEulerAngles().y; };
    world.RunFrames();
    // With no key down the bar rests midway between its two ends: (10 + 50) / 2 = 30.
    EXPECT_NEAR(yawOf("Handlebar"), 30, 0.01f);

    // No key-up follows, so the key is held for the whole second and the steering reaches its full
    // lock.
    Input::Post({.kind = InputEvent::Kind::KeyDown, .position = {}, .wheel = {}, .key = Key::Right, .text = {}});
    world.Run(1);
    EXPECT_NEAR(yawOf("Handlebar"), 50, 0.01f);
    EXPECT_NEAR(yawOf("Body/Wheels/FrontLeft/Model"), 38, 1);
}

TEST(MotionVisuals, TracksWithoutWheelsRunByTheBody) {
    World world;
    const auto hull = world.Place(R"({Rigidbody: {useGravity: false, angularDrag: 0}, BoxCollider: {},
        BodyTrackAnimation: {rigidBody: ., trackL: L, trackR: R}, children: [{name: L, Mesh: {}}, {name: R, Mesh: {}}]})");
    const auto tracks = hull->GetAllInChildren<Mesh>();
    hull->Get<Rigidbody>()->SetVelocity(Back * 2.0f);
    world.Run(1);
    hull->Get<Rigidbody>()->SetAngularVelocity(Up);
    world.Run(1);
    // Two seconds at 2 m/s astern bring both tracks to -4. The second of turning right at 1 rad/s
    // then adds 1 to the left track and takes 1 from the right, which gives -3 and -5. The hull
    // has no angular drag, so the turn does not slow down.
    EXPECT_NEAR(tracks[0]->textureOffset.x, -3, 0.1f);
    EXPECT_NEAR(tracks[1]->textureOffset.x, -5, 0.1f);
}

TEST(MotionVisuals, ATanksTracksAndRoadWheelsRunAtTheSpeedOverTheGround) {
    Range range;
    const auto tank = range.Place(
        "{use: units/light-tank, BattleVehicleUnitType: {baseState: ~, movementController: ~}, "
        "PathfindingMovement: {Wait: true}}");
    const auto hull = tank->GetTransform();
    const auto track = hull->Find("Body/LeftTrack")->Get<Mesh>();
    const auto wheels = hull->Find("Body/LeftTrack")->GetAllInChildren<Mesh>();
    ASSERT_EQ(wheels.size(), 5u);  // the links and four road wheels
    // The tank may still settle on its springs in the first second, so the standing values are
    // read after it, and the next second must leave them as they are.
    range.Run(1);
    const float standing = track->textureOffset.x;
    // This one wheel's angle serves below as the start for all four, which holds as long as they
    // stand alike at first.
    const Vector3 wheelUp = wheels[1]->GetTransform()->LocalRotation() * Up;
    range.Run(1);
    EXPECT_NEAR(track->textureOffset.x, standing, 0.01f);
    EXPECT_THAT(wheels[1]->GetTransform()->LocalRotation() * Up, IsNear(wheelUp, 0.01f));

    const Vector3 start = hull->Position();
    // The driver gets the target directly, since PathfindingMovement waits and would not send the
    // tank off.
    tank->Get<Vuroza::UnitComponents::VehicleDriving>()->SetTargetPosition(start + hull->Forward() * 60.0f);
    range.Run(3);
    const float driven = Distance(hull->Position(), start);
    // The tolerance below is a share of the distance, so a tank that hardly moved would prove
    // little.
    ASSERT_GT(driven, 4);
    // The links slide a stripe each 0.3 m, as the template sets; a road wheel of 0.5 m turns once each pi metres.
    const float travelled = (track->textureOffset.x - standing) / 3.33f;
    EXPECT_NEAR(travelled, driven, driven * 0.15f);
    for (const auto& wheel : wheels) {
        // The list was gathered from the track downwards and so has the track itself in it.
        if (wheel == track) continue;
        // A wheel of 0.5 m radius rolls 3.14 m in a turn, so 1.57 m of travel makes 180 degrees.
        const auto turn = AngleAxis(travelled / (2 * Pi * 0.5f) * 360, Right);
        EXPECT_THAT(wheel->GetTransform()->LocalRotation() * Up, IsNear(turn * wheelUp, 0.05f));
    }
}

TEST(MotionVisuals, SprayFliesOnBothSidesOnlyWhileTheShipSailsAheadAfloat) {
    World world;
    const auto ship = world.Place(R"({Rigidbody: {useGravity: false}, ShipSailWaterEffect: {waterFXObjects: [Spray]},
        children: [{name: Spray, position: [2, 0, 3], ParticleSystem: {playOnEnable: false, looping: true, direction: [1, 1, 0]}}]})");
    world.RunFrames();
    const auto sprays = ship->GetAllInChildren<ParticleSystem>();
    // The scene names a single spray; the second is its mirror image, made by the effect, with x
    // reversed in both place and direction.
    ASSERT_EQ(sprays.size(), 2u);
    EXPECT_THAT(sprays[1]->GetTransform()->LocalPosition(), IsNear({-2, 0, 3}));
    EXPECT_LT(sprays[1]->direction.x, 0);

    // Forward comes again after Back to show that the spray starts anew once it has stopped. In
    // the last case the ship still moves ahead but sinks, and that must stop it too.
    for (const auto& [velocity, isSpraying] :
         {std::pair{Forward, true}, {Back, false}, {Forward, true}, {Forward + Down, false}}) {
        ship->Get<Rigidbody>()->SetVelocity(velocity);
        world.Run(1);
        EXPECT_EQ(sprays[0]->IsEmitting(), isSpraying);
        EXPECT_EQ(sprays[1]->IsEmitting(), isSpraying);
    }
}

}  // namespace
