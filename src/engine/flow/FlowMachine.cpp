/*
 * Ties a graph's run to its component's life: enabling starts a run, disabling stops and drops it.
 */
#include "engine/flow/FlowMachine.h"

#include "engine/content/Fields.h"
#include "engine/flow/BuiltinNodes.h"

namespace Engine {

REGISTER_TYPE(FlowMachine, Component);

void FlowMachine::Describe(Fields<FlowMachine>& fields) { fields.Add("graph", &FlowMachine::_graph); }

void FlowMachine::OnEnabled() {
    if (!_shared) _shared = std::make_shared<const FlowGraph>(_graph);
    _run = FlowRun::Start(_shared, this);
    // On the first enabling OnStarted fires the hook instead; doing it here too would run the
    // "OnStart" nodes twice.
    if (_hasStarted) Begin();
}

void FlowMachine::OnStarted() {
    _hasStarted = true;
    Begin();
}

void FlowMachine::Begin() {
    if (_run) FlowHooks::Trigger(OnStartHook, _run.get());
}

void FlowMachine::OnDisabled() {
    if (_run) _run->Stop();
    _run.reset();
}

}  // namespace Engine
