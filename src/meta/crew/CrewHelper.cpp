/*
 * Joins the player's saved ability levels with the crew configs to give values, prices and upgrade
 * checks, and carries the values over to guns and displayed stats. Most queries take the level
 * from `LevelOf` and the row from `RowOf`, so a level without a row is handled in one place.
 * Battle configs get named modifiers through `ApplyAbility`, while displayed stats go through
 * `ApplyCrewValue`, which knows only the two stats it adjusts. A change to an ability's unit has
 * to be made in both paths and in `GetValueString`.
 */
#include "meta/crew/CrewHelper.h"

#include "battle/cannon/records/CannonConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/profile/Player.h"
#include "meta/crew/CrewUpgradeAdsManager.h"
#include "toolkit/configs/ConfigsProvider.h"

namespace GameCore::CrewHelper {

using namespace Engine;

namespace {

int LevelOf(CrewAbilityType type) { return Player::Instance()->GetCrewAbilityLevel(type); }

// After a failed lookup, which is logged there, the caller gets a row of level 0 with value 0 and
// price 0, so arithmetic on the result still works.
CrewAbilityData RowOf(CrewAbilityType type, int level) {
    return CrewAbilitiesConfig::Instance()
        ->GetCrewAbility(type, level)
        .value_or(CrewAbilityData{.crewAbilityType = type});
}

const CrewAbilityInfo* InfoOf(CrewAbilityType type) {
    return ConfigsProvider::GetConfig<CrewAbilitiesInfoConfig>()->GetCrewAbilityInfo(type);
}

// Joins the members' lists as they stand, without removing repeats. An ability given to two
// members would take one entry in a map of values but count twice in `CanUpgradeCount`.
std::vector<CrewAbilityType> ListedAbilities() {
    std::vector<CrewAbilityType> abilities;
    for (const CrewMemberInfo& member : ConfigsProvider::GetConfig<CrewMembersConfig>()->Members()) {
        std::ranges::copy(member.CrewAbilities(), std::back_inserter(abilities));
    }
    return abilities;
}

// `TryGetTypeForAds` may draw and save a new offer, so this check can write to the preferences. It
// is reached only while an offer is unused. An empty offer equals no ability.
bool IsOfferedForAd(CrewAbilityType type) {
    const auto offer = CrewUpgradeAdsManager::Instance();
    return offer->CanUpgrade() && offer->TryGetTypeForAds() == type && Player::Instance()->PlayerCrewData.HasSave();
}

void ApplyAbility(CannonConfig& config, CrewAbilityType type, float value) {
    using enum CrewAbilityType;
    // The ability's name identifies its modifier in each list. Percentages go in as factors, 15
    // becoming 1.15, but `CritDamage`, `InstantReload` and `AOE_Damage` go in as they are.
    const std::string name = EnumName(type);
    switch (type) {
        case Accuracy: return config.accuracyData.SpreadPercentModifiers.AddModifier(name, GetCoef(value));
        case RotationSpeed: return config.rotationData.SpeedPercentModifiers.AddModifier(name, GetCoef(value));
        case FiringRange: return config.projectileData.distancePercentModifiers.AddModifier(name, GetCoef(value));
        case CritDamage: return config.damageData.CritDamageModifiers->AddModifier(name, value);
        case InstantReload: return config.reloadData.InstantReloadChanceModifiers.AddModifier(name, value);
        case AOE_Damage: return config.aoeDamageData.DamageMultiplierModifiers.AddModifier(name, value);
        case RicochetDecrease: config.damageData.RicochetReduceChance = value; return;
        default:
            // Real abilities without a case are passed over silently; only `Total` and values
            // beyond it are logged.
            if (type >= Total) Log::Error("Crew ability type: {0} is not implemented", type);
    }
}

}  // namespace

int AbilityMaxLevel(CrewAbilityType type) { return CrewAbilitiesConfig::Instance()->MaxLevel(type); }

bool IsMaxLevel(CrewAbilityType type) { return LevelOf(type) >= AbilityMaxLevel(type); }

Scope GetAbilityScope(CrewAbilityType type) { return {0, GetCrewAbilityValue(type, AbilityMaxLevel(type))}; }

CrewAbility GetCrewAbility(CrewAbilityType type) {
    const CrewAbilityInfo* info = InfoOf(type);
    return {info ? *info : CrewAbilityInfo(), RowOf(type, LevelOf(type))};
}

CrewAbilityData GetNextLevelCrewAbilityData(CrewAbilityType type) {
    // At the top level the step is 0, since asking for a row above it would log an error.
    return RowOf(type, LevelOf(type) + (IsMaxLevel(type) ? 0 : 1));
}

float GetCrewAbilityValue(CrewAbilityType type, int level) { return RowOf(type, level).value; }

float GetCurrentCrewAbilityValue(CrewAbilityType type) { return GetCrewAbilityValue(type, LevelOf(type)); }

CrewAbilityValues GetCurrentCrewAbilitiesValues() {
    CrewAbilityValues values;
    for (const CrewAbilityType type : ListedAbilities()) values[type] = GetCurrentCrewAbilityValue(type);
    return values;
}

bool CanUpgradeAbility(CrewAbilityType type) {
    // Must come before the price check: at the top level the next row is the current one, and its
    // price would be tested as if there were more to buy.
    if (IsMaxLevel(type)) return false;
    const ResourcePack price = GetNextLevelCrewAbilityData(type).GetCostData().GetResourcePack();
    if (!Player::Resources().CheckPrice(price) && !IsOfferedForAd(type)) return false;
    const CrewAbilityInfo* info = InfoOf(type);
    return info && !info->IsLocked();
}

int CanUpgradeCount() { return static_cast<int>(std::ranges::count_if(ListedAbilities(), CanUpgradeAbility)); }

ResourcePack GetCrewAbilityTotalLevelCost(CrewAbilityType type, int level) {
    ResourcePack total;
    // Starts at 1 because level 0 costs nothing. With prices of 10, 20 and 30, level 3 totals 60
    // and level 0 gives an empty pack.
    for (int bought = 1; bought <= level; ++bought) total.Merge(RowOf(type, bought).GetCostData().GetResourcePack());
    return total;
}

ResourcePack RefundCrewUpgradesResources() {
    PlayerCrewData& crew = Player::Instance()->PlayerCrewData;
    // With nothing raised, neither the crew block nor the resources are touched.
    if (std::ranges::none_of(crew.CurrentCrewAbilities, [](const auto& entry) { return entry.second > 0; })) return {};

    ResourcePack refunded;
    // `std::exchange` hands the old level to the cost sum and leaves 0 in the map, so one pass
    // both prices and resets each ability.
    for (auto& [type, level] : crew.CurrentCrewAbilities)
        refunded.Merge(GetCrewAbilityTotalLevelCost(type, std::exchange(level, 0)));
    crew.Save();
    Player::Resources().Merge(refunded);
    return refunded;
}

void ApplyCrewAbilitiesToCannonConfig(CannonConfig& config, const CrewAbilityValues& values) {
    for (const auto& [type, value] : values) ApplyAbility(config, type, value);
}

ParameterData ApplyCrewValue(const ParameterData& data) {
    switch (data.Type) {
        case ParameterType::CritDamage:
            return AddCrewValue(data, GetCurrentCrewAbilityValue(CrewAbilityType::CritDamage));
        case ParameterType::Accuracy:
            return MultiplyCrewCoef(data, GetCoef(GetCurrentCrewAbilityValue(CrewAbilityType::Accuracy)));
        default: return data;
    }
}

ParameterData AddCrewValue(ParameterData data, float value) {
    data.BaseValue += value;
    data.MaxValue += value;
    return data;
}

ParameterData MultiplyCrewCoef(ParameterData data, float coef) {
    data.BaseValue = Round2(data.BaseValue * coef);
    data.MaxValue = Round2(data.MaxValue * coef);
    data.ValueDeltaByUpgrades = Round2(data.ValueDeltaByUpgrades * coef);
    return data;
}

// The base is rounded down and the gain up, and the maximum is rebuilt from the two. A base of 33
// and a maximum of 50 with a factor of 1.1 give 36 and 36 + 19 = 55. `Round2` comes first because
// float noise such as 11.000001 would otherwise be raised to 12.
ParameterData MultiplyCrewCoefAndRound(ParameterData data, float coef) {
    const float fullGain = data.MaxValue - data.BaseValue;
    data.BaseValue = std::floor(Round2(data.BaseValue * coef));
    data.MaxValue = data.BaseValue + std::ceil(Round2(fullGain * coef));
    data.ValueDeltaByUpgrades = std::ceil(Round2(data.ValueDeltaByUpgrades * coef));
    return data;
}

float GetDelta(const ParameterData& next, const ParameterData& current) {
    if (next.Type != current.Type) return 0;
    // An aggregated `next` is used as the total; otherwise it is first combined with `current`.
    // Both totals then get the crew's share before subtraction: accuracy deltas of 4 and 6 with a
    // factor of 1.1 give 6.6 - 4.4 = 2.2.
    const ParameterData upgraded = next.IsAggregated ? next : current + next;
    return Round2(ApplyCrewValue(upgraded).ValueDeltaByUpgrades - ApplyCrewValue(current).ValueDeltaByUpgrades);
}

std::string GetValueString(CrewAbilityType type, float value) {
    using enum CrewAbilityType;
    // These two are shown without a plus sign, so 5 reads "5%". For the fractions below, 0.15
    // reads "+15%".
    if (type == RateOfFire || type == RicochetDecrease) return Text::Format("{0:0.##}%", value);
    const bool isFraction = type == CritDamage || type == AOE_Damage;
    return Text::Format("+{0:0.##}%", isFraction ? value * 100 : value);
}

}  // namespace GameCore::CrewHelper
