/*
 * Checks explosions, ramming and the range detector on dummies placed at set distances. Explosions
 * are set off directly, by the death of a unit, by a countdown or by contact, and the tests read
 * the neighbours' health and last hit to see who was hurt, how much and on whose account. Delays
 * and contacts need time on the Range, so several tests check once before the blast and once
 * after.
 */
#include <gtest/gtest.h>

#include "battle/units/explosions/Contacts.h"
#include "battle/units/explosions/UnitExplosions.h"
#include "battle/units/modules/AlarmIco.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/physics/Rigidbody.h"
#include "missions/events/GameEvents.h"
#include "support/Range.h"

namespace {

using namespace Engine;
using namespace GameCore;
using Testing::PartOf;
using Testing::Range;

TEST(Explosions, HurtEachUnitOnceByItsDistanceWhateverItsArmor) {
    Range range;
    const auto near = range.Place("range/dummy", {.armor = 1000, .at = {3.2f, 0, 0}});
    const auto far = range.Place("range/dummy", {.at = {9.2f, 0, 0}});
    const auto beyond = range.Place("range/dummy", {.at = {15, 0, 0}});
    const auto crate =
        range.Place("{position: [0, 0.5, 3], Rigidbody: {mass: 100}, BoxCollider: {}}")->Get<Rigidbody>();
    // The settings for the UnitBody layer replace the general range of 5 with 10 and add a linear
    // falloff from full damage to none. Without them the unit at 9.2 would not be hurt.
    const auto blast =
        range
            .Place(
                R"({position: [0, 0.5, 0], ExplodingBaseBehaviour: {range: 5, force: 1000, damageData: {baseDamage: 50},
        overrideSettingsForLayers: [{layerMask: UnitBody, range: 10, damageCurve: [[0, 1], [1, 0]]}]}})")
            ->Get<ExplodingBaseBehaviour>();

    blast->Detonate();
    // Distance is taken to the unit's near side, about 1.4 short of its centre: 3.2 - 1.4 = 1.8,
    // which leaves 0.82 of 50, or 41. For 9.2 it is 7.8, which leaves 0.22, or 11. Armor of 1000
    // changes nothing.
    EXPECT_NEAR(near->HP(), 59, 2);
    EXPECT_NEAR(far->HP(), 89, 2);
    EXPECT_EQ(beyond->HP(), 100);
    EXPECT_GT(crate->Velocity().z, 1);
    EXPECT_EQ(near->LastDamage()->CurrentDamageType, DamageType::Explosive);
    EXPECT_GT(near->LastDamage()->Multiplier, far->LastDamage()->Multiplier);
    // The falloff goes into the hit of each unit; the damage of the blast itself stays at 50.
    EXPECT_EQ(blast->Damage()->TotalDamage(), 50);
}

TEST(Explosions, ADeathBlastDealsTheUnitsDamageOrAShareOfItsHealth) {
    struct Case {
        int hp;
        int percent;
        int dealt;
    };
    // With 0 percent the unit's own damage of 33 counts. Otherwise the expected share goes by
    // whole hundreds of health: 250 holds two, so 20 percent deals 40, and 99 holds none and deals
    // 0.
    for (const auto [hp, percent, dealt] : {Case{250, 0, 33}, {250, 20, 40}, {99, 20, 0}}) {
        SCOPED_TRACE(fmt::format("{} % of {}", percent, hp));
        Range range;
        const std::string bomb =
            fmt::format("ExplodingBehaviour: {{range: 10, delay: 0.5, percentDamage: {}}}", percent);
        const auto lorry = range.Place("range/dummy", {.hp = hp, .damage = 33, .with = bomb});
        const auto neighbour = range.Place("range/dummy", {.at = {-8, 0, 0}});
        range.Shoot(lorry, "Track", {.damage = 1000});
        // The lorry is dead, but its blast waits half a second.
        EXPECT_EQ(neighbour->HP(), 100);
        range.Run(0.6f);
        EXPECT_EQ(neighbour->HP(), 100 - dealt);
        // The player killed the lorry, so the blast counts as the player's too. This holds even
        // for the case that deals 0, as the hit is still recorded.
        EXPECT_TRUE(neighbour->LastDamage()->IsPlayer);
        EXPECT_FALSE(lorry->GetObject()->IsActiveSelf());
    }
}

