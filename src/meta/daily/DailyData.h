#pragma once

#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"
#include "game/campaign/MissionKey.h"
#include "game/economy/ResourcePack.h"
#include "game/profile/PlayerData.h"

namespace GameCore {

/// Today's result in the daily mission.
struct DailyMissionData {
    bool isCompleted = false;
    int progressLevel = 0;     ///< the highest milestone reached
    int previousProgress = 0;  ///< the same when the latest mission started; not saved
};

/// The period in which only so many rewards can be doubled by an ad.
struct DailyDoubleRewardData {
    std::optional<Engine::DateTime> startedTime;  ///< of its first doubled reward
    int rewardsToShowLeft = 0;
};

/// The saved block of everything that belongs to one day.
class DailyData : public PlayerData {
public:
    static constexpr std::string_view PREFS_KEY = "DailyData";
    static constexpr std::string_view doubleRewardKey = "DoubleReward";

    std::string PrefsKey() const override { return std::string(PREFS_KEY); }
    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;
    /// Starts today afresh, in memory. The doubled rewards keep their own period.
    void Clear() override;

    Engine::DateTime dailyStartDate = Engine::DateTime::Today();
    Engine::OrderedMap<CampaignModeKey, ResourcePack> campaignsMissionIncome;
    DailyMissionData dailyMissionCompletion;
    std::optional<DailyDoubleRewardData> doubleReward;  ///< none before the first period
};

}  // namespace GameCore
