#pragma once

#include <optional>
#include <string>

#include "engine/content/Enum.h"
#include "engine/core/OrderedMap.h"

namespace GameCore {

/// The stats of a gun.
enum class ParameterType {
    Damage,
    Range,
    Stability,
    ReloadSpeed,
    CoolingRate,
    HeatCapacity,
    Ammunition,
    Accuracy,
    CritDamage,
    CritChance,
    Armor,
    Penetration
};
ENUM_NAMES(ParameterType, Damage, Range, Stability, ReloadSpeed, CoolingRate, HeatCapacity, Ammunition, Accuracy,
           CritDamage, CritChance, Armor, Penetration);

/// The parts of a gun that can be upgraded. A part's name keys its modifier and its saved level.
enum class UpgradeType {
    Damage,
    MuzzleBrake,
    Armor,
    Range,
    Ammunition,
    GunTrigger,
    Breechblock,
    GunBelt,
    Reload,
    Accuracy,
    TargetDesignator,
    CritChance,
    Penetration
};
ENUM_NAMES(UpgradeType, Damage, MuzzleBrake, Armor, Range, Ammunition, GunTrigger, Breechblock, GunBelt, Reload,
           Accuracy, TargetDesignator, CritChance, Penetration);

using ParameterValues = Engine::OrderedMap<ParameterType, float>;
/// The level of each part of one gun.
using UpgradesLevels = Engine::OrderedMap<UpgradeType, int>;

/// A record that holds values of gun stats.
class IParametrable {
public:
    virtual ~IParametrable() = default;
    virtual ParameterValues Parameters() const = 0;
    /// 0 for a stat that it does not hold.
    virtual float GetParameterValue(ParameterType type) const = 0;
};

/// Any set of values as an `IParametrable`.
class Parametrable : public IParametrable {
public:
    explicit Parametrable(ParameterValues parameters = {}) : _parameters(std::move(parameters)) {}

    ParameterValues Parameters() const override { return _parameters; }
    float GetParameterValue(ParameterType type) const override { return _parameters.ValueOr(type); }

private:
    ParameterValues _parameters;
};

namespace UpgradeTypeExtensions {

/// The stat that a part improves, if it has one.
std::optional<ParameterType> FindParameterType(UpgradeType type);

/// These throw on a member without a counterpart.
ParameterType ToParameterType(UpgradeType type);
UpgradeType ToUpgradeType(ParameterType type);

/// The part's name, or its term.
std::string GetName(UpgradeType type, bool localize);

}  // namespace UpgradeTypeExtensions

namespace StringUtils {

/// The stat's name, or its term.
std::string GetName(ParameterType type, bool localize);

}  // namespace StringUtils
}  // namespace GameCore
