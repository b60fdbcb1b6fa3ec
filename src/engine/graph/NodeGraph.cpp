/*
 * Builds a linked node graph from its authored text, answers which ports are joined, and makes
 * independent copies. Loading and copying follow the same order: adopt every node, connect the
 * ports, then call `Init` on each node, so that `Init` sees the finished links. The graph's
 * connection list is the one record that lookups read; nodes hear of changes through their hooks
 * after that list has changed.
 */
#include "engine/graph/NodeGraph.h"

#include <algorithm>

#include "engine/content/Fields.h"

namespace Engine {

void Node::Describe(Fields<Node>& fields) { fields.Required("name", &Node::_name); }

std::vector<PortInfo> Node::Ports() const {
    std::vector<PortInfo> ports;
    ListPorts(ports);
    return ports;
}

// The port list is built anew on each call, and the first port with the name is taken. The cast is
// there because a `NodePort` carries a mutable node.
std::optional<NodePort> Node::GetPort(std::string_view name) const {
    for (const PortInfo& port : Ports()) {
        if (port.name == name) return NodePort{const_cast<Node*>(this), port.name, port.direction};
    }
    return std::nullopt;
}

std::vector<NodePort> Node::GetConnections(const NodePort& port) const {
    // A node that no graph has adopted yet has no connections.
    return _graph ? _graph->GetConnections(port) : std::vector<NodePort>{};
}

REGISTER_TYPE(NodeGraph, DataAsset);

void NodeGraph::Describe(Fields<NodeGraph>& fields) {
    fields.Add("nodes", &NodeGraph::nodes).Add("connections", &NodeGraph::connections);
}

Node* NodeGraph::FindNode(std::string_view name) const {
    const auto found = std::ranges::find_if(_nodes, [&](const auto& node) { return node->Name() == name; });
    return found == _nodes.end() ? nullptr : found->get();
}

// The graph shares ownership of the node, while the node points back with a plain pointer that
// does not keep the graph alive.
void NodeGraph::Adopt(std::shared_ptr<Node> node) {
    node->_graph = this;
    _nodes.push_back(std::move(node));
}

// Meant to run once per graph: on a second call the first node would fail, as its name is already
// taken.
void NodeGraph::OnLoaded() {
    Linker linker;
    for (const ContentNode& text : nodes) {
        std::shared_ptr<Node> node;
        Codec<std::shared_ptr<Node>>::Read(text, node, linker);
        if (!node) text.Fail("a node may not be empty");
        // Must come before `Adopt`, or the node would find itself. Names have to be unique because
        // connections refer to nodes by name.
        if (FindNode(node->Name())) text["name"].Fail(fmt::format("a second node is named '{}'", node->Name()));
        Adopt(std::move(node));
    }
    for (const ContentNode& text : connections) {
        const auto& ends = text.Items();
        if (ends.size() != 2) text.Fail("a connection is [Node.output, Node.input]");
        // `ReadPort` looks among the adopted nodes, so connections wait until all of them are in;
        // a connection may thus name nodes in any order.
        Connect(ReadPort(ends[0], PortDirection::Output), ReadPort(ends[1], PortDirection::Input));
    }
    for (const auto& node : _nodes) node->Init();
    Check(nodes.empty() ? ContentNode() : nodes.front());
}

NodePort NodeGraph::ReadPort(const ContentNode& text, PortDirection expected) const {
    const std::string& written = text.Text();
    // Splits at the last dot, so a node name may itself contain dots: `A.b.out` is port `out` of
    // node `A.b`.
    const std::size_t dot = written.rfind('.');
    if (dot == std::string::npos) text.Fail(fmt::format("'{}' is not Node.port", written));
    const std::string nodeName = written.substr(0, dot);
    const std::string portName = written.substr(dot + 1);

    Node* node = FindNode(nodeName);
    if (!node) {
        std::vector<std::string> names;
        for (const auto& each : _nodes) names.push_back(each->Name());
        text.FailUnknown("node", nodeName, names);
    }
    const auto port = node->GetPort(portName);
    if (!port) {
        std::vector<std::string> names;
        for (const PortInfo& each : node->Ports()) names.push_back(each.name);
        text.FailUnknown(fmt::format("port of {}", node->Name()), portName, names);
    }
    if (port->direction != expected) {
        text.Fail(fmt::format("{}.{} is an {} port", nodeName, portName, port->IsInput() ? "input" : "output"));
    }
    return *port;
}

void NodeGraph::Connect(const NodePort& from, const NodePort& to) {
    // Recorded before the hooks run, so a node that asks for its connections inside the hook
    // already finds this one. Duplicates are not filtered: connecting the same pair twice lists it
    // twice.
    _connections.push_back({from, to});
    from.node->OnCreateConnection(from, to);
    to.node->OnCreateConnection(from, to);
}

void NodeGraph::Disconnect(const NodePort& from, const NodePort& to) {
    const auto found =
        std::ranges::find_if(_connections, [&](const Connection& each) { return each.from == from && each.to == to; });
    // An unknown pair is ignored and no hook is called. Of a pair connected twice, one entry goes
    // and the other stays.
    if (found == _connections.end()) return;
    _connections.erase(found);
    from.node->OnRemoveConnection(from);
    to.node->OnRemoveConnection(to);
}

std::vector<NodePort> NodeGraph::GetConnections(const NodePort& port) const {
    std::vector<NodePort> others;
    for (const Connection& each : _connections) {
        if (each.from == port) others.push_back(each.to);
        if (each.to == port) others.push_back(each.from);
    }
    return others;
}

std::shared_ptr<NodeGraph> NodeGraph::Copy() const {
    // `typeid(*this)` gives the derived kind of graph, so the copy is of that kind too. The kind
    // needs type information, since the object is created through it.
    const TypeInfo& type = *TypeInfo::Find(typeid(*this));
    const std::shared_ptr<void> object = type.createShared();
    auto* raw = static_cast<NodeGraph*>(type.CastTo(TypeOf<NodeGraph>(), object.get()));
    // Shares ownership with `object` but points at its `NodeGraph` part, whose address may differ
    // from that of the whole object.
    std::shared_ptr<NodeGraph> copy(object, raw);
    copy->SetAssetName(AssetName());

    const Remapper remapper;
    for (const auto& node : _nodes) {
        std::shared_ptr<Node> twin;
        Codec<std::shared_ptr<Node>>::Copy(node, twin, remapper);
        copy->Adopt(std::move(twin));
    }
    // Twins are adopted in the order of the originals, so position links them: a port on the third
    // node here maps to the third node of the copy. Both ends of each connection must therefore
    // belong to this graph.
    const auto twinOf = [&](const NodePort& port) {
        const auto index = std::ranges::find_if(_nodes, [&](const auto& node) { return node.get() == port.node; });
        return NodePort{copy->_nodes[index - _nodes.begin()].get(), port.fieldName, port.direction};
    };
    // Goes through `Connect`, so the twins' hooks are told of their links in the original order.
    for (const Connection& each : _connections) copy->Connect(twinOf(each.from), twinOf(each.to));
    for (const auto& node : copy->_nodes) node->Init();
    return copy;
}

}  // namespace Engine
