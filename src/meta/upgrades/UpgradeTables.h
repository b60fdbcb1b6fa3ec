#pragma once

#include "battle/cannon/records/CannonKey.h"
#include "engine/canvas/graphics/Sprite.h"
#include "game/configs/SheetDataAsset.h"
#include "meta/upgrades/UpgradeKinds.h"

namespace GameCore {

/// One level of one part of one artillery gun. Level 1 is the part as bought with the gun.
struct CannonUpgradeRowData : BaseCannonRowData {
    static void Describe(Engine::Fields<CannonUpgradeRowData>& fields);

    int upgradeLevel = 0;
    UpgradeType upgradeType = UpgradeType::Damage;
    float StatValueAfterUpgrade = 0;  ///< the stat itself, not its gain
    int SoftCost = 0;
    int HardCost = 0;
    int UpgradeTimeSec = 0;
};

/// Every upgrade level of the artillery guns.
class CannonUpgradeConfig : public SheetDataAsset<CannonUpgradeConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/CannonUpgradeConfig"};

    const std::vector<CannonUpgradeRowData>& Upgrades() const { return _upgrades; }
    const CannonUpgradeRowData* GetRow(int cannonId, UpgradeType upgradeType, int upgradeLevel) const;

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<CannonUpgradeRowData> _upgrades;
};

/// One level of all five parts of an anti-aircraft gun.
struct AAGunUpgradeRowData : BaseCannonRowData {
    static void Describe(Engine::Fields<AAGunUpgradeRowData>& fields);

    /// Logs an error and gives none for a part that such a gun lacks.
    std::optional<BaseUpgrade> GetUpgrade(UpgradeType type) const;

    int upgradeLevel = 0;
    float gunBarrelData = 0;    ///< damage
    float muzzleBrakeData = 0;  ///< critical damage
    float gunTriggerData = 0;   ///< critical chance
    float breechblockData = 0;  ///< cooling rate
    float gunBeltData = 0;      ///< heat capacity
};

/// Every upgrade level of the anti-aircraft guns.
class AAGunUpgradeConfig : public SingletonDataAsset<AAGunUpgradeConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/AAGunUpgradeConfig"};

    const AAGunUpgradeRowData* GetUpgradeRowData(int cannonID, int upgradeLevel) const;
    std::vector<AAGunUpgradeRowData> GetUpgradesRowsData(int cannonID) const;

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<AAGunUpgradeRowData> _upgrades;
};

/// A part's picture, the same at every level.
struct UpgradeLevelData {
    static void Describe(Engine::Fields<UpgradeLevelData>& fields);

    Engine::Sprite Ico;
    Engine::Ref<Engine::SceneObject> Model;  ///< the template that the hangar shows
};

/// How one part is presented.
struct BaseUpgradeData {
    static void Describe(Engine::Fields<BaseUpgradeData>& fields);

    /// The term of the part's name.
    std::string Name() const { return UpgradeTypeExtensions::GetName(upgradeType, false); }

    std::string description;  ///< a term
    UpgradeType upgradeType = UpgradeType::Damage;
    bool isLocked = false;  ///< shown, but not for sale
    UpgradeLevelData upgradeLevelData;
};

/// How the parts of one gun are presented.
struct BaseCannonUpgrades {
    static void Describe(Engine::Fields<BaseCannonUpgrades>& fields);

    CannonKey Key() const { return {cannonType, cannonID}; }
    const BaseUpgradeData* GetBaseUpgradeData(UpgradeType upgradeType) const;

    CannonType cannonType = CannonType::Artillery;
    int cannonID = 0;
    std::vector<BaseUpgradeData> upgrades;
};

/// How the parts of every gun are presented. In the registry.
class UpgradesConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<UpgradesConfig>& fields);

    /// Logs an error and gives none for an unknown gun or part.
    const BaseUpgradeData* GetCannonUpgradeData(CannonType type, int cannonID, UpgradeType upgradeType) const;

private:
    std::vector<BaseCannonUpgrades> _cannonUpgrades;
};

}  // namespace GameCore
