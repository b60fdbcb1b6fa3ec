#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/flow/FlowNode.h"
#include "engine/flow/FlowVariables.h"

namespace Engine {

/// One end of a connection: a node's place in the graph and a port key.
struct FlowPort {
    int node = -1;
    std::string key;

    auto operator<=>(const FlowPort&) const = default;
};

/// A flow graph as authored: nodes in their stored order, each with the values written for its inputs, and the
/// connections between their ports. Written in content as
///
///     graph:
///       variables: {counter: 0}
///       nodes:
///         - {kind: OnStartNode, name: Start}
///         - {kind: WaitNode, name: Pause, inputs: {Delay: 4}}
///       connections:
///         - {from: Start.trigger, to: Pause.enter}
///
/// A connection goes from an output to an input, "node.port". A control output leads to one input, a value input
/// takes one output. A port the node lacks, and an input without a default that nothing feeds, are content errors.
class FlowGraph {
public:
    struct Node {
        std::string name;
        std::shared_ptr<FlowNode> node;           ///< as authored, with its ports declared
        std::map<std::string, FlowValue> inputs;  ///< values written for inputs that have defaults
    };

    const std::vector<Node>& Nodes() const { return _nodes; }
    const FlowVariables& Variables() const { return _variables; }
    bool IsEmpty() const { return _nodes.empty(); }

    /// The input that a control output leads to.
    std::optional<FlowPort> Target(const FlowPort& controlOutput) const;
    /// The output that feeds a value input.
    std::optional<FlowPort> Source(const FlowPort& valueInput) const;
    /// Whether any connection ends at this port of the node, of any kind.
    bool IsConnected(int node, std::string_view key) const;

    /// Fresh nodes for a run, with their ports declared.
    std::vector<std::shared_ptr<FlowNode>> CopyNodes() const;

private:
    friend struct Codec<FlowGraph>;

    std::vector<Node> _nodes;
    FlowVariables _variables;
    std::map<FlowPort, FlowPort> _controlLinks;  ///< output to input
    std::map<FlowPort, FlowPort> _valueLinks;    ///< input to output
};

template <>
struct Codec<FlowGraph> {
    static void Read(const ContentNode& node, FlowGraph& value, Linker& linker);
    static void Copy(const FlowGraph& from, FlowGraph& to, const Remapper& remapper);
};

}  // namespace Engine
