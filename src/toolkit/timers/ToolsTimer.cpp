/*
 * Counts down by comparing the clock with its reading at the start, so the time left needs no
 * update per frame. With a runner, StartNew also launches a routine that watches the timer and
 * raises the finish event; a restart or a reset stops that routine.
 */
#include "toolkit/timers/ToolsTimer.h"

#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace Template::Tools {

float Timer::TimeLeftSec() const { return std::max(_targetDurationSec - CurrentTimeSec(), 0.0f); }

float Timer::Progress01() const {
    if (!_isInitialized) return 0.0f;
    // A length of zero or less counts as done, which also avoids a division by zero. With 10 s set
    // and 4 s passed, 6 s are left and the result is 0.4.
    return _targetDurationSec > 0.0f ? 1.0f - TimeLeftSec() / _targetDurationSec : 1.0f;
}

float Timer::CurrentTimeWithScale() const { return Time::Now(_useUnscaledTime); }

void Timer::StartNew(float durationSec, bool useUnscaledTime) {
    _targetDurationSec = durationSec;
    // Set before the start is read, because CurrentTimeWithScale chooses its clock by this flag.
    _useUnscaledTime = useUnscaledTime;
    _startTime = CurrentTimeWithScale();
    _isInitialized = true;
    if (_coroutineRunner) CoroutineStopAndReplace(_waitForFinish, _coroutineRunner->StartCoroutine(WaitForFinish()));
    Announce(StartedEvent);
}

void Timer::Reset() {
    _isInitialized = false;
    // Stopped first, so that a handler may start the timer again.
    CoroutineStopAndReplace(_waitForFinish, nullptr);
    Announce(ResetEvent);
}

std::string Timer::Format(std::string_view pattern) const {
    return TimeSpan::FromSeconds(TimeLeftSec()).ToString(pattern);
}

std::string Timer::ToString() const {
    return Text::Format("[Timer] is init: {0}, is running: {1}, is finished: {2}, start time: {3}, time left {4})",
                        IsInitialized(), IsRunning(), IsFinished(), StartTime(), TimeLeftSec());
}

Routine Timer::WaitForFinish() {
    // Asking the timer itself, rather than waiting out a delay, keeps the event and `IsFinished` in the same frame.
    co_await NextFrame;
    // A reset ends this condition too; no finish is announced then because Reset stops the
    // routine.
    co_await While([this] { return IsRunning(); });
    Announce(FinishedEvent);
}

void Timer::Announce(const Event<ITimerReadonly&>& event) {
    // Taken before the first event, since a handler may destroy the timer.
    const LifeToken life = Token();
    event.Raise(*this);
    if (life.IsAlive()) TimerEvent.Raise(*this);
}

}  // namespace Template::Tools
