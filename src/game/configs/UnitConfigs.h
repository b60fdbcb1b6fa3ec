#pragma once

#include <map>

#include "battle/units/UnitData.h"
#include "game/configs/SheetDataAsset.h"
#include "meta/upgrades/ParameterData.h"

namespace GameCore {

class GradeRecommendationData;

/// How strong one kind of unit is, measured against the gun it meets.
struct UnitCoefsJsonWrapper {
    static void Describe(Engine::Fields<UnitCoefsJsonWrapper>& fields);

    UnitName unitName = UnitName::None;
    float hpCoef = 0;            ///< the gun's hits that kill the unit
    float damageCoef = 0;        ///< the unit's hits that kill the gun; 0 for a harmless unit
    float aoeDamageCoef = 0;     ///< area damage per point of the unit's damage
    float fullArmorCoef = 0;     ///< armor per point of the gun's penetration
    float armorPlateHpCoef = 0;  ///< a plate's hit points per point of the unit's
};

using UnitsData = std::map<UnitName, UnitData>;

/// Scales every kind of unit to a gun.
class UnitsConfig : public SheetDataAsset<UnitsConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/UnitsDataConfig"};

    const std::vector<UnitCoefsJsonWrapper>& UnitCoefs() const { return _unitCoefs; }

    /// Against the gun that a mission recommends. Empty without a recommendation, so that units keep their own stats.
    UnitsData GetUnitsData(const GradeRecommendationData* gradeRecommendation) const;
    /// Against an actual gun with its upgrades; `stats` holds at least its damage, armor and penetration.
    UnitsData GetUnitsData(const ParameterDataMap& stats) const;

private:
    void SetSheet(const Sheet& sheet) override;
    UnitsData ScaleTo(float damage, float armor, float penetration) const;

    std::vector<UnitCoefsJsonWrapper> _unitCoefs;
};

/// How a kind of vehicle or aircraft moves.
class UnitMovementConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<UnitMovementConfig>& fields);

    float movementSpeed = 0;             ///< m/s
    float movementAcceleration = 0;      ///< m/s², of an aircraft on the ground
    float brakeDeceleration = 6;         ///< m/s²
    float rotationAccelerationDeg = 80;  ///< not in use
    float rotationSpeedOld = 2;          ///< not in use
    float rotationSpeed = 180;  ///< a second: a fraction of the lock for cars, degrees for tanks, radians in flight
};

/// The card that introduces a new kind of unit.
class UnitPresentationConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<UnitPresentationConfig>& fields);

    /// The card's texts, as terms.
    const std::string& HeaderKey() const { return _headerKey; }
    const std::string& NameKey() const { return _nameKey; }
    const std::string& TypeKey() const { return _typeKey; }
    const std::string& DescriptionKey() const { return _descriptionKey; }

    const Engine::Sprite& Image() const { return _image; }
    const Engine::Sprite& CustomBackground() const { return _customBackground; }

private:
    std::string _headerKey;
    std::string _nameKey;
    std::string _typeKey;
    std::string _descriptionKey;
    Engine::Sprite _image;
    Engine::Sprite _customBackground;
};

}  // namespace GameCore
