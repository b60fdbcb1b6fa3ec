/*
 * Holds the stats of both kinds of gun and prepares them for use. `Copy` makes a separate config
 * from the authored asset, and `SetBaseData` then writes the catalogue's values over some of its
 * fields. That order matters, since `SetBaseData` changes the object it is called on: used on the
 * asset itself, it would alter every later copy.
 */
#include "battle/cannon/records/CannonConfig.h"

#include "engine/content/Fields.h"
#include "meta/upgrades/CannonData.h"

namespace GameCore {

using namespace Engine;

namespace {

// Starts from a fresh `Config` and copies through the type's description, not the copy
// constructor. State that is not described, such as modifiers gathered in the original, therefore
// stays behind.
template <class Config>
std::shared_ptr<Config> CopyAuthoredFields(const Config& original) {
    auto copy = std::make_shared<Config>();
    TypeOf<Config>().Copy(&original, copy.get(), Remapper());
    // The asset's name is not among the described fields, so it is carried over separately.
    copy->SetAssetName(original.AssetName());
    return copy;
}

}  // namespace

REGISTER_TYPE(CannonConfig, DataAsset);
REGISTER_TYPE(AAGunConfig, DataAsset);

// A stat added to the class has to be listed here as well, or content cannot set it and `Copy`
// leaves it at its default. `keepData` is listed for the same reason: a copy that lost it would be
// overwritten by `SetBaseData`.
void CannonConfig::Describe(Fields<CannonConfig>& fields) {
    fields.Add("description", &CannonConfig::description)
        .Add("keepData", &CannonConfig::keepData)
        .Add("rotationData", &CannonConfig::rotationData)
        .Add("recoilData", &CannonConfig::recoilData)
        .Add("accuracyData", &CannonConfig::accuracyData)
        .Add("damageData", &CannonConfig::damageData)
        .Add("aoeDamageData", &CannonConfig::aoeDamageData)
        .Add("falloffDamageData", &CannonConfig::falloffDamageData)
        .Add("reloadData", &CannonConfig::reloadData)
        .Add("ammunitionReloadData", &CannonConfig::ammunitionReloadData)
        .Add("ammunitionData", &CannonConfig::ammunitionData)
        .Add("projectileData", &CannonConfig::projectileData)
        .Add("zoomData", &CannonConfig::zoomData)
        .Add("cannonArmorData", &CannonConfig::cannonArmorData);
}

std::shared_ptr<CannonConfig> CannonConfig::Copy() const { return CopyAuthoredFields(*this); }

void CannonConfig::SetBaseData(const CannonData& row) {
    if (keepData) return;

    using enum ParameterType;
    // Whole-number stats are rounded up, so a fraction is never lost: 12.1 becomes 13.
    damageData.baseDamage = CeilToInt(row.GetParameterValue(Damage));
    damageData.critChance = row.GetParameterValue(CritChance);
    damageData.critDamage = row.GetParameterValue(CritDamage);
    damageData.basePenetration = row.GetParameterValue(Penetration);
    projectileData.baseShotDistance = row.GetParameterValue(Range);
    ammunitionData.ammoBoxData.ammoCount = CeilToInt(row.GetParameterValue(Ammunition));
    cannonArmorData.health = CeilToInt(row.GetParameterValue(Armor));
    // Only the reload of a shell comes from the row; the box change in `ammunitionReloadData`
    // stays as authored.
    reloadData.baseReloadTime = row.GetParameterValue(ReloadSpeed);
}

void AAGunConfig::Describe(Fields<AAGunConfig>& fields) {
    fields.Add("description", &AAGunConfig::description)
        .Add("keepData", &AAGunConfig::keepData)
        .Add("rotationData", &AAGunConfig::rotationData)
        .Add("damageData", &AAGunConfig::damageData)
        .Add("fireRateData", &AAGunConfig::fireRateData)
        .Add("heatData", &AAGunConfig::heatData)
        .Add("recoilData", &AAGunConfig::recoilData)
        .Add("projectileData", &AAGunConfig::projectileData);
}

std::shared_ptr<AAGunConfig> AAGunConfig::Copy() const { return CopyAuthoredFields(*this); }

// Only damage and range are replaced; rate of fire, recoil and rotation keep their authored
// values, as heat does.
void AAGunConfig::SetBaseData(const CannonData& row) {
    if (keepData) return;

    damageData.baseDamage = CeilToInt(row.GetParameterValue(ParameterType::Damage));
    projectileData.baseShotDistance = row.GetParameterValue(ParameterType::Range);
}

}  // namespace GameCore
