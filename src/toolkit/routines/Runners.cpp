/*
 * Starts routines through a component or another runner and keeps their handles in a
 * `RoutineGroup`, so that stopping a group ends what its owner started. `StartCoroutine` passes
 * the start to `Track` as a callback, because the group compares its stop count before and after
 * it. A `Runner` made from a component holds a new runner of its own, or is empty if the component
 * is not readable.
 */
#include "toolkit/routines/Runners.h"

#include <stdexcept>

using namespace Engine;

namespace Template::Tools {

Runner Runner::Over(const Ref<Component>& component) {
    if (!component.Readable()) return nullptr;
    return std::make_shared<ComponentRoutineRunner>(component);
}

RoutineHandle RoutineGroup::Track(const std::function<RoutineHandle()>& start) {
    const std::shared_ptr<State> state = _state;
    const int stopsBefore = state->stops;
    const RoutineHandle handle = start();
    // A `StopAll` from inside `start` could not reach this handle, which was not in the list yet;
    // the changed count, say from 0 to 1, reveals it.
    if (state->stops != stopsBefore) handle.Stop();

    state->handles.push_back(handle);
    std::erase_if(state->handles, [](const RoutineHandle& known) { return !known.IsRunning(); });
    return handle;
}

void RoutineGroup::StopAll() {
    ++_state->stops;
    // The list is emptied before the first `Stop`, so whatever a stop sets off may call `Track`
    // without changing the vector being walked.
    for (const RoutineHandle& handle : std::exchange(_state->handles, {})) handle.Stop();
}

RunCoroutinesBase::RunCoroutinesBase(Ref<Component> component) : _coroutineRunner(std::move(component)) {}

std::string RunCoroutinesBase::Name() const { return _coroutineRunner->GetObject()->Name(); }

RoutineHandle RunCoroutinesBase::StartCoroutine(Routine routine) {
    if (!_coroutineRunner.Readable()) throw std::logic_error("CoroutineRunner is not initialized");
    return _routines.Track([&] { return _coroutineRunner->StartRoutine(std::move(routine)); });
}

ComponentRoutineRunner::ComponentRoutineRunner(Ref<Component> component) : RunCoroutinesBase(std::move(component)) {}

RoutineHandle CoroutineRunningContext::StartCoroutine(Routine routine) {
    return _routines.Track([&] { return CoroutineRunner->StartCoroutine(std::move(routine)); });
}

RoutineHandle CoroutineExtensions::CoroutineStopAndReplace(RoutineHandle& slot, RoutineHandle replacement) {
    // The slot already holds the replacement when the old routine stops.
    std::exchange(slot, replacement).Stop();
    return replacement;
}

}  // namespace Template::Tools
