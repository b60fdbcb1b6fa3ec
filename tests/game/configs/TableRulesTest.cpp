#include <functional>
#include <sstream>

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "battle/cannon/records/CannonCollection.h"
#include "battle/units/UnitData.h"
#include "engine/content/Content.h"
#include "game/campaign/MissionsCollection.h"
#include "game/configs/CannonConfigs.h"
#include "game/configs/CombatConfigs.h"
#include "game/configs/EconomyConfigs.h"
#include "game/configs/PolygonConfig.h"
#include "game/configs/UnitConfigs.h"
#include "meta/crew/CrewHelper.h"
#include "meta/daily/DailyGiftConfig.h"
#include "meta/promotions/CannonsPromoManager.h"
#include "meta/roulette/RouletteConfig.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "pvp/configs/PvpRewardConfig.h"
#include "shop/items/ShopItemRecords.h"
#include "support/Rules.h"
#include "support/World.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"

// The rules that the shipped tables must keep. A look-up that finds no row logs an error, which fails the test too.

namespace GameCore {
namespace {

using namespace Engine;

constexpr int StartOfferGun = 2;
constexpr int PracticeGun = 11;

class TableRules : public testing::Test {
protected:
    static void ExpectPartIsSound(const CannonData& gun, UpgradeType part) {
        const int maxLevel = UpgradeHelper::MaxUpgradeLevel(gun.Type(), gun.ID(), part);
        EXPECT_GE(maxLevel, 1) << EnumName(part) << " has no rows";
        for (int level = 1; level <= maxLevel; ++level) {
            SCOPED_TRACE(fmt::format("CannonUpgradeConfig: {} level {}", part, level));
            const auto* row = CannonUpgradeConfig::Instance()->GetRow(gun.ID(), part, level);
            ASSERT_TRUE(row);
            if (level == 1) {
                EXPECT_EQ(row->StatValueAfterUpgrade,
                          gun.GetParameterValue(UpgradeTypeExtensions::ToParameterType(part)));
            } else {
                EXPECT_NE(row->SoftCost > 0, row->HardCost > 0) << "priced in silver or in gold";
            }
        }
    }

    static void ExpectMissionIsSound(const MissionCollectionData& mission, int position) {
        const MissionKey& key = mission.MissionKey;
        SCOPED_TRACE("MissionsCollection: " + key.ToString());
        EXPECT_EQ(key.id, position);
        EXPECT_EQ(mission.GetCannonType(), CannonType::Artillery);
        EXPECT_EQ(mission.HasProgressionRequirements(), !mission.RequirementData().empty());
        for (const LinearProgressionLock& lock : mission.RequirementData()) {
            EXPECT_TRUE(IsStory(lock.Mode));
            EXPECT_LE(lock.Count, MissionsCollection::Get()->GetLevelsCount(key.campaign, lock.Mode));
        }

        const auto balance = MissionsConfig::Instance()->GetData(key);
        if (balance && key <= MissionKey(1, MissionMode::Main, MissionsCollection::Get()->ColdStartMissionCount())) {
            EXPECT_EQ(balance->CostData.EnergyCost, 0) << "the cold start is free";
        }
        if (!IsStory(key.missionMode)) return;
        const auto* recommended = GradeRecommendationConfig::Instance()->GetData(CannonType::Artillery, key);
        EXPECT_TRUE(recommended && recommended->reloadSpeed != 0);
    }

    static bool IsStory(MissionMode mode) { return mode == MissionMode::Main || mode == MissionMode::Spec_Ops; }

