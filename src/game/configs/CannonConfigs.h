#pragma once

#include "game/configs/SheetDataAsset.h"
#include "meta/upgrades/CannonData.h"
#include "meta/upgrades/GradeRecommendationData.h"
#include "toolkit/maths/Scope.h"

namespace GameCore {

/// The catalogue of artillery guns: base stats, prices and campaigns. Look-ups return copies.
class CannonsConfig : public SheetDataAsset<CannonsConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/CannonsConfig"};

    const std::vector<CannonData>& Cannons() const { return _cannons; }
    std::vector<CannonData> GetAllData() const { return _cannons; }

    bool Contains(CannonKey key) const;
    /// Throws on a key without a row.
    CannonData GetData(CannonKey key) const;
    CannonData GetData(CannonType type, int id) const { return GetData(CannonKey{type, id}); }
    std::vector<CannonData> GetData(CannonType type) const;

    std::vector<CannonData> GetDataAvailableToCampaign(CannonType type, int campaignID) const;
    /// The guns that the campaign is the first to offer.
    std::vector<CannonData> GetDataUnlockedToCampaign(CannonType type, int campaignID) const;

    float GetParameterBaseValue(CannonType type, int id, ParameterType parameterType) const;

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<CannonData> _cannons;
};

enum class ECannonPremiumModifier { None, Income_Gold, Income_Silver };
ENUM_NAMES(ECannonPremiumModifier, None, Income_Gold, Income_Silver);

/// The extra income of a premium gun. Without a modifier the pack and every text are empty.
struct CannonPremiumModifierData : BaseCannonRowData {
    static void Describe(Engine::Fields<CannonPremiumModifierData>& fields);

    /// The bonus to add to a reward.
    ResourcePack ModifyResourcePack(const ResourcePack& origin) const;

    std::string GetBonusValueString() const;
    std::string GetCannonDescriptionLocalizedString() const;
    std::string GetShopLocalizedString() const;
    std::string GetIconBBCode() const;

    ECannonPremiumModifier CannonPremiumModifier = ECannonPremiumModifier::None;
    int Value = 0;  ///< %

private:
    std::optional<ResourceType> IncomeType() const;
};

/// The income bonuses of the premium guns.
class CannonsPremiumModifiersConfig : public SheetDataAsset<CannonsPremiumModifiersConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/CannonsPremiumModifiersConfig"};

    /// None for an ordinary gun.
    const CannonPremiumModifierData* GetData(CannonKey key) const;
    /// The row's `Value`, as an offer shows it; 0, with an error, for a gun without a row.
    int GetBonusValue(CannonKey key) const;
    /// What a premium gun would add, as the result screen shows it to others; none, with an error, for an empty table.
    const CannonPremiumModifierData* FirstData() const;

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<CannonPremiumModifierData> _modifiersData;
};

/// The values that one segment of a parameter's bar stands for.
struct CannonUpgradeParameterBarData {
    static void Describe(Engine::Fields<CannonUpgradeParameterBarData>& fields);

    Scope GetScope() const { return {Min, Max}; }

    GameCore::ParameterType ParameterType = GameCore::ParameterType::Damage;
    int Entry = 0;  ///< the segment's position, from 1
    float Min = 0;
    float Max = 0;
};

/// How the upgrade screens divide their bars.
class CannonUpgradesParameterBarConfig : public SheetDataAsset<CannonUpgradesParameterBarConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/CannonUpgradesParameterBar_Config"};

    std::vector<CannonUpgradeParameterBarData> GetData(ParameterType parameterType) const;

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<CannonUpgradeParameterBarData> _parametersData;
};

/// The gun that each mission expects.
class GradeRecommendationConfig : public SheetDataAsset<GradeRecommendationConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/GradeRecommendationConfig"};

    /// Logs an error and gives none for a mission without a row.
    const GradeRecommendationData* GetData(CannonType type, const MissionKey& key) const;

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<GradeRecommendationData> _data;
};

}  // namespace GameCore
