/*
 * Checks the numbers behind matchmaking and rewards: how a gun's power is calculated, which bot
 * rows suit a given power, how long a premium gun meets weaker bots, and what a match pays. Some
 * tests replace a config's rows with a few of their own to pin down a rule, others read the
 * shipped tables and hold them to the rules that matchmaking relies on. Many expected values sit
 * on a rounding edge, so a change in the order or precision of the arithmetic shows here.
 */
#include "engine/content/Resources.h"
#include "game/configs/CannonConfigs.h"
#include "meta/crew/CrewHelper.h"
#include "meta/upgrades/CannonData.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "pvp/configs/PvpBotPowerConfig.h"
#include "pvp/configs/PvpPlayerNamesConfig.h"
#include "pvp/configs/PvpRewardConfig.h"
#include "pvp/run/PvpPremiumController.h"
#include "support/Shop.h"

namespace GameCore {
namespace {

using namespace Engine;
using enum ResourceType;

Ref<PvpBotPowerConfig> PowerConfig() { return Resources::Load<PvpBotPowerConfig>("pvp/PvpBotPowerConfig"); }

// Keeps the order of the rows, so the comparisons with a list of numbers check the order as well.
std::vector<int> Powers(const std::vector<BotsRowData>& rows) {
    std::vector<int> powers;
    for (const BotsRowData& row : rows) powers.push_back(row.Power);
    return powers;
}

// Turns the upgrade columns of a row into the map that CalculatePower takes, so a row can be rated
// like a player's gun.
UpgradesLevels LevelsOf(const BotsRowData& row) {
    return {{UpgradeType::Damage, row.DamageUpgrade},
            {UpgradeType::Armor, row.ArmorUpgrade},
            {UpgradeType::Reload, row.ReloadUpgrade},
            {UpgradeType::CritChance, row.CritChanceUpgrade},
            {UpgradeType::Ammunition, row.AmmunitionUpgrade}};
}

TEST(PvpBotPower, SuitableBotsLieInTheRangeOrAreTheNearestRow) {
    Testing::World world;
    const auto config = PowerConfig();
    config->SetCollection({{.Power = 850}, {.Power = 950}, {.Power = 1050}, {.Power = 1200}});
    struct Case {
        int power;
        bool premium;
        std::vector<int> expected;
    };
    for (const auto& [power, premium, expected] : {
             // The range is 0.9 to 1.1 of the power, or 0.75 to 0.95 for a premium gun. Here that
             // is 900 to 1100, which leaves out 850 and 1200. When an end of the range passes the
             // table's own end, only the row at that end is returned: for 1111 the row of 1050 is
             // dropped although it lies in the range.
             Case{1000, false, {950, 1050}},
             {1200, true, {950, 1050}},  // 900 to 1140
             {1000, true, {850}},        // 750 is below the weakest row, whatever lies in the range
             {1111, false, {1200}},      // 1222.1 is above the strongest row
         }) {
        SCOPED_TRACE(fmt::format("power {} premium {}", power, premium));
        EXPECT_EQ(Powers(config->GetSuitableBots(power, premium)), expected);
    }

    // A gap wider than the range still gives opponents: the row nearest to it.
    config->SetCollection({{.Power = 500}, {.Power = 1000}, {.Power = 2000}});
    // The distance counts from the nearer end of the range: 2000 is 405 above 1595 here, and in
    // the next case 1000 is 485 below 1485.
    EXPECT_EQ(Powers(config->GetSuitableBots(1450, false)), std::vector{1000});  // 1305 to 1595: 1000 is 305 off
    EXPECT_EQ(Powers(config->GetSuitableBots(1650, false)), std::vector{2000});  // 1485 to 1815: 2000 is 185 off
}

// The expected values follow damage / reload x 160/3 x (1 + critChance / 100 x (critMultiplier -
// 1)) + 1.5 x armor. For 100, 2.4, 5, 1.5 and 200 that is 2222.22 x 1.025 + 300 = 2577.78, so
// 2578.
TEST(PvpBotPower, TheFormulaRoundsHalvesToEven) {
    struct Case {
        float damage, reload, critChance, critMultiplier, armor;
        int power;
    };
    for (const auto& [damage, reload, critChance, critMultiplier, armor, power] : {
             // Rounding halves up would give 5 here and 11 for 10.5; rounding them down would give
             // 1 for 1.5.
             Case{0, 1, 0, 1, 3, 4},           // 4.5
             {0, 1, 0, 1, 1, 2},               // 1.5
             {0, 1, 0, 1, 7, 10},              // 10.5
             {100, 2.4f, 0, 1.5f, 200, 2522},  // 300 + 2222.22
             {100, 2.4f, 5, 1.5f, 200, 2578},  // the crit adds 2.5 %
             {100, 2, 50, 3, 0, 5333},         // doubles the damage: 2 x 2666.67
             // Single precision throughout, with the constant one step below 160/3:
             {3, 1, 0, 1, 1, 161},      // 161.499985; an exact 160/3 would give 161.5, so 162
             {3, 1.25f, 0, 1, 1, 130},  // exactly 129.5, to even; in double precision 129.49999, so 129
             {3, 0.8f, 0, 1, 41, 262},  // exactly 261.5, to even; a fused multiply-add gives 261.49997, so 261
         }) {
        EXPECT_EQ(PvpBotPowerConfig::CalculatePower(damage, reload, critChance, critMultiplier, armor), power)
            << damage << " " << reload << " " << critChance << " " << critMultiplier << " " << armor;
    }
}

TEST(PvpBotPower, AGunIsRatedWithItsLevelsAndCrewAndNeverWithAnInstantReload) {
    Testing::World world;
    const auto config = PowerConfig();
    const CannonData gun = CannonsConfig::Instance()->GetData(CannonType::Artillery, 1);
    // The same 2578 as the formula gives for its case with a 5 % crit, here reached through the
    // gun's catalogue data.
    EXPECT_EQ(config->CalculatePower(gun, {}, {}), 2578);
    EXPECT_GT(config->CalculatePower(gun, {{UpgradeType::Damage, 3}}, {}), 2578);
    EXPECT_GT(config->CalculatePower(gun, {}, {{CrewAbilityType::CritDamage, 0.25f}}), 2578);
    // Rated again without them, the shared base config keeps nothing of the last rating.
    EXPECT_EQ(config->CalculatePower(gun, {}, {}), 2578);

    // The instant reload is certain here; the rating still reads the full reload time.
    for (int i = 0; i < 20; ++i) {
        // Repeated because the ability works by chance: one matching result could be luck, twenty
        // with a certain chance cannot.
        EXPECT_EQ(config->CalculatePower(gun, {}, {{CrewAbilityType::InstantReload, 100}}), 2578);
    }
}

// The shipped tables.
TEST(PvpTables, BotPowerRisesInStepsUnderAFifthUpToTheStrongestGunUpgradedAndCrewed) {
    Testing::World world;
    const auto config = PowerConfig();
    const std::vector<BotsRowData>& rows = config->Rows();
    ASSERT_FALSE(rows.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        const BotsRowData& row = rows[i];
        SCOPED_TRACE(fmt::format("PvpBotPowerConfig row {}: gun {}", i + 2, row.CannonId));
        const CannonData gun = CannonsConfig::Instance()->GetData(CannonType::Artillery, row.CannonId);
        // The power column is a stored result, not an input: after a change to a gun's stats, its
        // upgrades or the formula, the rows concerned must be calculated anew.
        EXPECT_EQ(config->CalculatePower(gun, LevelsOf(row), {}), row.Power);
        if (i > 0) {
            EXPECT_GT(row.Power, rows[i - 1].Power);
            // Steps below 1.2 are narrower than the range, whose ends are 1.1 / 0.9 = 1.22 apart,
            // so an even match inside the table finds a row in its range. With rows of 1000 and
            // 1190, a power of 1112 has lost the lower row (from 1000.8) but reaches the upper one
            // (to 1223.2).
            EXPECT_LT(static_cast<float>(row.Power), 1.2f * static_cast<float>(rows[i - 1].Power));
        }
    }

    // The weakest gun as it comes, and the strongest with every part at its top and the whole crew trained.
    EXPECT_LE(rows.front().Power,
              config->CalculatePower(CannonsConfig::Instance()->GetData(CannonType::Artillery, 1), {}, {}));
    int strongest = 0;
    for (const CannonData& gun : CannonsConfig::Instance()->GetData(CannonType::Artillery)) {
        UpgradesLevels top;
        for (UpgradeType part : UpgradeHelper::GetUpgradeTypes(CannonType::Artillery)) {
            // A part with a top level of 0 is left out of the map.
            if (const int level = UpgradeHelper::MaxUpgradeLevel(CannonType::Artillery, gun.ID(), part))
                top[part] = level;
        }
        CrewAbilityValues crew;
        for (const auto type : {CrewAbilityType::CritDamage, CrewAbilityType::InstantReload}) {
            crew[type] = CrewHelper::GetCrewAbilityValue(type, CrewHelper::AbilityMaxLevel(type));
        }
        strongest = std::max(strongest, config->CalculatePower(gun, top, crew));
    }
    EXPECT_FALSE(config->GetSuitableBots(strongest, false).empty());
    // The check above would pass even with a table that ends too low, since the nearest row is
    // returned then. This one demands that the last row lies within the range of the strongest
    // gun.
    EXPECT_GE(static_cast<float>(rows.back().Power), 0.9f * static_cast<float>(strongest));
}

TEST(PvpTables, EveryCampaignPaysEveryPlaceLessThanTheOneBefore) {
    Testing::World world;
    const auto rewards = Resources::Load<PvpRewardConfig>("pvp/PvpRewardConfig");
    for (int campaign = 1; campaign <= 4; ++campaign) {
        for (int place = 1; place <= 6; ++place) {
            SCOPED_TRACE(fmt::format("campaign {} place {}", campaign, place));
            // No hits and no kills, so only the reward for the place itself is compared.
            const ResourcePack reward =
                rewards->GetRewardForPvpMatch({CannonType::Artillery, 1}, campaign, place, 0, 0);
            EXPECT_GT(reward.Amount(SoftCurrency), 0);
            if (place > 1) {
                EXPECT_LT(reward.Amount(SoftCurrency),
                          rewards->GetRewardForPvpMatch({CannonType::Artillery, 1}, campaign, place - 1, 0, 0)
                              .Amount(SoftCurrency));
            }
        }
    }
    const auto names = Resources::Load<PvpPlayerNamesConfig>("pvp/PvpPlayerNamesConfig")->PlayerNames();
    EXPECT_GE(names.size(), 5u);
    // A set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set(names.begin(), names.end()).size(), names.size());
}

TEST(PvpBotPower, APremiumGunMeetsWeakerBotsInItsFirstSevenMatches) {
    Testing::World world;
    const auto config = PowerConfig();
    const auto premium = world.Place("{name: Pvp, PvpPremiumController: {}}")->Get<PvpPremiumController>();
    const CannonData gun = CannonsConfig::Instance()->GetData(CannonType::Artillery, 2);
    ASSERT_TRUE(gun.IsPremium);
    const int power = config->CalculatePower(gun, {}, {});
    // The rows must not be empty, which GetSuitableBots ensures here by falling back to the
    // nearest row.
    const auto strongest = [](const std::vector<BotsRowData>& rows) {
        return std::ranges::max(rows, {}, &BotsRowData::Power).Power;
    };
    const int weak = strongest(config->GetSuitableBots(power, true));
    const int even = strongest(config->GetSuitableBots(power, false));
    // Without a difference between the two, the loop below could not tell a weaker match from an
    // even one.
    EXPECT_LT(weak, even);
    EXPECT_LE(static_cast<float>(weak), 0.95f * static_cast<float>(power));

    for (int match = 1; match <= 9; ++match) {
        SCOPED_TRACE(match);
        // Asked before the match is counted: in the seventh pass six starts are on record and the
        // answer is still yes, in the eighth there are seven and it is no.
        const bool weaker = premium->CheckUsePvpPremiumMultipliers(gun.Key());
        EXPECT_EQ(weaker, match <= 7);
        EXPECT_EQ(strongest(config->GetSuitableBots(power, weaker)), match <= 7 ? weak : even);
        premium->TrackPvpStart(gun.Key());
    }
    // An ordinary gun is always matched evenly and never counted.
    const CannonKey plain{CannonType::Artillery, 1};
    premium->TrackPvpStart(plain);
    EXPECT_FALSE(premium->CheckUsePvpPremiumMultipliers(plain));
    EXPECT_EQ(premium->FightCount(1), 0);
}

using PvpReward = Testing::ShopTest;

TEST_F(PvpReward, SumsInSinglePrecisionAndRoundsHalvesToEven) {
    const auto rewards = Resources::Load<PvpRewardConfig>("pvp/PvpRewardConfig");
    const RewardRowData row{.CampaignID = 1,
                            .Place = 2,
                            .WinRewardSilver = 100,
                            .WinRewardExp = 20,
                            .HitRewardSilver = 2.5f,
                            .KillRewardSilver = 10,
                            .HitRewardExp = 0.5f,
                            .KillRewardExp = 1.5f};
    rewards->SetCollection({row});
    const CannonKey plainGun{CannonType::Artillery, 1};
    // The last two arguments are hits and kills. Silver is 100 + 3 x 2.5 + 10 = 117.5, which goes
    // to the even 118; experience is 20 + 3 x 0.5 + 1.5 = 23.
    EXPECT_EQ(rewards->GetRewardForPvpMatch(plainGun, 1, 2, 3, 1),
              (ResourcePack{{SoftCurrency, 118}, {PlayerEXP, 23}}));
    EXPECT_EQ(rewards->GetRewardForPvpMatch(plainGun, 1, 2, 3, 0).Amount(SoftCurrency), 108);  // 107.5
    EXPECT_EQ(rewards->GetRewardForPvpMatch(plainGun, 1, 2, 1, 1).Amount(SoftCurrency), 112);  // 112.5
    rewards->SetCollection({{.CampaignID = 1, .Place = 2, .WinRewardSilver = 100, .HitRewardSilver = 16.5f}});
    EXPECT_EQ(rewards->GetRewardForPvpMatch(plainGun, 1, 2, 1, 0).Amount(SoftCurrency), 116);  // 116.5
    // 0.1 x 5 is exactly 0.5 in single precision (0.50000001 in double), and 100.5 goes to the even 100.
    rewards->SetCollection({{.CampaignID = 1, .Place = 2, .WinRewardSilver = 100, .HitRewardSilver = 0.1f}});
    EXPECT_EQ(rewards->GetRewardForPvpMatch(plainGun, 1, 2, 5, 0).Amount(SoftCurrency), 100);

    // The campaign and place must match exactly one row: none, as here, is refused, and so are
    // two, as below.
    EXPECT_THROW(rewards->GetRewardForPvpMatch(plainGun, 1, 3, 0, 0), std::out_of_range);
    rewards->SetCollection({row, row});
    EXPECT_THROW(rewards->GetRewardForPvpMatch(plainGun, 1, 2, 0, 0), std::out_of_range);
}

TEST_F(PvpReward, APremiumGunAndTheSubscriptionEachAddAShareOfTheBase) {
    const auto rewards = Resources::Load<PvpRewardConfig>("pvp/PvpRewardConfig");
    rewards->SetCollection({{.CampaignID = 1, .Place = 1, .WinRewardSilver = 1000, .WinRewardExp = 100}});
    const CannonKey premiumGun{CannonType::Artillery, 2};
    // The premium gun adds to the silver only; the experience stays at 100.
    EXPECT_EQ(rewards->GetRewardForPvpMatch(premiumGun, 1, 1, 0, 0),
              (ResourcePack{{SoftCurrency, 1150}, {PlayerEXP, 100}}));
    // The shares are added and not compounded, as 1000 x 1.15 x 1.5 would be 1725. The
    // subscription also adds a quarter to the experience, which makes 125.
    Subscribe();
    // Silver: 15 % for the gun and 50 % for the subscription, both of 1000.
    EXPECT_EQ(rewards->GetRewardForPvpMatch(premiumGun, 1, 1, 0, 0),
              (ResourcePack{{SoftCurrency, 1650}, {PlayerEXP, 125}}));
}

}  // namespace
}  // namespace GameCore
