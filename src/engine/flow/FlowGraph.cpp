/*
 * Reads a flow graph from content, checks it, copies it and finds the other end of a link. Nodes
 * come first with their ports declared, because connections are resolved against them by name and
 * key; a last pass then finds inputs that nothing feeds. A node's index is its place in the list,
 * and the links, copies and runs all depend on that order.
 */
#include "engine/flow/FlowGraph.h"

#include <set>

namespace Engine {

std::optional<FlowPort> FlowGraph::Target(const FlowPort& controlOutput) const {
    const auto found = _controlLinks.find(controlOutput);
    return found == _controlLinks.end() ? std::nullopt : std::optional(found->second);
}

std::optional<FlowPort> FlowGraph::Source(const FlowPort& valueInput) const {
    const auto found = _valueLinks.find(valueInput);
    return found == _valueLinks.end() ? std::nullopt : std::optional(found->second);
}

// Walks every link, since each map can be looked up from one end only.
bool FlowGraph::IsConnected(int node, std::string_view key) const {
    const auto touches = [&](const FlowPort& port) { return port.node == node && port.key == key; };
    for (const auto& [from, to] : _controlLinks) {
        if (touches(from) || touches(to)) return true;
    }
    for (const auto& [to, from] : _valueLinks) {
        if (touches(from) || touches(to)) return true;
    }
    return false;
}

std::vector<std::shared_ptr<FlowNode>> FlowGraph::CopyNodes() const {
    const Remapper same;
    std::vector<std::shared_ptr<FlowNode>> nodes;
    for (const Node& entry : _nodes) {
        std::shared_ptr<FlowNode> copy;
        Codec<std::shared_ptr<FlowNode>>::Copy(entry.node, copy, same);
        copy->SetIndex(static_cast<int>(nodes.size()));
        // Ports are declared on the copy itself because their lambdas hold the node they were made
        // for: those of the authored node would act on that one. The index is the list's size
        // before the copy joins it, so the first node gets 0.
        copy->Define();
        nodes.push_back(std::move(copy));
    }
    return nodes;
}

namespace {

struct PortName {
    int node;
    std::string key;
};

std::vector<std::string> NodeNames(const std::vector<FlowGraph::Node>& nodes) {
    std::vector<std::string> names;
    for (const auto& node : nodes) names.push_back(node.name);
    return names;
}

/// "node.port": the node by its name, the rest is the key, which may hold dots and spaces.
PortName ReadPort(const ContentNode& text, const std::vector<FlowGraph::Node>& nodes) {
    const std::string& written = text.Text();
    // Only the first dot splits: "Pause.a.b" is the port "a.b" of the node "Pause". A node's name
    // must therefore hold no dot if a connection is to reach it.
    const std::size_t dot = written.find('.');
    if (dot == std::string::npos) text.Fail("expected node.port");
    const std::string name = written.substr(0, dot);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == name) return {static_cast<int>(i), written.substr(dot + 1)};
    }
    // Has to throw, as there is no port to return for an unknown name.
    text.FailUnknown("node", name, NodeNames(nodes));
}

template <class Port>
std::vector<std::string> KeysOf(const std::vector<Port>& ports) {
    std::vector<std::string> keys;
    for (const Port& port : ports) keys.push_back(port.key);
    return keys;
}

void ReadNodes(const ContentNode& list, std::vector<FlowGraph::Node>& nodes, Linker& linker) {
    std::set<std::string> names;
    for (const ContentNode& item : list.Items()) {
        const ContentNode name = item.Require("name");
        // Names must be unique because ReadPort takes the first node that matches.
        if (!names.insert(name.Text()).second) name.Fail("two nodes of the graph have this name");
        FlowGraph::Node& node = nodes.emplace_back();
        node.name = name.Text();
        // The name and the inputs belong to the graph, so they are taken out before the rest is
        // read as the node's own fields.
        node.node = std::static_pointer_cast<FlowNode>(
            Detail::ReadKind(item.Without({"name", "inputs"}), TypeOf<FlowNode>(), linker));
        node.node->SetIndex(static_cast<int>(nodes.size() - 1));
        // Must follow the reading of the fields, which can decide what ports there are, as the
        // scope does for variable nodes. The inputs below are then looked up among those ports.
        node.node->Define();
        for (const auto& [key, value] : item["inputs"].Entries()) {
            const FlowValueInput* port = node.node->ValueInputPort(key.Text());
            if (!port) key.FailUnknown("input", key.Text(), KeysOf(node.node->ValueInputs()));
            if (!port->hasDefault) key.Fail("this input has no default: connect it");
            node.inputs[port->key] = port->read(value, linker);
        }
    }
}

