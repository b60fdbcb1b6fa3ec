/*
 * Feeds each frame's scaled and real length into a per-frame event and a once-a-second event, with
 * a separate accumulator for each clock. Independently of the frames, a routine compares the
 * device's clock with network time and leaves the result in TimeState.
 */
#include "toolkit/timers/TimeService.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace GameCore {
namespace {

void Tick(float delta, float& accumulated, const Event<float>& frameEvent, const Event<>& secondEvent) {
    frameEvent.Raise(delta);
    accumulated += delta;
    if (accumulated < 1.0f) return;
    // Subtracting instead of zeroing keeps the remainder, so the beat does not drift: 0.75 s plus
    // a frame of 0.5 s raises the event and leaves 0.25 s.
    accumulated -= 1.0f;
    secondEvent.Raise();
}

}  // namespace

REGISTER_TYPE(TimeService, GameSingleton<TimeService>);

void TimeService::ResetData() {
    _oneSecTimer = 0.0f;
    _oneSecUnscaledTimer = 0.0f;
}

RoutineHandle TimeService::ValidateDeviceTime(TimeServers servers) {
    return StartRoutine(CompareWithNetworkTime(std::move(servers)));
}

Routine TimeService::CompareWithNetworkTime(TimeServers servers) {
    const std::optional<DateTime> networkTime = co_await GetNetworkTime(std::move(servers));
    // Read after the wait, so the time the request took does not count as a difference. Without an
    // answer TimeState keeps its value.
    const DateTime deviceTime = DateTime::UtcNow();
    if (!networkTime) {
        Log::Info("Device is not connected to the internet.");
    } else if (deviceTime < *networkTime) {
        TimeState = ETimeState::BehindDate;
        Log::Info("Device date and time is behind network date and time.");
    } else if (deviceTime > *networkTime) {
        TimeState = ETimeState::AheadDate;
        Log::Info("Device date and time is ahead of network date and time.");
    } else {
        TimeState = ETimeState::UpToDate;
        Log::Info("Device date and time is the same as network date and time.");
    }
}

void TimeService::OnFrame() {
    if (_isPaused) ResetData();
    Tick(Time::Delta(), _oneSecTimer, OnUpdateTimeTickedEvent, OnOneSyncedSecondTickedEvent);
    Tick(Time::UnscaledDelta(), _oneSecUnscaledTimer, OnUpdateTimeUnscaledTickedEvent,
         OnOneSyncedSecondUnscaledTickedEvent);
}

}  // namespace GameCore
