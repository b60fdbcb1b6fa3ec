/*
 * Runs flow graphs: a FlowRun holds what one run owns, and each Flow walks a path through its
 * nodes. Control is pushed from an output along its link to the next node's input, whose action
 * names the output to follow. Values are pulled the other way, on demand, through GetValue. Both
 * walks check between nodes that the run is still running, so stopping it ends immediate paths
 * too.
 */
#include "engine/flow/Flow.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace Engine {

std::shared_ptr<FlowRun> FlowRun::Start(std::shared_ptr<const FlowGraph> graph, const Ref<Component>& machine) {
    auto run = std::make_shared<FlowRun>();
    run->_graph = std::move(graph);
    run->_nodes = run->_graph->CopyNodes();
    run->_machine = machine;
    run->_variables = run->_graph->Variables();
    // Set before the event nodes listen, because their handlers do nothing for a run that isn't
    // running.
    run->_running = true;
    for (const auto& node : run->_nodes) {
        if (auto* event = dynamic_cast<FlowEventNode*>(node.get())) event->StartListening(run);
    }
    return run;
}

void FlowRun::Stop() {
    if (!_running) return;
    // Cleared first, so that a Stop from within the cleanup returns at once and StartRoutine takes
    // no new routines.
    _running = false;
    // Also keeps the run alive to the end of this method, should the cleanup drop its last other
    // owner.
    const std::shared_ptr<FlowRun> self = std::static_pointer_cast<FlowRun>(shared_from_this());
    for (const auto& node : _nodes) {
        if (auto* event = dynamic_cast<FlowEventNode*>(node.get())) event->StopListening(self);
    }
    // The list is emptied before the loop, so nothing that a stopping routine sets off can change
    // what is being walked.
    for (const RoutineHandle& routine : std::exchange(_routines, {})) routine.Stop();
}

RoutineHandle FlowRun::StartRoutine(Routine routine) {
    if (!_running || !_machine) return {};
    // Drops finished routines, so that a long run's list doesn't grow with each start. Below, one
    // that ended within its first call isn't kept at all.
    std::erase_if(_routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    RoutineHandle handle = _machine->StartRoutine(std::move(routine));
    if (handle.IsRunning()) _routines.push_back(handle);
    return handle;
}

std::shared_ptr<Flow> Flow::New(const std::shared_ptr<FlowRun>& run) {
    auto flow = std::make_shared<Flow>();
    flow->_run = run;
    return flow;
}

// A connection wins over the value written in content, and that over the port's default. A
// connected output with a function is computed anew at each call; one without must have been set
// earlier in this flow.
FlowValue Flow::GetValue(const FlowNode& node, std::string_view input) {
    const FlowValueInput* port = node.ValueInputPort(input);
    if (!port) throw std::logic_error(fmt::format("A {} has no input '{}'", PlainTypeName(typeid(node)), input));
    const FlowGraph& graph = _run->Graph();
    if (const auto source = graph.Source({node.Index(), std::string(input)})) {
        const FlowNode& from = _run->Node(source->node);
        const FlowValueOutput* output = from.ValueOutputPort(source->key);
        if (output && output->compute) return output->compute(*this);
        if (const auto assigned = _values.find(*source); assigned != _values.end()) return assigned->second;
        throw std::runtime_error(
            fmt::format("'{}' of {} has no value in this flow", source->key, graph.Nodes().at(source->node).name));
    }
    const auto& written = graph.Nodes().at(node.Index()).inputs;
    if (const auto value = written.find(port->key); value != written.end()) return value->second;
    return port->defaultValue;
}

bool Flow::IsConnected(const FlowNode& node, std::string_view port) const {
    return _run->Graph().IsConnected(node.Index(), port);
}

void Flow::SetValue(const FlowNode& node, std::string_view output, FlowValue value) {
    _values[{node.Index(), std::string(output)}] = std::move(value);
}

std::optional<FlowPort> Flow::TargetOf(const FlowPort& output) const { return _run->Graph().Target(output); }

void Flow::Run(const FlowNode& node, std::string_view output) {
    std::optional<FlowPort> next = TargetOf({node.Index(), std::string(output)});
    while (next && _run->IsRunning()) {
        // The port can be dereferenced because reading the graph rejects a link to a control input
        // that the target doesn't declare.
        const FlowControlInput& input = *_run->Node(next->node).ControlInputPort(next->key);
        if (!input.immediate) {
            _run->StartRoutine(input.routine(std::static_pointer_cast<Flow>(shared_from_this())));
            return;
        }
        const std::string exit = input.immediate(*this);
        if (exit.empty()) return;
        next = TargetOf({next->node, exit});
    }
}

Routine Flow::Continue(const FlowNode& node, std::string_view output) {
    return RunRoutine({node.Index(), std::string(output)});
}

Routine Flow::RunRoutine(FlowPort output) {
    std::optional<FlowPort> next = TargetOf(output);
    while (next && _run->IsRunning()) {
        const FlowControlInput& input = *_run->Node(next->node).ControlInputPort(next->key);
        // An entry with both forms runs as a routine here, but as an immediate action in Run. The
        // walk ends after it, since a routine entry continues through its own outputs.
        if (input.routine) {
            co_await input.routine(std::static_pointer_cast<Flow>(shared_from_this()));
            co_return;
        }
        const std::string exit = input.immediate(*this);
        if (exit.empty()) co_return;
        next = TargetOf({next->node, exit});
    }
}

RoutineHandle Flow::StartRoutine(const FlowNode& node, std::string_view output) {
    return _run->StartRoutine(RunRoutine({node.Index(), std::string(output)}));
}

}  // namespace Engine
