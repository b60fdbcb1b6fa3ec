#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/economy/ResourcePack.h"
#include "meta/upgrades/GradeRecommendationData.h"
#include "meta/upgrades/ParameterData.h"
#include "meta/upgrades/UpgradeTables.h"

namespace GameCore {

class AAGunConfig;
class CannonConfig;

/// One part of one gun at one level, as the hangar shows it. Records are cached and shared, so what one holder writes
/// into them the others see.
struct UpgradeData {
    /// Of this record's level.
    ResourcePack Cost() const { return GetCost(Level); }
    /// A level past the highest costs what the highest does.
    ResourcePack GetCost(int level) const;
    bool IsMaxLevel() const { return Level == MaxLevel; }
    /// All empty for a stat that the part does not touch.
    ParameterData GetParameter(ParameterType type) const { return Parameters.ValueOr(type); }

    std::string NameLocalizationKey;
    std::string Description;  ///< a term
    GameCore::UpgradeType UpgradeType = GameCore::UpgradeType::Damage;
    int Level = 1;
    int MaxLevel = 1;
    bool IsLocked = false;
    bool IsRecommended = false;
    RecommendationPassType RecommendationPass = RecommendationPassType::None;
    UpgradeLevelData ViewData;
    ParameterDataMap Parameters;
    std::map<int, ResourcePack> LevelsCost;
};

using UpgradeDataList = std::vector<std::shared_ptr<UpgradeData>>;

/// Turns the upgrade table and the saved levels into stats, prices and what the hangar shows.
///
/// Where `aggregate` is set, a change counts from level 1; otherwise it is the step from the level before.
namespace UpgradeHelper {

/// The parts of a type of gun, in the order shown.
std::vector<UpgradeType> GetUpgradeTypes(CannonType type);
/// The installed level of each.
UpgradesLevels GetActualPlayerUpgrades(CannonType type, int cannonID);

/// 0 for a part without rows, as are all of an anti-aircraft gun's.
int MaxUpgradeLevel(CannonType type, int cannonID, UpgradeType part);
/// Empty for a level that the table lacks.
ResourcePack GetUpgradeCost(CannonType type, int cannonID, UpgradeType part, int level);

/// The change of the part's one stat. Logs a warning and is empty for a part without a stat or without those rows.
ParameterValues GetUpgradeParametersDelta(CannonType type, int cannonID, UpgradeType part, int level, bool aggregate);

/// Lays a part's level on a gun's stats as a modifier named after the part, replacing an earlier level's.
void ModifyUpgradeLevel(CannonConfig& config, int cannonID, UpgradeType part, int level);
void ModifyAAUpgradeLevel(AAGunConfig& config, int cannonID, UpgradeType part, int level);

/// The stat at the highest level of its part; its base value if no part improves it.
float GetParameterMaxValue(CannonType type, int cannonID, ParameterType parameter);
/// Each stat's span over the unlocked guns: from 0 to the best, or from the worst to the best for one that falls.
const Engine::OrderedMap<ParameterType, Scope>& GetRangeParametersValues(CannonType type);

/// The stat as shown with the change `value`.
ParameterData GetParameterData(CannonType type, int cannonID, ParameterType parameter, float value, bool isAggregate);
ParameterDataMap GetUpgradeParametersData(CannonType type, int cannonID, UpgradeType part, int level, bool aggregate);

std::shared_ptr<UpgradeData> GetUpgradeData(CannonType type, int cannonID, UpgradeType part, int level, bool aggregate);
/// Every part at the level that `levelCondition` names for it; without one, at level 1.
UpgradeDataList GetAllCannonUpgrades(CannonType type, int cannonID,
                                     const std::function<int(UpgradeType)>& levelCondition, bool aggregate);
ParameterDataMap AggregateUpgradesParameters(const UpgradeDataList& upgrades);
/// The first record of the part in the list, or none.
std::shared_ptr<UpgradeData> FindUpgrade(const UpgradeDataList& upgrades, UpgradeType part);

/// Drops the cached records, whose names are in the language of their making.
void UpgradesCashClear();

}  // namespace UpgradeHelper
}  // namespace GameCore
