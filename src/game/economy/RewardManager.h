#pragma once

#include <map>
#include <optional>

#include "battle/cannon/records/CannonKey.h"
#include "battle/units/UnitName.h"
#include "engine/content/Enum.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "game/economy/CostData.h"

namespace GameCore {

class Unit;
struct MissionData;
struct UnitData;

/// Carries a unit's kind, name and bounty to the tally of kills.
class UnitRewardInfo : public Engine::Component {
public:
    void SetReward(const UnitData& data);

    GameCore::UnitName UnitName = GameCore::UnitName::None;
    UnitInfo InfoData;
};

/// The results of the practice range.
struct PolygonData {
    enum class ETargetType { Small, Medium, Big };

    float Progress = 0;  ///< share of the score goal
    float Scores = 0;
    std::map<ETargetType, int> TargetsCount;
};

ENUM_NAMES(PolygonData::ETargetType, Small, Medium, Big);

/// The accountant of one mission: it tallies the kills and works out what a win pays.
namespace RewardManager {

/// Tallies this unit when it is killed. A friend, or a unit that is followed already, is ignored.
void Init(const Engine::Ref<Unit>& unit);
/// Stops following the units, and keeps the tally.
void UnSubscribeUnits();
/// Forgets the mission.
void DeInit();

/// Counts a kill. All soldiers are tallied as one kind, and so are all cars of an enemy train.
void UpdateKilledUnits(const UnitRewardInfo& info);
/// What a followed unit's `RewardedUnitDied` calls.
void OnRewardedUnitDied(const Engine::Ref<UnitRewardInfo>& info);
const Engine::OrderedMap<UnitName, UnitInfo>& KilledUnits();

/// Adds every tallied bounty to `RewardPack`, again on each call. Bounties are shown and never paid.
const ResourcePack& GetKilledUnitsRewardPack();
const ResourcePack& RewardPack();

void AddPolygonResults(const PolygonData& results);
const PolygonData& GetPolygonData();

/// The mission's reward with the bonuses of the gun, the subscription and the win streak, each on the plain reward.
ResourcePack GetMissionCompleteReward(const std::optional<MissionData>& mission, CannonKey cannonKey);

ResourcePack ReduceResourcesInPack(const ResourcePack& pack, float factor);
ResourcePack RemoveResourceFromPack(const ResourcePack& pack, ResourceType type);

}  // namespace RewardManager
}  // namespace GameCore
