#pragma once

#include "game/campaign/MissionKey.h"
#include "game/configs/SheetDataAsset.h"
#include "game/economy/CostData.h"
#include "toolkit/maths/Scope.h"

namespace GameCore {

/// How energy comes back.
class EnergyConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<EnergyConfig>& fields);

    int MaxEnergy() const { return maxEnergy; }
    int Seconds() const { return _seconds; }
    int MaxEnergyForPremium() const { return maxEnergyForPremium; }

private:
    int maxEnergy = 0;
    int _seconds = 0;  ///< for one unit
    int maxEnergyForPremium = 0;
};

/// Names an energy offer in the analytics.
enum class EnergyEventItem { EnergyItem1, EnergyItem2, EnergyUnlim30Min };
ENUM_NAMES(EnergyEventItem, EnergyItem1, EnergyItem2, EnergyUnlim30Min);

/// One paid offer of the energy popup.
class EnergyPrice : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<EnergyPrice>& fields);

    /// The price.
    Resource GetResource() const { return {_resourceType, _price}; }
    ResourceType GetResourceType() const { return _resourceType; }
    int Price() const { return _price; }
    int Amount() const { return _amount; }
    EnergyEventItem EventType() const { return _energyEventItemType; }

private:
    ResourceType _resourceType = ResourceType::HardCurrency;
    int _price = 0;
    int _amount = 0;  ///< energy, or seconds for the unlimited offer
    EnergyEventItem _energyEventItemType = EnergyEventItem::EnergyItem1;
};

/// A bracket of delivery time left, with the price of finishing at its upper end.
struct DeliveryCostData {
    Scope GetScope() const { return {MinTime, MaxTime}; }

    float MinTime = 0;  ///< s
    float MaxTime = 0;  ///< s
    GameCore::CostData CostData;
};

/// The prices of speeding up a delivery. The asset names its table, whose brackets ascend without gaps.
class DeliveryConfig : public SheetDataAssetBase {
public:
    static void Describe(Engine::Fields<DeliveryConfig>& fields);
    void OnLoaded() override;

    const std::vector<DeliveryCostData>& Brackets() const { return deliveryCostScopes; }

    /// The times left at which finishing costs nothing.
    Scope FreeDeliveryScope() const;
    /// The first bracket that contains the time; the last one above them all; an empty one below.
    DeliveryCostData GetData(float time) const;
    /// The bracket before that one; the first and the last stand for themselves at the ends.
    DeliveryCostData GetPreviousData(float time) const;

private:
    void SetSheet(const Sheet& sheet) override;
    std::optional<size_t> IndexOf(float time) const;
    /// The brackets reach the longest time that an upgrade takes, or the table at `file` is damaged (`DamagedFile`).
    void RequireTheLongestDelivery(const std::string& file) const;

    Engine::ContentNode _table;
    std::vector<DeliveryCostData> deliveryCostScopes;
};

/// What a mission costs and pays.
struct MissionData {
    MissionKey Key;
    GameCore::RewardData RewardData;
    GameCore::CostData CostData;
    int AmmoCount = 0;  ///< shells added to each box
};

/// The balance of every mission.
class MissionsConfig : public SheetDataAsset<MissionsConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/MissionsConfig"};
    static constexpr int DailyMissionEnergyCost = 1;

    /// A daily mission needs no row. Any other without one logs an error and gives none.
    std::optional<MissionData> GetData(const MissionKey& key) const;

    /// Every mission of the catalogue but a daily one has its row, or the table is damaged (`DamagedFile`): cut short
    /// at a line's end, it would read whole, and its last missions would be played for no energy and pay nothing.
    void RequireEveryMission() const;

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<MissionData> _missions;
};

/// One player level.
struct LevelData {
    int PlayerLevel = 0;
    int ExpNeeded = 0;  ///< a total, not a step
    GameCore::RewardData RewardData;
};

/// The player levels.
class PlayerLevelsConfig : public SheetDataAsset<PlayerLevelsConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/PlayerLevelsConfig"};

    /// None past the highest level.
    const LevelData* GetLevelData(int level) const;
    bool ContainsLevelData(int level) const { return GetLevelData(level) != nullptr; }
    int MaxLevel() const { return static_cast<int>(levelsData.size()); }

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<LevelData> levelsData;
};

/// One benefit of the premium subscription.
struct PlayerPremiumModifierData {
    /// The incomes are percentages of a reward; `Energy_Restoring` divides the regeneration period.
    enum class EModifier { None, Income_Silver, Income_Exp, Income_Gold, Energy_Restoring, Delivery, Energy_Max };

    static void Describe(Engine::Fields<PlayerPremiumModifierData>& fields);

    EModifier Modifier = EModifier::None;
    float Value = 0;
};
ENUM_NAMES(PlayerPremiumModifierData::EModifier, None, Income_Silver, Income_Exp, Income_Gold, Energy_Restoring,
           Delivery, Energy_Max);

/// The benefits of the premium subscription.
class PlayerPremiumModifiersConfig : public SheetDataAsset<PlayerPremiumModifiersConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/PlayerPremiumModifiers_Config"};

    /// 0 without a row.
    static float GetValue(PlayerPremiumModifierData::EModifier modifier);
    /// A subscriber's bonus on a reward.
    static ResourcePack ModifyResourcePack(const ResourcePack& origin);

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<PlayerPremiumModifierData> _modifiers;
};

/// Premium days for gold.
struct PremiumPurchaseData {
    static void Describe(Engine::Fields<PremiumPurchaseData>& fields);

    ResourcePack GetCostPackWithDiscount(bool isRenew) const;

    std::string ID;
    int Days = 0;
    int HardCost = 0;
    float Discount = 0;       ///< %, on a first purchase
    float RenewDiscount = 0;  ///< %
};

/// The price list of premium days.
class PremiumPurchaseDataConfig : public SheetDataAsset<PremiumPurchaseDataConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/PremiumPurchaseDataConfig"};

    const std::vector<PremiumPurchaseData>& PurchaseList() const { return purchaseList; }

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<PremiumPurchaseData> purchaseList;
};

/// What a new player owns.
struct PlayerStartingData {
    GameCore::RewardData RewardData;
    int StartWeaponType1 = 1;  ///< the id of the artillery gun
    int StartWeaponCost = 0;
};

/// A table of one row: the starting state.
class PlayerStartingConfig : public SingletonDataAsset<PlayerStartingConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/PlayerStartingConfig"};

    const PlayerStartingData& StartingData() const { return _startingData; }

private:
    void SetSheet(const Sheet& sheet) override;

    PlayerStartingData _startingData;
};

/// The missions from which each starter pack's banner may show.
class StarterPackConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<StarterPackConfig>& fields);

    bool ShouldShowBanner(int index, const MissionKey& key) const;
    /// The position of the last listed mission that `key` has reached; 0 when it has reached none.
    int GetConditionIndex(const MissionKey& key) const;

    std::vector<MissionKey> showBannerAtMissions;
};

}  // namespace GameCore