    Testing::World world;
};

TEST_F(TableRules, Guns) {
    const auto& guns = CannonsConfig::Instance()->Cannons();
    ASSERT_GE(std::ssize(guns), PracticeGun);
    int id = 0;
    for (const CannonData& gun : guns) {
        SCOPED_TRACE(fmt::format("CannonsConfig: gun {}", gun.ID()));
        EXPECT_EQ(gun.ID(), ++id);
        EXPECT_FALSE(gun.CampaignsBindings.empty());
        EXPECT_FALSE(gun.SoftCost > 0 && gun.HardCost > 0) << "priced in one currency";
        EXPECT_NE(Loc::Get(gun.LocalizationKeyName()), "");
        EXPECT_NO_THROW(CannonCollection::Get()->GetCannonInfo(gun.Key()));
    }
    EXPECT_EQ(PlayerStartingConfig::Instance()->StartingData().StartWeaponType1, 1);
    EXPECT_TRUE(CannonsPremiumModifiersConfig::Instance()->GetData({CannonType::Artillery, StartOfferGun}));
    EXPECT_TRUE(CannonCollection::Get()->GetCannonInfo(CannonType::Artillery, PracticeGun).IsLocked());
}

TEST_F(TableRules, Upgrades) {
    const auto parts = UpgradeHelper::GetUpgradeTypes(CannonType::Artillery);
    for (const CannonData& gun : CannonsConfig::Instance()->Cannons()) {
        SCOPED_TRACE(fmt::format("gun {}", gun.ID()));
        for (const UpgradeType part : parts) ExpectPartIsSound(gun, part);
        for (const auto& shown : UpgradeHelper::GetAllCannonUpgrades(gun.Type(), gun.ID(), {}, true)) {
            EXPECT_NE(Loc::Get(shown->Description), "") << shown->Description;
        }
    }

    const auto table = CannonUpgradeConfig::Instance();
    for (const CannonUpgradeRowData& row : table->Upgrades()) {
        SCOPED_TRACE(
            fmt::format("CannonUpgradeConfig: gun {} {} level {}", row.cannonID, row.upgradeType, row.upgradeLevel));
        EXPECT_TRUE(CannonsConfig::Instance()->Contains(row.Key()));
        ASSERT_THAT(parts, testing::Contains(row.upgradeType));
        EXPECT_EQ(table->GetRow(row.cannonID, row.upgradeType, row.upgradeLevel), &row) << "listed twice";
        const auto segments = CannonUpgradesParameterBarConfig::Instance()->GetData(
            UpgradeTypeExtensions::ToParameterType(row.upgradeType));
        const auto shows = [&](const auto& segment) { return segment.GetScope().Contains(row.StatValueAfterUpgrade); };
        EXPECT_TRUE(std::ranges::any_of(segments, shows)) << "outside its bar";
    }
}

TEST_F(TableRules, Missions) {
    using enum MissionMode;
    const auto catalogue = MissionsCollection::Get();
    EXPECT_EQ(catalogue->ColdStartMissionCount(), 2);
    for (auto [mode, count] : {std::pair{Main, 18}, {Spec_Ops, 4}, {Hot_Spot, 3}})
        EXPECT_EQ(catalogue->GetLevelsCount(1, mode), count) << EnumName(mode);

    int campaignID = 0;
    for (const CampaignCollectionData& campaign : catalogue->Campaigns()) {
        EXPECT_EQ(campaign.campaignID, ++campaignID);
        for (const MissionMode mode : {Main, Spec_Ops})
            EXPECT_GT(catalogue->GetLevelsCount(campaignID, mode), 0) << EnumName(mode);
        for (const MissionModeCollectionData& list : campaign.missions) {
            SCOPED_TRACE(fmt::format("campaign {} {}", campaignID, list.missionMode));
            EXPECT_TRUE(list.missionMode != Spy_Hunt && list.missionMode != Aviation_Threat);
            if (IsStory(list.missionMode) || list.missionMode == Hot_Spot)
                EXPECT_EQ(list.cycle, list.missionMode == Hot_Spot);
            int position = 0;
            for (const MissionCollectionData& mission : list.missionsCollection)
                ExpectMissionIsSound(mission, ++position);
        }
    }
}

TEST_F(TableRules, EveryUnitTemplateHasARowAndAName) {
    const auto& rows = UnitsConfig::Instance()->UnitCoefs();
    for (const UnitCoefsJsonWrapper& row : rows) {
        EXPECT_GT(row.hpCoef, 0) << EnumName(row.unitName);
        EXPECT_FALSE(UnitData::GetLocalKey(row.unitName).starts_with("Units/")) << EnumName(row.unitName);
    }
    for (const std::string& name : Content::List("templates/units", ".yaml")) {
        for (const auto& provider :
             Resources::LoadTemplate("units/" + name)->GetAllInChildren<UnitDataProvider>(Inactive::Include)) {
            const bool hasRow = FindRow(rows, provider->Name, &UnitCoefsJsonWrapper::unitName) != nullptr;
            EXPECT_TRUE(hasRow || provider->Name == UnitName::None) << name << " is a " << EnumName(provider->Name);
        }
    }
}

TEST_F(TableRules, Armor) {
    for (const ArmorType armor : EnumValues<ArmorType>()) {
        EXPECT_TRUE(RicochetChanceConfig::Instance()->GetData(armor)) << "RicochetChanceConfig: " << EnumName(armor);
        for (const DamageArmorType weapon : EnumValues<DamageArmorType>()) {
            EXPECT_GE(ConfigsProvider::GetConfig<ArmorConfig>()->GetValueMultiplier(weapon, armor), 0);
        }
    }
}

TEST_F(TableRules, LevelsEnergyAndDeliveries) {
    int lastTotal = -1;
    for (int level = 1; level <= PlayerLevelsConfig::Instance()->MaxLevel(); ++level) {
        const LevelData* row = PlayerLevelsConfig::Instance()->GetLevelData(level);
        ASSERT_TRUE(row) << "PlayerLevelsConfig: level " << level;
        EXPECT_GT(row->ExpNeeded, std::exchange(lastTotal, row->ExpNeeded)) << "PlayerLevelsConfig: level " << level;
    }

    EXPECT_GT(Resources::Load<EnergyConfig>("economy/energy")->Seconds(), 0);
    EXPECT_GT(PlayerPremiumModifiersConfig::GetValue(PlayerPremiumModifierData::EModifier::Energy_Restoring), 0);

    const auto& brackets = Resources::Load<DeliveryConfig>("economy/delivery")->Brackets();
    EXPECT_TRUE(brackets.front().CostData.IsFree());
    float reached = 0;
    for (const DeliveryCostData& bracket : brackets) {
        EXPECT_EQ(bracket.MinTime, std::exchange(reached, bracket.MaxTime))
            << "DeliveryConfig: up to " << bracket.MaxTime;
        EXPECT_LT(bracket.MinTime, bracket.MaxTime);
    }
}

TEST_F(TableRules, Crew) {
    const CrewAbilityValues listed = CrewHelper::GetCurrentCrewAbilitiesValues();
    EXPECT_TRUE(listed.contains(CrewAbilityType::AOE_Damage)) << "without it splash is 105 %";
    EXPECT_TRUE(listed.contains(CrewAbilityType::InstantReload));
    for (const auto& [ability, value] : listed) {
        EXPECT_EQ(CrewHelper::GetCrewAbility(ability).info.AbilityType(), ability);
        int level = 0;
        for (const CrewAbilityData& row : CrewAbilitiesConfig::Instance()->GetCrewAbilities(ability)) {
            EXPECT_EQ(row.level, ++level) << "CrewAbilitiesConfig: " << EnumName(ability);
        }
    }
}

/// The shipped table, each line (the header being line 1) passed through `edit`, which may change it and tells whether
/// it is kept.
std::string EditedTable(const std::string& file, const std::function<bool(int line, std::string& row)>& edit) {
    std::istringstream whole(Content::ReadText(file));
    std::string edited;
    int line = 0;
    for (std::string row; std::getline(whole, row);) {
        if (edit(++line, row)) edited += row + '\n';
    }
    return edited;
}

/// Loads `file` read as `edited`, by `load`, in a world of its own, and expects `told` logged once.
void ExpectToldOnce(const std::string& file, const std::string& edited, const char* told,
                    const std::function<void()>& load) {
    Testing::World world;
    world.WriteContent(file, edited);
    world.AllowError(told);
    load();
    EXPECT_EQ(world.Logged(told), 1);
}

// A row taken from the middle of a numbered table leaves a gap in its numbers, which the load tells with the row after
// it; the table read whole tells nothing.
TEST(NumberedTables, ARowTakenFromTheMiddleIsToldByTheGapItLeaves) {
    struct Case {
        const char* table;
        int line;  ///< of the row taken out, the header being line 1
        const char* told;
        std::function<void()> load;
    };
    for (const Case& c : {
             Case{"PlayerLevelsConfig", 4, "PlayerLevelsConfig.csv:4: PlayerLevel 4 where 3 is due",
                  [] { PlayerLevelsConfig::Instance(); }},
             Case{"CannonUpgradeConfig", 4, "CannonUpgradeConfig.csv:4: upgradeLevel 4 where 3 is due",
                  [] { CannonUpgradeConfig::Instance(); }},
             Case{"CrewAbilitiesConfig", 3, "CrewAbilitiesConfig.csv:3: level 3 where 2 is due",
                  [] { CrewAbilitiesConfig::Instance(); }},
             Case{"CannonUpgradesParameterBar_Config", 2,
                  "CannonUpgradesParameterBar_Config.csv:2: Entry 2 where 1 is due",
                  [] { CannonUpgradesParameterBarConfig::Instance(); }},
         }) {
        SCOPED_TRACE(c.table);
        const std::string file = fmt::format("tables/{}.csv", c.table);
        const std::string cut = EditedTable(file, [&](int line, std::string&) { return line != c.line; });
        ExpectToldOnce(file, cut, c.told, c.load);
    }
}

// A value of the wrong kind in a table read cell by cell costs that cell alone, as a field of a described row does: it
// is logged with its place and reads as none, and the load goes on, where it used to end the mission or the start.
TEST(HandReadTables, AWrongValueInACellIsLoggedAndReadsAsNone) {
    struct Case {
        const char* table;
        int line;
        const char* from;
        const char* to;
        const char* told;
        std::function<void()> check;
    };
    for (const Case& c : {
             Case{"MissionsConfig", 2, "1,Main,1,250,", "1,Main,1,1e30,", "MissionsConfig.csv:2: '1e30' is not a whole",
                  [] {
                      const auto first = MissionsConfig::Instance()->GetData({1, MissionMode::Main, 1});
                      ASSERT_TRUE(first);
                      EXPECT_EQ(first->RewardData.SoftReward, 0);
                      EXPECT_EQ(first->RewardData.ExpReward, 40);
                      EXPECT_EQ(MissionsConfig::Instance()->GetData({1, MissionMode::Main, 2})->RewardData.SoftReward,
                                350);
                  }},
             Case{"PlayerLevelsConfig", 3, "2,80,100,", "2,80,lots,", "PlayerLevelsConfig.csv:3: 'lots' is",
                  [] {
                      const LevelData* second = PlayerLevelsConfig::Instance()->GetLevelData(2);
                      ASSERT_TRUE(second);
                      EXPECT_EQ(second->RewardData.SoftReward, 0);
                      EXPECT_EQ(second->RewardData.HardReward, 5);
                      EXPECT_EQ(PlayerLevelsConfig::Instance()->MaxLevel(), 20);
                  }},
         }) {
        SCOPED_TRACE(c.table);
        const std::string file = fmt::format("tables/{}.csv", c.table);
        const std::string edited = EditedTable(file, [&](int line, std::string& row) {
            if (line == c.line) {
                EXPECT_TRUE(row.starts_with(c.from)) << row;
                row.replace(0, std::string_view(c.from).size(), c.to);
            }
            return true;
        });
        ExpectToldOnce(file, edited, c.told, c.check);
    }
}

/// A row's cells, split at its commas.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::istringstream split(row);
    for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
    if (row.ends_with(',')) cells.emplace_back();
    return cells;
}

/// The shipped table with `column` taken out of its header and of every row.
std::string WithoutColumn(const std::string& file, std::string_view column) {
    std::ptrdiff_t index = -1;
    return EditedTable(file, [&](int line, std::string& row) {
        std::vector<std::string> cells = Cells(row);
        if (line == 1) index = std::ranges::find(cells, column) - cells.begin();
        EXPECT_LT(index, std::ssize(cells)) << column;
        cells.erase(cells.begin() + index);
        row = fmt::to_string(fmt::join(cells, ","));
        return true;
    });
}

/// The shipped table with the cell of `column` on `line` (the header being line 1) written as `text`.
std::string WithCell(const std::string& file, int line, std::string_view column, std::string_view text) {
    std::vector<std::string> header;
    return EditedTable(file, [&](int at, std::string& row) {
        std::vector<std::string> cells = Cells(row);
        if (at == 1) header = cells;
        if (at == line) {
            const auto index = std::ranges::find(header, column) - header.begin();
            EXPECT_LT(index, std::ssize(cells)) << column;
            cells.at(index) = text;
            row = fmt::to_string(fmt::join(cells, ","));
        }
        return true;
    });
}

// A price, or a time that the hurry sells, read as 0 would give the thing away; a key cell that cannot be read would
// leave its row out, and what asks for it would find nothing. Either damages the table: its load ends naming the
// cell, as for a row of the wrong length, so that the start meets it before anything is bought or shown with it.
TEST(DamagedTables, APriceOrAKeyThatCannotBeReadEndsTheLoadNamingItsCell) {
    struct Case {
        const char* table;
        int line;
        const char* column;
        const char* text;  ///< none takes the column out of the table
        const char* told;
        std::function<void()> load;
    };
    const auto deliveries = [] { Resources::Load<DeliveryConfig>("economy/delivery"); };
    const auto missions = [] { MissionsConfig::Instance(); };
    const auto upgrades = [] { CannonUpgradeConfig::Instance(); };
    const auto crew = [] { CrewAbilitiesConfig::Instance(); };
    for (const Case& c : {
             Case{"DeliveryConfig", 3, "hardCost", "x3", "DeliveryConfig.csv:3: 'x3' is not a whole number",
                  deliveries},
             Case{"DeliveryConfig", 4, "hardCost", "", "DeliveryConfig.csv:4: the row has no hardCost", deliveries},
             Case{"DeliveryConfig", 1, "hardCost", nullptr, "DeliveryConfig.csv:1: the header has no column hardCost",
                  deliveries},
             Case{"MissionsConfig", 1, "EnergyCost", nullptr,
                  "MissionsConfig.csv:1: the header has no column EnergyCost", missions},
             Case{"DeliveryConfig", 3, "minTime", "x10", "DeliveryConfig.csv:3: 'x10' is not a number", deliveries},
             Case{"MissionsConfig", 4, "EnergyCost", "one", "MissionsConfig.csv:4: 'one' is not a whole number",
                  missions},
             Case{"MissionsConfig", 3, "id", "x2", "MissionsConfig.csv:3: 'x2' is not a whole number", missions},
             Case{"CannonsConfig", 4, "SoftCost", "-9000", "CannonsConfig.csv:4: SoftCost -9000 is below 0",
                  [] { CannonsConfig::Instance(); }},
             Case{"CannonUpgradeConfig", 3, "SoftCost", "15O", "CannonUpgradeConfig.csv:3: '15O' is not a whole number",
                  upgrades},
             Case{"CannonUpgradeConfig", 3, "UpgradeTimeSec", "",
                  "CannonUpgradeConfig.csv:3: the row has no UpgradeTimeSec", upgrades},
             Case{"CannonsConfig", 3, "cannonID", "y", "CannonsConfig.csv:3: 'y' is not a whole number",
                  [] { CannonsConfig::Instance(); }},
             Case{"CannonUpgradeConfig", 3, "cannonID", "x", "CannonUpgradeConfig.csv:3: 'x' is not a whole number",
                  upgrades},
             Case{"CannonUpgradeConfig", 3, "upgradeLevel", "z", "CannonUpgradeConfig.csv:3: 'z' is not a whole number",
                  upgrades},
             Case{"CannonUpgradeConfig", 3, "upgradeType", "Damge", "CannonUpgradeConfig.csv:3: unknown UpgradeType",
                  upgrades},
             Case{"CrewAbilitiesConfig", 2, "ExpCost", "lots",
                  "CrewAbilitiesConfig.csv:2: 'lots' is not a whole number", crew},
             Case{"CrewAbilitiesConfig", 3, "level", "x", "CrewAbilitiesConfig.csv:3: 'x' is not a whole number", crew},
             Case{"CrewAbilitiesConfig", 3, "crewAbilityType", "Acuracy",
                  "CrewAbilitiesConfig.csv:3: unknown CrewAbilityType", crew},
             Case{"PvpRewardConfig", 3, "Place", "2nd", "PvpRewardConfig.csv:3: '2nd' is not a whole number",
                  [] { PvpRewardConfig::Instance(); }},
             Case{"CannonsPremiumModifiersConfig", 2, "cannonID", "two",
                  "CannonsPremiumModifiersConfig.csv:2: 'two' is not a whole number",
                  [] { CannonsPremiumModifiersConfig::Instance(); }},
             Case{"CannonsPremiumModifiersConfig", 2, "CannonPremiumModifier", "Income_Silvr",
                  "CannonsPremiumModifiersConfig.csv:2: unknown ECannonPremiumModifier",
                  [] { CannonsPremiumModifiersConfig::Instance(); }},
             Case{"PlayerPremiumModifiers_Config", 2, "Modifier", "Income_Silvr",
                  "PlayerPremiumModifiers_Config.csv:2: unknown PlayerPremiumModifierData::EModifier",
                  [] { PlayerPremiumModifiersConfig::Instance(); }},
             Case{"CannonsPromoConditionsConfig", 2, "HardCost", "",
                  "CannonsPromoConditionsConfig.csv:2: the row has no HardCost",
                  [] { CannonsPromoConditionsConfig::Instance(); }},
         }) {
        SCOPED_TRACE(fmt::format("{} {} '{}'", c.table, c.column, c.text ? c.text : "(column taken out)"));
        const std::string file = fmt::format("tables/{}.csv", c.table);
        Testing::World world;
        world.WriteContent(file, c.text ? WithCell(file, c.line, c.column, c.text) : WithoutColumn(file, c.column));
        try {
            c.load();
            ADD_FAILURE() << "loaded";
        } catch (const DamagedFile& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.told));
        }
    }
}

