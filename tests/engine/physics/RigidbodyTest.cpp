/*
 * Puts rigid bodies into small worlds and compares what becomes of them with figures that can be
 * worked out by hand: pushes, sleep and waking, constraints, interpolation, compound bodies, fast
 * bodies and repeatability. A test builds its own Testing::World, places objects from text
 * descriptions, acts on them through Rigidbody, Collider or Transform, and mostly lets time pass
 * with Run, RunFrames or RunUntil before it looks. Moving a check across one of those calls
 * changes what it proves.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/terrain/Terrain.h"
#include "support/Near.h"
#include "support/World.h"

namespace Engine {
namespace {

// Bodies nested under another body's transform, kinematic until Release frees them. Head's sphere
// begins just clear of the Hips box, at 0.6 + 0.15 - 0.13 = 0.62 against 0.3 + 0.3 = 0.6, so the
// two do not start out overlapping.
constexpr const char* NestedBodies = R"({name: Hips, layer: Debris, position: [0, 1, 0],
    Rigidbody: {mass: 30, kinematic: true}, BoxCollider: {size: [0.4, 0.6, 0.25], center: [0, 0.3, 0]}, children: [
    {name: Head, position: [0, 0.6, 0], Rigidbody: {mass: 5, kinematic: true},
     SphereCollider: {radius: 0.13, center: [0, 0.15, 0]}},
    {name: Leg, position: [0.1, 0, 0], Rigidbody: {mass: 10, kinematic: true},
     CapsuleCollider: {radius: 0.1, height: 0.9, center: [0, -0.45, 0]}}]})";

void Release(const Ref<SceneObject>& object) {
    for (const auto& body : object->GetAllInChildren<Rigidbody>()) body->SetKinematic(false);
}

// The box is sized so that its inertia about the vertical equals its mass: 4 / 12 * (3² + 1.732²)
// = 4. One expected number therefore serves for both the push and the turn.
TEST(Rigidbody, ForcesActByTheirMode) {
    struct Case {
        ForceMode mode;
        float speed;
    };
    // Mass divides Force and Impulse but not the other two; time scales Force and Acceleration.
    // Force gives 8 / 4 * 0.02 = 0.04, a single step's worth although the run lasts 0.2 s, so a
    // force must not linger after its step.
    for (auto [mode, speed] : {Case{ForceMode::Force, 0.04f},
                               {ForceMode::Acceleration, 0.16f},
                               {ForceMode::Impulse, 2},
                               {ForceMode::VelocityChange, 8}}) {
        Testing::World world;
        const auto body =
            world
                .Place(
                    "{Rigidbody: {mass: 4, useGravity: false, angularDrag: 0}, BoxCollider: {size: [3, 1, 1.7320508]}}")
                ->Get<Rigidbody>();
        body->AddForce(Right * 8.0f, mode);
        body->AddTorque(Up * 8.0f, mode);
        world.Run(0.2f);
        EXPECT_THAT(body->Velocity(), IsNear(Right * speed));
        EXPECT_THAT(body->AngularVelocity(), IsNear(Up * speed));
    }
}

TEST(Rigidbody, AnExplosionPushesLessFromAfarAndLifts) {
    Testing::World world;
    // Reads the velocity before any step runs, so neither gravity nor the bodies left by earlier
    // calls can alter it.
    const auto pushed = [&](float z, float upwards) {
        const auto body = world.Place("{Rigidbody: {mass: 2}, BoxCollider: {}}")->Get<Rigidbody>();
        body->SetPosition(Forward * z);
        body->AddExplosionForce(20, Zero, 10, upwards, ForceMode::Impulse);
        return body->Velocity();
    };
    // Distance counts to the box's nearest face, not its centre: 5.5 - 0.5 = 5, half the radius of
    // 10, leaves half of 20 / 2 = 10. At 11 the face is 10.5 away, out of reach. The lift turns
    // the push but keeps its strength.
    EXPECT_THAT(pushed(5.5f, 0), IsNear(Forward * 5.0f));
    EXPECT_THAT(pushed(5.5f, 5), IsNear(Normalized(Forward + Up) * 5.0f));
    EXPECT_THAT(pushed(11, 0), IsNear(Zero));
}

TEST(Rigidbody, ASleeperFallsWhenWhatHoldsItIsSwitchedAway) {
    using Change = std::function<void(const Ref<SceneObject>& shelf, const Ref<SceneObject>& crate)>;
    // Each change takes the support away by another route, and none touches the crate's own body,
    // so the physics itself has to wake the sleeper. The lambdas take auto&, which makes the calls
    // dependent and the word template necessary.
    const std::vector<Change> changes{
        [](auto& shelf, auto&) { shelf->template Get<Collider>()->SetEnabled(false); },
        [](auto& shelf, auto&) { shelf->GetTransform()->SetPosition(Right * 9.0f); },
        [](auto& shelf, auto&) { shelf->template Get<Rigidbody>()->SetKinematic(false); },
        [](auto& shelf, auto&) { Destroy(shelf); },
        [](auto&, auto& crate) { crate->SetLayer(Layers::FromName("Shadows")); },
        [](auto&, auto& crate) { crate->template Get<Collider>()->SetTrigger(true); },
    };
    for (const Change& change : changes) {
        // The pointer difference is the index of the change, which names the failing case.
        SCOPED_TRACE(&change - changes.data());
        Testing::World world;
        const auto shelf = world.Place("{Rigidbody: {kinematic: true}, BoxCollider: {size: [4, 1, 4]}}");
        const auto crate = world.Place("{position: [0, 1.2, 0], Rigidbody: {}, BoxCollider: {}}");
        ASSERT_TRUE(world.RunUntil([&] { return crate->Get<Rigidbody>()->IsSleeping(); }, 4));
        // The shelf's top is at 0.5 and the crate's half height is 0.5, so it rests at 1.
        EXPECT_THAT(crate->GetTransform()->Position(), IsNear(Up, 0.02f));

        change(shelf, crate);
        world.Run(1);
        // At 9.81 a free fall covers about 4.9 in a second, from 1 to about -3.9; a crate that
        // woke late would not get below -3.
        EXPECT_LT(crate->GetTransform()->Position().y, -3.0f);
    }
}

TEST(Rigidbody, ASleeperWokenThatSleepsAgainIsWokenByAShelfThatSlidesAway) {
    Testing::World world;
    const auto shelf = world.Place("{Rigidbody: {kinematic: true}, BoxCollider: {size: [4, 1, 4]}}");
    const auto crate = world.Place("{position: [0, 1.2, 0], Rigidbody: {}, BoxCollider: {}}")->Get<Rigidbody>();
    ASSERT_TRUE(world.RunUntil([&] { return crate->IsSleeping(); }, 4));
    // The hop breaks the contact and makes it anew, so the second sleep rests on a later contact
    // than the first.
    crate->AddForce(Up * 2.0f, ForceMode::VelocityChange);
    world.RunFrames();
    ASSERT_FALSE(crate->IsSleeping());
    ASSERT_TRUE(world.RunUntil([&] { return crate->IsSleeping(); }, 4));

    shelf->Get<Rigidbody>()->MovePosition(Right * 9.0f);
    world.Run(1);
    EXPECT_LT(crate->Position().y, -3.0f);
}

TEST(Rigidbody, ConstraintsAndTheCentreOfMassDecideHowItMoves) {
    Testing::World world;
    world.Place("{use: physics/floor}");
    // Posts stay in the world and the next one starts in the same place, so the expected angles
    // hold only while bodies of this layer leave one another alone. Doubled braces are literal to
    // fmt; the single pair takes the settings.
    const auto standing = [&](const char* settings) {
        const auto post = world.Place(fmt::format(
            "{{layer: Debris, position: [0, 2.1, 0], rotation: [40, 0, 0], BoxCollider: {{size: [1, 4, 1]}}, "
            "Rigidbody: {}}}",
            settings));
        world.Run(4);
        return post->GetTransform();
    };
    // A post 1 wide and 4 high tips over beyond atan(0.5 / 2), about 14 degrees, so 40 lays it
    // flat. With its centre of mass 0.1 above the base the limit is near 79 degrees, and it rights
    // itself.
    EXPECT_NEAR(Angle(standing("{}")->Up(), Up), 90, 1);
    EXPECT_NEAR(Angle(standing("{freezeRotation: xz}")->Up(), Up), 40, 0.1f);
    EXPECT_LT(Angle(standing("{centerOfMass: [0, -1.9, 0]}")->Up(), Up), 15);
    EXPECT_THAT(standing("{freezePosition: xyz}")->Position(), IsNear(Up * 2.1f));
}

TEST(Rigidbody, AnInterpolatedTransformGlidesEvenlyAndCanBeMovedFromOutside) {
    Testing::World world;
    const auto body = world.Place("{Rigidbody: {useGravity: false}, BoxCollider: {}}")->Get<Rigidbody>();
    const auto transform = body->GetTransform();
    body->SetVelocity(Forward * 6.0f);
    // Lets a few steps pass first, so that there are poses to glide between.
    world.RunFrames(3);
    for (int frame = 0; frame < 12; ++frame) {
        const float before = transform->Position().z;
        world.RunFrames();
        // A frame of 1/60 s at speed 6 is 0.1. Steps of 0.02 s move the body by 0.12, so a
        // transform that merely copied it would jump unevenly.
        EXPECT_NEAR(transform->Position().z - before, 0.1f, 1e-3f);
    }
    // A position set from outside must win over the interpolation and keep the velocity: z starts
    // again from 0 and reaches 6 after a second. The tolerance of 0.15 leaves room for lagging one
    // step, 0.12.
    transform->SetPosition(Up * 50.0f);
    world.Run(1);
    EXPECT_THAT(transform->Position(), IsNear({0, 50, 6}, 0.15f));

    world.AllowError("not finite");
    // A velocity that is not finite is refused with an error, and the old one stays exactly as it
    // was.
    body->SetVelocity(Vector3(std::nanf("")));
    EXPECT_EQ(body->Velocity(), Forward * 6.0f);
}

TEST(Rigidbody, APartThatGetsABodyOfItsOwnLeavesItsParentAndCanReturn) {
    Testing::World world;
    world.Place("{use: physics/floor}");
    const auto tank = world.Place("{use: physics/tank}");
    const auto turret = tank->GetTransform()->Find("Turret");
    world.Run(0.2f);

    turret->SetParent(nullptr);
    const auto body = turret->GetObject()->Add<Rigidbody>();
    body->SetMass(100);
    // 900 / 100 gives 9 sideways and 9 upwards, about 1.8 s of flight and 16 of distance at 9.81.
    // The tank must feel none of it.
    body->AddForce({900, 900, 0}, ForceMode::Impulse);
    world.Run(4);
    EXPECT_GT(turret->Position().x, 10.0f);
    EXPECT_LT(turret->Position().y, 1.2f);
    EXPECT_THAT(tank->GetTransform()->Position(), IsNear(Zero, 0.1f));

    // Once its own body is gone and its parent is back, the turret's collider has to belong to the
    // tank again, which the ray from above shows by the body it reports.
    Destroy(body);
    turret->SetParent(tank->GetTransform());
    world.RunFrames(2);
    EXPECT_EQ(Physics::Raycast({turret->Position() + Up * 5.0f, Down})->rigidbody, tank->Get<Rigidbody>());
}

TEST(Rigidbody, ASmallFastBodyDoesNotFallThroughTheTerrain) {
    Testing::World world;
    const auto terrain = world.Place("{use: physics/hills}")->Get<Terrain>();
    const auto pebble = world.Place("{position: [3, 30, 2], Rigidbody: {}, BoxCollider: {size: 0.1}}");
    // At 60 downwards the pebble covers 1.2 in a step of 0.02 s, twelve times its size, so
    // checking for overlap at the end of steps could miss the ground.
    pebble->Get<Rigidbody>()->SetVelocity({10, -60, 0});
    world.Run(3);
    const Vector3 position = pebble->GetTransform()->Position();
    EXPECT_NEAR(position.y, terrain->HeightAt(position), 0.1f);
}

TEST(Physics, TwoRunsWithOneSeedEndInIdenticalPoses) {
    const auto run = [](std::uint64_t seed) {
        Testing::World world(seed);
        world.Place("{use: physics/hills}");
        for (int index = 0; index < 24; ++index) {
            const char* kinds[] = {"{use: physics/tank}", "{Rigidbody: {mass: 50}, BoxCollider: {}}", NestedBodies};
            const auto object = world.Place(kinds[index % 3]);
            object->GetTransform()->SetPosition(Random::InsideUnitSphere() * 9.0f + Up * 14.0f);
            // Freed after the root has been placed, so the nested parts are still kinematic while
            // the whole object is moved.
            Release(object);
        }
        for (const auto& wheel : Scenes::FindAll<WheelCollider>()) wheel->SetMotorTorque(Random::Range(0.0f, 5000.0f));
        world.Run(4);

        std::vector<std::pair<Vector3, Quaternion>> poses;
        // Poses are compared by index and without tolerance, so the order in which FindAll lists
        // the bodies must repeat too.
        for (const auto& body : Scenes::FindAll<Rigidbody>()) poses.emplace_back(body->Position(), body->Rotation());
        return poses;
    };
    // The run with seed 8 comes between the two with seed 7, so state that leaked from one world
    // into the next would show as a difference.
    const auto first = run(7);
    EXPECT_TRUE(first != run(8));
    EXPECT_TRUE(first == run(7));
}

}  // namespace
}  // namespace Engine
