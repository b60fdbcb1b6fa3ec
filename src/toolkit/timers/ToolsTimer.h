#pragma once

#include <string>

#include "engine/core/Event.h"
#include "toolkit/routines/Runners.h"

namespace Template::Tools {

/// What those who only watch a `Timer` get.
class ITimerReadonly : public virtual Engine::Receiver {
public:
    /// True between a start and a reset; an initialised timer is either running or finished.
    virtual bool IsInitialized() const = 0;
    bool IsRunning() const { return IsInitialized() && TimeLeftSec() > 0.0f; }
    bool IsFinished() const { return IsInitialized() && !IsRunning(); }

    virtual float StartTime() const = 0;    ///< s, on the timer's clock
    virtual float FinishTime() const = 0;   ///< s, on the timer's clock
    virtual float TimeLeftSec() const = 0;  ///< never below 0
    virtual float Progress01() const = 0;

    Engine::Event<ITimerReadonly&> StartedEvent;
    Engine::Event<ITimerReadonly&> ResetEvent;
    Engine::Event<ITimerReadonly&> FinishedEvent;  ///< once a start, and never inside the starting call
    Engine::Event<ITimerReadonly&> TimerEvent;     ///< after each of the others
};

class ITimer : public ITimerReadonly {
public:
    virtual void Reset() = 0;
    virtual void StartNew(float durationSec, bool useUnscaledTime = false) = 0;
};

/// A countdown that announces its own end from a routine. Without a runner, or once the runner has stopped its
/// routines, it still counts but does not raise `FinishedEvent`.
class Timer : public ITimer {
public:
    explicit Timer(Runner runner = nullptr) : _coroutineRunner(std::move(runner)) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() override { _waitForFinish.Stop(); }

    bool IsInitialized() const override { return _isInitialized; }
    float StartTime() const override { return _startTime; }
    float FinishTime() const override { return _startTime + _targetDurationSec; }
    float TimeLeftSec() const override;
    float Progress01() const override;

    /// The reading of the timer's clock.
    float CurrentTimeWithScale() const;
    /// Since the start; goes on growing after the end.
    float CurrentTimeSec() const { return CurrentTimeWithScale() - _startTime; }

    void StartNew(float durationSec, bool useUnscaledTime = false) override;
    void Reset() override;

    /// The time left in a pattern of `TimeSpan::ToString`.
    std::string Format(std::string_view pattern) const;
    std::string ToString() const;

private:
    Engine::Routine WaitForFinish();
    void Announce(const Engine::Event<ITimerReadonly&>& event);

    float _targetDurationSec = 0.0f;
    bool _useUnscaledTime = false;
    Runner _coroutineRunner;
    float _startTime = 0.0f;
    bool _isInitialized = false;
    Engine::RoutineHandle _waitForFinish;
};

}  // namespace Template::Tools