void ReadConnections(const ContentNode& list, const std::vector<FlowGraph::Node>& nodes,
                     std::map<FlowPort, FlowPort>& control, std::map<FlowPort, FlowPort>& values) {
    for (const ContentNode& item : list.Items()) {
        item.AllowKeys({"from", "to"});
        const ContentNode fromText = item.Require("from");
        const ContentNode toText = item.Require("to");
        const auto [fromNode, fromKey] = ReadPort(fromText, nodes);
        const auto [toNode, toKey] = ReadPort(toText, nodes);
        const FlowNode& source = *nodes[fromNode].node;
        const FlowNode& target = *nodes[toNode].node;
        const FlowPort from{fromNode, fromKey};
        const FlowPort to{toNode, toKey};
        // The output decides the kind of link, and control is tried first. "Start.trigger" is a
        // control output, so the "Pause.enter" it leads to must be a control input.
        if (source.HasControlOutput(fromKey)) {
            if (!target.ControlInputPort(toKey))
                toText.FailUnknown("control input", toKey, KeysOf(target.ControlInputs()));
            if (!control.emplace(from, to).second) fromText.Fail("a control output leads to one input only");
        } else if (source.ValueOutputPort(fromKey)) {
            if (!target.ValueInputPort(toKey)) toText.FailUnknown("value input", toKey, KeysOf(target.ValueInputs()));
            // Stored from input to output, the way GetValue asks. A second link to the same input
            // finds its key taken and fails, while one output may feed many inputs; for control
            // links it is the other way round.
            if (!values.emplace(to, from).second) toText.Fail("a value input takes one output only");
        } else {
            // The key is no output of either kind, so the error offers both.
            std::vector<std::string> outputs = source.ControlOutputs();
            for (const auto& key : KeysOf(source.ValueOutputs())) outputs.push_back(key);
            fromText.FailUnknown("output", fromKey, outputs);
        }
    }
}

}  // namespace

void Codec<FlowGraph>::Read(const ContentNode& node, FlowGraph& value, Linker& linker) {
    node.AllowKeys({"variables", "nodes", "connections"});
    value = {};
    value._variables = FlowVariables::FromContent(node["variables"]);
    ReadNodes(node["nodes"], value._nodes, linker);
    ReadConnections(node["connections"], value._nodes, value._controlLinks, value._valueLinks);
    // Same order as the nodes read from it, so an error about node i can point at its own content.
    const auto items = node["nodes"].Items();
    for (std::size_t i = 0; i < value._nodes.size(); ++i) {
        const FlowGraph::Node& entry = value._nodes[i];
        for (const FlowValueInput& port : entry.node->ValueInputs()) {
            // Checked only now, because an input without a default is valid once a connection
            // feeds it.
            if (port.hasDefault || value.Source({static_cast<int>(i), port.key})) continue;
            items[i].Fail(
                fmt::format("the input '{}' of {} has no default and nothing feeds it", port.key, entry.name));
        }
    }
}

void Codec<FlowGraph>::Copy(const FlowGraph& from, FlowGraph& to, const Remapper& remapper) {
    // The target is emptied before the source is read, so the two must be different graphs.
    to = {};
    to._variables = from._variables.Remapped(remapper);
    for (const FlowGraph::Node& entry : from._nodes) {
        FlowGraph::Node& copy = to._nodes.emplace_back();
        copy.name = entry.name;
        Codec<std::shared_ptr<FlowNode>>::Copy(entry.node, copy.node, remapper);
        copy.node->SetIndex(static_cast<int>(to._nodes.size() - 1));
        copy.node->Define();
        // Written inputs are remapped like the node's fields, as they too can hold references to
        // scene objects.
        for (const auto& [key, input] : entry.inputs) copy.inputs[key] = input.Remapped(remapper);
    }
    // Links name nodes by index, and the copies kept their order, so they hold unchanged.
    to._controlLinks = from._controlLinks;
    to._valueLinks = from._valueLinks;
}

}  // namespace Engine
