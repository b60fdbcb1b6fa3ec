/*
 * Checks what physics reports when shells, resting bodies and kinematic bodies meet colliders and
 * triggers. Each test builds its own world from inline text, adds a Witness to the objects of
 * interest, runs simulated time and compares the recorded contacts and triggers with what should
 * have happened. The witness callbacks also steer bodies on each step, so a test can move
 * something while the simulation is under way. Shells come from one helper, which hands back the
 * witness rather than the object.
 */
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Witness.h"
#include "support/Near.h"
#include "support/World.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Testing::Witness;

// Needs a live world to place the shell in. The name matters, since trigger records such as "enter
// Shell" are compared by it.
Ref<Witness> Fire(Vector3 from, Vector3 velocity) {
    const auto shell = Instantiate(Resources::LoadTemplate("physics/shell"), from, Identity);
    shell->SetName("Shell");
    shell->Get<Rigidbody>()->SetVelocity(velocity);
    return shell->Add<Witness>();
}

TEST(Projectiles, AThousandFastShellsAllHitAThinMovingPlateAndAreToldFirst) {
    enum class Drive { Velocity, MovePosition, Transform };
    for (Drive drive : {Drive::Velocity, Drive::MovePosition, Drive::Transform}) {
        SCOPED_TRACE(static_cast<int>(drive));
        Testing::World world;
        const auto plate = world.Place(R"({position: [0, 0, 60], layer: UnitBody, Rigidbody: {useGravity: false},
                                           BoxCollider: {size: [20, 20, 0.05]}})");
        const auto body = plate->Get<Rigidbody>();
        const auto witness = plate->Add<Witness>();
        // The plate is dynamic only when driven by its velocity; the other two drives move a
        // kinematic body.
        body->SetKinematic(drive != Drive::Velocity);
        witness->onStep = [&] {
            // The sign of the sine flips about every 0.39 seconds, so at speed 30 the plate swings
            // back and forth over nearly 12 units.
            const Vector3 velocity = Forward * 30.0f * Sign(std::sin(Time::Now() * 8));
            const Vector3 next = body->Position() + velocity * Time::PhysicsStep;
            if (drive == Drive::Velocity) body->SetVelocity(velocity);
            if (drive == Drive::MovePosition) body->MovePosition(next);
            if (drive == Drive::Transform) plate->GetTransform()->SetPosition(next);
        };
        std::string order;
        witness->onContact = [&] { order += 'p'; };

        std::string expected;
        for (int shot = 0; shot < 1000; ++shot) {
            // Shells start within 8 units of the origin and the plate reaches 10 to each side, so
            // none can pass beside it.
            const auto shell = Fire(Random::InsideUnitSphere() * 8.0f, Forward * 250.0f);
            // The shell switches itself off inside its own callback. The plate must still be told
            // of that contact afterwards, which gives "sp" for each shot, and no shell may report
            // twice.
            shell->onContact = [&order, object = shell->GetObject()] {
                order += 's';
                object->SetActive(false);
            };
            expected += "sp";
            // Frames run after every tenth shot, so ten shells at a time set out together.
            if (shot % 10 == 0) world.RunFrames();
        }
        // The last shells have at most about 80 units to go, some 0.32 seconds at speed 250, so
        // all have arrived by the end of this run.
        world.Run(0.6f);
        EXPECT_EQ(witness->contacts.size(), 1000u);
        // Comparing inside EXPECT_TRUE keeps two strings of 2000 letters out of a failure message.
        EXPECT_TRUE(order == expected);
    }
}

TEST(Projectiles, AContactNamesBothPartsAndItsNormalPointsIntoTheReceiver) {
    Testing::World world;
    const auto tank = world.Place("{use: physics/tank, position: [0, 0, 30], Rigidbody: {kinematic: true}}");
    const auto target = tank->Add<Witness>();
    const auto shell = Fire({0, 2, 0}, Forward * 200.0f);
    world.Run(0.5f);

    ASSERT_EQ(target->contacts.size(), 1u);
    const Contact& hit = target->contacts[0];
    EXPECT_EQ(hit.object, shell->GetObject());
    EXPECT_EQ(hit.ownCollider->GetObject()->Name(), "Turret");
    // The tank stands at z = 30, so the struck face of the turret lies 1.1 in front of its centre.
    EXPECT_THAT(hit.point, IsNear({0, 2, 28.9f}));
    // Both sides get the same contact seen from their own end: the normal is Forward for the tank
    // and Back for the shell. The tank stands still, so the relative velocity is the shell's whole
    // velocity.
    EXPECT_THAT(hit.normal, IsNear(Forward));
    EXPECT_THAT(hit.relativeVelocity, IsNear(Forward * 200.0f));

    ASSERT_EQ(shell->contacts.size(), 1u);
    EXPECT_EQ(shell->contacts[0].object, tank);
    EXPECT_EQ(shell->contacts[0].collider, hit.ownCollider);
    EXPECT_THAT(shell->contacts[0].normal, IsNear(Back));
}

