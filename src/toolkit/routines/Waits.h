#pragma once

#include "toolkit/routines/Runners.h"

// To ask a wait how it ended, keep it in a local:
//
//     WaitFirst race(this, Drive(), Until([this] { return _stunned; }));
//     co_await race;
//     if (race.FinishedIndex() == 0) ...

namespace Template::Tools {

using FrameCallback = std::function<void(float)>;

/// Tells whether a routine has ended by itself; one that was stopped never counts as finished. Keep it shared.
class CoroutineObserver : public Engine::Receiver {
public:
    Engine::Routine Observe(Engine::Routine routine);

    bool IsFinished = false;
};

/// Something awaitable that a wait has started beside the routine that awaits it.
///
/// A routine or task belongs to the runner and goes on if the wait is dropped, so its callbacks must not capture
/// anything that dies with the waiter. A plain `Engine::Until` or `Engine::While` ends with the wait.
class SideRoutine {
public:
    template <class Awaitable>
    SideRoutine(const Runner& runner, Awaitable awaitable)
        : SideRoutine(runner, AsRoutine(std::move(awaitable)),
                      std::same_as<Awaitable, Engine::Until> || std::same_as<Awaitable, Engine::While>) {}
    SideRoutine(SideRoutine&&) noexcept = default;
    ~SideRoutine();

    bool IsFinished() const { return _observer->IsFinished; }
    void Stop() const { _handle.Stop(); }

private:
    SideRoutine(const Runner& runner, Engine::Routine routine, bool endsWithWait);

    std::shared_ptr<CoroutineObserver> _observer;
    Engine::RoutineHandle _handle;
    bool _endsWithWait;
};

/// A wait over several routines, tasks, handles or other waits, which all start at its construction.
class WaitForSeveral : public Engine::Wait {
public:
    template <class... Awaitables>
    explicit WaitForSeveral(const Runner& runner, Awaitables... awaitables) {
        (_routines.emplace_back(runner, std::move(awaitables)), ...);
    }
    WaitForSeveral(const Runner& runner, std::vector<Engine::Routine> routines);

    /// Stops them all.
    void Cancel();

protected:
    std::vector<SideRoutine> _routines;
};

/// Ends when every one has ended by itself.
class WaitAll : public WaitForSeveral {
public:
    using WaitForSeveral::WaitForSeveral;

    bool KeepWaiting() override;
};

/// Ends when one has ended by itself, and stops the others.
class WaitFirst : public WaitForSeveral {
public:
    using WaitForSeveral::WaitForSeveral;

    /// The lowest index among those that have ended, or -1.
    int FinishedIndex() const;
    bool KeepWaiting() override;
};

/// A wait that counts seconds from its construction and calls back at each test.
class TimedWait : public Engine::Wait {
public:
    float TimePassedSec() const;

    bool UseUnscaledTime;
    double TimeStart;  ///< s
    FrameCallback EachFrameCallback;

protected:
    TimedWait(FrameCallback eachFrameCallback, bool useUnscaledTime);

    /// The part of `seconds` that has passed, unclamped; 1 when there are no seconds to pass.
    float PartPassed(float seconds) const;
    void Report(float value) const;
};

/// Waits a time. The callback gets `TimePassed01`, which may exceed 1 at the last call.
class WaitForSecondsWithCallback : public TimedWait {
public:
    explicit WaitForSecondsWithCallback(float timeoutSec, FrameCallback eachFrameCallback = {},
                                        bool useUnscaledTime = false);

    float TimeLeftSec() const;
    float TimeLeft01() const;
    float TimePassed01() const { return PartPassed(_timeoutSec); }
    bool IsTimedOut() const { return TimeLeftSec() == 0.0f; }

    bool KeepWaiting() override;

private:
    float _timeoutSec;
};

/// Starts a task and waits until it ends or the time runs out, which stops it. Given the handle of a running routine,
/// it stops only its own waiting. The callback gets `TimeLeft01`.
class WaitOrTimeout : public WaitForSecondsWithCallback {
public:
    template <class Awaitable>
    WaitOrTimeout(const Runner& runner, Awaitable task, float timeoutSec, bool useUnscaledTime = false)
        : WaitForSecondsWithCallback(timeoutSec, {}, useUnscaledTime), _task(runner, std::move(task)) {}

    bool IsTaskFinished() const { return _task.IsFinished(); }
    void Cancel() { _task.Stop(); }

    bool KeepWaiting() override;

private:
    SideRoutine _task;
};

/// Waits until the condition holds. The callback gets `TimePassedSec`.
class WaitUntilWithCallback : public TimedWait {
public:
    explicit WaitUntilWithCallback(std::function<bool()> condition, FrameCallback eachFrameCallback = {},
                                   bool useUnscaledTime = false);

    /// Restarts the clock.
    void Reset();
    bool KeepWaiting() override;

    std::function<bool()> Condition;
};

/// Waits while the condition holds. The callback gets `TimePassedSec`.
class WaitWhileWithCallback : public WaitUntilWithCallback {
public:
    using WaitUntilWithCallback::WaitUntilWithCallback;

    bool KeepWaiting() override { return !WaitUntilWithCallback::KeepWaiting(); }
};

/// Waits a time, unless the stop condition (which may be empty) holds first. The callback gets the part of the time
/// that has passed.
class WaitForSecondsOrCondition : public WaitUntilWithCallback {
public:
    WaitForSecondsOrCondition(float waitTimeSec, std::function<bool()> stopCondition,
                              FrameCallback eachFrameCallback = {}, bool useUnscaledTime = false);

    bool StoppedByCondition() const { return _stoppedByCondition; }
    bool KeepWaiting() override;

private:
    float _waitTimeSec;
    bool _stoppedByCondition = false;
};

}  // namespace Template::Tools
