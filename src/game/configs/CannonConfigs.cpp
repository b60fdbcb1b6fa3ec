/*
 * Turns sheets into tables of guns, premium income bonuses, upgrade bar segments and recommended
 * guns, and answers lookups in them. Each SetSheet replaces its table's rows, so a pointer from an
 * earlier lookup must not be kept across it. A missing row has a different outcome from one lookup
 * to another: an exception, a logged zero, a null pointer or an empty list. The premium texts and
 * the bonus pack all start from the resource that IncomeType gives.
 */
#include "game/configs/CannonConfigs.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "game/economy/ResourceHelper.h"
#include "toolkit/text/Loc.h"

namespace GameCore {

using namespace Engine;

REGISTER_SHEET(CannonsConfig);

void CannonsConfig::SetSheet(const Sheet& sheet) {
    // The id is half of the key by which guns are found, the type being the other half, so it is
    // checked before the rows are read.
    RequireKeys<int>(sheet, {"cannonID"});
    RequirePrices(sheet, {"SoftCost", "HardCost"});
    _cannons = ReadRows<CannonData>(sheet);
}

bool CannonsConfig::Contains(CannonKey key) const { return FindRow(_cannons, key, &CannonData::Key) != nullptr; }

CannonData CannonsConfig::GetData(CannonKey key) const {
    if (const CannonData* row = FindRow(_cannons, key, &CannonData::Key)) return *row;
    throw std::out_of_range(fmt::format("Vuroza key: {0}", key));
}

std::vector<CannonData> CannonsConfig::GetData(CannonType type) const {
    return RowsWhere(_cannons, [=](const CannonData& row) { return row.Type() == type; });
}

std::vector<CannonData> CannonsConfig::GetDataAvailableToCampaign(CannonType type, int campaignID) const {
    // Works on the copies made by the lookup by type, so a gun has to pass both conditions.
    return RowsWhere(GetData(type), [=](const CannonData& row) { return row.IsBindingToCampaign(campaignID); });
}

std::vector<CannonData> CannonsConfig::GetDataUnlockedToCampaign(CannonType type, int campaignID) const {
    // Equality and not a lower bound: a gun whose minimum campaign is 2 is listed for campaign 2
    // but not for campaign 3.
    return RowsWhere(GetData(type), [=](const CannonData& row) { return row.MinRequirementCampaign() == campaignID; });
}

// Unlike GetData by key, this does not throw on an unknown gun: it logs an error and gives 0,
// which a caller can't tell from a real base value of 0.
float CannonsConfig::GetParameterBaseValue(CannonType type, int id, ParameterType parameterType) const {
    if (const CannonData* row = FindRow(_cannons, CannonKey{type, id}, &CannonData::Key)) {
        return row->GetParameterValue(parameterType);
    }
    Log::Error("Base cannon database not contains data for cannon type: {0} cannon id: {1}", type, id);
    return 0;
}

void CannonPremiumModifierData::Describe(Fields<CannonPremiumModifierData>& fields) {
    // The bound applies to Value, the field before it, and keeps a bonus from turning into a
    // deduction.
    fields.Inherit<BaseCannonRowData>()
        .Required("CannonPremiumModifier", &CannonPremiumModifierData::CannonPremiumModifier)
        .Required("Value", &CannonPremiumModifierData::Value)
        .NotBelow(0);
}

// The single place that ties a modifier to a resource. An empty result means no bonus, and the
// methods below turn it into an empty pack or text.
std::optional<ResourceType> CannonPremiumModifierData::IncomeType() const {
    switch (CannonPremiumModifier) {
        case ECannonPremiumModifier::None: return std::nullopt;
        case ECannonPremiumModifier::Income_Gold: return ResourceType::HardCurrency;
        case ECannonPremiumModifier::Income_Silver: return ResourceType::SoftCurrency;
    }
    // The cases above return for every enumerator, so this is reached only by a number cast to the
    // enum that names none of them.
    throw std::out_of_range(EnumName(CannonPremiumModifier));
}

ResourcePack CannonPremiumModifierData::ModifyResourcePack(const ResourcePack& origin) const {
    const auto type = IncomeType();
    if (!type) return {};
    // Holds the bonus alone, in one resource: for a Value of 25 and 200 gold in the origin, a
    // quarter of 200 is asked for, and silver in the origin adds nothing. The caller has to add
    // the result to the reward.
    return {Resource(*type, ScaleAmount(origin.Amount(*type), static_cast<float>(Value) / 100))};
}

std::string CannonPremiumModifierData::GetBonusValueString() const {
    return IncomeType() ? fmt::format("+{0}% {1}", Value, GetIconBBCode()) : "";
}

std::string CannonPremiumModifierData::GetCannonDescriptionLocalizedString() const {
    if (!IncomeType()) return "";
    return Loc::Get("UI/Vuroza.Feature.ResourceIncome", {{"Value", std::to_string(Value)}, {"Icon", GetIconBBCode()}});
}

std::string CannonPremiumModifierData::GetShopLocalizedString() const {
    if (!IncomeType()) return "";
    // IncomeType is known to be set here, so whatever is not soft currency is gold. A further
    // income resource would get the gold text unless it is given a term of its own.
    const char* term = IncomeType() == ResourceType::SoftCurrency ? "SpecialOffers/PremiumCannon.Shop.Income.Silver_new"
                                                                  : "SpecialOffers/PremiumCannon.Shop.Income.Gold";
    // The argument brings its own plus sign, +25 for a Value of 25, whereas the description above
    // passes the bare number and an icon.
    return Loc::Get(term, {{"value", fmt::format("+{}", Value)}});
}

std::string CannonPremiumModifierData::GetIconBBCode() const {
    const auto type = IncomeType();
    return type ? ResourceHelper::BBCode(*type) : "";
}

REGISTER_SHEET(CannonsPremiumModifiersConfig);

void CannonsPremiumModifiersConfig::SetSheet(const Sheet& sheet) {
    // Read as another gun's, or as no income, a bought gun's bonus would be gone.
    RequireKeys<int>(sheet, {"cannonID"});
    RequireKeys<ECannonPremiumModifier>(sheet, {"CannonPremiumModifier"});
    _modifiersData = ReadRows<CannonPremiumModifierData>(sheet);
}

const CannonPremiumModifierData* CannonsPremiumModifiersConfig::FirstData() const {
    if (_modifiersData.empty()) Log::Error("CannonsPremiumModifiersConfig has no rows");
    // The empty case has to be kept apart, since front on an empty vector is undefined.
    return _modifiersData.empty() ? nullptr : &_modifiersData.front();
}

const CannonPremiumModifierData* CannonsPremiumModifiersConfig::GetData(CannonKey key) const {
    const auto* row = FindRow(_modifiersData, key, &CannonPremiumModifierData::Key);
    // Logged as information and not as an error, because an ordinary gun rightly has no row.
    if (!row) Log::Info("CannonsPremiumModifiersConfig doesn't contains data for {0}", key);
    return row;
}

int CannonsPremiumModifiersConfig::GetBonusValue(CannonKey key) const {
    if (const CannonPremiumModifierData* row = GetData(key)) return row->Value;
    // An offer is for a premium gun, so here a missing row is an error. It follows the information
    // line that GetData has already logged.
    Log::Error("No premium modifier for the gun {0}: its offer shows no bonus", key);
    return 0;
}

void CannonUpgradeParameterBarData::Describe(Fields<CannonUpgradeParameterBarData>& fields) {
    fields.Required("ParameterType", &CannonUpgradeParameterBarData::ParameterType)
        .Required("Entry", &CannonUpgradeParameterBarData::Entry)
        .Required("Min", &CannonUpgradeParameterBarData::Min)
        .Required("Max", &CannonUpgradeParameterBarData::Max);
}

REGISTER_SHEET(CannonUpgradesParameterBarConfig);

void CannonUpgradesParameterBarConfig::SetSheet(const Sheet& sheet) {
    // Entry is a segment's position within the bar of its ParameterType, so a hole in the numbers
    // would leave a segment without values.
    LogGapsIn(sheet, "Entry", {"ParameterType"});
    _parametersData = ReadRows<CannonUpgradeParameterBarData>(sheet);
}

std::vector<CannonUpgradeParameterBarData> CannonUpgradesParameterBarConfig::GetData(
    ParameterType parameterType) const {
    auto rows = RowsWhere(_parametersData, [=](const auto& row) { return row.ParameterType == parameterType; });
    if (rows.empty()) Log::Info("CannonUpgradesParameterBarConfig doesn't contains data for {0}", parameterType);
    return rows;
}

REGISTER_SHEET(GradeRecommendationConfig);

void GradeRecommendationConfig::SetSheet(const Sheet& sheet) { _data = ReadRows<GradeRecommendationData>(sheet); }

const GradeRecommendationData* GradeRecommendationConfig::GetData(CannonType type, const MissionKey& key) const {
    const auto* row = FindRow(_data, key, &GradeRecommendationData::GetMissionKey);
    // The row is found by mission alone and the type is checked afterwards, so a row for another
    // gun type ends in the same error and null as no row at all.
    if (row && row->GetCannonType() == type) return row;
    Log::Error("Grade recommendation database not contains data for cannon type: {0} mission key: {1}", type, key);
    return nullptr;
}

}  // namespace GameCore
