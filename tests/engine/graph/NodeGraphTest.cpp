/*
 * Checks how a node graph is loaded from YAML, rewired and copied, using a small node with one
 * input and one output. The graph tells both ends of a connection when it is made or removed, and
 * the node notes the names of its neighbours, so the tests can read from those lists which hooks
 * ran and in what order. Faulty connections have to end in a ContentError that names both the
 * mistake and the file.
 */
#include <gtest/gtest.h>

#include "engine/content/Fields.h"
#include "engine/graph/NodeGraph.h"
#include "support/World.h"

using namespace Engine;

namespace {

/// Keeps the names of the nodes at either end of its connections, as the hooks tell them.
class SampleRelay : public Node {
public:
    static void Describe(Fields<SampleRelay>& fields) { fields.Add("value", &SampleRelay::value); }

    void ListPorts(std::vector<PortInfo>& ports) const override {
        ports.push_back({"in", PortDirection::Input});
        ports.push_back({"out", PortDirection::Output});
    }
    // Called on the nodes at both ends, so each one has to see which end it is before noting the
    // other.
    void OnCreateConnection(const NodePort& from, const NodePort& to) override {
        if (from.node == this) outs.push_back(to.node->Name());
        if (to.node == this) ins.push_back(from.node->Name());
    }
    // Builds the list again from the connections that remain. This relies on the graph having
    // removed the connection before it calls the hook; otherwise the lost neighbour would be
    // listed again.
    void OnRemoveConnection(const NodePort& port) override {
        auto& list = port.IsInput() ? ins : outs;
        list.clear();
        for (const NodePort& other : GetConnections(port)) list.push_back(other.node->Name());
    }
    std::any GetValue(const NodePort& port) override { return value; }

    int value = 0;
    std::vector<std::string> ins;
    std::vector<std::string> outs;
};

class SampleGraph : public NodeGraph {};

// Registration lets the YAML below name these classes as its "kind" and "type".
REGISTER_TYPE(SampleRelay, Node);
REGISTER_TYPE(SampleGraph, NodeGraph);

// The connections are pasted into the YAML as a flow list. The doubled braces are for fmt, which
// writes them as single ones.
Ref<SampleGraph> Load(std::string_view connections) {
    const std::string text = fmt::format(R"(type: SampleGraph
nodes:
  - {{kind: SampleRelay, name: A, value: 1}}
  - {{kind: SampleRelay, name: B, value: 2}}
  - {{kind: SampleRelay, name: C, value: 3}}
connections: {}
)",
                                         connections);
    return ContentNode::ParseYaml(text, "graph.yaml").As<Ref<SampleGraph>>();
}

// The name has to be that of a node in the graph, as the result of the search is dereferenced
// directly.
SampleRelay& NodeOf(const NodeGraph& graph, std::string_view name) {
    return dynamic_cast<SampleRelay&>(*graph.FindNode(name));
}

TEST(NodeGraph, LoadingTellsEachConnectionToBothEndsInOrderAndOutputsYieldTheirValues) {
    Testing::World world;
    const auto graph = Load("[[A.out, C.in], [A.out, B.in], [B.out, C.in]]");
    ASSERT_EQ(graph->Nodes().size(), 3u);
    EXPECT_EQ(graph->Nodes()[1]->Name(), "B");
    // The order is that of the connections in the text, not of the nodes: A lists C before B.
    EXPECT_EQ(NodeOf(*graph, "A").outs, (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(NodeOf(*graph, "C").ins, (std::vector<std::string>{"A", "B"}));
    SampleRelay& b = NodeOf(*graph, "B");
    // The cast needs the exact type held, so the port has to yield an int.
    EXPECT_EQ(std::any_cast<int>(b.GetValue(*b.GetPort("out"))), 2);

    graph->Disconnect(*NodeOf(*graph, "A").GetPort("out"), *NodeOf(*graph, "C").GetPort("in"));
    EXPECT_EQ(NodeOf(*graph, "A").outs, (std::vector<std::string>{"B"}));
    EXPECT_EQ(NodeOf(*graph, "C").ins, (std::vector<std::string>{"B"}));
}

TEST(NodeGraph, AConnectionThatNoPortCanTakeIsAMistakeInContent) {
    Testing::World world;
    struct Case {
        const char* connections;
        const char* message;
    };
    // Each case breaks one rule: an unknown port, an input used as a source, an output used as a
    // target, an unknown node, a missing end, and an end without a port.
    for (auto [connections, message] : {Case{"[[A.out, B.input]]", "unknown port of B 'input'"},
                                        {"[[A.in, B.in]]", "A.in is an input port"},
                                        {"[[A.out, B.out]]", "B.out is an output port"},
                                        {"[[A.out, D.in]]", "unknown node 'D'"},
                                        {"[[A.out]]", "a connection is"},
                                        {"[[A, B.in]]", "'A' is not Node.port"}}) {
        SCOPED_TRACE(connections);
        try {
            Load(connections);
            // Without this, a faulty graph that loads without an error would let the test pass.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("graph.yaml"), std::string::npos) << error.what();
        }
    }
}

TEST(NodeGraph, ACopyHasNodesOfItsOwnWiredTheSameWay) {
    Testing::World world;
    const auto graph = Load("[[A.out, B.in], [B.out, C.in]]");
    const auto copy = graph->Copy();
    EXPECT_NE(copy->FindNode("B"), graph->FindNode("B"));
    EXPECT_EQ(copy->AssetName(), graph->AssetName());
    SampleRelay& twin = NodeOf(*copy, "B");
    EXPECT_EQ(twin.value, 2);
    // Exactly one name: the copy's lists are neither left empty nor filled twice by copying and
    // wiring.
    EXPECT_EQ(twin.ins, (std::vector<std::string>{"A"}));
    EXPECT_EQ(twin.outs, (std::vector<std::string>{"C"}));
    // The copy's connection has to end at the copy's own C; leading to the original's C would tie
    // the two graphs together.
    EXPECT_EQ(twin.GetConnections(*twin.GetPort("out")).front().node, copy->FindNode("C"));
    twin.value = 9;
    EXPECT_EQ(NodeOf(*graph, "B").value, 2);
}

}  // namespace