/// The shipped file with the first `from` in it written as `to`.
std::string Replaced(const std::string& file, std::string_view from, std::string_view to) {
    std::string text = Content::ReadText(file);
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// An amount that a table or a config pays out, below 0, would take from the player what the file means to give: it
// damages the file, as a price below 0 does, so that the start ends naming it; 0 is taken. Goods that a pack sells
// damage it also when written wrong.
TEST(PaidAmounts, AnAmountBelow0OrGoodsSoldWrittenWrongDamageTheFile) {
    struct Case {
        std::string file;
        std::string edited;
        const char* told;
        std::function<void()> load;
    };
    const auto table = [](const char* name, int line, const char* column, const char* text, const char* told,
                          std::function<void()> load) {
        const std::string file = fmt::format("tables/{}.csv", name);
        return Case{file, WithCell(file, line, column, text), told, std::move(load)};
    };
    const auto config = [](const char* name, const char* from, const char* to, const char* told,
                           std::function<void()> load) {
        const std::string file = fmt::format("configs/{}.yaml", name);
        return Case{file, Replaced(file, from, to), told, std::move(load)};
    };
    const auto shop = [] { Resources::Load<Vuroza::Shop::ShopDataSource>("shop/ShopDataSource_Google"); };
    const auto polygon = [] { PolygonConfig::Instance(); };
    for (const Case& c : {
             table("MissionsConfig", 2, "SoftReward", "-250", "MissionsConfig.csv:2: SoftReward -250 is below 0",
                   [] { MissionsConfig::Instance(); }),
             table("PlayerLevelsConfig", 3, "Energy", "-5", "PlayerLevelsConfig.csv:3: Energy -5 is below 0",
                   [] { PlayerLevelsConfig::Instance(); }),
             table("PlayerStartingConfig", 2, "SoftReward", "-200",
                   "PlayerStartingConfig.csv:2: SoftReward -200 is below 0", [] { PlayerStartingConfig::Instance(); }),
             table("PolygonConfig", 3, "HardReward", "-2", "PolygonConfig.csv:3: HardReward -2 is below 0", polygon),
             table("PolygonExpRates", 2, "ExpPerPoint", "-0.1", "PolygonExpRates.csv:2: ExpPerPoint -0.1 is below 0",
                   polygon),
             table("PvpRewardConfig", 2, "HitRewardSilver", "-12.5",
                   "PvpRewardConfig.csv:2: HitRewardSilver -12.5 is below 0", [] { PvpRewardConfig::Instance(); }),
             table("DailyGiftConfig", 2, "Amount", "-500", "DailyGiftConfig.csv:2: Amount -500 is below 0",
                   [] { DailyGiftConfig::Instance(); }),
             table("RouletteGoogleConfig", 2, "value", "-300", "RouletteGoogleConfig.csv:2: value -300 is below 0",
                   [] { RouletteGoogleConfig::Instance(); }),
             table("CannonsPremiumModifiersConfig", 2, "Value", "-25",
                   "CannonsPremiumModifiersConfig.csv:2: Value -25 is below 0",
                   [] { CannonsPremiumModifiersConfig::Instance(); }),
             table("PlayerPremiumModifiers_Config", 2, "Value", "-50",
                   "PlayerPremiumModifiers_Config.csv:2: Value -50 is below 0",
                   [] { PlayerPremiumModifiersConfig::Instance(); }),
             config("economy/energy-prices/restore", "amount: 5", "amount: -5", "restore.yaml:4: amount -5 is below 0",
                    [] { Resources::Load<EnergyPrice>("economy/energy-prices/restore"); }),
             config("shop/ShopDataSource_Google", "{kind: Silver, amount: 5000}", "{kind: Silver, amount: -5000}",
                    "amount -5000 is below 0", shop),
             config("shop/ShopDataSource_Google", "days: 7}", "days: -7}", "days -7 is below 0", shop),
             config("shop/ShopDataSource_Google", "seconds: 1800", "seconds: -1800", "seconds -1800 is below 0", shop),
             config("shop/ShopDataSource_Google", "rewardResourceAmount: 10}", "rewardResourceAmount: -10}",
                    "rewardResourceAmount -10 is below 0", shop),
             // What a pack sells, written wrong, read as none: the pack would take its price and give nothing.
             config("shop/ShopDataSource_Google", "{kind: Silver, amount: 5000}", "{kind: Silver, amount: 5OOO}",
                    ":64: '5OOO' is not a whole number", shop),
             config("shop/ShopDataSource_Google", "{kind: Gold, amount: 300}", "{kind: Gold, amount: 3OO}",
                    ":16: '3OO' is not a whole number", shop),
             config("shop/ShopDataSource_Google", "days: 7}", "days: 7d}", ":29: '7d' is not a whole number", shop),
             config("shop/ShopDataSource_Google", "seconds: 1800", "seconds: 18OO", ":85: '18OO' is not a number",
                    shop),
         }) {
        SCOPED_TRACE(c.told);
        Testing::World world;
        world.WriteContent(c.file, c.edited);
        try {
            c.load();
            ADD_FAILURE() << "loaded";
        } catch (const DamagedFile& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.told));
        }
    }
    Testing::World world;
    world.WriteContent("tables/RouletteGoogleConfig.csv", WithCell("tables/RouletteGoogleConfig.csv", 2, "value", "0"));
    EXPECT_EQ(RouletteGoogleConfig::Instance()->GetDataList(1).front().value, 0);
}

