#include "toolkit/states/StateMachineRoutine.h"

#include "engine/content/LoadingStep.h"
#include "engine/core/Guarded.h"

using namespace Engine;

namespace DunmarTools {
namespace {

/// The machine is the game's only flow: if it died with a state's exception, no screen could be left again. A state's
/// Enter and Exit load its screens and scenes, so a damaged content file met there ends the game.
Routine RunSurviving(std::shared_ptr<SMRoutineState> state, Routine (SMRoutineState::*stage)(), const char* where) {
    try {
        co_await RunLoadingStep(std::invoke(stage, state));
    } catch (...) {
        LogCurrentException(where);
    }
}

}  // namespace

RoutineHandle SMRoutineState::StartCoroutine(Routine routine) {
    return _runningCoroutines.Track([&] { return _machine->_initiator->StartRoutine(std::move(routine)); });
}

StateMachineRoutine::StateMachineRoutine(std::string name, Ref<Component> initiator)
    : _name(std::move(name)), _initiator(std::move(initiator)) {
    _routine = _initiator->StartRoutine(Loop());
}

StateMachineRoutine::~StateMachineRoutine() { _routine.Stop(); }

void StateMachineRoutine::SetPending(std::shared_ptr<SMRoutineState> state) {
    state->_machine = this;
    _nextState = std::move(state);
}

Routine StateMachineRoutine::Stop() {
    _isRun = false;
    co_await _routine;
}

Routine StateMachineRoutine::Loop() {
    while (_isRun) {
        if (_nextState) {
            co_await RunState(std::exchange(_nextState, nullptr));
        } else {
            co_await NextFrame;
        }
    }
}

Routine StateMachineRoutine::RunState(std::shared_ptr<SMRoutineState> state) {
    _currentState = state;
    OnStateUpdated.Raise(state);
    _isEntering = true;
    co_await RunSurviving(state, &SMRoutineState::Enter, "a state's Enter");
    _isEntering = false;

    while (_isRun && !_nextState) {
        RunGuarded("a state's Update", [&] { state->Update(); });
        co_await NextFrame;
    }

    co_await RunSurviving(state, &SMRoutineState::Exit, "a state's Exit");
    state->StopAllCoroutines();
    _currentState = nullptr;
}

}  // namespace DunmarTools
