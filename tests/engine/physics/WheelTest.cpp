/*
 * Drives, brakes, steers and parks whole vehicles and checks their motion against simple
 * mechanics. Track sets up the floor and the vehicle and turns wished accelerations into wheel
 * torques, so the tests can reason in speeds and distances. A torque stays on its wheel until it
 * is set again, which is why tests zero the drive before they brake or coast.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "support/Near.h"
#include "support/World.h"

namespace Engine {
namespace {

/// A vehicle on a plane that is turned as it is.
class Track {
public:
    // Floor and vehicle get the same tilt, so the wheels meet the plane squarely on a slope as on
    // the level.
    explicit Track(const char* vehicle, Vector3 tilt = Zero) {
        world.Place("{use: physics/floor}")->GetTransform()->SetEulerAngles(tilt);
        transform = world.Place(fmt::format("{{use: physics/{}}}", vehicle))->GetTransform();
        transform->SetEulerAngles(tilt);
        body = transform->Get<Rigidbody>();
        wheels = transform->GetAllInChildren<WheelCollider>();
    }

    /// Each side's share of the torque that would give the whole vehicle these accelerations.
    void Drive(float left, float right) {
        // The sign of the wheel's local x picks the side; a wheel at exactly 0 counts as right.
        for (const auto& wheel : wheels) {
            wheel->SetMotorTorque(Torque(*wheel, wheel->GetTransform()->LocalPosition().x < 0 ? left : right));
        }
    }

    void Brake(float deceleration) {
        for (const auto& wheel : wheels) wheel->SetBrakeTorque(Torque(*wheel, deceleration));
    }

    // Declared first and so destroyed last, after the references to objects that live in it.
    Testing::World world;
    Ref<Transform> transform;
    Ref<Rigidbody> body;
    std::vector<Ref<WheelCollider>> wheels;

private:
    // The wheel's own mass is added to its share of the body because the torque has to speed up
    // both. For a body of 1200 on four wheels of 20 with radius 0.45, an acceleration of 5 takes
    // (300 + 20) * 5 * 0.45 = 720.
    float Torque(const WheelCollider& wheel, float acceleration) const {
        return (body->Mass() / static_cast<float>(wheels.size()) + wheel.Mass()) * acceleration * wheel.Radius();
    }
};

TEST(Wheels, TorqueOverRadiusIsForceBothWays) {
    for (float direction : {1.0f, -1.0f}) {
        Track track("car");
        track.Drive(5 * direction, 5 * direction);
        track.world.Run(3);
        EXPECT_THAT(track.body->Velocity(), IsNear(Forward * 15.0f * direction, 0.3f));
        // A speed of 15 over a rim of 2 * Pi * 0.45 = 2.83 is 5.3 turns a second, about 318 a
        // minute, negative in reverse.
        EXPECT_NEAR(track.wheels[0]->Rpm(), direction * 15 / (2 * Pi * 0.45f) * 60, 8);

        track.Drive(0, 0);
        track.Brake(6);
        track.world.Run(2);
        // Braking at 6 for 2 s would take 15 down to 3; the expected value lies a little below.
        // The same positive brake torque must slow the car in either direction.
        EXPECT_NEAR(Length(track.body->Velocity()), 2.6f, 0.3f);
    }
}

TEST(Wheels, AVehicleRestsLevelAtItsAuthoredHeight) {
    Track track("car");
    // An off-centre mass loads the wheels unequally, yet the car must settle level and at height
    // 0.
    track.body->SetCenterOfMass({0.1f, 0.8f, 0.6f});
    track.transform->SetPosition(Up * 1.5f);
    track.world.Run(0.1f);
    EXPECT_FALSE(track.wheels[0]->IsGrounded());

    ASSERT_TRUE(track.world.RunUntil([&] { return track.body->IsSleeping(); }, 5));
    EXPECT_NEAR(track.transform->Position().y, 0, 0.01f);
    EXPECT_LT(Angle(track.transform->Up(), Up), 0.3f);
    EXPECT_NEAR(track.wheels[0]->GroundHit()->point.y, 0, 0.002f);
    // A wheel standing on the floor has its centre one radius up.
    EXPECT_NEAR(track.wheels[0]->WorldPose().position.y, 0.45f, 0.01f);
}

TEST(Wheels, BrakesHoldOnASlopeFromEverySideUntilTheyAreReleased) {
    for (Vector3 tilt : {Vector3(15, 0, 0), Vector3(0, 0, 15), Vector3(-11, 0, 10)}) {
        Track track("car", tilt);
        track.Brake(6);
        track.world.Run(1);
        const Vector3 parked = track.transform->Position();
        // A sleeping body would stay put whatever the brakes did, so for these ten seconds the
        // brakes alone must hold it without creeping.
        for (int second = 0; second < 10; ++second) {
            track.body->AddForce(Zero);  // keeps it awake
            track.world.Run(1);
        }
        EXPECT_THAT(track.transform->Position(), IsNear(parked, 0.02f));

        ASSERT_TRUE(track.world.RunUntil([&] { return track.body->IsSleeping(); }, 3));
        // Releasing the brakes must wake the sleeping car. It rolls off where the slope runs along
        // it (x tilt); on a purely sideways slope the tyres still hold it.
        track.Brake(0);
        track.world.Run(2);
        EXPECT_EQ(Distance(track.transform->Position(), parked) > 2, tilt.x != 0);
    }
}

TEST(Wheels, ACarFollowsItsSteeredWheelsAndStaysUprightInAFastBend) {
    Track track("car");
    track.wheels[0]->SetSteerAngle(30);
    track.wheels[1]->SetSteerAngle(30);
    track.body->SetVelocity(Forward * 3.0f);
    track.world.Run(0.5f);
    const float wheelbase = 2.8f;
    const float speed = Dot(track.body->Velocity(), track.transform->Forward());
    // Turning rate of a car whose wheels do not slip: speed * tan(angle) / wheelbase, about 0.62
    // rad/s at 3. The speed is measured because the bend may slow the car.
    EXPECT_NEAR(track.body->AngularVelocity().y, speed * std::tan(30 * DegToRad) / wheelbase, 0.1f);

    track.body->SetVelocity(track.transform->Forward() * 20.0f);
    // Up().y below 0.95 means leaning more than about 18 degrees; the wait is expected to run out
    // without that.
    EXPECT_FALSE(track.world.RunUntil([&] { return track.transform->Up().y < 0.95f; }, 4));
}

TEST(Wheels, ATankTurnsOnTheSpotByOppositeTorques) {
    for (float acceleration : {2.0f, 8.0f}) {
        Track track("tank");
        for (const auto& wheel : track.wheels) wheel->SetSidewaysStiffness(0.5f);
        float turned = 0;
        // This condition also steers: as RunUntil asks it, it cuts the torque above 60 degrees a
        // second and adds up the angle turned. Half a turn at that rate takes 3 s, which leaves
        // 1.5 s for getting up to speed.
        const auto hasTurnedRound = [&] {
            const float rate = track.body->AngularVelocity().y * RadToDeg;
            track.Drive(rate < 60 ? acceleration : 0, rate < 60 ? -acceleration : 0);
            turned += rate * Testing::World::FrameSeconds;
            return turned >= 180;
        };
        EXPECT_TRUE(track.world.RunUntil(hasTurnedRound, 4.5f)) << turned;
        EXPECT_LT(track.transform->Forward().z, -0.99f);
        EXPECT_LT(Length(track.transform->Position()), 0.3f);

        track.Drive(0, 0);
        track.world.Run(1);
        EXPECT_NEAR(track.body->AngularVelocity().y, 0, 0.01f);
    }
}

}  // namespace
}  // namespace Engine
