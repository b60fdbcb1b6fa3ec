#pragma once

#include <deque>
#include <functional>
#include <limits>

#include "engine/scene/Component.h"

namespace GameCore {

/// A skippable step of a presentation. Await it, queue it, or start it with `StartRoutine(step->Routine())` on a shared
/// step or `StartRoutine(AsRoutine(Sq_Wait(2)))` on a value.
///
/// A tap is the release of the primary pointer in the current frame.
class Sequence : public Engine::Receiver {
public:
    /// A fresh routine that performs the step.
    virtual Engine::Routine Routine() = 0;
    /// Asked by a queue at a tap: true lets the step go on, false has the queue abandon it.
    virtual bool Skip() { return true; }

    Engine::Detail::NestedAwaiter operator co_await() { return {{}, Routine()}; }

    bool IsRunning = false;  ///< for a subclass to set
};

/// An action, then a routine; each is optional.
class Sq_Custom : public Sequence {
public:
    explicit Sq_Custom(std::function<void()> action) : _action(std::move(action)) {}
    Sq_Custom(Engine::Routine routine, std::function<bool()> skipFunc)
        : _routine(std::move(routine)), _skipFunc(std::move(skipFunc)) {}

    void SetAction(std::function<void()> action) { _action = std::move(action); }
    void SetRoutine(Engine::Routine routine) { _routine = std::move(routine); }
    void SetSkipFunc(std::function<bool()> skipFunc) { _skipFunc = std::move(skipFunc); }
    /// A tap runs `skipAction`, and abandons the step if `breakSequence` is set.
    void SetSkipAction(std::function<void()> skipAction, bool breakSequence);

    Engine::Routine Routine() override;
    bool Skip() override { return !_skipFunc || _skipFunc(); }

private:
    std::function<void()> _action;
    Engine::Routine _routine;
    std::function<bool()> _skipFunc;
};

/// Reports a progress from 0 every frame. The last report is exactly 1, also when a tap cuts it short.
class Sq_Tween : public Sequence {
public:
    Sq_Tween(float duration, std::function<void(float)> tweenAction, bool isUnscaled = false, bool skippable = false)
        : _duration(duration), _tweenAction(std::move(tweenAction)), _skippable(skippable), _isUnscaled(isUnscaled) {}

    Engine::Routine Routine() override;

private:
    void Report(float progress) const;

    float _duration;  ///< s
    std::function<void(float)> _tweenAction;
    bool _skippable;
    bool _isUnscaled;
};

/// Waits on the scaled clock; without arguments, for a tap.
class Sq_Wait : public Sequence {
public:
    Sq_Wait() = default;
    explicit Sq_Wait(float seconds, bool skippable = false) : _seconds(seconds), _skippable(skippable) {}

    Engine::Routine Routine() override;

private:
    float _seconds = std::numeric_limits<float>::max();
    bool _skippable = true;
};

/// Waits until the condition holds.
class Sq_Until : public Sequence {
public:
    explicit Sq_Until(std::function<bool()> condition) : _condition(std::move(condition)) {}

    Engine::Routine Routine() override;

private:
    std::function<bool()> _condition;
};

/// Plays steps one after another, and lets a tap skip the current one.
class SequenceQueue : public Engine::Receiver {
public:
    static bool WasSkip();

    /// Also while it plays.
    void Add(std::shared_ptr<Sequence> sequence) { _sequenceQueue.push_back(std::move(sequence)); }
    /// Plays the queue on `initiator`, and watches for taps until it is empty.
    Engine::Routine Run(Engine::Ref<Engine::Component> initiator);
    /// Goes on with the next step, if the current one lets itself be abandoned.
    void Skip();

    bool IsPlaying() const { return _isPlaying; }

private:
    Engine::Routine Play();

    Engine::Ref<Engine::Component> _initiator;
    Engine::RoutineHandle _routine;
    std::deque<std::shared_ptr<Sequence>> _sequenceQueue;
    std::shared_ptr<Sequence> _currentSequence;
    bool _isPlaying = false;
};

}  // namespace GameCore