// The energy's time for one unit and its caps, read as 0, would refill the energy on every frame or take what comes
// back: written wrong, left out or below 1, each damages the file; 1 is taken.
TEST(DamagedConfigs, AnEnergyTimeOrCapThatCannotBeReadDamagesItsFile) {
    struct Case {
        const char* from;
        const char* to;
        const char* told;
    };
    const std::string file = "configs/economy/energy.yaml";
    for (const Case& c : {
             Case{"seconds: 300", "seconds: 3OO", "energy.yaml:4: '3OO' is not a whole number"},
             Case{"seconds: 300", "seconds: 0", "energy.yaml:4: seconds 0 is below 1"},
             Case{"maxEnergy: 10", "maxEnergy: -1", "energy.yaml:2: maxEnergy -1 is below 1"},
             Case{"maxEnergyForPremium: 15\n", "", "EnergyConfig needs 'maxEnergyForPremium'"},
         }) {
        SCOPED_TRACE(c.to);
        Testing::World world;
        world.WriteContent(file, Replaced(file, c.from, c.to));
        try {
            Resources::Load<EnergyConfig>("economy/energy");
            ADD_FAILURE() << "loaded";
        } catch (const DamagedFile& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.told));
        }
    }
    Testing::World world;
    world.WriteContent(file, Replaced(file, "seconds: 300", "seconds: 1"));
    EXPECT_EQ(Resources::Load<EnergyConfig>("economy/energy")->Seconds(), 1);
}

