/*
 * Pins the arc's mathematics with hand-computed cases, then sends objects, bodies and casts along
 * one shared arc, Lob. Followers run as routines in a test world, so a position after a given run
 * time can be compared with the arc at that time. The closing test covers the speed-change
 * formulas on their own.
 */
#include "toolkit/physics/BallisticTrajectory.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/Near.h"
#include "support/World.h"
#include "toolkit/physics/KinematicsExtensions.h"

namespace GameCore {
namespace {

using namespace Engine;
using namespace BallisticTrajectoryImpls;

// From the origin to z = 100 in 2 seconds with a peak of 10: speed 50 forward and 20 upward under
// gravity 20, so after 1 second a follower is at (0, 10, 50).
const BallisticTrajectory Lob(Zero, {0, 0, 100}, 10, 2);

TEST(BallisticTrajectory, AnArcJoinsItsEndsInItsTime) {
    struct Case {
        Vector3 to;
        float arcHeight, eta;
        Vector3 launch;
        float gravity;
    };
    // With level ends, gravity is 8 * 10 / 2² = 20 and the upward launch 4 * 10 / 2 = 20. A
    // negative height gives a straight line without gravity. Height 0 puts the peak at the higher
    // end: 8 * 2 - 4 * 2² / 2 = 8. A zero time still gives a finite launch.
    for (auto [to, arcHeight, eta, launch, gravity] : {
             Case{{0, 0, 100}, 10, 2, {0, 20, 50}, 20},
             {{30, 0, 0}, -5, 3, {10, 0, 0}, 0},
             {{0, 8, 10}, 0, 2, {0, 8, 5}, 4},
             {{0, -8, 10}, 0, 2, {0, 0, 5}, 4},
             {{0, 8, 0}, 0, 2, {0, 8, 0}, 4},
             {{1, 0, 0}, 0, 0, {10, 0, 0}, 0},
         }) {
        const BallisticTrajectory arc(One, One + to, arcHeight, eta);
        EXPECT_THAT(arc.LaunchVector(), IsNear(launch));
        EXPECT_NEAR(arc.Gravity(), gravity, 1e-4f);
        EXPECT_THAT(Points(arc, 20).back(), IsNear(One + to));
    }
    // Twenty points form 19 neighbouring pairs, and a single point forms none.
    EXPECT_EQ(EnumeratePointPairs(Lob, 20).size(), 19u);
    EXPECT_THAT(EnumeratePointPairs(Lob, 1), testing::IsEmpty());

    Testing::World world;
    const BallisticTrajectory thrown(Zero, {0, 9.81f, 5}, 2);
    EXPECT_THAT(thrown.Destination(), IsNear({0, 0, 10}));
    EXPECT_THAT(thrown.EvaluateVelocityByProgress(1), IsNear({0, -9.81f, 5}));
}

TEST(BallisticTrajectory, AnObjectFollowsTheArc) {
    Testing::World world;
    const auto transform = SceneObject::Create("Bomb")->GetTransform();
    const RoutineHandle flight = world.Start(FollowTrajectory(transform, Lob, true));
    world.Run(1);
    EXPECT_THAT(transform->Position(), IsNear({0, 10, 50}, 0.01f));
    EXPECT_THAT(transform->Forward(), IsNear(Forward));
    world.Run(1.05f);
    EXPECT_FALSE(flight.IsRunning());
    EXPECT_THAT(transform->Position(), IsNear({0, 0, 100}));
}

TEST(BallisticTrajectory, ABodyFliesOnFromTheEndUnlessItIsGone) {
    Testing::World world;
    const auto body = world.Place("{Rigidbody: {useGravity: false}}")->Get<Rigidbody>();
    const auto doomed = world.Place("{Rigidbody: {}}")->Get<Rigidbody>();
    world.Start(FollowTrajectory(body, Lob, true));
    world.Start(FollowTrajectory(doomed, Lob, false));
    world.Run(1);
    EXPECT_THAT(body->Position(), IsNear({0, 10, 50}, 2));
    Destroy(doomed->GetObject());

    world.Run(2);
    EXPECT_FALSE(body->IsKinematic());
    // The arc ends after 2 seconds at z = 100 with velocity (0, -20, 50); without gravity the
    // remaining second adds just that. The object destroyed halfway must not disturb its follower.
    EXPECT_THAT(body->Position(), IsNear({0, -20, 150}, 2.5f));
    EXPECT_EQ(doomed->Velocity(), Zero);
}

TEST(BallisticTrajectory, ACastAlongItFindsABoxAndIgnoresOtherLayers) {
    Testing::World world;
    const LayerMask units = LayerMask::Named({"UnitBody"});
    // Both boxes are centred on the arc, where 20 * 0.5 - 20 * 0.5² / 2 = 7.5 and its mirror point
    // lie, so the layer alone keeps the nearer one from being hit.
    world.Place("{position: [0, 7.5, 25], BoxCollider: {size: 4}}");
    const auto target = world.Place("{layer: UnitBody, position: [0, 7.5, 75], BoxCollider: {size: 4}}");

    RaycastHit hit;
    ASSERT_TRUE(Raycast(Lob, units, hit, 20));
    EXPECT_EQ(hit.collider->GetObject(), target);
    // The front face at z = 73 is reached after 1.46 seconds, at height 29.2 - 21.32 = 7.88; the
    // tolerance covers the straight segments between the 20 points.
    EXPECT_THAT(hit.point, IsNear({0, 7.88f, 73}, 0.05f));

    // Half the box is 2 wide, so its near side moves to x = 1.5: a ray at x = 0 misses and clears
    // the earlier hit, while a sphere of radius 2 still touches.
    target->GetTransform()->SetPosition({3.5f, 7.5f, 75});
    EXPECT_FALSE(Raycast(Lob, units, hit, 20));
    EXPECT_FALSE(hit.collider);
    EXPECT_TRUE(SphereCast(Lob, 2, units, hit, 20));
}

TEST(KinematicsExtensions, ASpeedChangeNeedsAnAccelerationOfItsSign) {
    using namespace Template::Tools::KinematicsExtensions;
    float distance = 0, time = 0, acceleration = 0;
    EXPECT_TRUE(CalculateSpeedChange(0, 2, 10, distance, time));
    EXPECT_EQ(Vector2(distance, time), Vector2(25, 5));
    EXPECT_FALSE(CalculateSpeedChange(10, -2, 10, distance, time));
    EXPECT_EQ(time, std::numeric_limits<float>::max());
    // Slowing from 10 to 0 in 2 seconds covers 10 * 2 - 5 * 2² / 2 = 10.
    EXPECT_EQ(CalculateDisplacementForSpeedChange(10, 0, 2, acceleration), 10);
    EXPECT_EQ(acceleration, -5);
}

}  // namespace
}  // namespace GameCore
