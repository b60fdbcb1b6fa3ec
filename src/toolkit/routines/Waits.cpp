/*
 * Implements waits that go on for as long as `KeepWaiting` returns true. Those over routines start
 * each one on a runner as a `SideRoutine`, whose observer tells an ending from a stop. Those over
 * time measure from `TimeStart` and report to the callback before they decide, so the test that
 * ends the wait reports too.
 */
#include "toolkit/routines/Waits.h"

#include <algorithm>

#include "engine/core/Time.h"

using namespace Engine;

namespace Template::Tools {

Routine CoroutineObserver::Observe(Routine routine) {
    // The flag is set only when this await returns, so a stop or an exception leaves it false.
    co_await std::move(routine);
    IsFinished = true;
}

SideRoutine::SideRoutine(const Runner& runner, Routine routine, bool endsWithWait)
    : _observer(std::make_shared<CoroutineObserver>()),
      _handle(runner->StartCoroutine(_observer->Observe(std::move(routine)))),
      _endsWithWait(endsWithWait) {}

SideRoutine::~SideRoutine() {
    if (_endsWithWait) Stop();
}

WaitForSeveral::WaitForSeveral(const Runner& runner, std::vector<Routine> routines) {
    for (Routine& routine : routines) _routines.emplace_back(runner, std::move(routine));
}

void WaitForSeveral::Cancel() {
    for (const SideRoutine& routine : _routines) routine.Stop();
}

// With no routines this ends at once; a routine stopped from outside never finishes and keeps it
// waiting.
bool WaitAll::KeepWaiting() { return !std::ranges::all_of(_routines, &SideRoutine::IsFinished); }

int WaitFirst::FinishedIndex() const {
    const auto first = std::ranges::find_if(_routines, &SideRoutine::IsFinished);
    return first == _routines.end() ? -1 : static_cast<int>(first - _routines.begin());
}

bool WaitFirst::KeepWaiting() {
    if (FinishedIndex() < 0) return true;
    Cancel();
    return false;
}

TimedWait::TimedWait(FrameCallback eachFrameCallback, bool useUnscaledTime)
    : UseUnscaledTime(useUnscaledTime),
      TimeStart(Time::PreciseNow(useUnscaledTime)),
      EachFrameCallback(std::move(eachFrameCallback)) {}

// Subtracting in double and narrowing only the difference keeps the precision when the clock's
// value is large. `UseUnscaledTime` must still name the clock that `TimeStart` was read from.
float TimedWait::TimePassedSec() const { return static_cast<float>(Time::PreciseNow(UseUnscaledTime) - TimeStart); }

// Unclamped: 3 s of 2 give 1.5. A length of zero or less counts as passed, which also avoids the
// division.
float TimedWait::PartPassed(float seconds) const { return seconds > 0.0f ? TimePassedSec() / seconds : 1.0f; }

void TimedWait::Report(float value) const {
    if (EachFrameCallback) EachFrameCallback(value);
}

WaitForSecondsWithCallback::WaitForSecondsWithCallback(float timeoutSec, FrameCallback eachFrameCallback,
                                                       bool useUnscaledTime)
    : TimedWait(std::move(eachFrameCallback), useUnscaledTime), _timeoutSec(timeoutSec) {}

// The clamp makes this exactly 0 once the time is up, and `IsTimedOut` relies on that: 2.5 s
// passed of 2 give max(-0.5, 0) = 0.
float WaitForSecondsWithCallback::TimeLeftSec() const { return std::max(_timeoutSec - TimePassedSec(), 0.0f); }

float WaitForSecondsWithCallback::TimeLeft01() const { return std::max(1.0f - TimePassed01(), 0.0f); }

bool WaitForSecondsWithCallback::KeepWaiting() {
    Report(TimePassed01());
    return !IsTimedOut();
}

bool WaitOrTimeout::KeepWaiting() {
    Report(TimeLeft01());
    // A task that ended in time for this same test still counts as finished, since the stop does
    // not clear its flag.
    if (IsTimedOut()) Cancel();
    return !IsTimedOut() && !IsTaskFinished();
}

WaitUntilWithCallback::WaitUntilWithCallback(std::function<bool()> condition, FrameCallback eachFrameCallback,
                                             bool useUnscaledTime)
    : TimedWait(std::move(eachFrameCallback), useUnscaledTime), Condition(std::move(condition)) {}

void WaitUntilWithCallback::Reset() { TimeStart = Time::PreciseNow(UseUnscaledTime); }

bool WaitUntilWithCallback::KeepWaiting() {
    Report(TimePassedSec());
    return !Condition();
}

WaitForSecondsOrCondition::WaitForSecondsOrCondition(float waitTimeSec, std::function<bool()> stopCondition,
                                                     FrameCallback eachFrameCallback, bool useUnscaledTime)
    : WaitUntilWithCallback(std::move(stopCondition), std::move(eachFrameCallback), useUnscaledTime),
      _waitTimeSec(waitTimeSec) {}

bool WaitForSecondsOrCondition::KeepWaiting() {
    Report(PartPassed(_waitTimeSec));
    // The condition is asked before the clock, so when both would end the wait in one test, the
    // condition is given as the cause.
    _stoppedByCondition = Condition && Condition();
    return !_stoppedByCondition && TimePassedSec() < _waitTimeSec;
}

}  // namespace Template::Tools
