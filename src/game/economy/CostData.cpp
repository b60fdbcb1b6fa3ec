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
    fields.Add("SoftReward", &RewardData::SoftReward)
        .Add("HardReward", &RewardData::HardReward)
        .Add("ExpReward", &RewardData::ExpReward)
        .Add("EnergyReward", &RewardData::EnergyReward);
}

ResourcePack RewardData::GetResourcePack() const { return PackOf(SoftReward, HardReward, ExpReward, EnergyReward); }

}  // namespace GameCore