TEST(Projectiles, OneThatIgnoresAContactStillMeetsWhatLiesJustBehindAStepLater) {
    Testing::World world;
    world.Place("{name: Gun, BoxCollider: {}}");
    world.Place("{name: Wall, position: [0, 0, 1], BoxCollider: {size: [1, 1, 0.1]}}");
    world.Place("{name: Wreckage, layer: Debris, position: [0, 0, 2], BoxCollider: {}}");
    const auto mine = world.Place("{name: Mine, position: [0, 0, 3], SphereCollider: {trigger: true}}")->Add<Witness>();
    // The shell starts inside Gun and does nothing about its contacts, so it flies on. Wall,
    // though close behind, is reported one step after Gun, not in the same step.
    const auto shell = Fire(Zero, Forward * 250.0f);
    std::vector<std::string> story;
    shell->onStep = [&] { story.push_back("step"); };
    shell->onContact = [&] { story.push_back(shell->contacts.back().object->Name()); };
    world.Run(0.2f);

    // Later steps are cut off. The two steps after Wall show that Wreckage, on the Debris layer,
    // gives no contact, and a story that is too short is padded with empty names and fails.
    story.resize(6);
    EXPECT_THAT(story, ElementsAre("step", "Gun", "step", "Wall", "step", "step"));
    EXPECT_THAT(mine->triggers, ElementsAre("enter Shell", "exit Shell"));
}

TEST(Projectiles, OneMovedByPositionKeepsToItsWayAndReportsContacts) {
    for (bool kinematic : {false, true}) {
        Testing::World world;
        world.Place("{position: [0, 0, 52], BoxCollider: {size: [1, 1, 0.05]}}");
        const auto shell = Fire(Zero, Zero);
        const auto body = shell->Get<Rigidbody>();
        body->SetKinematic(kinematic);
        float flown = 0;
        shell->onStep = [&] {
            // This runs before flown grows, so it compares the position with the target set one
            // step earlier. The velocity and the turn set below must not push the shell off that
            // line.
            if (shell->contacts.empty()) EXPECT_THAT(shell->GetTransform()->Position(), IsNear(Forward * flown));
            // At 5 units a step, the eleventh move goes from 50 to 55 and jumps right over the
            // thin plate at 52, which must still give one contact.
            body->MovePosition(Forward * (flown += 5));
            body->SetVelocity(Up * 99.0f);
            shell->GetTransform()->SetRotation(Euler(0, 0, flown));
        };
        world.Run(0.5f);
        EXPECT_EQ(shell->contacts.size(), 1u);
    }
}

TEST(Projectiles, AShellStrikesABodyThatSleeps) {
    Testing::World world;
    world.Place("{use: physics/floor}");
    const auto crate = world.Place("{name: Crate, position: [0, 0.5, 30], Rigidbody: {}, BoxCollider: {}}");
    // Firing before the crate sleeps would prove nothing about a sleeping body.
    ASSERT_TRUE(world.RunUntil([&] { return crate->Get<Rigidbody>()->IsSleeping(); }, 4));
    const auto shell = Fire({0, 0.5f, 0}, Forward * 250.0f);
    world.Run(0.3f);
    ASSERT_EQ(shell->contacts.size(), 1u);
    EXPECT_EQ(shell->contacts[0].object, crate);
}

TEST(Projectiles, AShellLandsOnTheTerrainWhereItsParabolaDoesThoughItIsTurnedOnTheWay) {
    Testing::World world;
    world.Place("{use: physics/hills}");
    const Vector3 muzzle{0, 20, -150};
    const Vector3 velocity{0, 6, 90};
    const auto shell = Fire(muzzle, velocity);
    const auto body = shell->Get<Rigidbody>();
    body->SetUseGravity(true);
    // Turning the shell along its flight on every step must not disturb the path.
    shell->onStep = [&] { shell->GetTransform()->SetRotation(LookRotation(body->Velocity())); };
    ASSERT_TRUE(world.RunUntil([&] { return !shell->contacts.empty(); }, 5));

    const Vector3 point = shell->contacts[0].point;
    // Flight time follows from the distance along z, where speed stays at 90: a hit at z = -60
    // would mean 1 second. The point is then held against the exact parabola for that time.
    const float time = (point.z - muzzle.z) / velocity.z;
    EXPECT_THAT(point, IsNear(muzzle + velocity * time + Physics::Gravity() * time * time * 0.5f, 0.06f));
}

