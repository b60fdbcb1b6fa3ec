/*
 * Fires shells, rockets and bombs in a shooting range and follows them from the pool to their
 * impact and back. A projectile is taken by name, given its damage record and launched; the range
 * then runs for a set time, and the checks read its flight, the health of the dummies and whether
 * the pool hands out the same object again. Ricochets are played directly on a projectile, without
 * waiting for a glancing hit.
 */
#include "battle/cannon/bullets/BallisticBullet.h"
#include "battle/cannon/bullets/Bomb.h"
#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/bullets/Ricochet.h"
#include "battle/cannon/bullets/Rocket.h"
#include "battle/cannon/effects/Effect.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "support/Near.h"
#include "support/Range.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

DamagePtr DamageOf(int amount) {
    const auto damage = std::make_shared<DamageData>();
    damage->baseDamage = amount;
    // Ignoring armour makes the loss of health equal to the amount, and ruling out ricochets keeps
    // a shallow hit from bouncing off.
    damage->IgnoreArmor = true;
    damage->CannotBeRicocheted = true;
    return damage;
}

Ref<PhysicsBullet> Throw(std::string_view name, Vector3 from, const PhysicsBulletData& data,
                         const DamagePtr& damage = DamageOf(10)) {
    const auto shell = PhysicsBullet::Take(name, from, LookRotation(data.velocity));
    shell->Shot(damage, data);
    return shell;
}

// Hands the projectile back, so that it can be wrapped around a pool's Get().
template <class T>
Ref<T> At(Vector3 position, Ref<T> projectile) {
    projectile->GetTransform()->SetPose(position, Identity);
    return projectile;
}

TEST(PhysicsBullet, PassesThroughItsOwnGunAndFadesBeyondItsRange) {
    Range range;
    const auto shooter = range.Place("range/dummy", {});
    const auto target = range.Place("range/dummy", {.at = {0, 0, 24}});
    const DamagePtr damage = DamageOf(40);
    damage->DamageDealer = shooter;
    damage->OptimalRange = 20;

    // The path leads from z = -10 straight through the shooter at the origin, which is spared
    // because it is the record's DamageDealer.
    const auto shell = PhysicsBullet::Take("TankBullet", {0, 1.2f, -10}, Identity);
    shell->FalloffDamage = {.falloffRange = 100, .damageRange = Curve::Linear(0, 1, 1, 0)};
    shell->Shot(damage, {.velocity = Forward * 400.0f});
    range.Run(0.3f);
    EXPECT_EQ(shooter->HP(), 100);
    EXPECT_NEAR(damage->FlightDistance, 30, 0.1f);
    // The hit comes after 30 m, 10 beyond the optimal 20. A falloffRange of 100 percent spreads
    // the fade over another 20 m, so half of the 40 damage is left.
    EXPECT_NEAR(target->HP(), 80, 1);
}

TEST(PhysicsBullet, FacesItsWayAndDriftsBackFromItsOffset) {
    Range range;
    const auto shell =
        Throw("TankBullet", {1, 50, 0}, {.velocity = Forward * 10.0f, .offset = Right, .offsetDuration = 0.5f});
    range.Run(1);
    // The shell starts at x = 1 because of its offset, and its true path runs at x = 0. After a
    // second it has fallen 4.9 m, and the drift must leave no sideways speed behind.
    EXPECT_THAT(shell->RigidBody()->Position(), IsNear({0, 45.1f, 10}, 0.25f));
    EXPECT_NEAR(shell->RigidBody()->Velocity().x, 0, 1e-4f);
    EXPECT_THAT(shell->GetTransform()->Forward(), IsNear(Normalized(Vector3(0, -1, 1)), 0.05f));
}

TEST(PhysicsBullet, ReturnsToThePoolAfterItsHitOrItsLifetimeAndFliesAgain) {
    // Down ends in a hit, while Up meets nothing and ends with the lifetime.
    for (const auto& [name, velocity] :
         {std::pair("TankBullet", Down), {"TankBullet", Up}, {"MachinegunBullet", Down}}) {
        SCOPED_TRACE(fmt::format("{} {}", name, velocity.y));
        Range range;
        std::string events;
        const auto shell = Throw(name, {0, 5, 0}, {.velocity = velocity * 200.0f});
        PhysicsBullet::OnDestroyed->SubscribeStatic([&] { events += "family "; });
        shell->DestroyedEvent.SubscribeStatic([&] { events += "own"; });
        range.Run(10);
        // The shared event comes before the shell's own, and each of them once.
        EXPECT_EQ(events, "family own");

        // The pool returns the same shell, which must fly as if new: 50 m at 100 m/s take a little
        // under 0.5 s, between the two checks below.
        EXPECT_EQ(Throw(name, {0, 50, 0}, {.velocity = Down * 100.0f}), shell);
        range.Run(0.3f);
        EXPECT_TRUE(shell->IsFlying());
        range.Run(0.3f);
        EXPECT_FALSE(shell->IsFlying());
    }
}

TEST(PhysicsBullet, ATestShellLeavesNoTrace) {
    Range range;
    const auto bystander = range.Place("range/dummy", {.at = {3, 0, 0}});
    const auto shell = Throw("CannonBullet", {0, 5, 0}, {.velocity = Down * 100.0f});
    // The explosion gets damage of its own, so the bystander's full health shows that the bullet
    // type holds it back.
    shell->ExplodingBehaviour()->SetDamage(DamageOf(10));
    shell->SetBulletType(BulletType::TestKillBullet);
    range.Run(0.2f);
    EXPECT_FALSE(shell->IsFlying());
    EXPECT_FALSE(Scenes::Find<Effect>());
    EXPECT_EQ(bystander->HP(), 100);
}

