/*
 * Checks the scenery that can be destroyed: barrels, mines, bridges, houses, trees and roadblocks.
 * PlaceStatic puts a preset on the range and lets it start up, then a test shoots it, sets off a
 * blast near it or places a unit on it. Since collapses, fires and chains take time, results are
 * mostly read after Run has moved the clock on. Dummies placed nearby serve as probes for who gets
 * hurt and who is spared.
 */
#include <gtest/gtest.h>

#include "battle/cannon/hud/bars/HealthBar.h"
#include "battle/units/statics/Explosives.h"
#include "battle/units/statics/Structures.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/Range.h"

namespace {

using namespace Engine;
using namespace GameCore;
using Testing::PartOf;
using Testing::Range;

Ref<StaticUnit> PlaceStatic(Range& range, std::string_view name, Vector3 at = Zero) {
    const auto object = range.Place(fmt::format("{{use: statics/{}, position: [{}, {}, {}]}}", name, at.x, at.y, at.z));
    // Frames pass before the unit is handed out, so tests do not meet an object that has just been
    // created.
    range.RunFrames();
    return object->Get<StaticUnit>();
}

TEST(Barrels, OneSetsOffTheNextAndTheChainIsThePlayers) {
    Range range;
    const auto first = PlaceStatic(range, "barrel");
    const auto second = PlaceStatic(range, "barrel", {7, 0, 0});
    const auto cistern = PlaceStatic(range, "cistern", {15, 0, 0});
    const auto distant = PlaceStatic(range, "barrel", {60, 0, 0});
    const auto tank = range.Place("range/dummy", {.at = {30, 0, 0}});

    range.Shoot(first, "", {});
    EXPECT_TRUE(first->IsDead());
    // A barrel that is caught burns before it blows up. At 0.3 s the second one is alight but
    // alive, so the cistern 8 m beyond it is still whole.
    range.Run(0.3f);
    EXPECT_TRUE(PartOf(second, "Flames")->IsActiveSelf());
    EXPECT_FALSE(second->IsDead());
    EXPECT_FALSE(cistern->IsDamaged());

    range.Run(3);
    EXPECT_FALSE(second->GetObject()->IsActiveSelf());
    EXPECT_TRUE(PartOf(cistern, "Wreck")->IsActiveSelf());
    // The player shot only the first barrel, yet the tank's last damage is the player's: the
    // credit passes down the chain. The assertion guards the read of LastDamage.
    ASSERT_TRUE(tank->IsDead());
    EXPECT_TRUE(tank->LastDamage()->IsPlayer);
    EXPECT_FALSE(distant->IsDamaged());
}

TEST(Barrels, TakeTheirStatsFromTheMissionAndCanBeUsedAgain) {
    Range range;
    const auto barrel = PlaceStatic(range, "barrel");
    barrel->Get<UnitDataProvider>()->SetUnitData({.damage = 10, .hp = 50});
    const auto tank = range.Place("range/dummy", {.at = {-2.5f, 0, 0}});
    // The blast takes 49 of 50 and then the last 1. The tank, 5.5 m from its centre, is out of its
    // 3 m reach, so the 9 lost in each round come from the barrel's own damage of 10. Switching
    // the barrel on again must restore its 50, or the second round would not read 1.
    for (const int hpLeft : {91, 82}) {
        barrel->GetObject()->SetActive(true);
        range.Explode({3, 0, 0}, 3, 49);
        EXPECT_EQ(barrel->HP(), 1);
        range.Explode({3, 0, 0}, 3, 1);
        range.Run(1);
        EXPECT_EQ(tank->HP(), hpLeft);
    }
}

TEST(Mines, GoOffUnderAlliesButNotUnderEnemiesOrTheirLayer) {
    Range range;
    const auto mine = PlaceStatic(range, "mine").As<Mine>();
    const auto enemy = range.Place("range/dummy", {});
    const auto layer = range.Place("range/dummy", {.at = {50, 0, 0}, .with = "Unit: {team: {id: 1}}"});
    // The layer is on the allies' team, so it has to be named to the mine before it is moved onto
    // it. The enemy has been standing there from the start.
    mine->Setup(layer->Get<Rigidbody>());
    layer->GetTransform()->SetPosition(Zero);
    range.Run(0.2f);
    EXPECT_FALSE(mine->IsDead());

    const auto ally = range.Place("range/dummy", {.with = "Unit: {team: {id: 1}}"});
    range.Run(0.2f);
    EXPECT_TRUE(ally->IsDead());

    const auto cleared = PlaceStatic(range, "mine", {100, 0, 0});
    range.Shoot({100, 5, -10}, {100, 0, 0}, {});
    EXPECT_TRUE(cleared->IsDead());
}

TEST(Bridges, OnlyThePlayersShellsBringOneDownWithWhatIsOnIt) {
    Range range;
    const auto bridge = PlaceStatic(range, "bridge", {0, 60, 0});
    const auto tank = range.Place("range/dummy", {.at = {0, 60, 8}});
    const auto ashore = range.Place("range/dummy", {.at = {0, 60, 25}});
    bool isRewarded = false;
    tank->RewardedUnitDied.SubscribeStatic([&] { isRewarded = true; });
    // Three things that must not hurt the bridge: a shot at the tank standing on it, a blast of
    // 1000 beside its deck and an enemy's shell of 1000.
    range.Shoot(tank, "Skirt", {});
    range.Explode({0, 60, -10}, 5, 1000);
    range.Shoot(bridge, "", {.damage = 1000, .byPlayer = false});
    EXPECT_FALSE(bridge->IsDamaged());

    range.Shoot(bridge, "", {.damage = 1000});
    range.Run(2);
    EXPECT_TRUE(tank->IsDead());
    EXPECT_LT(tank->GetTransform()->Position().y, 45);
    EXPECT_TRUE(PartOf(tank, "Body")->IsActiveSelf());
    // The tank dies by the fall, which earns no reward. The ray goes from y 70 down to 50 and
    // would meet the deck at 60 if it were still solid.
    EXPECT_FALSE(isRewarded);
    EXPECT_FALSE(ashore->IsDead());
    EXPECT_FALSE(Physics::Raycast(Ray({0, 70, 0}, Down), 20));
    range.Run(3.1f);
    EXPECT_FALSE(tank->GetObject()->IsActiveSelf());
}

TEST(Bridges, ShowTheirHealthOverTheirBarPointOnceHit) {
    Range range;
    const auto bridge = PlaceStatic(range, "bridge", {0, 60, 0});
    // Looks the bars up afresh on each call, since there is none until the first hit creates it.
    const auto bars = [&] { return bridge->GetAllInChildren<HealthBar>(); };
    EXPECT_TRUE(bars().empty());

    range.Shoot(bridge, "", {.damage = 100});
    ASSERT_EQ(bars().size(), 1u);
    EXPECT_EQ(bars()[0]->GetTransform()->Parent(), PartOf(bridge, "BarPoint")->GetTransform());
    EXPECT_EQ(bars()[0]->MaxValue(), bridge->MaxHP());
    EXPECT_EQ(bars()[0]->CurrentValue(), bridge->HP());
    EXPECT_LT(bridge->HP(), bridge->MaxHP());
}

TEST(Buildings, ACollapsedHouseNoLongerStopsShells) {
    Range range;
    const auto house = PlaceStatic(range, "house");
    const Ray throughTheAttic({0, 3.5f, -20}, Forward);
    range.Shoot(house, "Intact", {.damage = 200});
    // One hit of 200 leaves the attic solid; the second brings the house down, and its walls end 8
    // m below the ground level.
    EXPECT_TRUE(Physics::Raycast(throughTheAttic));
    range.Shoot(house, "Intact", {.damage = 200});
    range.Run(2);
    EXPECT_FALSE(Physics::Raycast(throughTheAttic));
    EXPECT_FLOAT_EQ(PartOf(house, "Walls")->GetTransform()->Position().y, -8);
}

TEST(Trees, AlwaysFallFlatAndClearTheWay) {
    Range range;
    std::vector<Ref<StaticUnit>> trees;
    // Eleven trees, 30 m apart, are felled so that a single lucky fall cannot pass the test.
    for (float x = -150; x <= 150; x += 30) trees.push_back(PlaceStatic(range, "tree", {x, 0, 0}));
    for (const auto& tree : trees) range.Shoot(tree, "Crown", {});
    range.Run(5.1f);
    for (const auto& tree : trees) {
        EXPECT_GT(Angle(tree->GetTransform()->Up(), Up), 80);
        EXPECT_FALSE(tree->Get<Collider>()->IsEnabled());
    }
}

TEST(Roadblocks, GiveWayToVehiclesButNotToSoldiers) {
    Range range;
    const auto roadblock = PlaceStatic(range, "roadblock");
    // The soldier differs from the plain dummy only in its name. It stays on the spot, so the
    // dummy placed next is what breaks the roadblock.
    range.Place("range/dummy", {.with = "UnitDataProvider: {Name: Soldier_AT}"});
    range.Run(0.1f);
    EXPECT_FALSE(roadblock->IsDead());
    range.Place("range/dummy", {});
    range.Run(0.1f);
    EXPECT_TRUE(PartOf(roadblock, "Wreck")->IsActiveSelf());
}

}  // namespace
