/*
 * Loads the balance data for energy, deliveries, missions, player levels, premium and starter
 * packs, and answers lookups of prices and rewards on it. A `Describe` binds fields to names in
 * the content, while a `SetSheet` turns the rows of a parsed table into a vector that it first
 * empties or replaces. The delivery config uses both: its described field names the table that
 * `OnLoaded` then reads and checks. The lookups search those vectors row by row, so they answer
 * only once loading is done, and pointers to rows last no longer than the vector's present
 * contents.
 */
#include "game/configs/EconomyConfigs.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "game/campaign/MissionsCollection.h"
#include "meta/upgrades/UpgradeTables.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(EnergyConfig, DataAsset);

void EnergyConfig::Describe(Fields<EnergyConfig>& fields) {
    // Read as 0, the time for one unit would refill the energy on every frame, and a cap would take the energy that
    // comes back: written wrong, left out or below 1, each damages the file.
    fields.Required("maxEnergy", &EnergyConfig::maxEnergy)
        .AtLeast(1)
        .Required("seconds", &EnergyConfig::_seconds)
        .AtLeast(1)
        .Required("maxEnergyForPremium", &EnergyConfig::maxEnergyForPremium)
        .AtLeast(1);
}

REGISTER_TYPE(EnergyPrice, DataAsset);

void EnergyPrice::Describe(Fields<EnergyPrice>& fields) {
    fields.Required("resourceType", &EnergyPrice::_resourceType)
        .Required("price", &EnergyPrice::_price)
        .AtLeast(0)
        .Required("amount", &EnergyPrice::_amount)
        .NotBelow(0)
        .Required("energyEventItemType", &EnergyPrice::_energyEventItemType);
}

REGISTER_TYPE(DeliveryConfig, DataAsset);

void DeliveryConfig::Describe(Fields<DeliveryConfig>& fields) { fields.Required("table", &DeliveryConfig::_table); }

void DeliveryConfig::OnLoaded() {
    // Without its brackets the delivery manager could price no hurry and would be left without its table: whatever
    // keeps them from being read ends the load that meets it.
    try {
        // The resolved name is kept because the length check below puts it in its message.
        const std::string file = Content::Resolve(_table, "tables", ".csv");
        ReadSheet(Content::ReadCsv(file));
        // This has to come before the length check, which takes the last bracket with `back()` and
        // so needs at least one.
        if (deliveryCostScopes.empty()) _table.Fail("the table has no bracket");
        RequireTheLongestDelivery(file);
    } catch (const DamagedFile&) {
        // Passed on unchanged, so that the handler below wraps only the other content errors.
        throw;
    } catch (const ContentError& error) {
        // The message is kept and only the type changes: a content error of either kind leaves
        // here as a `DamagedFile`.
        throw DamagedFile(error.what());
    }
}

void DeliveryConfig::RequireTheLongestDelivery(const std::string& file) const {
    // A hurry past the last bracket is priced at that bracket. A table cut short at a line's end reads whole, and
    // would sell the longer hurries cheaper than it means to, or for nothing where only its free bracket is left.
    const auto upgrades = CannonUpgradeConfig::Instance();
    // The check needs the upgrade table. While that has no instance there is no longest time to
    // compare with, and the brackets are accepted as they are.
    if (!upgrades) return;
    int longest = 0;
    for (const CannonUpgradeRowData& row : upgrades->Upgrades()) longest = std::max(longest, row.UpgradeTimeSec);
    // Only the last row is looked at, which counts on the brackets ascending. With a longest
    // upgrade of 7200 s, a last bracket that ends at 7200 passes and one that ends at 3600 throws.
    if (deliveryCostScopes.back().MaxTime >= static_cast<float>(longest)) return;
    throw DamagedFile(
        fmt::format("{}: no bracket for a delivery of {} s; is the table cut short?", Content::Named(file), longest));
}