TEST(Explosions, ASelfDetonationCountsDownOverItsUnit) {
    Range range;
    const auto lorry =
        range.Place("range/dummy",
                    {.damage = 30, .with = "TestEventTrigger: {}, SelfDetonation: {range: 10, delay: 2, trigger: .}"});
    const auto neighbour = range.Place("range/dummy", {.at = {8, 0, 0}});
    lorry->Get<TestEventTrigger>()->Send();
    range.Run(1);
    // One of the two seconds has passed, so the countdown image is half full.
    EXPECT_NEAR(PartOf(lorry, "Fill")->Get<Image>()->FillAmount(), 0.5f, 0.02f);
    EXPECT_FALSE(lorry->IsDead());
    range.Run(1.1f);
    EXPECT_TRUE(lorry->IsDead());
    EXPECT_EQ(neighbour->HP(), 70);
}

TEST(Explosions, AKamikazeGoesOffOnceAtAnEnemyOrWhenItIsShot) {
    const std::string bomb = R"(SelfDetonation_Contact: {range: 12, contact: Fuse},
        children: [{name: Fuse, position: [0, 1, 5], SphereCollider: {radius: 1, trigger: true}, ContactDetector: {}}])";
    for (const bool isShot : {false, true}) {
        Range range;
        const auto kamikaze = range.Place("range/dummy", {.hp = 10, .damage = 30, .with = bomb});
        const auto comrade = range.Place("range/dummy", {.at = {0, 0, 9}});
        range.Run(0.1f);
        // The comrade stands where the enemy will be placed later, so contact with a unit of the
        // same team must not set off the fuse.
        EXPECT_FALSE(kamikaze->IsDead());

        if (isShot) range.Shoot(kamikaze, "Track", {});
        // When the kamikaze was shot, the enemy arrives as a second cause. A single loss of 30 on
        // the comrade shows that it still goes off once.
        range.Place("range/dummy", {.at = {0, 0, 9}, .with = "Unit: {team: {id: 1}}"});
        range.Run(0.1f);
        EXPECT_TRUE(kamikaze->IsDead());
        EXPECT_EQ(comrade->HP(), 70);
        EXPECT_EQ(comrade->LastDamage()->IsPlayer, isShot);
    }
}

TEST(CollisionDamage, RammingHurtsBothEvenIfAShieldVoidsOneHit) {
    Range range;
    const auto victim =
        range.Place("range/dummy", {.at = {0, 0, 9}, .with = "Rigidbody: {kinematic: false, useGravity: false}"});
    const auto rammer = range.Place(
        "range/dummy",
        {.with = "Rigidbody: {kinematic: false, useGravity: false}, CollisionDamage: {damageData: {baseDamage: 25}}"});
    // Voids the victim's hit from its own damage event. The rammer must still lose 25, so the two
    // hits may not share one DamageData.
    victim->OnUnitDamaged.SubscribeStatic([](const Ref<Unit>&, const DamagePtr& hit) { hit->Multiplier = 0; });
    rammer->Get<Rigidbody>()->SetVelocity({0, 0, 10});
    // The moment of contact depends on the physics, so the test waits for the hit, up to two
    // seconds. The hit is recorded even though it deals nothing.
    ASSERT_TRUE(range.RunUntil([&] { return victim->LastDamage() != nullptr; }, 2));
    EXPECT_EQ(victim->HP(), 100);
    EXPECT_EQ(rammer->HP(), 75);
}

TEST(EnemyInRange, ListsLivingEnemiesByTheirEdge) {
    Range range;
    const auto watcher = range.Place("range/dummy", {.with = "EnemyInRange: {range: 20}"})->Get<EnemyInRange>();
    int exits = 0;
    watcher->OnUnitExit.SubscribeStatic([&] { ++exits; });
    range.Place("range/dummy", {.at = {10, 0, 0}});
    // The centre is at 22, beyond the range of 20, but the unit's edge is inside. The friend at 10
    // is not listed.
    const auto enemy = range.Place("range/dummy", {.at = {22, 0, 0}, .with = "Unit: {team: {id: 1}}"});
    EXPECT_EQ(watcher->UnitsInside(), std::vector{enemy});

    // At 23 the edge is out as well, which raises the one expected exit; at 22 the enemy is listed
    // again.
    for (const float x : {23.0f, 22.0f}) {
        enemy->GetTransform()->SetPosition({x, 0, 0});
        range.RunFrames();
    }
    // Death takes the enemy off the list at once and without an exit event, so the count stays at
    // 1.
    enemy->Die();
    EXPECT_TRUE(watcher->UnitsInside().empty());
    EXPECT_EQ(exits, 1);
}

}  // namespace
