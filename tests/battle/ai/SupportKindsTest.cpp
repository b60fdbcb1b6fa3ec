/*
 * Places a support unit beside a light tank on a fresh range, lets time pass or fires a shell, and
 * reads the effect from hit points or from the jammed state.
 */
#include <gtest/gtest.h>

#include "battle/units/auras/AntiRadar.h"
#include "support/Range.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;
using ::Vuroza::UnitComponents::AntiRadar::AntiRadar_Client;

namespace {

TEST(SupportKinds, TheRepairLorryMendsAFriendNearby) {
    Range range;
    const auto lorry = range.Place("units/repair-vehicle", {.hp = 100});
    const auto tank = range.Place("units/light-tank", {.hp = 200, .at = {12, 0, 0}});
    // Damage is set directly from 200 to 50, so any rise after that is the repair.
    tank->SetHP(50);
    range.Run(6);
    EXPECT_GT(tank->HP(), 50);
    EXPECT_FALSE(lorry->IsDamaged());
}

TEST(SupportKinds, TheOfficersShieldTakesTheFirstShellOfAFriend) {
    Range range;
    range.Place("units/officer", {.hp = 20});
    const auto tank = range.Place("units/light-tank", {.hp = 200, .at = {10, 0, 0}});
    range.RunFrames(3);
    range.Shoot(tank, "Zones/Hull", {.damage = 40});
    EXPECT_EQ(tank->HP(), 200);
    // The second shell comes 1.5 seconds later and must get through, so the shield covers one
    // shell and is not back by then.
    range.Run(1.5f);
    range.Shoot(tank, "Zones/Hull", {.damage = 40});
    EXPECT_LT(tank->HP(), 200);
}

TEST(SupportKinds, TheJammerJamsUntilItsDishIsHit) {
    Range range;
    const auto tank = range.Place("units/light-tank", {.hp = 200, .at = {120, 0, 0}, .with = "AntiRadar_Client: {}"});
    const auto jammer = range.Place("units/jammer", {.hp = 300});
    const auto client = tank->Get<AntiRadar_Client>();
    range.RunFrames(2);
    EXPECT_TRUE(client->IsJammed());
    // A hit of 10 on the dish is enough to end the jamming, though the jammer keeps most of its
    // 300 hit points.
    range.Shoot(jammer, "Body/Antenna/Dish", {.damage = 10});
    range.RunFrames(2);
    EXPECT_FALSE(client->IsJammed());
    EXPECT_FALSE(jammer->IsDead());
}

}  // namespace