TEST(BallisticBullet, FollowsItsArcAndBurstsWithTheGivenRange) {
    Range range;
    const auto bystander = range.Place("range/dummy", {.at = {9, 0, 100}});
    const BallisticTrajectory arc({0, 1, 0}, {0, 0, 100}, 20, 2);
    const auto shell = BallisticBullet::Take("AABullet", arc.Start(), Identity);
    // The shell itself does no damage. The burst has a range of 10 and reaches the bystander 9 m
    // from the end of the arc.
    shell->Shot(DamageOf(0), {arc, DamageOf(30), 10});
    range.Run(1);
    EXPECT_THAT(shell->RigidBody()->Position(), IsNear(arc.EvaluatePositionByTimeSec(1), 1.1f));
    range.Run(1.1f);
    EXPECT_EQ(bystander->HP(), 70);
}

TEST(Ricochet, SendsAMirroredCopyWithTheSameRecordThatSoonGoes) {
    Range range;
    const auto shell = Throw("CannonBullet", {0, 51, -1}, {.velocity = {0, -50, 50}});
    // The shell is already destroyed when the ricochet plays, so the copy has to get by with what
    // the shell still holds.
    shell->Destroy();
    Ricochet::Play({.object = shell->GetObject(), .point = {0, 50, 0}, .normal = Down});

    const auto copy = Scenes::FindAll<PhysicsBullet>().back();
    ASSERT_NE(copy, shell);
    EXPECT_EQ(copy->Damage(), shell->Damage());
    range.Run(0.1f);
    // Mirroring (0, -50, 50) at a level surface gives (0, 50, 50). The normal's sign makes no
    // difference to that.
    EXPECT_THAT(Normalized(copy->RigidBody()->Velocity()), IsNear(Normalized(Vector3(0, 1, 1)), 0.02f));
    EXPECT_GT(copy->RigidBody()->Position().y, 52);
    range.Run(5);
    // The empty reference shows that the copy is destroyed, where an ordinary shell goes back to
    // its pool.
    EXPECT_FALSE(copy);
}

TEST(Ricochet, HasNoCopyForARocket) {
    Range range;
    const auto rocket = Rocket::Pool->Get(Rocket::GetTemplate("Rocket"));
    // Counted after the rocket was taken, so that a copy alone could change the number.
    const int objects = Scenes::ObjectCount();
    Ricochet::Play({.object = rocket->GetObject(), .normal = Down});
    EXPECT_EQ(Scenes::ObjectCount(), objects);
}

TEST(Rocket, HomesOnWhereItsTargetWasWhileAnAirStrikeFollowsIt) {
    for (const bool isAirStrike : {false, true}) {
        SCOPED_TRACE(isAirStrike);
        Range range;
        const auto unit = range.Place("range/dummy", {.at = {20, 0, 80}});
        // Called again at the end of the loop, to show that the rocket has returned to its pool.
        const auto take = [&]() -> Ref<Rocket> {
            if (isAirStrike)
                return AirStrikeRocket::AirStrikePool->Get(AirStrikeRocket::GetRocketTemplate("AirStrikeRocket"));
            return Rocket::Pool->Get(Rocket::GetTemplate("Rocket"));
        };
        const auto rocket = At({0, 40, 0}, take());
        rocket->Launch(
            DamageOf(25), DamageOf(0), 1, Forward * 30.0f,
            HomingData{
                .speed = 60, .rotationSpeed = 360, .distance = 80, .Target = unit->GetTransform(), .UnitTarget = unit});
        range.Run(0.2f);
        // The rocket keeps its launch speed of 30 at first; homing then brings it to 60.
        EXPECT_NEAR(rocket->RigidBody()->Velocity().z, 30, 1e-3f);
        range.Run(0.5f);
        EXPECT_NEAR(Length(rocket->RigidBody()->Velocity()), 60, 0.5f);

        // Moved once homing is under way. The plain rocket still goes to x = 20 and misses by 15
        // m, while the air strike follows to 35 and takes 25 health.
        unit->GetTransform()->SetPosition({35, 0, 80});
        range.Run(4);
        EXPECT_EQ(unit->HP(), isAirStrike ? 75 : 100);
        EXPECT_EQ(rocket->Damage()->CanShowInUI, !isAirStrike);
        EXPECT_NEAR(rocket->GetTransform()->Position().x, isAirStrike ? 35 : 20, 2);
        EXPECT_EQ(take(), rocket);
    }
}

TEST(Bomb, LosesItsForwardSpeedAndBlowsUpOnTheGround) {
    Range range;
    const auto unit = range.Place("range/dummy", {.at = {5, 0, 20}});
    const auto bomb = At({0, 60, 0}, Bomb::Pool->Get(Bomb::GetTemplate("Bomb")));
    bomb->Launch(DamageOf(0), DamageOf(30), 10, {});
    range.Run(1);
    // Falling freely, the bomb has gained 9.81 downwards after a second.
    EXPECT_THAT(bomb->RigidBody()->Velocity(), IsNear({0, -9.81f, 10}, 0.4f));
    range.Run(3);
    // The fall from 60 m takes about 3.5 s. A steady 10 m/s would carry the bomb some 35 m, so
    // landing at z = 20 shows that the forward speed dies away.
    EXPECT_THAT(bomb->GetTransform()->Position(), IsNear({0, 0, 20}, 0.5f));
    // The unit stands 5 m from the impact, and the loss of 30 comes from the explosion, as the
    // first record holds 0.
    EXPECT_EQ(unit->HP(), 70);
    EXPECT_EQ(Bomb::Pool->Get(Bomb::GetTemplate("Bomb")), bomb);
}

}  // namespace
