#include "game/economy/CostData.h"

#include "engine/content/Fields.h"

namespace GameCore {
namespace {

ResourcePack PackOf(int soft, int hard, int experience, int energy) {
    using enum ResourceType;
    return {{SoftCurrency, soft}, {HardCurrency, hard}, {PlayerEXP, experience}, {EnergyCurrency, energy}};
}

}  // namespace

void CostData::Describe(Engine::Fields<CostData>& fields) {
    // A cost written wrong or below 0 would be paid as none and give the thing away: it damages the file instead.
    fields.Add("SoftCost", &CostData::SoftCost)
        .AtLeast(0)
        .Add("HardCost", &CostData::HardCost)
        .AtLeast(0)
        .Add("ExpCost", &CostData::ExpCost)
        .AtLeast(0)
        .Add("EnergyCost", &CostData::EnergyCost)
        .AtLeast(0);
}

ResourcePack CostData::GetResourcePack() const { return PackOf(SoftCost, HardCost, ExpCost, EnergyCost); }

void DiscountCostData::Describe(Engine::Fields<DiscountCostData>& fields) {
    fields.Inherit<CostData>().Add("Discount", &DiscountCostData::Discount);
}

ResourcePack DiscountCostData::GetCostPackWithDiscount() const {
    ResourcePack price = GetResourcePack();
    ResourcePack saving = price;
    saving *= Discount / 100.0f;
    price.Subtract(saving);
    return price;
}

void RewardData::Describe(Engine::Fields<RewardData>& fields) {
    // A reward below 0 would take what it means to give: it damages the file, where one written wrong reads as none.
    fields.Add("SoftReward", &RewardData::SoftReward)
        .NotBelow(0)
        .Add("HardReward", &RewardData::HardReward)
        .NotBelow(0)
        .Add("ExpReward", &RewardData::ExpReward)
        .NotBelow(0)
        .Add("EnergyReward", &RewardData::EnergyReward)
        .NotBelow(0);
}

ResourcePack RewardData::GetResourcePack() const { return PackOf(SoftReward, HardReward, ExpReward, EnergyReward); }

}  // namespace GameCore
