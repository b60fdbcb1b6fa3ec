/*
 * Follows enemy units, counts their deaths by kind and computes what a completed mission pays.
 * Init subscribes to a unit, its death event leads through OnRewardedUnitDied to
 * UpdateKilledUnits, and the tallies gather in one static ledger that the getters read. DeInit
 * ends the mission by dropping all of it. The reward functions at the end work on copies and leave
 * the ledger alone.
 */
#include "game/economy/RewardManager.h"

#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "game/campaign/MissionHelper.h"
#include "game/configs/CannonConfigs.h"
#include "game/configs/EconomyConfigs.h"
#include "game/economy/WinStreakController.h"
#include "meta/premium/SubscriptionController.h"

namespace GameCore {

using namespace Engine;

namespace {

struct Ledger {
    std::map<Ref<Unit>, Subscription> unitsOnScene;
    OrderedMap<UnitName, UnitInfo> killedUnits;
    ResourcePack rewardPack;
    PolygonData polygonData;
};

Static<Ledger> ledger;

// Merges related kinds, so a killed Soldier_AT raises the count of Soldier_Rifle.
UnitName TallyKind(UnitName name) {
    using enum UnitName;
    switch (name) {
        case Soldier_AT: return Soldier_Rifle;
        case TrainCar_Flat_Body:
        case TrainCar_Cannon_Body:
        case TrainCar_Cannon_CannonUnit:
        case TrainCar_Cannon_AAGunUnit: return TrainCar_Locomotive;
        default: return name;
    }
}

}  // namespace

REGISTER_TYPE(UnitRewardInfo, Component);

void UnitRewardInfo::SetReward(const UnitData& data) {
    InfoData.SoftReward = data.rewardData.SoftReward;
    InfoData.HardReward = data.rewardData.HardReward;
    InfoData.ExpReward = data.rewardData.ExpReward;
    InfoData.LocalizedName = UnitData::GetLocalKey(data.unitName);
    UnitName = data.unitName;
}

void RewardManager::Init(const Ref<Unit>& unit) {
    if (!unit || unit->IsFriendly() || ledger->unitsOnScene.contains(unit)) return;
    ledger->unitsOnScene[unit] = unit->RewardedUnitDied.SubscribeStatic(&OnRewardedUnitDied);
}

void RewardManager::OnRewardedUnitDied(const Ref<UnitRewardInfo>& info) { UpdateKilledUnits(*info); }

void RewardManager::UnSubscribeUnits() {
    // The entries stay in the map, so Init still ignores these units until DeInit.
    for (const auto& [unit, subscription] : ledger->unitsOnScene)
        Unsubscribe(unit, &Unit::RewardedUnitDied, subscription);
}

void RewardManager::DeInit() {
    // Must come before the reset, which drops the subscriptions needed to detach.
    UnSubscribeUnits();
    *ledger = {};
}

void RewardManager::UpdateKilledUnits(const UnitRewardInfo& info) {
    // A unit whose SetReward was never called still has the kind None and is not counted.
    if (info.UnitName == UnitName::None) return;

    // The first kill of a kind is stored whole, with its name and Counter as they come; later ones
    // add 1 and their bounty. After bounties of 10 and 15 SoftReward is 25.
    const auto [entry, isFirst] = ledger->killedUnits.try_emplace(TallyKind(info.UnitName), info.InfoData);
    if (isFirst) return;
    UnitInfo& tally = entry->second;
    ++tally.Counter;
    tally.SoftReward += info.InfoData.SoftReward;
    tally.HardReward += info.InfoData.HardReward;
    tally.ExpReward += info.InfoData.ExpReward;
}

const OrderedMap<UnitName, UnitInfo>& RewardManager::KilledUnits() { return ledger->killedUnits; }

const ResourcePack& RewardManager::GetKilledUnitsRewardPack() {
    for (const auto& [name, tally] : ledger->killedUnits) ledger->rewardPack.Merge(tally.GetResourcePack());
    return ledger->rewardPack;
}

const ResourcePack& RewardManager::RewardPack() { return ledger->rewardPack; }

void RewardManager::AddPolygonResults(const PolygonData& results) {
    PolygonData& total = ledger->polygonData;
    total.Progress += results.Progress;
    total.Scores += results.Scores;
    for (const auto& [size, count] : results.TargetsCount) total.TargetsCount[size] += count;
}

const PolygonData& RewardManager::GetPolygonData() { return ledger->polygonData; }

ResourcePack RewardManager::GetMissionCompleteReward(const std::optional<MissionData>& mission, CannonKey cannonKey) {
    // Stays unchanged, so that the bonuses do not build on one another: 100 and 150 on top of 1000
    // give 1250.
    const ResourcePack base = MissionHelper::GetRewardWithLimitation(mission);
    ResourcePack reward = base;
    if (const auto* income = CannonsPremiumModifiersConfig::Instance()->GetData(cannonKey)) {
        reward.Merge(income->ModifyResourcePack(base));
    }
    if (BaseSubscriptionController::HasSubscriptionByTime()) {
        reward.Merge(PlayerPremiumModifiersConfig::ModifyResourcePack(base));
    }
    if (const auto streak = WinStreakController::Instance(); streak->HasWinStreak()) {
        reward.Merge(streak->ModifyResourcePack(base));
    }
    return reward;
}

ResourcePack RewardManager::ReduceResourcesInPack(const ResourcePack& pack, float factor) {
    ResourcePack reduced = pack;
    reduced *= factor;
    return reduced;
}

ResourcePack RewardManager::RemoveResourceFromPack(const ResourcePack& pack, ResourceType type) {
    ResourcePack rest = pack;
    // Indexing creates a missing type with 0, which iteration does not see, so removing an absent
    // type changes nothing visible.
    rest[type].Clear();
    return rest;
}

}  // namespace GameCore
