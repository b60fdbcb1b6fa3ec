/*
 * Takes a component through creation, enabling, disabling and destruction. Refresh works out
 * whether it should be live and calls back only on a change; SetEnabled and TearDown both rely on
 * it.
 */
#include "engine/scene/Component.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/World.h"

namespace Engine {

void Component::Describe(Fields<Component>& fields) {
    fields.Add("enabled", &Component::_enabled).Operation("SetEnabled", &Component::SetEnabled);
}

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    // Before creation only the flag is kept; the Refresh that creates the component reads it.
    if (_created) Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_object || !_object->_active || _dying) {
        Log::Warning("{} cannot start a routine: {} is inactive", TypeName(), _object ? _object->Path() : "its object");
        return {};
    }
    // Ended handles are swept only when the vector is full, so most starts skip the scan.
    if (_routines.size() == _routines.capacity()) {
        std::erase_if(_routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    }
    return Scheduler::Start(std::move(routine), _routines);
}

void Component::StopAllRoutines() {
    for (const RoutineHandle& handle : std::exchange(_routines, {})) handle.Stop();
}

void Component::Refresh() {
    if (!_created && _object->_active && !_dying) {
        _created = true;
        CallGuarded(*this, [this] { OnCreated(); });
    }
    const bool live = _created && _enabled && _object->_active && !_dying;
    // A doomed component that has not started is never made live.
    if (live == _live || (live && _doomed && !_started)) return;
    // Set before the callbacks, so a nested Refresh sees the new state and does not repeat them.
    _live = live;
    if (live) {
        World::Get().EnterLoops(*this);
        CallGuarded(*this, [this] { OnEnabled(); });
    } else {
        World::Get().LeaveLoops(*this);
        CallGuarded(*this, [this] { OnDisabled(); });
    }
}

void Component::TearDown() {
    if (std::exchange(_dying, true)) return;
    StopAllRoutines();
    // With _dying set this can only switch off, so OnDisabled comes before OnDestroyed.
    Refresh();
    if (_created) CallGuarded(*this, [this] { OnDestroyed(); });
    Expire();
    std::erase(_object->_components, this);
    World::NoteChange();
}

}  // namespace Engine
