#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/economy/ResourcePack.h"

namespace GameCore {

/// An authored price in silver, gold, experience and energy.
struct CostData {
    static void Describe(Engine::Fields<CostData>& fields);

    bool IsFree() const { return SoftCost == 0 && HardCost == 0 && ExpCost == 0 && EnergyCost == 0; }
    ResourcePack GetResourcePack() const;

    int SoftCost = 0;
    int HardCost = 0;
    int ExpCost = 0;
    int EnergyCost = 0;
};

/// A price with a part taken off.
struct DiscountCostData : CostData {
    static void Describe(Engine::Fields<DiscountCostData>& fields);

    DiscountCostData() = default;
    DiscountCostData(float discount, const CostData& cost) : CostData(cost), Discount(discount) {}

    ResourcePack GetCostPackWithDiscount() const;

    float Discount = 0;  ///< %
};

/// An authored reward in silver, gold, experience and energy.
struct RewardData {
    static void Describe(Engine::Fields<RewardData>& fields);

    ResourcePack GetResourcePack() const;

    int SoftReward = 0;
    int HardReward = 0;
    int ExpReward = 0;
    int EnergyReward = 0;
};

/// The bounty for the killed units of one kind.
struct UnitInfo : RewardData {
    int Counter = 1;
    std::string LocalizedName;
};

}  // namespace GameCore
