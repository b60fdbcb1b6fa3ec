#pragma once

#include "toolkit/routines/Runners.h"

namespace DunmarTools {

class StateMachineRoutine;

/// A state of the game's flow. It is handed to its machine as a `std::shared_ptr`.
class SMRoutineState : public virtual Engine::Receiver {
public:
    /// Runs to its end even if another state is set meanwhile.
    virtual Engine::Routine Enter() { return {}; }
    /// Once a frame from the end of `Enter`, until another state is set.
    virtual void Update() {}
    virtual Engine::Routine Exit() { return {}; }

    const Engine::Ref<StateMachineRoutine>& Machine() const { return _machine; }

    /// The routine runs on the machine's component, and is stopped once `Exit` has ended.
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine);
    void StopCoroutine(const Engine::RoutineHandle& handle) { handle.Stop(); }
    void StopAllCoroutines() { _runningCoroutines.StopAll(); }

private:
    friend class StateMachineRoutine;

    Engine::Ref<StateMachineRoutine> _machine;
    Template::Tools::RoutineGroup _runningCoroutines;
};

/// Runs one state at a time. A state's exit, the next one's entry and its first update follow without a frame between.
/// An exception in a state is logged and ends only that entry, update or exit.
class StateMachineRoutine : public Engine::Receiver {
public:
    /// The loop starts on `initiator` at once.
    StateMachineRoutine(std::string name, Engine::Ref<Engine::Component> initiator);
    StateMachineRoutine(const StateMachineRoutine&) = delete;
    ~StateMachineRoutine() override;

    const std::string& Name() const { return _name; }
    const std::shared_ptr<SMRoutineState>& CurrentState() const { return _currentState; }
    /// The current state's `Enter` has not ended: a state set meanwhile waits for it.
    bool IsEntering() const { return _isEntering; }

    /// Only records the state, in place of any that is pending: the loop takes it at its next pass.
    template <std::derived_from<SMRoutineState> State>
    std::shared_ptr<State> SetState(std::shared_ptr<State> state) {
        SetPending(state);
        return state;
    }

    /// Lets the current state exit, and ends the machine for good.
    Engine::Routine Stop();

    /// Raised with the new current state, before its `Enter`.
    Engine::Event<std::shared_ptr<SMRoutineState>> OnStateUpdated;

private:
    friend class SMRoutineState;

    void SetPending(std::shared_ptr<SMRoutineState> state);
    Engine::Routine Loop();
    Engine::Routine RunState(std::shared_ptr<SMRoutineState> state);

    std::string _name;
    Engine::Ref<Engine::Component> _initiator;
    std::shared_ptr<SMRoutineState> _currentState;
    std::shared_ptr<SMRoutineState> _nextState;
    bool _isRun = true;
    bool _isEntering = false;
    Engine::RoutineHandle _routine;
};

}  // namespace DunmarTools
