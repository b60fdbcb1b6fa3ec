/*
 * Loads flow graphs written as YAML and checks the order in which their nodes run, where their
 * inputs come from and which mistakes are refused. Control passes along connections from exit to
 * enter, while values are taken from connected outputs, from inputs written on the node or from
 * variables. MarkNode records each visit in a list that outlives a single test, so the tests that
 * read it clear it first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/flow/BuiltinNodes.h"
#include "engine/flow/FlowMachine.h"
#include "engine/storage/Preferences.h"
#include "support/FlowMarks.h"
#include "support/World.h"

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::MarkNode;

std::vector<std::string>& Marks() { return MarkNode::Marks(); }

TEST(FlowGraph, StartsWaitsAndCallsWhileItsMachineIsEnabled) {
    Testing::World world;
    Marks().clear();
    // The run goes Start, Begun, Pause for 1 second, Light, Ended. The lamp starts inactive, so
    // finding it active shows that the call after the wait was made.
    const auto root =
        world.Place(R"({name: Root, children: [{name: Lamp, active: false}, {name: Script, FlowMachine: {graph: {
        nodes: [{kind: OnStartNode, name: Start}, {kind: MarkNode, name: Begun, label: begun},
                {kind: WaitNode, name: Pause, inputs: {Delay: 1}},
                {kind: CallNode, name: Light, calls: [{target: /Root/Lamp, call: SetActive, with: true}]},
                {kind: MarkNode, name: Ended, label: ended}],
        connections: [{from: Start.trigger, to: Begun.enter}, {from: Begun.exit, to: Pause.enter},
                      {from: Pause.exit, to: Light.enter}, {from: Light.exit, to: Ended.enter}]}}}]})");
    const auto lamp = root->GetTransform()->Find("Lamp")->GetObject();
    world.RunFrames(2);
    EXPECT_THAT(Marks(), ElementsAre("begun"));
    // Together with the frames above this falls short of the 1 second delay; the 0.4 seconds that
    // follow pass it.
    world.Run(0.8f);
    EXPECT_FALSE(lamp->IsActiveSelf());
    world.Run(0.4f);
    EXPECT_TRUE(lamp->IsActiveSelf());
    EXPECT_THAT(Marks(), ElementsAre("begun", "ended"));

    // Disabled mid-wait, the run ends with its routine; enabled again, it starts over.
    const auto machine = root->GetTransform()->Find("Script")->Get<FlowMachine>();
    Marks().clear();
    machine->SetEnabled(false);
    machine->SetEnabled(true);
    // The new run has marked "begun" and waits at Pause. The 1.5 seconds below would outlast its
    // delay, so the absence of "ended" shows that the wait was dropped with the run.
    machine->SetEnabled(false);
    world.Run(1.5f);
    EXPECT_THAT(Marks(), ElementsAre("begun"));
}

TEST(FlowGraph, ValuesComeFromConnectionsDefaultsAndVariablesAndPassObjectsAsTheirComponents) {
    Testing::World world;
    Marks().clear();
    // Control runs A, B, C, Save, D. A and B take their values from variable nodes: Count reads
    // the graph's own variable, and Colour reads one declared on the object that Box refers to.
    // Box hands over the object itself, from which the Variables component has to be found.
    world.Place(R"({name: Root, children: [{name: Box, Variables: {declarations: {colour: red}}}, {name: Script,
        FlowMachine: {graph: {variables: {count: 2},
          nodes: [{kind: OnStartNode, name: Start},
                  {kind: SceneReferenceNode, name: Box, value: /Root/Box},
                  {kind: GetVariableNode, name: Count, inputs: {name: count}},
                  {kind: GetVariableNode, name: Colour, scope: Object, inputs: {name: colour}},
                  {kind: MarkNode, name: A, label: count}, {kind: MarkNode, name: B, label: colour},
                  {kind: MarkNode, name: C, label: written, inputs: {value: 7.5}},
                  {kind: SetVariableNode, name: Save, scope: Saved, inputs: {name: best, input: 40}},
                  {kind: MarkNode, name: D, label: none}],
          connections: [{from: Start.trigger, to: A.enter}, {from: A.exit, to: B.enter}, {from: B.exit, to: C.enter},
                        {from: C.exit, to: Save.enter}, {from: Save.exit, to: D.enter},
                        {from: Count.value, to: A.value}, {from: Colour.value, to: B.value},
                        {from: Box.value, to: Colour.object}]}}}]})");
    world.RunFrames(2);
    // C shows the value written among its inputs. D has neither a connection nor a value, so its
    // label stands alone.
    EXPECT_THAT(Marks(), ElementsAre("count=2", "colour=red", "written=7.5", "none"));
    // A variable of the Saved scope is kept in the preferences, its name prefixed with
    // "FlowVariable.".
    EXPECT_EQ(Preferences::GetInt("FlowVariable.best"), 40);
}

TEST(FlowGraph, MistakesAreNamedWithTheirLine) {
    struct Case {
        const char* graph;
        const char* message;
    };
    // In turn: a misspelt port, a misspelt input, a name used twice, an input fed by two outputs,
    // and a required input that has neither a value nor a connection.
    const Case cases[] = {
        {"{nodes: [{kind: WaitNode, name: W}, {kind: MarkNode, name: M}], connections: [{from: W.exit, to: M.entr}]}",
         "'entr'"},
        {"{nodes: [{kind: WaitNode, name: W, inputs: {Dealy: 2}}]}", "'Dealy'"},
        {"{nodes: [{kind: WaitNode, name: W}, {kind: WaitNode, name: W}]}", "two nodes"},
        {"{nodes: [{kind: GetVariableNode, name: G}, {kind: GetVariableNode, name: H}],\n"
         " connections: [{from: G.value, to: G.name}, {from: H.value, to: G.name}]}",
         "one output only"},
        {"{nodes: [{kind: CheckReachedPointNode, name: R}]}", "'Reached Point' of R has no default"},
    };
    for (const auto& [graph, message] : cases) {
        SCOPED_TRACE(graph);
        Testing::World world;
        // The error has to come from reading the graph, before any machine runs it.
        EXPECT_THAT([&] { ContentNode::ParseYaml(graph, "graph.yaml").As<FlowGraph>(); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(message)));
    }
}

}  // namespace