// A reward column lost from a table read by hand would have every row pay nothing; the load tells it once, naming the
// table and the column, and reads the rest.
TEST(HandReadTables, AColumnOfRewardsLeftOutIsToldOnce) {
    struct Case {
        const char* table;
        const char* column;
        const char* told;
        std::function<void()> check;
    };
    for (const Case& c : {
             Case{"MissionsConfig", "SoftReward", "MissionsConfig.csv:1: the header has no column SoftReward",
                  [] {
                      const auto first = MissionsConfig::Instance()->GetData({1, MissionMode::Main, 1});
                      ASSERT_TRUE(first);
                      EXPECT_EQ(first->RewardData.SoftReward, 0);
                      EXPECT_EQ(first->RewardData.ExpReward, 40);
                  }},
             Case{"PlayerLevelsConfig", "Energy", "PlayerLevelsConfig.csv:1: the header has no column Energy",
                  [] { EXPECT_EQ(PlayerLevelsConfig::Instance()->GetLevelData(2)->RewardData.HardReward, 5); }},
             Case{"PlayerStartingConfig", "EnergyReward",
                  "PlayerStartingConfig.csv:1: the header has no column EnergyReward",
                  [] { EXPECT_EQ(PlayerStartingConfig::Instance()->StartingData().RewardData.SoftReward, 200); }},
             Case{"PolygonConfig", "HardReward", "PolygonConfig.csv:1: the header has no column HardReward",
                  [] { EXPECT_FALSE(PolygonConfig::Instance()->GetDataForCampaign(1).empty()); }},
         }) {
        SCOPED_TRACE(c.table);
        const std::string file = fmt::format("tables/{}.csv", c.table);
        ExpectToldOnce(file, WithoutColumn(file, c.column), c.told, c.check);
    }
}