void DeliveryConfig::SetSheet(const Sheet& sheet) {
    deliveryCostScopes.clear();
    for (const ContentNode& row : sheet) {
        row.AllowKeys({"minTime", "maxTime", "hardCost", "softCost"});
        // Kept as a node and not only as a number, because the error below quotes its place and
        // its text.
        const ContentNode minTime = row.Require("minTime");
        deliveryCostScopes.push_back(
            {.MinTime = minTime.As<float>(),
             .MaxTime = row.Require("maxTime").As<float>(),
             .CostData = {.SoftCost = Price(row, "softCost"), .HardCost = Price(row, "hardCost")}});
        // A time in a gap between two brackets is priced from the bracket below it alone, at less than the brackets
        // around it would ask: a row taken out of the middle would sell those hurries cheap.
        if (deliveryCostScopes.size() < 2) continue;
        const float before = deliveryCostScopes[deliveryCostScopes.size() - 2].MaxTime;
        // After a bracket of 0 to 60 s, one from 60 passes and one from 90 throws. One from 50
        // passes too: overlaps are let through, and `IndexOf` settles them in favour of the
        // earlier row.
        if (deliveryCostScopes.back().MinTime > before) {
            throw DamagedFile(
                fmt::format("{}: a bracket from {} s where the one before ends at {} s; is a row missing?",
                            minTime.Where(), minTime.Text(), before));
        }
    }
}

// Looks at the first bracket alone. If 0 to 300 s is free, that whole bracket is the answer; if
// the first bracket has a price and starts at 60, the free times are the 0 to 60 below it. An
// empty list makes `at` throw.
Scope DeliveryConfig::FreeDeliveryScope() const {
    const DeliveryCostData& first = deliveryCostScopes.at(0);
    return first.CostData.IsFree() ? first.GetScope() : Scope(0, first.MinTime);
}

// Needs a filled list, which `OnLoaded` ensures. With brackets of 0 to 60 and 60 to 300 s, a time
// of 500 gets the second one, while -5 gets a default bracket with zero bounds. The result is a
// copy, so it outlives a reload.
DeliveryCostData DeliveryConfig::GetData(float time) const {
    if (const auto index = IndexOf(time)) return deliveryCostScopes[*index];
    const DeliveryCostData& last = deliveryCostScopes.back();
    return time > last.MaxTime ? last : DeliveryCostData();
}

DeliveryCostData DeliveryConfig::GetPreviousData(float time) const {
    const auto index = IndexOf(time);
    // Past the end, the last bracket itself is the answer and not the one before it, in step with
    // `GetData`, which prices such a time at the last bracket too.
    if (!index && time > deliveryCostScopes.back().MaxTime) return deliveryCostScopes.back();

    const size_t current = index.value_or(deliveryCostScopes.size() - 1);
    // With three brackets, a time in the third gives the second, and a time in the first gives the
    // first again, since index 0 has nothing before it.
    return deliveryCostScopes[current == 0 ? 0 : current - 1];
}

// Scans in table order and stops at the first match, so a time that two brackets both contain
// belongs to the earlier one.
std::optional<size_t> DeliveryConfig::IndexOf(float time) const {
    for (size_t index = 0; index < deliveryCostScopes.size(); ++index) {
        if (deliveryCostScopes[index].GetScope().Contains(time)) return index;
    }
    return std::nullopt;
}

REGISTER_SHEET(MissionsConfig);

void MissionsConfig::SetSheet(const Sheet& sheet) {
    _missions.clear();
    LogMissingColumns(sheet, {"SoftReward", "HardReward", "ExpReward"});
    for (const ContentNode& row : sheet) {
        row.AllowKeys(
            {"id", "missionMode", "campaign", "SoftReward", "HardReward", "ExpReward", "EnergyCost", "AmmoCount"});
        MissionData& mission = _missions.emplace_back();
        // The three columns together identify a mission, and each is required: `GetData` and
        // `RequireEveryMission` find the row by this key.
        mission.Key = {row.Require("campaign").As<int>(), row.Require("missionMode").As<MissionMode>(),
                       row.Require("id").As<int>()};
        mission.RewardData = {Payout(row, "SoftReward"), Payout(row, "HardReward"), Payout(row, "ExpReward")};
        mission.CostData.EnergyCost = Price(row, "EnergyCost");
        mission.AmmoCount = CellOr(row["AmmoCount"], 0);
    }
}

