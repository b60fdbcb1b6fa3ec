#pragma once

#include <vector>

#include "battle/cannon/records/CannonKey.h"
#include "game/economy/CostData.h"
#include "meta/upgrades/ParameterType.h"

namespace GameCore {

/// The catalogue row of one artillery gun: its name, campaigns, price and stats before any upgrade.
class CannonData : public BaseCannonRowData, public IParametrable {
public:
    static void Describe(Engine::Fields<CannonData>& fields);

    CannonType Type() const { return cannonType; }
    int ID() const { return cannonID; }
    const std::string& LocalizationKeyName() const { return localizationKeyName; }

    CostData GetCostData() const { return {.SoftCost = SoftCost, .HardCost = HardCost}; }
    ResourcePack Price() const { return GetCostData().GetResourcePack(); }

    ParameterValues Parameters() const override;
    float GetParameterValue(ParameterType type) const override;

    int MinRequirementCampaign() const;
    int MaxBoundCampaign() const;
    bool IsMultipleCampaigns() const { return CampaignsBindings.size() > 1; }
    bool IsBindingToCampaign(int campaignID) const;
    /// A premium gun can be bought ahead of its campaign, once the game has that campaign.
    bool IsAvailableToPurchase(int campaignID, int maxAvailableCampaign) const;

    std::string localizationKeyName;
    std::vector<int> CampaignsBindings;  ///< never empty in the table, whose column is `campaignsBinding`
    bool IsPremium = false;
    int SoftCost = 0;
    int HardCost = 0;
    int baseDamage = 0;
    int baseRange = 0;          ///< m
    float baseReloadSpeed = 0;  ///< s
    int baseAmmunition = 0;     ///< shells a box
    float baseCritDamage = 0;   ///< factor
    float baseCritChance = 0;   ///< %
    float baseArmor = 0;        ///< the gun's hit points
    float basePenetration = 0;
};

}  // namespace GameCore
