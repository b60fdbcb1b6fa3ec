#pragma once

#include <memory>

#include "battle/cannon/records/CannonStats.h"
#include "battle/units/damage/DamageData.h"

namespace GameCore {

class CannonData;

/// Every stat of an artillery gun. The asset is the pattern: a battle works on a `Copy`.
class CannonConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<CannonConfig>& fields);

    /// The authored values with empty modifier sets of their own.
    std::shared_ptr<CannonConfig> Copy() const;

    /// Writes the catalogue's base stats over the authored ones, unless `keepData` is set.
    void SetBaseData(const CannonData& row);

    std::string description;
    bool keepData = false;
    CannonRotationData rotationData;
    CannonRecoilData recoilData;
    CannonAccuracyData accuracyData;
    DamageData damageData;
    AOE_DamageData aoeDamageData;
    FalloffDamageData falloffDamageData;
    ReloadData reloadData;            ///< of a shell
    ReloadData ammunitionReloadData;  ///< of a box
    AmmunitionData ammunitionData;
    CannonProjectileData projectileData;
    ZoomData zoomData;
    CannonArmorData cannonArmorData;
};

/// Every stat of an anti-aircraft gun, used in the same way.
class AAGunConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<AAGunConfig>& fields);

    std::shared_ptr<AAGunConfig> Copy() const;

    /// Writes the catalogue's damage and range, unless `keepData` is set. The catalogue has no heat values, so those
    /// stay as authored.
    void SetBaseData(const CannonData& row);

    std::string description;
    bool keepData = false;
    CannonRotationData rotationData;
    DamageData damageData;
    FireRateData fireRateData;
    HeatGunData heatData;
    AAGunRecoilData recoilData;
    CannonProjectileData projectileData;
};

}  // namespace GameCore
