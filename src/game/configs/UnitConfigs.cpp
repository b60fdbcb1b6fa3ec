/*
 * Turns each unit's coefficients and a gun's damage, armor and penetration into that unit's actual
 * stats. The rows are kept in _unitCoefs, and both forms of GetUnitsData pass their gun to
 * ScaleTo, which runs every row through CalculateStatsValues. Results are built anew on each call,
 * so nothing of one gun carries over to the next. The two configs at the end only describe their
 * fields.
 */
#include "game/configs/UnitConfigs.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "meta/upgrades/GradeRecommendationData.h"
#include "toolkit/text/Loc.h"

namespace GameCore {

using namespace Engine;

namespace {

UnitData CalculateStatsValues(const UnitCoefsJsonWrapper& row, float gunDamage, float gunArmor, float gunPenetration) {
    UnitData unit;
    unit.unitName = row.unitName;
    // 0 marks a harmless unit and must not become a divisor. Rounding up keeps the promised number
    // of hits enough: 4 hits of 13 cover 50 armor, 4 of 12 would not.
    unit.damage = row.damageCoef == 0 ? 0 : std::ceil(gunArmor / row.damageCoef);
    unit.hp = std::floor(gunDamage * row.hpCoef);
    unit.fullArmor = std::floor(gunPenetration * row.fullArmorCoef);
    // Built from the hp and damage already rounded above, so it has to come after them.
    unit.UnitPartsData = {std::floor(unit.hp * row.armorPlateHpCoef), std::ceil(unit.damage * row.aoeDamageCoef)};
    return unit;
}

}  // namespace

void UnitCoefsJsonWrapper::Describe(Fields<UnitCoefsJsonWrapper>& fields) {
    fields.Required("unitName", &UnitCoefsJsonWrapper::unitName)
        .Required("hpCoef", &UnitCoefsJsonWrapper::hpCoef)
        .Add("damageCoef", &UnitCoefsJsonWrapper::damageCoef)
        .Add("aoeDamageCoef", &UnitCoefsJsonWrapper::aoeDamageCoef)
        .Add("fullArmorCoef", &UnitCoefsJsonWrapper::fullArmorCoef)
        .Add("armorPlateHpCoef", &UnitCoefsJsonWrapper::armorPlateHpCoef);
}

REGISTER_SHEET(UnitsConfig);

void UnitsConfig::SetSheet(const Sheet& sheet) {
    // Without this, a second load would find its own earlier rows and take them for duplicates.
    _unitCoefs.clear();
    for (const ContentNode& node : sheet) {
        const auto row = node.As<UnitCoefsJsonWrapper>();
        // ScaleTo files the units by name, so a second row would silently replace the first there.
        if (FindRow(_unitCoefs, row.unitName, &UnitCoefsJsonWrapper::unitName)) {
            node.Fail(fmt::format("a second row for {}", row.unitName));
        }
        _unitCoefs.push_back(row);
    }
}

UnitsData UnitsConfig::GetUnitsData(const GradeRecommendationData* gradeRecommendation) const {
    if (!gradeRecommendation) return {};
    return ScaleTo(static_cast<float>(gradeRecommendation->damage), gradeRecommendation->armor,
                   gradeRecommendation->penetration);
}

UnitsData UnitsConfig::GetUnitsData(const ParameterDataMap& stats) const {
    using enum ParameterType;
    // All three arguments are floats, so the compiler would not notice a swapped pair: the order
    // is damage, armor, penetration.
    UnitsData units = ScaleTo(stats.at(Damage).Total(), stats.at(Armor).Total(), stats.at(Penetration).Total());
    for (const auto& [name, unit] : units) {
        // UnitPartsData is read without a check because CalculateStatsValues fills it for every
        // unit.
        Log::Info("Unit: {0}, HP: {1}, damage: {2},aoeDamage: {3}, armorPlateHp: {4},fullArmor: {5},", name, unit.hp,
                  unit.damage, unit.UnitPartsData->AoeDamage, unit.UnitPartsData->ArmorPlateHp, unit.fullArmor);
    }
    return units;
}

UnitsData UnitsConfig::ScaleTo(float damage, float armor, float penetration) const {
    UnitsData units;
    for (const auto& row : _unitCoefs) units[row.unitName] = CalculateStatsValues(row, damage, armor, penetration);
    return units;
}

REGISTER_TYPE(UnitMovementConfig, DataAsset);

void UnitMovementConfig::Describe(Fields<UnitMovementConfig>& fields) {
    fields.Add("movementSpeed", &UnitMovementConfig::movementSpeed)
        .Add("movementAcceleration", &UnitMovementConfig::movementAcceleration)
        .Add("brakeDeceleration", &UnitMovementConfig::brakeDeceleration)
        .Add("rotationAccelerationDeg", &UnitMovementConfig::rotationAccelerationDeg)
        .Add("rotationSpeedOld", &UnitMovementConfig::rotationSpeedOld)
        .Add("rotationSpeed", &UnitMovementConfig::rotationSpeed);
}

REGISTER_TYPE(UnitPresentationConfig, DataAsset);

// The quoted names are what the content is matched by, so a member can be renamed on its own but a
// string cannot.
void UnitPresentationConfig::Describe(Fields<UnitPresentationConfig>& fields) {
    fields.Add("headerKey", &UnitPresentationConfig::_headerKey)
        .Add("nameKey", &UnitPresentationConfig::_nameKey)
        .Add("typeKey", &UnitPresentationConfig::_typeKey)
        .Add("descriptionKey", &UnitPresentationConfig::_descriptionKey)
        .Add("image", &UnitPresentationConfig::_image)
        .Add("customBackground", &UnitPresentationConfig::_customBackground);
}

}  // namespace GameCore
