#pragma once

#include "engine/content/Enum.h"
#include "engine/core/OrderedMap.h"

namespace GameCore {

/// `Total` is a count, not an ability.
enum class CrewAbilityType {
    Damage,
    ArmorPiercing,
    Armor,
    Accuracy,
    RotationSpeed,
    FiringRange,
    RateOfFire,
    RicochetDecrease,
    CritChance,
    CritDamage,
    InstantReload,
    AOE_Damage,
    Total
};
ENUM_NAMES(CrewAbilityType, Damage, ArmorPiercing, Armor, Accuracy, RotationSpeed, FiringRange, RateOfFire,
           RicochetDecrease, CritChance, CritDamage, InstantReload, AOE_Damage, Total);

enum class CrewMemberType { Commander, Gunner, Loader };
ENUM_NAMES(CrewMemberType, Commander, Gunner, Loader);

/// The value of each ability, in the order in which they are applied.
using CrewAbilityValues = Engine::OrderedMap<CrewAbilityType, float>;

/// Each gives the text, or its term.
namespace StringUtils {

std::string GetName(CrewAbilityType type, bool localize);
std::string GetEffectName(CrewAbilityType type, bool localize);
std::string GetName(CrewMemberType type, bool localize);

}  // namespace StringUtils
}  // namespace GameCore
