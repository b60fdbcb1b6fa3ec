/*
 * Ties an upgrade's part to the stat it changes and the value that stat takes. Part and stat are
 * template arguments of UpgradeKind, so each upgrade alias fixes both at compile time and leaves
 * only the value to be given at run time. The kinds add no data and no overrides, so one can be
 * copied into a plain BaseUpgrade without loss, and AAGunUpgradeRowData::GetUpgrade relies on
 * that.
 */
#pragma once

#include "meta/upgrades/ParameterType.h"

namespace GameCore {

/// A part at one level: it sets one stat to one value.
class BaseUpgrade : public IParametrable {
public:
    UpgradeType GetUpgradeType() const { return _type; }
    // One entry, built from the same pair that GetParameterValue checks, so the two have to change
    // together.
    ParameterValues Parameters() const override { return {{_parameter, _value}}; }
    /// Logs an error for any other stat.
    float GetParameterValue(ParameterType type) const override;

protected:
    // Protected, so that an upgrade starts out as a kind with a fixed part and stat; copying a
    // BaseUpgrade stays possible.
    BaseUpgrade(UpgradeType type, ParameterType parameter, float value)
        : _type(type), _parameter(parameter), _value(value) {}

private:
    UpgradeType _type;
    ParameterType _parameter;
    float _value;
};

// Part and stat need not share a name: CannonMuzzleBrakeUpgrade is the part MuzzleBrake but sets
// Penetration, while AAGunMuzzleBrakeUpgrade is the same part and sets CritDamage.
template <UpgradeType Part, ParameterType Stat>
class UpgradeKind : public BaseUpgrade {
public:
    explicit UpgradeKind(float value) : BaseUpgrade(Part, Stat, value) {}
};

using CannonDamageUpgrade = UpgradeKind<UpgradeType::Damage, ParameterType::Damage>;
using CannonMuzzleBrakeUpgrade = UpgradeKind<UpgradeType::MuzzleBrake, ParameterType::Penetration>;
using CannonArmorUpgrade = UpgradeKind<UpgradeType::Armor, ParameterType::Armor>;
using CannonRangeUpgrade = UpgradeKind<UpgradeType::Range, ParameterType::Range>;
using CannonAmmunitionUpgrade = UpgradeKind<UpgradeType::Ammunition, ParameterType::Ammunition>;
using CannonReloadUpgrade = UpgradeKind<UpgradeType::Reload, ParameterType::ReloadSpeed>;
using CannonAccuracyUpgrade = UpgradeKind<UpgradeType::Accuracy, ParameterType::Accuracy>;
using CannonCritChanceUpgrade = UpgradeKind<UpgradeType::CritChance, ParameterType::CritChance>;
using CannonPenetrationUpgrade = UpgradeKind<UpgradeType::Penetration, ParameterType::Penetration>;

using AAGunBarrelUpgrade = CannonDamageUpgrade;
using AAGunMuzzleBrakeUpgrade = UpgradeKind<UpgradeType::MuzzleBrake, ParameterType::CritDamage>;
using AAGunGunTriggerUpgrade = UpgradeKind<UpgradeType::GunTrigger, ParameterType::CritChance>;
using AAGunBreechblockUpgrade = UpgradeKind<UpgradeType::Breechblock, ParameterType::CoolingRate>;
using AAGunBeltUpgrade = UpgradeKind<UpgradeType::GunBelt, ParameterType::HeatCapacity>;

/// The delivery time of one part, apart from the table. Deliveries in play take theirs from the upgrade's row.
class BaseDelivery {
public:
    explicit BaseDelivery(float timer) : _timer(timer) {}

    float Timer() const { return _timer; }

private:
    float _timer;  ///< s
};

using GunBarrelDelivery = BaseDelivery;
using ReturnGearDelivery = BaseDelivery;
using AmmoBoxDelivery = BaseDelivery;
using MuzzleBrakeDelivery = BaseDelivery;
using GunMountsDelivery = BaseDelivery;
using HullDelivery = BaseDelivery;
using GunTriggerDelivery = BaseDelivery;
using BreechblockDelivery = BaseDelivery;
using GunBeltDelivery = BaseDelivery;
using ReloadDelivery = BaseDelivery;
using PenetrationDelivery = BaseDelivery;
using AccuracyDelivery = BaseDelivery;

}  // namespace GameCore
