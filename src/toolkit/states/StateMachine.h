#pragma once

#include <variant>

#include "toolkit/routines/Runners.h"
#include "toolkit/tasks/Task.h"

namespace Template::StateMachine {

class StateMachineState;
using StatePtr = std::shared_ptr<StateMachineState>;

/// Go on with another state. With none, the machine idles until it is stopped or forced into a state.
struct StateMachineSwitch {
    explicit StateMachineSwitch(StatePtr nextState) : NextState(std::move(nextState)) {}

    StatePtr NextState;
};

/// End the machine.
struct StateMachineFinish {};

/// What a state leaves as its result. An empty one is an error.
using StateMachineInstruction = std::variant<std::monostate, StateMachineSwitch, StateMachineFinish>;
using StateContext = Tools::TaskContext<StateMachineInstruction>;

/// A state that decides its own successor.
class StateMachineState : public virtual Engine::Receiver {
public:
    explicit StateMachineState(Tools::Runner runner) : CoroutineRunner(std::move(runner)) {}

    Tools::Task<StateMachineInstruction> Routine(StatePtr previousState);

    /// The machine stops this routine when the state ends, is stopped or is forced away.
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine);
    void StopCoroutine(const Engine::RoutineHandle& handle) { handle.Stop(); }
    void StopAllCoroutines() { _coroutines.StopAll(); }

    /// Called when the machine is stopped or forced away from this state, after the state's routines have stopped.
    virtual void Cancel() {}

    virtual bool ShowLog() const { return _showLog; }
    virtual void SetShowLog(bool showLog) { _showLog = showLog; }
    virtual void Log(std::string_view message);
    /// The run-time class name, without its namespace.
    std::string TypeName() const;

    /// What is started directly on this outlives the state: its callbacks capture `SharedFrom(this)`, not `this`.
    Tools::Runner CoroutineRunner;

protected:
    /// Must end with `taskContext.SetResult(StateMachineSwitch(next))` or `SetResult(StateMachineFinish())`.
    virtual Engine::Routine RoutineImpl(StateContext taskContext, StatePtr previousState) = 0;

private:
    Tools::RoutineGroup _coroutines;
    bool _showLog = false;
};

/// A state that can be asked to end early.
class IInterruptableState {
public:
    virtual ~IInterruptableState() = default;

    /// The state calls `switchInstruction` when it follows the request, and leaves what that gives as its result.
    virtual void RequestInterruption(std::function<StateMachineInstruction()> switchInstruction) = 0;
};

/// An authored record that builds a unit's first state.
class IStateInitializer {
public:
    virtual ~IStateInitializer() = default;

    virtual StatePtr CreateInitialState(Engine::Ref<Engine::Component> runner) = 0;
    /// An authoring aid: fills the record's references from the parent's object.
    virtual void GetComponentsInEditor(Engine::Ref<Engine::Component> parent) {}
};

/// Runs a state to its end and follows its instruction, without a frame between states. Unit behaviour runs on it.
class StateMachine : public Engine::Receiver {
public:
    explicit StateMachine(Engine::Ref<Engine::Component> component) : _coroutineRunner(component) {}
    StateMachine(const StateMachine&) = delete;
    ~StateMachine() override { _loop.StopAll(); }

    /// Throws without a state, and on a machine that is running or has finished.
    void Start(StatePtr startState);
    /// Abandons the current state's routine, stops its own routines and calls its `Cancel`.
    void Stop();
    /// `Stop`, then start again; also on a machine that has finished or never started.
    void ForceChangeState(StatePtr nextState);

    /// The last state stays here after a finish or a stop.
    const StatePtr& CurrentState() const { return _currentState; }
    /// Stays true once a state has finished the machine.
    bool IsFinished() const { return _isFinished; }
    const Tools::Runner& CoroutineRunner() const { return _coroutineRunner; }

    /// The previous state (none at first) and the next, before the next one's routine starts.
    Engine::Event<StatePtr, StatePtr> ChangeStateEvent;

private:
    void StartLoop(StatePtr state);
    Engine::Routine Loop(StatePtr state);
    /// The next state; none when the machine has finished or is to idle.
    StatePtr Follow(const StateMachineInstruction& instruction);

    Tools::Runner _coroutineRunner;
    Tools::RoutineGroup _loop;
    StatePtr _currentState;
    int _stops = 0;  ///< lets a loop see that it was stopped in mid-step
    bool _isStarted = false;
    bool _isFinished = false;
    bool _showLog = false;
};

}  // namespace Template::StateMachine