// Walks the catalogue by campaign, mode and mission, and throws at the first key without a row. It
// compares two sources, so both the catalogue and this table must be loaded before the call.
void MissionsConfig::RequireEveryMission() const {
    for (const CampaignCollectionData& campaign : MissionsCollection::Get()->Campaigns()) {
        for (const MissionModeCollectionData& mode : campaign.missions) {
            // `GetData` makes up the data of a daily mission itself, so a missing row does no harm
            // there.
            if (mode.missionMode == MissionMode::Daily) continue;
            for (const MissionCollectionData& mission : mode.missionsCollection) {
                if (FindRow(_missions, mission.MissionKey, &MissionData::Key)) continue;
                throw DamagedFile(fmt::format(
                    "content/tables/MissionsConfig.csv: no row for {}; is the table cut short?", mission.MissionKey));
            }
        }
    }
}

std::optional<MissionData> MissionsConfig::GetData(const MissionKey& key) const {
    // Answered before the search, so a row for a daily mission would have no effect. Only the key
    // and the energy cost are set; the reward stays at its default and the ammo at 0.
    if (key.missionMode == MissionMode::Daily)
        return MissionData{.Key = key, .CostData = {.EnergyCost = DailyMissionEnergyCost}};
    if (const MissionData* row = FindRow(_missions, key, &MissionData::Key)) return *row;
    Log::Error("MissionKey {0} is not implemented in MissionsConfig", key);
    return std::nullopt;
}

REGISTER_SHEET(PlayerLevelsConfig);

void PlayerLevelsConfig::SetSheet(const Sheet& sheet) {
    levelsData.clear();
    // `MaxLevel` is the number of rows, which equals the highest level only while the levels run
    // from 1 without a gap. Rows for 1, 2 and 4 would give 3, though `GetLevelData(4)` still finds
    // its row.
    LogGapsIn(sheet, "PlayerLevel");
    LogMissingColumns(sheet, {"Soft", "Hard", "Energy"});
    for (const ContentNode& row : sheet) {
        row.AllowKeys({"PlayerLevel", "ExpNeeded", "Soft", "Hard", "Energy"});
        LevelData& level = levelsData.emplace_back();
        level.PlayerLevel = row.Require("PlayerLevel").As<int>();
        level.ExpNeeded = row.Require("ExpNeeded").As<int>();
        level.RewardData = {.SoftReward = Payout(row, "Soft"),
                            .HardReward = Payout(row, "Hard"),
                            .EnergyReward = Payout(row, "Energy")};
    }
}

// The pointer leads into `levelsData` and dangles once `SetSheet` runs again. A miss is logged as
// information only, because `ContainsLevelData` asks through here as well and a level past the
// last is an ordinary question.
const LevelData* PlayerLevelsConfig::GetLevelData(int level) const {
    const LevelData* row = FindRow(levelsData, level, &LevelData::PlayerLevel);
    if (!row) Log::Info("LevelsData doesn't contains LevelData for {0} PlayerLevel", level);
    return row;
}

void PlayerPremiumModifierData::Describe(Fields<PlayerPremiumModifierData>& fields) {
    fields.Required("Modifier", &PlayerPremiumModifierData::Modifier)
        .Required("Value", &PlayerPremiumModifierData::Value)
        .NotBelow(0);
}

REGISTER_SHEET(PlayerPremiumModifiersConfig);

void PlayerPremiumModifiersConfig::SetSheet(const Sheet& sheet) {
    // Read as none, a modifier would leave the bought premium without that bonus.
    RequireKeys<PlayerPremiumModifierData::EModifier>(sheet, {"Modifier"});
    _modifiers = ReadRows<PlayerPremiumModifierData>(sheet);
}

// Static, but it reads through `Instance()`, so the table must be loaded before the first call.
// The value comes back as written in the table; callers turn a percentage into a factor
// themselves.
float PlayerPremiumModifiersConfig::GetValue(PlayerPremiumModifierData::EModifier modifier) {
    const auto* row = FindRow(Instance()->_modifiers, modifier, &PlayerPremiumModifierData::Modifier);
    return row ? row->Value : 0;
}

