/*
 * Keeps a timer as a UTC start and a duration, which can be saved, and counts it down against a
 * finish time on the game clock. Both ways of starting meet in Begin, which stores the state,
 * announces the start and checks for a finish at once.
 */
#include "toolkit/timers/PersistentTimer.h"

#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "toolkit/timers/TimeTools.h"

using namespace Engine;

namespace GameCore {

double PersistentTimerData::UTCTimeNowSinceEpoch() { return static_cast<double>(TimeUtils::Now()); }

JSONObject PersistentTimerData::ToJson() const {
    return {{"startTime", StartTimeSecUTC}, {"targetDuration", TargetDurationSec}};
}

void PersistentTimerData::FromJson(const JSONObject& json) {
    StartTimeSecUTC = json.GetLong("startTime");
    TargetDurationSec = json.GetFloat("targetDuration");
}

float PersistentTimer::TimeLeftSec() const { return std::max(_finishTimeGameClock - Time::Now(), 0.0f); }

void PersistentTimer::StartNew(float durationSec) {
    PersistentTimerData timerData;
    timerData.StartTimeSecUTC = TimeUtils::Now();
    timerData.TargetDurationSec = durationSec;
    Begin(timerData, Time::Now() + durationSec);
}

void PersistentTimer::StartNew(const PersistentTimerData& timerData) {
    const auto start = static_cast<double>(timerData.StartTimeSecUTC);
    const double elapsed = PersistentTimerData::UTCTimeNowSinceEpoch() - start;
    // Default data has start 0, so elapsed equals the current time and exceeds it; a real recent
    // start is far larger than the time elapsed since.
    const bool neverStarted = elapsed > start;
    // Moves the remainder onto the game clock: 60 seconds with 45 elapsed finish 15 from now, and
    // with 100 elapsed the finish lies 40 in the past.
    Begin(timerData, neverStarted ? 0.0f : Time::Now() + static_cast<float>(timerData.TargetDurationSec - elapsed));
}

void PersistentTimer::Reset() {
    _timerData = {};
    _finishTimeGameClock = 0.0f;
    _isFinishNotified = false;
    Announce(ResetEvent);
}

void PersistentTimer::CheckAndTriggerFinished() {
    if (!IsFinished() || _isFinishNotified) return;
    // Set before the event, so a listener that checks again gets no second one, and one that
    // restarts the timer keeps the cleared flag.
    _isFinishNotified = true;
    Announce(FinishedEvent);
}

void PersistentTimer::FromJson(const JSONObject& json) {
    StartNew(Template::Tools::Json::SerializableExtensions::CreateFromJson<PersistentTimerData>(json));
}

std::string PersistentTimer::ToString() const {
    return Text::Format("{0} (is init: {1}, is running: {2}, is finished: {3}, start time: {4}, time left {5})",
                        TimerKey(), IsInitialized(), IsRunning(), IsFinished(), StartTime(), TimeLeftSec());
}

void PersistentTimer::Begin(const PersistentTimerData& timerData, float finishTime) {
    _timerData = timerData;
    _finishTimeGameClock = finishTime;
    _isFinishNotified = false;
    Announce(StartedEvent);
    CheckAndTriggerFinished();
}

void PersistentTimer::Announce(const Event<Template::Timers::ITimer&>& event) {
    event.Raise(*this);
    TimerEvent.Raise(*this);
}

}  // namespace GameCore