TEST(Contacts, BodiesAreToldOnceWhenTheyBeginToTouch) {
    Testing::World world;
    const auto ground = world.Place("{use: physics/hills}")->Add<Witness>();
    const auto table = world
                           .Place(R"({position: [0, 6, 0], Rigidbody: {}, children: [
        {name: Top, position: [0, 1, 0], BoxCollider: {size: [2, 0.2, 2]}},
        {name: Foot, BoxCollider: {size: [3, 0.5, 3]}}]})")
                           ->Add<Witness>();
    world.Run(6);

    // The table has two colliders but is one body, so settling on the ground counts as one
    // contact, made by Foot, the lower part.
    ASSERT_EQ(table->contacts.size(), 1u);
    EXPECT_EQ(table->contacts[0].ownCollider->GetObject()->Name(), "Foot");
    EXPECT_GT(table->contacts[0].normal.y, 0.9f);
    // Seen from the falling table the ground comes upwards, hence a positive y.
    EXPECT_GT(table->contacts[0].relativeVelocity.y, 3.0f);
    EXPECT_TRUE(table->Get<Rigidbody>()->IsSleeping());

    // The kick lifts the table off the ground, so landing again makes the second contact.
    table->Get<Rigidbody>()->AddForce(Up * 5.0f, ForceMode::VelocityChange);
    world.Run(2);
    EXPECT_EQ(ground->contacts.size(), 2u);
}

TEST(Triggers, AKinematicBodyEntersStaysAndLeaves) {
    Testing::World world;
    world.Place("{use: physics/floor}");
    const auto zone = world.Place("{name: Zone, BoxCollider: {size: 4, trigger: true}}")->Add<Witness>();
    const auto walker = world
                            .Place(R"({position: [0, 0, -9], Rigidbody: {kinematic: true}, children: [
        {name: Leg, CapsuleCollider: {}}, {name: Hat, layer: Shadows, SphereCollider: {}}]})")
                            ->Add<Witness>();
    const auto walkTo = [&](float z) {
        walker->GetTransform()->SetPosition(Forward * z);
        world.Run(0.2f);
    };
    // The near face of the zone is at z = -2. Leg reaches about 0.5 ahead of the walker, so it
    // ends 0.1 short of the face from -2.6 and 0.1 inside it from -2.4.
    walkTo(-2.6f);
    EXPECT_THAT(zone->triggers, IsEmpty());
    walkTo(-2.4f);
    // Switching off Hat while Leg is inside must not count as the walker leaving.
    walker->GetTransform()->Find("Hat")->GetObject()->SetActive(false);
    walkTo(0);
    walkTo(9);
    EXPECT_THAT(zone->triggers, ElementsAre("enter Leg", "exit Leg"));
    EXPECT_THAT(walker->triggers, ElementsAre("enter Zone", "exit Zone"));
    // The walker is inside for two runs of 0.2 seconds, so this counts the steps of about 0.4
    // seconds, give or take one at the ends.
    EXPECT_NEAR(zone->stays, 19, 1);

    walkTo(0);
    Destroy(walker->GetObject());
    world.Run(0.2f);
    // Destroying the walker inside the zone reports no exit, so the entry stays last.
    EXPECT_EQ(zone->triggers.back(), "enter Leg");
}

TEST(Triggers, SoldiersInATanksPathAreToldOfItsTriggerAndNeverTouchItsHull) {
    Testing::World world;
    world.Place("{use: physics/floor}");
    const auto tank = world.Place("{name: Tank, use: physics/tank}")->Add<Witness>();
    // One ahead in the run-over box, one standing in the hull, which soldiers pass through.
    const auto ahead = world.Place("{name: Ahead, use: physics/soldier, position: [0, 0, 5]}")->Add<Witness>();
    const auto inside = world.Place("{name: Inside, use: physics/soldier, position: [0.5, 0, 0]}")->Add<Witness>();
    world.Run(0.5f);

    EXPECT_THAT(tank->triggers, ElementsAre("enter Ahead"));
    EXPECT_THAT(ahead->triggers, ElementsAre("enter RunOver"));
    EXPECT_THAT(inside->triggers, IsEmpty());
    EXPECT_THAT(inside->contacts, IsEmpty());
    // The tank may well touch other things, such as the floor, so only contacts with this soldier
    // are ruled out.
    for (const Contact& contact : tank->contacts) EXPECT_NE(contact.object, inside->GetObject());

    // The tank's own solids still collide: a crate dropped on its hull lands there.
    const auto crate = world.Place("{position: [0, 4, 0], Rigidbody: {}, BoxCollider: {size: 0.5}}")->Add<Witness>();
    world.Run(1.5f);
    ASSERT_FALSE(crate->contacts.empty());
    EXPECT_EQ(crate->contacts.front().object, tank->GetObject());
    // A crate that had fallen through the hull to the floor would lie well below this height.
    EXPECT_GT(crate->GetTransform()->Position().y, 1.5f);
}

}  // namespace
}  // namespace Engine
