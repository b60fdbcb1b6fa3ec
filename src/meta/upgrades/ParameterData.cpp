/*
 * Does arithmetic on gun stats and turns them into what the screens show. ParametersConfig is
 * loaded from content and checked for the shown stats. Present then copies a stat's localised
 * name, unit, format and icon from it into a ParameterData whose numbers the caller fills in.
 * GetValueString and GetUIParameterOrder give such a record its text and its row.
 */
#include "meta/upgrades/ParameterData.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/content/ContentNode.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/configs/SheetDataAsset.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"

namespace GameCore {

using namespace Engine;

// Name, unit, format, icon and range are left out, so the same stat localised in two languages
// still compares equal. The floats are compared exactly.
bool ParameterData::operator==(const ParameterData& other) const {
    return Type == other.Type && MaxValue == other.MaxValue && BaseValue == other.BaseValue &&
           ValueDeltaByUpgrades == other.ValueDeltaByUpgrades && IsAggregated == other.IsAggregated;
}

// Only the delta of `b` is used: base 100 with delta 10, plus a stat with delta 25, gives base 100
// with delta 35.
ParameterData operator+(ParameterData a, const ParameterData& b) {
    if (a.Type == b.Type) return a + b.ValueDeltaByUpgrades;
    Log::Warning("You are trying to make an addition of two ParameterData with differrent ParameterType");
    return a;
}

ParameterData operator-(ParameterData a, const ParameterData& b) {
    if (a.Type == b.Type) return a - b.ValueDeltaByUpgrades;
    Log::Warning("You are trying to make an subtraction of two ParameterData with differrent ParameterType");
    return a;
}

ParameterData operator+(ParameterData data, float value) {
    data.ValueDeltaByUpgrades += value;
    return data;
}

ParameterData operator-(ParameterData data, float value) { return std::move(data) + -value; }

ParameterData operator*(ParameterData data, float factor) {
    data.ValueDeltaByUpgrades *= factor;
    return data;
}

// The delta becomes `value` minus the delta, as in 5 - 2 = 3, while the base stays as it was.
ParameterData operator-(float value, ParameterData data) { return std::move(data) * -1 + value; }

void ParameterInfo::Describe(Fields<ParameterInfo>& fields) {
    fields.Required("parameterType", &ParameterInfo::_parameterType)
        .Add("unit", &ParameterInfo::_unit)
        .Add("format", &ParameterInfo::_format)
        .Add("ico", &ParameterInfo::_ico);
}

std::string ParameterInfo::Unit() const { return Loc::Localized(_unit); }

REGISTER_TYPE(ParametersConfig, DataAsset);

void ParametersConfig::Describe(Fields<ParametersConfig>& fields) {
    fields.Required("parameters", &ParametersConfig::_parameters);
}

namespace {

/// The stats that the screens show, in their order.
constexpr std::array ShownParameters{ParameterType::Damage,      ParameterType::Armor,       ParameterType::Ammunition,
                                     ParameterType::ReloadSpeed, ParameterType::Penetration, ParameterType::CritChance};

}  // namespace

void ParametersConfig::OnLoaded() {
    // A stat outside ShownParameters may lack an entry and the file still loads; GetParameterInfo
    // then returns null for it.
    for (const ParameterType type : ShownParameters) {
        if (FindRow(_parameters, type, &ParameterInfo::Type)) continue;
        throw DamagedFile(fmt::format(
            "content/configs/registry/ParametersConfig.yaml: no entry for {}; is the file cut short?", type));
    }
}

const ParameterInfo* ParametersConfig::GetParameterInfo(ParameterType type) const {
    const ParameterInfo* info = FindRow(_parameters, type, &ParameterInfo::Type);
    if (!info) Log::Error("ParametersConfig not contains data for parameter type: {0}", type);
    return info;
}

ParameterData ParametersHelper::Present(ParameterType type) {
    // The name "null" stays when the stat has no entry, so the caller still gets a record of the
    // right type.
    ParameterData data{.Name = "null", .Type = type};
    if (const ParameterInfo* info = ConfigsProvider::GetConfig<ParametersConfig>()->GetParameterInfo(type)) {
        data.Name = Loc::Localized(info->NameLocalizationKey());
        data.Unit = info->Unit();
        data.Format = info->Format();
        data.Ico = info->Ico();
    }
    return data;
}

std::string ParametersHelper::GetValueString(const ParameterData& data, float value, bool useFormat, bool isDelta) {
    if (isDelta && data.Type == ParameterType::Ammunition) return Text::Number(value);
    // Subtracting from 0 keeps an unchanged reload from becoming negative zero, which a plain
    // minus would give. A change of -0.5 reads as 0.5.
    if (isDelta && data.Type == ParameterType::ReloadSpeed) return Text::Number(0 - value);
    // Critical damage is held as a factor, so 1.5 reads as 150.
    if (data.Type == ParameterType::CritDamage) value *= 100;
    return useFormat && !data.Format.empty() ? Text::Format(data.Format, value, data.Unit) : Text::Number(value);
}

int ParametersHelper::GetUIParameterOrder(const ParameterData& data) {
    const auto row = std::ranges::find(ShownParameters, data.Type);
    if (row == ShownParameters.end())
        throw std::logic_error(fmt::format("UI рассчитан на 6 параметров, лишний параметр {0}", data.Type));
    // The position in ShownParameters is the row, from 0 for damage to 5 for critical chance, so
    // reordering that array moves the rows.
    return static_cast<int>(row - ShownParameters.begin());
}

}  // namespace GameCore
