#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentNode.h"
#include "engine/scene/Object.h"

namespace Engine {

class Node;
class NodeGraph;
template <class T>
class Fields;

enum class PortDirection { Input, Output };

/// One named port of a node: the node's field that holds what is connected there.
struct NodePort {
    Node* node = nullptr;  ///< owned by the graph that is being linked or walked
    std::string fieldName;
    PortDirection direction = PortDirection::Input;

    bool IsInput() const { return direction == PortDirection::Input; }
    bool operator==(const NodePort& other) const {
        return node == other.node && fieldName == other.fieldName && direction == other.direction;
    }
};

/// A port that a kind declares.
struct PortInfo {
    std::string name;
    PortDirection direction;
};

/// A node of a graph asset: its authored fields, its named ports, and the hooks that keep its lists of connected
/// nodes. Kinds are chosen by `kind` in content and registered with `REGISTER_TYPE(Kind, Base)`.
class Node : public virtual Receiver {
public:
    static void Describe(Fields<Node>& fields);

    virtual ~Node() = default;

    /// Unique within its graph; connections name it.
    const std::string& Name() const { return _name; }
    NodeGraph* Graph() const { return _graph; }

    /// The kind's ports in order; a kind adds its own behind those of its base.
    virtual void ListPorts(std::vector<PortInfo>& ports) const {}
    std::vector<PortInfo> Ports() const;
    /// None when the kind has no port of that name.
    std::optional<NodePort> GetPort(std::string_view name) const;

    /// Once the graph is linked, before anything walks it.
    virtual void Init() {}
    /// What an output port yields; empty unless the kind says.
    virtual std::any GetValue(const NodePort& port) { return {}; }
    /// Told to both ends of a connection, in the order the graph lists them.
    virtual void OnCreateConnection(const NodePort& from, const NodePort& to) {}
    /// Told to both ends once a connection is gone; the port's connections are already the new ones.
    virtual void OnRemoveConnection(const NodePort& port) {}

    /// The ports at the other end of this one's connections, in connection order.
    std::vector<NodePort> GetConnections(const NodePort& port) const;

private:
    friend class NodeGraph;

    std::string _name;
    NodeGraph* _graph = nullptr;
};

/// A data asset of nodes in stored order and the connections between their ports:
///
/// ```yaml
/// type: TutorialGraph
/// nodes:
///   - {kind: EntryNode, name: Start}
///   - {kind: SetTimeScaleNode, name: Stop, fTimeScale: 0}
/// connections: [[Start.outputs, Stop.inputs]]
/// ```
///
/// Loading links the connections in order. A connection from an input, to an output, or to a port that its node's
/// kind lacks is a mistake in content.
class NodeGraph : public DataAsset {
public:
    static void Describe(Fields<NodeGraph>& fields);

    const std::vector<std::shared_ptr<Node>>& Nodes() const { return _nodes; }
    /// The node of that name, or none.
    Node* FindNode(std::string_view name) const;

    /// A graph of fresh copies of the nodes with the same connections, under the same asset name: state that a walk
    /// leaves on its nodes stays with the copy.
    std::shared_ptr<NodeGraph> Copy() const;

    void Connect(const NodePort& from, const NodePort& to);
    void Disconnect(const NodePort& from, const NodePort& to);
    std::vector<NodePort> GetConnections(const NodePort& port) const;

    void OnLoaded() override;

protected:
    /// After linking; a kind of graph fails here on what it cannot walk. `where` is the graph's own text.
    virtual void Check(const ContentNode& where) const {}

private:
    struct Connection {
        NodePort from;
        NodePort to;
    };

    NodePort ReadPort(const ContentNode& text, PortDirection expected) const;
    void Adopt(std::shared_ptr<Node> node);

    std::vector<ContentNode> nodes;
    std::vector<ContentNode> connections;

    std::vector<std::shared_ptr<Node>> _nodes;
    std::vector<Connection> _connections;
};

}  // namespace Engine
