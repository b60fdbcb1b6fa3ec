/*
 * Gives a mission mode its text key, icon and saved "unlocked" flag, and looks up what a mission
 * pays. Text and icon both start from the mode value, while the flag lives in the preferences
 * under a key made from the mode. Rewards come from a mission record that is passed in, or from
 * the one found for the mode's current level. A missing record gives an empty reward.
 */
#include "game/campaign/MissionHelper.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/configs/ArtCollection.h"
#include "game/configs/EconomyConfigs.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"

namespace GameCore {

using namespace Engine;

namespace {

// Reading and writing the flag both go through this key, so a change in how a mode is formatted
// would lose the flags already stored.
std::string UnlockedKey(MissionMode mode) { return fmt::format("{0}.Unlocked", mode); }

}  // namespace

std::string MissionModeHelper::GetLocalizeKey(MissionMode mode) {
    switch (mode) {
        case MissionMode::Main: return "UI/Map.Main";
        case MissionMode::Spec_Ops: return "UI/Map.SpecOps";
        case MissionMode::Spy_Hunt: return "UI/Map.SpySearch";
        case MissionMode::Aviation_Threat: return "UI/Map.AviationThreat";
        case MissionMode::Hot_Spot: return "UI/Map.HotSpot";
        case MissionMode::Daily: return "UI/Map.Daily";
        case MissionMode::PVP: return "PVP/MapMarker";
        case MissionMode::Seabattle: return "UI/Map.Seabattle";
    }
    return "";
}

std::string MissionModeHelper::Localized(MissionMode mode) { return Loc::Localized(GetLocalizeKey(mode)); }

Sprite MissionModeHelper::GetIcon(MissionMode mode) {
    return ConfigsProvider::GetConfig<ArtCollection>()->GetMissionModeIcon(mode);
}

// Only the key's presence counts; the stored number is not read.
bool MissionModeHelper::IsUnlocked(MissionMode mode) { return Preferences::HasKey(UnlockedKey(mode)); }

void MissionModeHelper::SetUnlocked(MissionMode mode) { Preferences::SetInt(UnlockedKey(mode), 1); }

ResourcePack MissionHelper::GetReward(const std::optional<MissionData>& mission) {
    if (mission) return mission->RewardData.GetResourcePack();
    Log::Warning("GetReward: missionData == null");
    return {};
}

// A daily mission returns before `GetReward`, so it logs no warning; a missing record still goes
// through it and does.
ResourcePack MissionHelper::GetRewardWithLimitation(const std::optional<MissionData>& mission) {
    return mission && mission->Key.missionMode == MissionMode::Daily ? ResourcePack() : GetReward(mission);
}

// Turns the mode's current level into a mission id and looks that up. A level without a record
// gives a default `RewardData`, with no warning.
RewardData MissionHelper::GetMissionProgressRewardData(int campaign, MissionMode mode) {
    const int level = CampaignManager::GetMissionLevel(CampaignModeKey(campaign, mode));
    const auto mission = MissionsConfig::Instance()->GetData({campaign, mode, level});
    return mission ? mission->RewardData : RewardData();
}

}  // namespace GameCore
