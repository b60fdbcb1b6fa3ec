#pragma once

#include "meta/crew/CrewConfigs.h"
#include "meta/upgrades/ParameterData.h"

namespace GameCore {

class CannonConfig;

/// An ability at the player's level.
struct CrewAbility {
    CrewAbilityInfo info;
    CrewAbilityData data;
};

/// The rules of the crew: levels, prices, and what the abilities do to a gun and to its displayed stats.
namespace CrewHelper {

/// A percentage as a factor.
constexpr float GetCoef(float value) { return 1 + value / 100; }

int AbilityMaxLevel(CrewAbilityType type);
bool IsMaxLevel(CrewAbilityType type);
/// From 0 to the value of the highest level.
Scope GetAbilityScope(CrewAbilityType type);

CrewAbility GetCrewAbility(CrewAbilityType type);
/// At the highest level, the current row.
CrewAbilityData GetNextLevelCrewAbilityData(CrewAbilityType type);
float GetCrewAbilityValue(CrewAbilityType type, int level);
float GetCurrentCrewAbilityValue(CrewAbilityType type);
/// Of every ability that some member has.
CrewAbilityValues GetCurrentCrewAbilitiesValues();

/// The next level can be paid for, or is on offer for an ad.
bool CanUpgradeAbility(CrewAbilityType type);
int CanUpgradeCount();
/// Of the levels from 1 to `level`.
ResourcePack GetCrewAbilityTotalLevelCost(CrewAbilityType type, int level);
/// Takes every ability back to level 0, pays back what the levels cost and returns that.
ResourcePack RefundCrewUpgradesResources();

/// After the upgrades. Applying the same values again changes nothing.
void ApplyCrewAbilitiesToCannonConfig(CannonConfig& config, const CrewAbilityValues& values);

/// A displayed stat with the crew's share in it.
ParameterData ApplyCrewValue(const ParameterData& data);
ParameterData AddCrewValue(ParameterData data, float value);
ParameterData MultiplyCrewCoef(ParameterData data, float coef);
/// To whole numbers, rounded as a gun's own totals are.
ParameterData MultiplyCrewCoefAndRound(ParameterData data, float coef);
/// What the next upgrade level gains, to two decimals; 0 for two different stats.
float GetDelta(const ParameterData& next, const ParameterData& current);

/// "+15%"
std::string GetValueString(CrewAbilityType type, float value);

}  // namespace CrewHelper
}  // namespace GameCore
