#pragma once

#include "engine/canvas/graphics/Sprite.h"
#include "engine/scene/Object.h"
#include "meta/upgrades/ParameterType.h"
#include "toolkit/maths/Scope.h"

namespace GameCore {

/// One stat of one gun, as the screens show it. Arithmetic changes only `ValueDeltaByUpgrades`.
struct ParameterData {
    /// The stat improves by falling, as the reload time does.
    bool IsReverse() const { return MaxValue < BaseValue; }
    float Total() const { return BaseValue + ValueDeltaByUpgrades; }

    bool operator==(const ParameterData& other) const;

    std::string Name;    ///< localised
    std::string Unit;    ///< localised
    std::string Format;  ///< {0} is the value and {1} the unit
    ParameterType Type = ParameterType::Damage;
    Engine::Sprite Ico;
    Scope Range;          ///< over all unlocked guns; may be reversed
    float MaxValue = 0;   ///< at the gun's highest level
    float BaseValue = 0;  ///< at level 1
    float ValueDeltaByUpgrades = 0;
    bool IsAggregated = false;  ///< the delta counts from level 1, not from the level before
};

/// With stats of two different types these log and give `a`.
ParameterData operator+(ParameterData a, const ParameterData& b);
ParameterData operator-(ParameterData a, const ParameterData& b);

ParameterData operator+(ParameterData data, float value);
ParameterData operator-(ParameterData data, float value);
ParameterData operator*(ParameterData data, float factor);
ParameterData operator-(float value, ParameterData data);

using ParameterDataMap = Engine::OrderedMap<ParameterType, ParameterData>;

/// How one stat is presented.
class ParameterInfo {
public:
    static void Describe(Engine::Fields<ParameterInfo>& fields);

    ParameterType Type() const { return _parameterType; }
    std::string NameLocalizationKey() const { return StringUtils::GetName(_parameterType, false); }
    /// Localised.
    std::string Unit() const;
    const std::string& Format() const { return _format; }
    const Engine::Sprite& Ico() const { return _ico; }

private:
    std::string _unit;
    std::string _format;
    Engine::Sprite _ico;
    ParameterType _parameterType = ParameterType::Damage;
};

/// The presentation of every stat. In the registry.
class ParametersConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<ParametersConfig>& fields);

    /// Throws a `DamagedFile` where one of the six stats that the screens show has no entry: cut short at an entry's
    /// end, the file would leave the lobby's gun card without its rows.
    void OnLoaded() override;

    /// Logs an error and gives none for a stat without an entry.
    const ParameterInfo* GetParameterInfo(ParameterType type) const;

private:
    std::vector<ParameterInfo> _parameters;
};

namespace ParametersHelper {

/// A stat with its name, unit, format and icon, and every number 0.
ParameterData Present(ParameterType type);

/// As a delta, a shorter reload reads as a gain.
std::string GetValueString(const ParameterData& data, float value, bool useFormat, bool isDelta);

/// The stat's row among the six of the screens; throws on any other.
int GetUIParameterOrder(const ParameterData& data);

}  // namespace ParametersHelper
}  // namespace GameCore
