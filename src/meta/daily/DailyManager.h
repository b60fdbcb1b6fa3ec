#pragma once

#include <optional>

#include "meta/daily/DailyData.h"
#include "toolkit/singletons/GameSingleton.h"
#include "toolkit/timers/Timer.h"

namespace GameCore {

/// Owns what is reset at local midnight, and the limit on rewards doubled by an ad.
class DailyManager : public GameSingleton<DailyManager> {
public:
    static inline Engine::Static<Engine::Event<>> OnResetDaily;

    static void Describe(Engine::Fields<DailyManager>& fields);

    /// Runs to the end of the day and is checked once a second. The day is already reset when other handlers of its
    /// finish run.
    ActionTimer& DailyTimer();
    Engine::TimeSpan DailyTimeRemaining() { return DailyTimer().LeftTimeSpan(); }
    void ResetDaily();
    /// Resets the day and sets the timer for the next midnight.
    void RestartTimer();
    /// For developers: a negative span brings the reset nearer.
    void AddDailyTime(Engine::TimeSpan span);

    const DailyMissionData& GetDailyMissionData() const { return _dailyData.dailyMissionCompletion; }
    bool IsDailyMissionRefreshed() const { return !GetDailyMissionData().isCompleted; }
    bool IsDailyMissionWaitingForRefresh() const { return DailyMissionTodayProgress() > 0; }
    bool IsDailyMissionProgressMax() const;
    /// Both are 0 until the mission has been completed today.
    int DailyMissionTodayProgress() const;
    int DailyMissionPreviousProgress() const;
    /// Keeps the best level of the day.
    void SetDailyMissionCompletion(int level);
    void SetTodayProgressAsPrevious();

    ResourcePack GetCampaignMissionIncome(const CampaignModeKey& key) const;
    void AddCampaignMissionIncome(const CampaignModeKey& key, const ResourcePack& income);

    /// Whether a reward may be doubled now.
    bool IsRewardAvailable();
    /// Counts a doubled reward; the first starts the period.
    void UpdateRewardTimer();
    /// Also true for a period that has not started.
    bool TimeResetRequired() const;
    void CheckForTimePast();
    void ResetDoubleRewardTimer();

private:
    void OnCreated() override;
    void OnStarted() override;
    /// Holds a day or a double-reward period that begins after now, as a clock moved back leaves it, to begin now.
    void HoldToTheClock();

    Engine::Routine DriveTimer();

    std::optional<ActionTimer> _dailyTimer;
    DailyData _dailyData;
    double timeBeforeRewardReset = 14400;  ///< s
    int maxRewardsPerTimer = 3;
};

}  // namespace GameCore
