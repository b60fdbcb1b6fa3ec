/*
 * Runs one state after another in a single routine, `Loop`, which awaits a state's task and lets
 * `Follow` turn the result into the next state. `Stop` and `ForceChangeState` may be called from
 * within that loop, so it compares `_stops` with the count it began with before it goes on. Each
 * state keeps its own group of routines, which is stopped before the next state starts.
 */
#include "toolkit/states/StateMachine.h"

#include "engine/content/Types.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace Template::StateMachine {
namespace {

constexpr const char* MissingState =
    "Стейт машина не должна находиться без состояния. Если состояние не знает, куда ему переходить дальше, нужно "
    "передать в него модуль принятия решения на основе контекста и запросить следующее состояние у него.";

}  // namespace

Tools::Task<StateMachineInstruction> StateMachineState::Routine(StatePtr previousState) {
    // The task and the routine share this context, which is how a result set in `RoutineImpl`
    // reaches `Loop`. It is new at each call, so a state entered again starts without a result.
    const StateContext context;
    return {context, RoutineImpl(context, std::move(previousState))};
}

RoutineHandle StateMachineState::StartCoroutine(Engine::Routine routine) {
    return _coroutines.Track([&] { return CoroutineRunner->StartCoroutine(std::move(routine)); });
}

void StateMachineState::Log(std::string_view message) {
    if (!ShowLog()) return;
    Log::Info("<b>[StateMachine {}] <color=white>{}</color>:</b> {}", CoroutineRunner->Name(), TypeName(), message);
}

std::string StateMachineState::TypeName() const { return PlainTypeName(typeid(*this)); }

void StateMachine::Start(StatePtr startState) {
    if (!startState) throw std::invalid_argument(MissingState);
    // Only `Stop` clears this flag, so a machine that has finished or idles must be stopped before
    // it can be started again.
    if (_isStarted) throw std::logic_error("State machine is already started");
    StartLoop(std::move(startState));
}

void StateMachine::Stop() {
    // `_currentState` may change during the stops below; the copy keeps the state alive and makes
    // sure that the one cancelled is the one that was current at the call.
    const StatePtr state = _currentState;
    ++_stops;
    _isStarted = false;
    _loop.StopAll();
    if (!state) return;
    state->StopAllCoroutines();
    state->Cancel();
}

void StateMachine::ForceChangeState(StatePtr nextState) {
    // Checked before `Stop`, so a missing state leaves the running one undisturbed.
    if (!nextState) throw std::logic_error(MissingState);
    Stop();
    StartLoop(std::move(nextState));
}

void StateMachine::StartLoop(StatePtr state) {
    // Set before the loop starts, because its first step may already call `Stop`, whose false must
    // not be overwritten.
    _isStarted = true;
    _loop.Track([&] { return _coroutineRunner->StartCoroutine(Loop(std::move(state))); });
}

Routine StateMachine::Loop(StatePtr state) {
    // A state or a handler may stop, restart or even destroy the machine before this loop's next wait.
    const auto superseded = [self = Ref(this), stops = _stops] { return !self || self->_stops != stops; };

    while (state) {
        const StatePtr previous = std::exchange(_currentState, state);
        state->SetShowLog(_showLog);
        ChangeStateEvent.Raise(previous, state);
        // A handler that forced another state has begun a new loop by now; this one must leave
        // before it runs its own state as well.
        if (superseded()) co_return;

        const auto task = state->Routine(previous);
        co_await task.Execute();
        if (superseded()) co_return;

        state->StopAllCoroutines();
        state = Follow(task.Result());
    }
}

StatePtr StateMachine::Follow(const StateMachineInstruction& instruction) {
    if (const auto* change = std::get_if<StateMachineSwitch>(&instruction)) return change->NextState;
    // A switch to no state has returned above without setting `_isFinished`: the loop ends, but
    // the machine only idles.
    if (!std::holds_alternative<StateMachineFinish>(instruction)) {
        throw std::logic_error(fmt::format("{} left an empty instruction", _currentState->TypeName()));
    }
    _isFinished = true;
    return nullptr;
}

}  // namespace Template::StateMachine
