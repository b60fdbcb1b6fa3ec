/*
 * Binds a gun's table columns to its fields and answers questions about its stats and campaigns.
 * Both stat methods go through one map: `Parameters` builds it from the base fields and
 * `GetParameterValue` looks a type up in it. The campaign methods read `CampaignsBindings`, and
 * the purchase check builds on the lowest campaign in it.
 */
#include "meta/upgrades/CannonData.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"

namespace GameCore {

using namespace Engine;

void CannonData::Describe(Fields<CannonData>& fields) {
    fields.Inherit<BaseCannonRowData>()
        .Required("localizationKeyName", &CannonData::localizationKeyName)
        .Required("campaignsBinding", &CannonData::CampaignsBindings)
        .Add("IsPremium", &CannonData::IsPremium)
        .Add("SoftCost", &CannonData::SoftCost)
        .Add("HardCost", &CannonData::HardCost)
        .Required("baseDamage", &CannonData::baseDamage)
        .Required("baseRange", &CannonData::baseRange)
        .Required("baseReloadSpeed", &CannonData::baseReloadSpeed)
        .Required("baseAmmunition", &CannonData::baseAmmunition)
        .Add("baseCritDamage", &CannonData::baseCritDamage)
        .Add("baseCritChance", &CannonData::baseCritChance)
        .Required("baseArmor", &CannonData::baseArmor)
        .Add("basePenetration", &CannonData::basePenetration);
}

ParameterValues CannonData::Parameters() const {
    using enum ParameterType;
    // A type without an entry here, such as `Accuracy`, makes `GetParameterValue` log an error.
    return {{Damage, baseDamage},
            {Range, baseRange},
            {ReloadSpeed, baseReloadSpeed},
            {Ammunition, baseAmmunition},
            {CritDamage, baseCritDamage},
            {CritChance, baseCritChance},
            {Armor, baseArmor},
            {Penetration, basePenetration}};
}

float CannonData::GetParameterValue(ParameterType type) const {
    const ParameterValues parameters = Parameters();
    if (!parameters.contains(type)) Log::Error("ParameterType: {0} is not implemented in CannonData", type);
    return parameters.ValueOr(type);
}

// The empty case is handled apart because `std::ranges::min` needs at least one element.
int CannonData::MinRequirementCampaign() const {
    return CampaignsBindings.empty() ? 0 : std::ranges::min(CampaignsBindings);
}

int CannonData::MaxBoundCampaign() const { return CampaignsBindings.empty() ? 0 : std::ranges::max(CampaignsBindings); }

bool CannonData::IsBindingToCampaign(int campaignID) const {
    return std::ranges::count(CampaignsBindings, campaignID) > 0;
}

// For a gun bound to campaigns 3 and 4, with `campaignID` 1 and `maxAvailableCampaign` 3, a
// premium gun reaches max(1, 3) = 3 and can be bought, while an ordinary one reaches 1 and cannot.
bool CannonData::IsAvailableToPurchase(int campaignID, int maxAvailableCampaign) const {
    const int reach = IsPremium ? std::max(campaignID, maxAvailableCampaign) : campaignID;
    return MinRequirementCampaign() <= reach;
}

}  // namespace GameCore
