/*
 * Checks whose damage the two parts of a PvP base accept: the headquarters refuses the player's
 * hits and splash and raises an event for each refusal, while the store takes the player's hits.
 * The shots run in sequence on one base, so each expected value builds on the earlier ones.
 */
#include <gtest/gtest.h>

#include "battle/units/statics/StaticUnit.h"
#include "pvp/world/PvpBase.h"
#include "support/Range.h"

namespace GameCore {
namespace {

using namespace Engine;

TEST(PvpBase, TheHeadquartersRefusesOnlyThePlayersShells) {
    Testing::Range range;
    const auto base = range.Place("{name: Base, use: pvp/base, position: [0, 0, 40]}");
    const auto headquarters = Testing::PartOf(base, "Headquarters")->Get<StaticUnit>();
    const auto store = Testing::PartOf(base, "Store")->Get<StaticUnit>();
    int refused = 0;
    // The event belongs to the damage zone of the intact model, not to the unit. The handler
    // ignores its arguments and only counts.
    Testing::PartOf(headquarters, "Intact")
        ->Get<DamageZonePvpBase>()
        ->DamageDeniedEvent.SubscribeStatic([&](auto&&...) { ++refused; });

    const int full = headquarters->HP();
    range.Shoot(headquarters, "Intact", {.damage = 40, .byPlayer = true});
    EXPECT_EQ(headquarters->HP(), full);
    EXPECT_EQ(refused, 1);

    range.Shoot(headquarters, "Intact", {.damage = 40, .byPlayer = false});
    EXPECT_EQ(headquarters->HP(), full - 40);
    EXPECT_EQ(refused, 1);

    const int storeFull = store->HP();
    range.Shoot(store, "Intact", {.damage = 40, .byPlayer = true});
    EXPECT_EQ(store->HP(), storeFull - 40);

    // The splash of the player's shell is refused as its hit is, a bot's is not.
    const Vector3 beside = headquarters->GetTransform()->Position() + Vector3(0, 1, -6);
    range.Explode(beside, 8, 30, /*byPlayer=*/true);
    EXPECT_EQ(headquarters->HP(), full - 40);
    EXPECT_EQ(refused, 2);
    range.Explode(beside, 8, 30, /*byPlayer=*/false);
    // 40 from the bot's shell and 30 from this blast.
    EXPECT_EQ(headquarters->HP(), full - 70);
    EXPECT_EQ(refused, 2);
}

}  // namespace
}  // namespace GameCore
