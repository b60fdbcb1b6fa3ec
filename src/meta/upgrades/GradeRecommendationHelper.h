#pragma once

#include "meta/upgrades/UpgradeHelper.h"

namespace GameCore {

/// Each compared stat with its verdict. In a key, `ValueDeltaByUpgrades` is the value asked for.
using Recommendation = Engine::OrderedMap<ParameterData, RecommendationPassType>;
using UpgradeRecommendation = Engine::OrderedMap<UpgradeType, RecommendationPassType>;

/// Compares a gun with what a mission recommends. Without a `cannonID` the gun is the player's selected one.
namespace GradeRecommendationHelper {

/// For a stat that improves by rising, given its value now, at the next level and at the highest.
RecommendationPassType GetPassType(float required, float current, float next, float max);
RecommendationPassType GetPassForReversedType(float required, float current, float next, float max);

/// Range, accuracy and critical damage are never compared.
bool NotAllowedType(ParameterType parameter);

/// What the upgrades add to a stat, `levelDelta` levels above the installed one.
float GetUpgradesValue(CannonType type, int cannonID, ParameterType parameter, int levelDelta);

RecommendationPassType CalculateParameter(int cannonID, CannonType type, ParameterType parameter, float required);
RecommendationPassType CalculateParameter(CannonType type, ParameterType parameter, float required);

Recommendation GetRecommendation(int cannonID, CannonType type, const ParameterValues& recommended);
Recommendation GetRecommendation(CannonType type, const ParameterValues& recommended);

/// The flags of each part; empty for a mission without a recommendation. `nextLevelUpgrades` may be empty.
UpgradeRecommendation GetUpgradeRocommendationPassType(CannonType type, int cannonID, const UpgradeDataList& upgrades,
                                                       const UpgradeDataList& nextLevelUpgrades,
                                                       const MissionKey& missionKey);
/// Writes the flags into the shared records.
void SetUpgradeRecommendationPassType(const UpgradeDataList& upgrades, const UpgradeRecommendation& recommendation);

/// How many stats, or parts, fall short.
int GetRecommendationCount(CannonType type, const MissionKey& missionKey);
int GetRecommendationCount(CannonType type, int cannonID, const UpgradeDataList& upgrades,
                           const UpgradeDataList& nextLevelUpgrades, const MissionKey& missionKey);

}  // namespace GradeRecommendationHelper
}  // namespace GameCore