// The delivery manager prices every hurry from its table: one that cannot be read ends the load of the manager, where
// it was logged and the manager made without it, so that a bought upgrade took its silver and then failed.
TEST(DamagedTables, TheDeliveryManagerIsNeverMadeWithoutItsTable) {
    Testing::World world;
    world.WriteContent("tables/DeliveryConfig.csv", WithCell("tables/DeliveryConfig.csv", 3, "minTime", "x10"));
    EXPECT_THROW(world.Place("{use: managers/delivery}"), DamagedFile);
    EXPECT_EQ(world.Logged("DeliveryConfig.csv"), 0);
}

// The start reads every table, so that a damaged one that only a later screen asks for ends it naming its cell; the
// shipped tables all load.
TEST(DamagedTables, EveryTableIsReadAtOnce) {
    {
        Testing::World world;
        SheetDataAssetBase::LoadEvery();
        EXPECT_EQ(world.Logged("tables/"), 0);
    }
    {
        Testing::World world;
        world.WriteContent("tables/MissionsConfig.csv", WithCell("tables/MissionsConfig.csv", 3, "id", "x2"));
        EXPECT_THROW(SheetDataAssetBase::LoadEvery(), DamagedFile);
    }
}

// The catalogue counts the missions' rows: a table cut short at a line's end, which reads whole, is told by the first
// mission it lacks, where those missions were played for no energy and paid nothing; the shipped table has them all.
TEST(DamagedTables, AMissionsTableCutShortIsToldByTheFirstMissionItLacks) {
    {
        Testing::World world;
        MissionsConfig::Instance()->RequireEveryMission();
    }
    Testing::World world;
    world.WriteContent("tables/MissionsConfig.csv",
                       EditedTable("tables/MissionsConfig.csv", [](int line, std::string&) { return line <= 23; }));
    try {
        MissionsConfig::Instance()->RequireEveryMission();
        ADD_FAILURE() << "read whole";
    } catch (const DamagedFile& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("no row for Campaign: 1, type: Hot_Spot, id: 1"));
    }
}

