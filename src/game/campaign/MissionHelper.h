#pragma once

#include <optional>

#include "engine/canvas/graphics/Sprite.h"
#include "game/campaign/MissionKey.h"
#include "game/economy/CostData.h"

namespace GameCore {

struct MissionData;

/// How each mode is named and pictured.
namespace MissionModeHelper {

std::string GetLocalizeKey(MissionMode mode);
std::string Localized(MissionMode mode);
Engine::Sprite GetIcon(MissionMode mode);

/// Whether the player has been told that the mode is open.
bool IsUnlocked(MissionMode mode);
void SetUnlocked(MissionMode mode);

}  // namespace MissionModeHelper

/// What missions pay before any bonus.
namespace MissionHelper {

inline constexpr float HotSpotRewardMultiplier = 1;
inline constexpr float PolygonPremiumMultiplier = 2;

/// Empty without a record.
ResourcePack GetReward(const std::optional<MissionData>& mission);
/// The same, except that a daily mission pays nothing.
ResourcePack GetRewardWithLimitation(const std::optional<MissionData>& mission);
/// The reward of the mode's current mission.
RewardData GetMissionProgressRewardData(int campaign, MissionMode mode);

}  // namespace MissionHelper
}  // namespace GameCore
