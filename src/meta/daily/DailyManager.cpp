#include "meta/daily/DailyManager.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "toolkit/timers/TimeTools.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr int LastMilestone = 6;

/// At least a second, so that a reset in the day's last moment is not followed by another at once.
float SecondsToEndOfDay() {
    const DateTime now = DateTime::Now();
    return std::max(static_cast<float>((TimeUtils::EndOfDay(now) - now).TotalSeconds()), 1.0f);
}

}  // namespace

REGISTER_TYPE(DailyManager, GameSingleton<DailyManager>);

void DailyManager::Describe(Fields<DailyManager>& fields) {
    fields.Add("timeBeforeRewardReset", &DailyManager::timeBeforeRewardReset)
        .Add("maxRewardsPerTimer", &DailyManager::maxRewardsPerTimer);
}

void DailyManager::OnCreated() {
    GameSingleton::OnCreated();
    _dailyData.Load();
    // A period never grants more doubled rewards than its own: a count edited above that would never run out, and
    // the period that it holds open would never end.
    if (auto& period = _dailyData.doubleReward; period && period->rewardsToShowLeft > maxRewardsPerTimer) {
        Log::Warning("The saved doubled rewards left, {}, are more than a period gives; they are read as {}.",
                     period->rewardsToShowLeft, maxRewardsPerTimer);
        period->rewardsToShowLeft = maxRewardsPerTimer;
        _dailyData.Save();
    }
}

void DailyManager::OnStarted() {
    HoldToTheClock();
    if (DateTime::Today() > _dailyData.dailyStartDate.Date()) ResetDaily();
    CheckForTimePast();
    Log::Info(Text::Format(R"(DailyTimeRemaining: {0:hh\:mm\:ss})", DailyTimeRemaining()));
    StartRoutine(DriveTimer());
}

Routine DailyManager::DriveTimer() {
    while (true) {
        if (!DailyTimer().IsComplete()) co_await RealSeconds(1);
        // The timer counts the game's own seconds, which a machine's sleep and a clock moved on pass by: it ends no
        // later than the local clock's midnight, so that it shows what is left of the day, and a midnight that the
        // clock has passed ends it now, once, as it would have ended then.
        DailyTimer().EndWithin(DateTime::Today() > _dailyData.dailyStartDate.Date() ? 0.0 : SecondsToEndOfDay());
        DailyTimer().UpdateActions();
        co_await NextFrame;
    }
}

ActionTimer& DailyManager::DailyTimer() {
    if (!_dailyTimer) {
        _dailyTimer.emplace(SecondsToEndOfDay(), true).Run();
        _dailyTimer->SubscribeOnFinish(this, &DailyManager::RestartTimer);
    }
    return *_dailyTimer;
}

void DailyManager::ResetDaily() {
    OnResetDaily->Raise();
    _dailyData.Clear();
    _dailyData.Save();
}

void DailyManager::RestartTimer() {
    ResetDaily();
    DailyTimer().seconds = SecondsToEndOfDay();
    DailyTimer().Run();
    DailyTimer().UpdateActions();
}

void DailyManager::AddDailyTime(TimeSpan span) { DailyTimer().seconds += static_cast<float>(span.TotalSeconds()); }

bool DailyManager::IsDailyMissionProgressMax() const { return DailyMissionTodayProgress() >= LastMilestone; }

int DailyManager::DailyMissionTodayProgress() const {
    return IsDailyMissionRefreshed() ? 0 : GetDailyMissionData().progressLevel;
}

int DailyManager::DailyMissionPreviousProgress() const {
    return IsDailyMissionRefreshed() ? 0 : GetDailyMissionData().previousProgress;
}

void DailyManager::SetDailyMissionCompletion(int level) {
    _dailyData.dailyMissionCompletion.progressLevel = std::max(DailyMissionTodayProgress(), level);
    _dailyData.dailyMissionCompletion.isCompleted = true;
    _dailyData.Save();
}

void DailyManager::SetTodayProgressAsPrevious() {
    _dailyData.dailyMissionCompletion.previousProgress = DailyMissionTodayProgress();
}

ResourcePack DailyManager::GetCampaignMissionIncome(const CampaignModeKey& key) const {
    return _dailyData.campaignsMissionIncome.ValueOr(key);
}

void DailyManager::AddCampaignMissionIncome(const CampaignModeKey& key, const ResourcePack& income) {
    _dailyData.campaignsMissionIncome[key].Merge(income);
    _dailyData.Save();
}

bool DailyManager::IsRewardAvailable() {
    HoldToTheClock();
    if (_dailyData.doubleReward && _dailyData.doubleReward->rewardsToShowLeft > 0) return true;
    if (!TimeResetRequired()) return false;
    ResetDoubleRewardTimer();
    return true;
}

void DailyManager::UpdateRewardTimer() {
    if (!_dailyData.doubleReward) ResetDoubleRewardTimer();
    DailyDoubleRewardData& period = *_dailyData.doubleReward;
    if (!period.startedTime) period.startedTime = DateTime::Now();
    --period.rewardsToShowLeft;
    _dailyData.Save();
}

bool DailyManager::TimeResetRequired() const {
    const auto& period = _dailyData.doubleReward;
    return !period || !period->startedTime ||
           (DateTime::Now() - *period->startedTime).TotalSeconds() > timeBeforeRewardReset;
}

void DailyManager::CheckForTimePast() {
    HoldToTheClock();
    if (TimeResetRequired()) ResetDoubleRewardTimer();
}

// Left as it was, a day or a period that begins days ahead would stay unfinished for those days: the day's limits and
// the spent doubled rewards would not come back. Held to begin now, each ends no later than its own length from now,
// and keeps what it has counted, so that moving the clock back grants nothing.
void DailyManager::HoldToTheClock() {
    const DateTime now = DateTime::Now();
    bool held = false;
    if (_dailyData.dailyStartDate.Date() > now.Date()) {
        _dailyData.dailyStartDate = now.Date();
        held = true;
    }
    if (auto& period = _dailyData.doubleReward; period && period->startedTime && *period->startedTime > now) {
        period->startedTime = now;
        held = true;
    }
    if (held) _dailyData.Save();
}

void DailyManager::ResetDoubleRewardTimer() {
    _dailyData.doubleReward = DailyDoubleRewardData{.rewardsToShowLeft = maxRewardsPerTimer};
    _dailyData.Save();
}

}  // namespace GameCore
