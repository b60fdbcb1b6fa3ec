/*
 * Puts the conversion between an enumeration's names and numbers behind one interface, so that a
 * tool can handle different columns alike. EnumConverter implements it for any named enumeration
 * from the engine's own names, and the aliases at the end fix the enumeration. The converters hold
 * no state.
 */
#pragma once

#include <stdexcept>
#include <typeinfo>

#include "battle/units/UnitName.h"
#include "battle/units/damage/DamageData.h"
#include "game/configs/CannonConfigs.h"
#include "game/configs/EconomyConfigs.h"
#include "meta/crew/CrewTypes.h"

namespace GameCore {

/// Turns the cells of one enumeration's column into its numbers and back, for tools that edit tables.
class IValueConverter {
public:
    virtual ~IValueConverter() = default;

    // Identifies the enumeration, not the converter's class, so a caller can match a converter to
    // a column's type.
    virtual const std::type_info& Type() const = 0;
    /// Throws on a text that names no member.
    virtual int Convert(std::string_view input) const = 0;
    virtual std::string Convert(int value) const = 0;
};

template <Engine::NamedEnum E>
class EnumConverter : public IValueConverter {
public:
    const std::type_info& Type() const override { return typeid(E); }

    int Convert(std::string_view input) const override {
        if (const auto value = Engine::ParseEnum<E>(input)) return static_cast<int>(*value);
        // E{} only selects the enumeration's table; its value plays no part.
        throw std::invalid_argument(fmt::format("'{}' is no {}", input, EnumTableOf(E{}).TypeName()));
    }

    // The cast checks nothing: a number that no member has reaches EnumName as it is.
    std::string Convert(int value) const override { return Engine::EnumName(static_cast<E>(value)); }
};

using ArmorTypeConverter = EnumConverter<ArmorType>;
using CannonPremiumModifierConverter = EnumConverter<ECannonPremiumModifier>;
using CannonTypeConverter = EnumConverter<CannonType>;
using CrewAbilitiesTypeConverter = EnumConverter<CrewAbilityType>;
using MissionModeConverter = EnumConverter<MissionMode>;
using ParameterTypeConverter = EnumConverter<ParameterType>;
using PlayerPremiumModifiersConverter = EnumConverter<PlayerPremiumModifierData::EModifier>;
using UnitNameConverter = EnumConverter<UnitName>;
using UpgradeTypeConverter = EnumConverter<UpgradeType>;

}  // namespace GameCore
