/*
 * Reads the upgrade tables of both gun families from sheets, looks up their rows by key, and finds
 * how a part is presented. Artillery has a row for each gun, part and level, while an
 * anti-aircraft row covers one gun at one level with its five parts in columns. The lookups search
 * what SetSheet has stored, so the sheets must be read first. Presentation is separate:
 * UpgradesConfig finds the gun, then the part within it.
 */
#include "meta/upgrades/UpgradeTables.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"

namespace GameCore {

using namespace Engine;

void CannonUpgradeRowData::Describe(Fields<CannonUpgradeRowData>& fields) {
    // The costs and the time are not required as fields here; SetSheet hands those columns to
    // RequirePrices instead.
    fields.Inherit<BaseCannonRowData>()
        .Required("upgradeType", &CannonUpgradeRowData::upgradeType)
        .Required("upgradeLevel", &CannonUpgradeRowData::upgradeLevel)
        .Required("StatValueAfterUpgrade", &CannonUpgradeRowData::StatValueAfterUpgrade)
        .Add("SoftCost", &CannonUpgradeRowData::SoftCost)
        .Add("HardCost", &CannonUpgradeRowData::HardCost)
        .Add("UpgradeTimeSec", &CannonUpgradeRowData::UpgradeTimeSec);
}

REGISTER_SHEET(CannonUpgradeConfig);

void CannonUpgradeConfig::SetSheet(const Sheet& sheet) {
    // The columns named in these two calls are the ones GetRow matches on, so a change to its key
    // belongs here too.
    RequireKeys<int>(sheet, {"cannonID", "upgradeLevel"});
    RequireKeys<UpgradeType>(sheet, {"upgradeType"});
    // Levels are compared within one gun and part: levels 1, 2 and 4 of a part lack 3, even if
    // another part of that gun has it.
    LogGapsIn(sheet, "upgradeLevel", {"cannonID", "upgradeType"});
    // The time is paid for too: read as 0, the level would arrive at once, with no hurry to buy.
    RequirePrices(sheet, {"SoftCost", "HardCost", "UpgradeTimeSec"});
    // Replaces the whole table, so pointers to rows taken before a new sheet no longer hold.
    _upgrades = ReadRows<CannonUpgradeRowData>(sheet);
}

// Logs nothing itself when no row matches, unlike GetUpgradeRowData, so the caller has to check
// for null.
const CannonUpgradeRowData* CannonUpgradeConfig::GetRow(int cannonId, UpgradeType upgradeType, int upgradeLevel) const {
    // The wanted key and the row's key must list gun, part and level in the same order, since
    // tuples are compared place by place.
    return FindRow(_upgrades, std::tuple(cannonId, upgradeType, upgradeLevel), [](const CannonUpgradeRowData& row) {
        return std::tuple(row.cannonID, row.upgradeType, row.upgradeLevel);
    });
}

void AAGunUpgradeRowData::Describe(Fields<AAGunUpgradeRowData>& fields) {
    fields.Inherit<BaseCannonRowData>()
        .Required("upgradeLevel", &AAGunUpgradeRowData::upgradeLevel)
        .Add("gunBarrelData", &AAGunUpgradeRowData::gunBarrelData)
        .Add("muzzleBrakeData", &AAGunUpgradeRowData::muzzleBrakeData)
        .Add("gunTriggerData", &AAGunUpgradeRowData::gunTriggerData)
        .Add("breechblockData", &AAGunUpgradeRowData::breechblockData)
        .Add("gunBeltData", &AAGunUpgradeRowData::gunBeltData);
}

// Wraps the part's column in the kind that knows its stat: GunBelt with gunBeltData 50 gives an
// upgrade that sets HeatCapacity to 50. The result is cut down to BaseUpgrade, which loses nothing
// because the kinds hold no data of their own.
std::optional<BaseUpgrade> AAGunUpgradeRowData::GetUpgrade(UpgradeType type) const {
    switch (type) {
        // The barrel goes by the part type Damage, as its alias is the artillery damage kind.
        case UpgradeType::Damage: return AAGunBarrelUpgrade(gunBarrelData);
        case UpgradeType::MuzzleBrake: return AAGunMuzzleBrakeUpgrade(muzzleBrakeData);
        case UpgradeType::GunTrigger: return AAGunGunTriggerUpgrade(gunTriggerData);
        case UpgradeType::Breechblock: return AAGunBreechblockUpgrade(breechblockData);
        case UpgradeType::GunBelt: return AAGunBeltUpgrade(gunBeltData);
        default: break;
    }
    Log::Error("UpgradeType: {0} is not implemented in AAGunUpgradeRowData", type);
    // No upgrade at all, rather than one with the value 0, which would pass for a real stat.
    return std::nullopt;
}

REGISTER_SHEET(AAGunUpgradeConfig);

void AAGunUpgradeConfig::SetSheet(const Sheet& sheet) { _upgrades = ReadRows<AAGunUpgradeRowData>(sheet); }

const AAGunUpgradeRowData* AAGunUpgradeConfig::GetUpgradeRowData(int cannonID, int upgradeLevel) const {
    const auto* found = FindRow(_upgrades, std::pair(cannonID, upgradeLevel), [](const AAGunUpgradeRowData& row) {
        return std::pair(row.cannonID, row.upgradeLevel);
    });
    // The miss is logged, but null is still returned, so callers must check before reading the
    // row.
    if (!found)
        Log::Error("AAGun upgrades database not contains data for gun id: {0} upgrade level: {1}", cannonID,
                   upgradeLevel);
    return found;
}

// Returns copies, which stay valid when a new sheet replaces the table.
std::vector<AAGunUpgradeRowData> AAGunUpgradeConfig::GetUpgradesRowsData(int cannonID) const {
    return RowsWhere(_upgrades, [=](const AAGunUpgradeRowData& row) { return row.cannonID == cannonID; });
}

void UpgradeLevelData::Describe(Fields<UpgradeLevelData>& fields) {
    fields.Add("ico", &UpgradeLevelData::Ico).Add("model", &UpgradeLevelData::Model);
}

void BaseUpgradeData::Describe(Fields<BaseUpgradeData>& fields) {
    fields.Required("upgradeType", &BaseUpgradeData::upgradeType)
        .Add("description", &BaseUpgradeData::description)
        .Add("isLocked", &BaseUpgradeData::isLocked)
        .Add("upgradeLevelData", &BaseUpgradeData::upgradeLevelData);
}

void BaseCannonUpgrades::Describe(Fields<BaseCannonUpgrades>& fields) {
    // An entry that leaves out cannonType keeps the default Artillery, and is then found only
    // under that type.
    fields.Add("cannonType", &BaseCannonUpgrades::cannonType)
        .Required("cannonID", &BaseCannonUpgrades::cannonID)
        .Required("upgrades", &BaseCannonUpgrades::upgrades);
}

const BaseUpgradeData* BaseCannonUpgrades::GetBaseUpgradeData(UpgradeType upgradeType) const {
    const auto* part = FindRow(upgrades, upgradeType, &BaseUpgradeData::upgradeType);
    if (!part) Log::Error("BaseCannonUpgrades not contains BaseUpgradeData for upgradeType: {0}", upgradeType);
    return part;
}

REGISTER_TYPE(UpgradesConfig, DataAsset);

void UpgradesConfig::Describe(Fields<UpgradesConfig>& fields) {
    fields.Required("cannonUpgrades", &UpgradesConfig::_cannonUpgrades);
}

const BaseUpgradeData* UpgradesConfig::GetCannonUpgradeData(CannonType type, int cannonID,
                                                            UpgradeType upgradeType) const {
    // Type and id are matched together, so guns of different types may share an id.
    const auto* cannon = FindRow(_cannonUpgrades, CannonKey{type, cannonID}, &BaseCannonUpgrades::Key);
    if (!cannon) {
        Log::Error("UpgradesConfig not contains data for cannon type: {0} cannon id: {1}", type, cannonID);
        return nullptr;
    }
    const BaseUpgradeData* part = cannon->GetBaseUpgradeData(upgradeType);
    // GetBaseUpgradeData has already logged the missing part; this message adds which gun it was.
    if (!part) {
        Log::Error("UpgradesConfig not contains upgrade type data for type: {0} cannon id: {1} upgradeType: {2}", type,
                   cannonID, upgradeType);
    }
    return part;
}

}  // namespace GameCore
