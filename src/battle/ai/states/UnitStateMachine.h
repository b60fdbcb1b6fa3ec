#pragma once

#include <functional>

#include "battle/units/UnitInterfaces.h"
#include "toolkit/states/StateMachine.h"

// A unit's behaviour: one state at a time on a toolkit `StateMachine`. Outside code never aborts a state: it asks the
// state to end because the unit died, or an interruptable state to switch to a state that the caller supplies, and the
// state notices at its next wait.

namespace GameCore {

class UnitStateMachine;

/// A state that the unit's death can end.
class IUnitState {
public:
    virtual ~IUnitState() = default;
    virtual void RequestDeath() = 0;
};

/// Lets mission actions reach a unit's machine without knowing the component.
class IHaveStateMachine {
public:
    virtual ~IHaveStateMachine() = default;
    virtual std::shared_ptr<Template::StateMachine::StateMachine> StateMachine() const = 0;
};

/// A state of a unit. Its routines run on the runner; the `UnitStateMachine` on the runner's object switches its log.
class UnitStateBase : public Template::StateMachine::StateMachineState, public IUnitState {
public:
    explicit UnitStateBase(Template::Tools::Runner runner);

    /// Only when the runner's object has a `UnitStateMachine` that shows its log.
    bool ShowLog() const override;
    void Log(std::string_view message) override;

    void RequestDeath() override { IsDeath = true; }

    bool IsDeath = false;  ///< never cleared

protected:
    Engine::Ref<UnitStateMachine> _stateMachineCache;
};

using UnitStatePtr = std::shared_ptr<UnitStateBase>;
using SwitchInstruction = std::function<Template::StateMachine::StateMachineInstruction()>;

/// A state that a track hit, a stun or a mission can end early with a state of their own.
class InterruptableUnitStateBase : public UnitStateBase, public Template::StateMachine::IInterruptableState {
public:
    using UnitStateBase::UnitStateBase;

    /// A later request replaces the earlier one, which is never called.
    void RequestInterruption(SwitchInstruction switchInstruction) override;
    /// What every wait of the state stops on.
    virtual bool CheckInterruptionOrDeath() const { return IsInterruptionRequested || IsDeath; }
    /// The state's last step: a finish after a death, else what the interruption builds now. Throws with neither.
    virtual void FollowInterruptionOrDeath(const Template::StateMachine::StateContext& taskContext);

    bool IsInterruptionRequested = false;
    SwitchInstruction InterruptionSwitchInstruction;

protected:
    /// A stop condition for the state's waits that outlives nothing.
    std::function<bool()> InterruptionOrDeath();
};

/// Runs a unit's behaviour. The unit tells it of its death; a state that ignores it is stopped 3 s later.
class UnitStateMachine : public Engine::Component, public IDeathable, public IHaveStateMachine {
public:
    static void Describe(Engine::Fields<UnitStateMachine>& fields);

    using StateFactory = std::function<UnitStatePtr(Engine::Ref<Engine::Component> runner)>;

    /// Replaces any running machine by one that starts with the state that `createBaseState` makes on this component;
    /// without a factory the new machine idles.
    void Run(const StateFactory& createBaseState);
    void Run(UnitStatePtr unitState);

    void Death() override;

    std::shared_ptr<Template::StateMachine::StateMachine> StateMachine() const override { return _stateMachine; }
    /// None while no machine runs or no state has started.
    std::shared_ptr<IUnitState> CurrentState() const;
    bool IsFinished() const { return _stateMachine && _stateMachine->IsFinished(); }

    bool ShowLog = false;

private:
    void LogChange(const Template::StateMachine::StatePtr& previous, const Template::StateMachine::StatePtr& next);
    /// Stops the machine that got the death, should it still run; a machine started since is left alone.
    Engine::Routine ForceStopStateMachine(std::shared_ptr<Template::StateMachine::StateMachine> machine);

    std::shared_ptr<Template::StateMachine::StateMachine> _stateMachine;
};

}  // namespace GameCore
