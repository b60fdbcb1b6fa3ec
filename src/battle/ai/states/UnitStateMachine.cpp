/*
 * Runs one unit's states on a replaceable machine and passes requests to them through flags. A
 * request sets a flag on the current state, whose routine has to notice it and set a result.
 * `Death` adds a timer that stops the machine by force if the state does not react.
 */
#include "battle/ai/states/UnitStateMachine.h"

#include "engine/content/Fields.h"
#include "engine/content/Types.h"
#include "engine/core/Log.h"

using namespace Engine;
using namespace Template::StateMachine;

namespace GameCore {
namespace {

constexpr float DeathTimeoutSec = 3;

// Covers a change with no state on one side.
std::string NameOf(const StatePtr& state) { return state ? state->TypeName() : "None"; }

}  // namespace

UnitStateBase::UnitStateBase(Template::Tools::Runner runner) : StateMachineState(std::move(runner)) {
    // Reads the `CoroutineRunner` member, because the parameter has already been moved from.
    if (const auto component = CoroutineRunner ? CoroutineRunner->GetComponent() : nullptr) {
        _stateMachineCache = component->Get<UnitStateMachine>();
    }
}

bool UnitStateBase::ShowLog() const { return _stateMachineCache && _stateMachineCache->ShowLog; }

void UnitStateBase::Log(std::string_view message) {
    if (!ShowLog()) return;
    Engine::Log::Info("<b>[StateMachine {}] <color=white>{}</color>:</b> {}", _stateMachineCache->GetObject()->Name(),
                      TypeName(), message);
}

void InterruptableUnitStateBase::RequestInterruption(SwitchInstruction switchInstruction) {
    InterruptionSwitchInstruction = std::move(switchInstruction);
    IsInterruptionRequested = true;
}

// Death is tested first: with both flags set the machine finishes, and the interruption's state is
// never built. Call this only after `CheckInterruptionOrDeath` has returned true.
void InterruptableUnitStateBase::FollowInterruptionOrDeath(const StateContext& taskContext) {
    if (IsDeath) {
        taskContext.SetResult(StateMachineFinish());
    } else if (IsInterruptionRequested) {
        taskContext.SetResult(InterruptionSwitchInstruction());
    } else {
        throw std::logic_error("");
    }
}

std::function<bool()> InterruptableUnitStateBase::InterruptionOrDeath() {
    // The captured shared pointer keeps the state alive for as long as someone holds the
    // predicate.
    return [self = SharedFrom(this)] { return self->CheckInterruptionOrDeath(); };
}

REGISTER_TYPE(UnitStateMachine, Component);

void UnitStateMachine::Describe(Fields<UnitStateMachine>& fields) { fields.Add("showLog", &UnitStateMachine::ShowLog); }

void UnitStateMachine::Run(const StateFactory& createBaseState) {
    // The factory runs before the other overload stops the old machine, so the new state is built
    // while the old one may still be running.
    Run(createBaseState ? createBaseState(Ref<Component>(this)) : nullptr);
}

void UnitStateMachine::Run(UnitStatePtr unitState) {
    if (_stateMachine) _stateMachine->Stop();
    // A new object for each run lets `ForceStopStateMachine` tell by pointer whether the machine
    // was replaced.
    _stateMachine = std::make_shared<Template::StateMachine::StateMachine>(Ref<Component>(this));
    // Subscribed before the start, so that the first change is logged too.
    _stateMachine->ChangeStateEvent.Subscribe(this, &UnitStateMachine::LogChange);
    if (unitState) _stateMachine->Start(std::move(unitState));
}

void UnitStateMachine::Death() {
    if (!_stateMachine || !_stateMachine->CurrentState()) return;
    const auto state = std::dynamic_pointer_cast<IUnitState>(_stateMachine->CurrentState());
    if (!state) throw std::logic_error(fmt::format("{} is no unit state", _stateMachine->CurrentState()->TypeName()));
    state->RequestDeath();
    StartRoutine(ForceStopStateMachine(_stateMachine));
}

// A current state that is no `IUnitState` also gives null here, whereas `Death` throws for it.
std::shared_ptr<IUnitState> UnitStateMachine::CurrentState() const {
    return _stateMachine ? std::dynamic_pointer_cast<IUnitState>(_stateMachine->CurrentState()) : nullptr;
}

void UnitStateMachine::LogChange(const StatePtr& previous, const StatePtr& next) {
    if (!ShowLog) return;
    Engine::Log::Info(
        "<b>[StateMachine {}]</b> Switching to <color=white>{}</color>, previous state <color=white>{}</color>",
        GetObject()->Name(), NameOf(next), NameOf(previous));
}

Routine UnitStateMachine::ForceStopStateMachine(std::shared_ptr<Template::StateMachine::StateMachine> machine) {
    co_await Seconds(DeathTimeoutSec);
    // For a death at 10 s the check comes at 13 s. If `Run` was called at 11 s, the pointers
    // differ and the new machine is left running.
    if (machine != _stateMachine || machine->IsFinished()) co_return;
    Engine::Log::Error(
        "Юнит уничтожен, но его стейт {} не завершился! Стейт должен обрабатывать смерть и завершать себя, например, "
        "через InterruptableUnitStateBase.FollowInterruptionOrDeath().",
        NameOf(machine->CurrentState()));
    machine->Stop();
}

}  // namespace GameCore