// A hurry past the delivery table's last bracket is priced at that bracket, so a table cut short at a line's end would
// sell the longer hurries cheaper, or for nothing where only its free bracket is left: its brackets reach the longest
// time that an upgrade takes, or the table is damaged; the shipped one does.
TEST(DamagedTables, ADeliveryTableCutShortIsToldByTheLongestDelivery) {
    for (const int kept : {4, 2}) {
        SCOPED_TRACE(kept);
        Testing::World world;
        world.WriteContent(
            "tables/DeliveryConfig.csv",
            EditedTable("tables/DeliveryConfig.csv", [&](int line, std::string&) { return line <= kept; }));
        try {
            Resources::Load<DeliveryConfig>("economy/delivery");
            ADD_FAILURE() << "loaded";
        } catch (const DamagedFile& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("content/tables/DeliveryConfig.csv: no bracket for a delivery "
                                                         "of 2160 s; is the table cut short?"));
        }
    }
}

// A bracket taken out of the middle leaves a gap, where a hurry was priced from the bracket below alone: 300 s left
// cost 3 gold, where the shipped brackets ask 5 (and 590 s left 9). The gap damages the table, naming the row after it.
TEST(DamagedTables, ADeliveryTableWithABracketTakenOutIsToldByTheGap) {
    struct Case {
        int removed;
        const char* told;
    };
    for (const Case& c : {
             Case{4,
                  "DeliveryConfig.csv:4: a bracket from 600 s where the one before ends at 120 s; is a row missing?"},
             Case{3, "DeliveryConfig.csv:3: a bracket from 120 s where the one before ends at 10 s; is a row missing?"},
         }) {
        SCOPED_TRACE(c.removed);
        Testing::World world;
        world.WriteContent(
            "tables/DeliveryConfig.csv",
            EditedTable("tables/DeliveryConfig.csv", [&](int line, std::string&) { return line != c.removed; }));
        EXPECT_THAT([] { Resources::Load<DeliveryConfig>("economy/delivery"); },
                    testing::ThrowsMessage<DamagedFile>(testing::HasSubstr(c.told)));
    }
}