ResourcePack PlayerPremiumModifiersConfig::ModifyResourcePack(const ResourcePack& origin) {
    using enum PlayerPremiumModifierData::EModifier;
    // Gives the extra amount alone, without the original. For 200 silver and an `Income_Silver` of
    // 50 the factor is 0.5 and the bonus 100. A modifier without a row counts as 0 and adds
    // nothing.
    const auto bonus = [&](ResourceType type, PlayerPremiumModifierData::EModifier modifier) {
        return Resource(type, ScaleAmount(origin.Amount(type), GetValue(modifier) / 100));
    };
    // Only these three resources earn a bonus; anything else in `origin`, such as energy, is left
    // out of the result.
    return {bonus(ResourceType::HardCurrency, Income_Gold), bonus(ResourceType::SoftCurrency, Income_Silver),
            bonus(ResourceType::PlayerEXP, Income_Exp)};
}

void PremiumPurchaseData::Describe(Fields<PremiumPurchaseData>& fields) {
    fields.Required("ID", &PremiumPurchaseData::ID)
        .Required("Days", &PremiumPurchaseData::Days)
        .Required("HardCost", &PremiumPurchaseData::HardCost)
        .Add("Discount", &PremiumPurchaseData::Discount)
        .Add("RenewDiscount", &PremiumPurchaseData::RenewDiscount);
}

ResourcePack PremiumPurchaseData::GetCostPackWithDiscount(bool isRenew) const {
    // One discount or the other applies, never both. A cost of 500 with a discount of 20 gives a
    // factor of 0.8 and a price of 400; a discount left out of the table stays 0 and leaves the
    // full price.
    const float factor = 1 - (isRenew ? RenewDiscount : Discount) / 100;
    return {Resource(ResourceType::HardCurrency, ScaleAmount(HardCost, factor))};
}

REGISTER_SHEET(PremiumPurchaseDataConfig);

void PremiumPurchaseDataConfig::SetSheet(const Sheet& sheet) { purchaseList = ReadRows<PremiumPurchaseData>(sheet); }

REGISTER_SHEET(PlayerStartingConfig);

void PlayerStartingConfig::SetSheet(const Sheet& sheet) {
    // Also guards `front()` below, which must not be called on an empty sheet.
    if (sheet.size() != 1) throw ContentError("content/tables/PlayerStartingConfig.csv: expected exactly one row");
    const ContentNode& row = sheet.front();
    LogMissingColumns(sheet, {"SoftReward", "HardReward", "ExpReward", "EnergyReward"});
    // The two weapon columns are taken out so that only the reward's own columns are read as
    // `RewardData`; they are read one by one below.
    _startingData.RewardData = row.Without({"StartWeaponType1", "StartWeaponCost"}).As<RewardData>();
    _startingData.StartWeaponType1 = row.Require("StartWeaponType1").As<int>();
    _startingData.StartWeaponCost = CellOr(row["StartWeaponCost"], 0);
}

REGISTER_TYPE(StarterPackConfig, DataAsset);

void StarterPackConfig::Describe(Fields<StarterPackConfig>& fields) {
    fields.Add("showBannerAtMissions", &StarterPackConfig::showBannerAtMissions);
}

bool StarterPackConfig::ShouldShowBanner(int index, const MissionKey& key) const {
    // The bounds are tested before the list is indexed, so an index without an entry means no
    // banner. `std::ssize` is signed, which keeps the comparison with an `int` free of
    // conversions. The listed mission itself already counts as reached.
    return index >= 0 && index < std::ssize(showBannerAtMissions) && key >= showBannerAtMissions[index];
}

// With three missions listed and the first two reached, the result is 1. A 0 can mean that the
// first was reached or that none was; `ShouldShowBanner(0, key)` tells the two apart.
int StarterPackConfig::GetConditionIndex(const MissionKey& key) const {
    const auto reached = RowsWhere(showBannerAtMissions, [&](const MissionKey& listed) { return key >= listed; });
    if (reached.empty()) return 0;
    // Finds the position by value, so a mission listed twice gives the position of its first
    // entry.
    return static_cast<int>(std::ranges::find(showBannerAtMissions, reached.back()) - showBannerAtMissions.begin());
}

}  // namespace GameCore
