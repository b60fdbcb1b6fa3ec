#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/flow/FlowGraph.h"

namespace Engine {

class Component;

/// A graph while it runs on a `FlowMachine`: its own nodes, its graph variables, its listeners and its routines.
/// Everything a run keeps ends with it, so that the next run starts clean.
class FlowRun : public Receiver {
public:
    /// Copies the nodes and starts the event nodes listening.
    static std::shared_ptr<FlowRun> Start(std::shared_ptr<const FlowGraph> graph, const Ref<Component>& machine);
    /// Stops listening and every routine of the run. Harmless twice.
    void Stop();
    bool IsRunning() const { return _running; }

    const FlowGraph& Graph() const { return *_graph; }
    FlowNode& Node(int index) const { return *_nodes.at(index); }
    const std::vector<std::shared_ptr<FlowNode>>& Nodes() const { return _nodes; }
    /// The component that the graph runs on, and whose object the object scope defaults to.
    const Ref<Component>& Machine() const { return _machine; }
    FlowVariables& Variables() { return _variables; }

    /// Starts the routine on the machine, as a routine of this run.
    RoutineHandle StartRoutine(Routine routine);

private:
    std::shared_ptr<const FlowGraph> _graph;
    std::vector<std::shared_ptr<FlowNode>> _nodes;
    Ref<Component> _machine;
    FlowVariables _variables;
    std::vector<RoutineHandle> _routines;
    bool _running = false;
};

/// One path of control through a running graph, with the values its nodes assigned. A routine flow can wait; an
/// immediate one runs to its end inside the call that started it.
class Flow : public Receiver {
public:
    static std::shared_ptr<Flow> New(const std::shared_ptr<FlowRun>& run);

    const std::shared_ptr<FlowRun>& Graph() const { return _run; }
    FlowVariables& Variables() { return _variables; }

    /// The value of a node's input: what its connection yields in this flow, or else its default.
    FlowValue GetValue(const FlowNode& node, std::string_view input);
    template <class T>
    T GetValue(const FlowNode& node, std::string_view input) {
        return GetValue(node, input).As<T>();
    }
    /// Whether any connection ends at that port of the node.
    bool IsConnected(const FlowNode& node, std::string_view port) const;
    void SetValue(const FlowNode& node, std::string_view output, FlowValue value);

    /// Runs what the control output leads to, at once and to its end. Where it reaches an entry that only a routine
    /// has, that goes on as a routine of this flow.
    void Run(const FlowNode& node, std::string_view output);
    /// For a routine entry: goes on through the output. Await it as the entry's last step.
    Routine Continue(const FlowNode& node, std::string_view output);
    /// Starts what the output leads to as a routine of this flow, beside whatever else runs in it.
    RoutineHandle StartRoutine(const FlowNode& node, std::string_view output);

private:
    Routine RunRoutine(FlowPort output);
    std::optional<FlowPort> TargetOf(const FlowPort& output) const;

    std::shared_ptr<FlowRun> _run;
    FlowVariables _variables;
    std::map<FlowPort, FlowValue> _values;
};

}  // namespace Engine