// The gift week has seven days, each with a base and a premium gift, so a table cut short at a line's end, or with a
// day's rows or its premium row taken out, is told with the days it lacks; the whole table tells nothing.
TEST(DailyGiftWeek, ADayLeftWithoutAGiftIsToldWithTheCampaign) {
    struct Case {
        std::vector<int> kept;  ///< the lines kept, the header being line 1
        const char* told;
    };
    for (const Case& c : {
             Case{{1, 2, 3}, "DailyGiftConfig.csv:3: campaign 1 has no gift for day 2, 3, 4, 5, 6, 7 of 7"},
             Case{{1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15},
                  "DailyGiftConfig.csv:13: campaign 1 has no gift for day 4 of 7"},
             Case{{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15},
                  "DailyGiftConfig.csv:14: campaign 1 has no gift for day 4 of 7"},
         }) {
        SCOPED_TRACE(c.told);
        const std::string cut = EditedTable(
            "tables/DailyGiftConfig.csv", [&](int line, std::string&) { return std::ranges::count(c.kept, line) > 0; });
        Testing::World world;
        world.WriteContent("tables/DailyGiftConfig.csv", cut);
        world.AllowError(c.told);
        DailyGiftConfig::Instance();
        EXPECT_EQ(world.Logged(c.told), 1);
        EXPECT_EQ(world.Logged("has no gift"), 1);
    }
    Testing::World world;
    DailyGiftConfig::Instance();
    EXPECT_EQ(world.Logged("has no gift"), 0);
}

}  // namespace
}  // namespace GameCore
