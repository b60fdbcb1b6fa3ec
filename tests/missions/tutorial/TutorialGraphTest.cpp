/*
 * Walks small tutorial graphs and checks how their progress is saved, resumed and reported. A test
 * writes a graph as a content file, places a producer that names it and calls Init, in that order.
 * Nodes that do not wait are walked inside Init; the rest follow as the world runs. Results are
 * read from the preference that carries the graph's name, the producer's index, the time scale or
 * the log.
 */
#include <gtest/gtest.h>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "missions/events/GameEvents.h"
#include "missions/tutorial/graph/TutorialProducer.h"
#include "support/World.h"

using namespace Engine;
using namespace GameCore;

namespace {

/// Producers over graphs written for the test: waits of real time stand in for what a player does.
class TutorialWalk : public testing::Test {
protected:
    TutorialWalk() { world.AllowError("has not been initialized yet"); }

    /// `nodes` and `connections` as written in a graph; the graph's asset name is `name`.
    void Write(const std::string& name, std::string_view nodes, std::string_view connections) {
        // Both texts are pasted below their YAML keys, so callers pass list items that are already
        // indented; the line break that opens a raw string only leaves an empty line.
        world.WriteContent("configs/tutorials/" + name + ".yaml",
                           fmt::format("type: TutorialGraph\nnodes:\n{}\nconnections:\n{}\n", nodes, connections));
    }

    // Places a producer without starting it. Each call makes another one, so several can walk the
    // same graph at once; `step` is the base of the reported funnel steps.
    Ref<TutorialProducer> Producer(const std::string& graph, int step = 1000) {
        return world
            .Place(fmt::format(
                "{{name: Producer, TutorialProducer: {{tutorialScenario: tutorials/{}, tutorialStep: {}}}}}", graph,
                step))
            ->Get<TutorialProducer>();
    }

    // -1 stands for nothing saved, because 0 is a step that a checkpoint may have.
    static int Saved(const std::string& graph) { return Preferences::GetInt(graph, -1); }

    Testing::World world;
};

// Two waits of a second with a checkpoint behind each: a run of 1.2 s gets past one wait and not
// past both, so the saved step tells where the walk began.
constexpr std::string_view TwoWaits = R"(
  - {kind: EntryNode, name: Start}
  - {kind: WaitForTimeNode, name: First, fTime: 1}
  - {kind: CheckPointNode, name: Half, ScenarioStep: 1}
  - {kind: WaitForTimeNode, name: Second, fTime: 1}
  - {kind: CheckPointNode, name: End, ScenarioStep: 2})";
constexpr std::string_view TwoWaitsWired = R"(
  - [Start.outputs, First.inputs]
  - [First.outputs, Half.inputs]
  - [Half.outputs, Second.inputs]
  - [Second.outputs, End.inputs])";

TEST_F(TutorialWalk, ALaterStartResumesBehindTheLastCheckpointAndAFinishedGraphShowsNothing) {
    Write("Lesson", TwoWaits, TwoWaitsWired);
    Producer("Lesson")->Init();
    world.Run(1.2f);
    EXPECT_EQ(Saved("Lesson"), 1);

    // As after a restart in the middle: the first wait is not walked again.
    world.Restart();
    Producer("Lesson")->Init();
    // From the entry 1.2 s would reach Half again and leave the saved step at 1; it gets to 2
    // because the walk starts behind Half.
    world.Run(1.2f);
    EXPECT_EQ(Saved("Lesson"), 2);

    // A replay resumes into the end's empty outputs.
    world.Restart();
    const auto replay = Producer("Lesson");
    replay->Init();
    // A walk from the entry would be through both waits after 2 s, so an index still at 0 after 3
    // s shows that nothing was walked.
    world.Run(3);
    EXPECT_EQ(replay->Index(), 0);
    EXPECT_EQ(Saved("Lesson"), 2);
}

TEST_F(TutorialWalk, AStepThatNoCheckpointHasStartsFromTheEntryAndIsToldOnce) {
    Write("Lesson", TwoWaits, TwoWaitsWired);
    // The checkpoints have the steps 1 and 2, so 9 matches neither.
    Preferences::SetInt("Lesson", 9);
    Producer("Lesson")->Init();
    // A second producer meets the same bad value before any checkpoint has replaced it, yet the
    // log must hold the message once.
    Producer("Lesson")->Init();
    world.Run(1.2f);
    EXPECT_EQ(Saved("Lesson"), 1);
    EXPECT_EQ(world.Logged(R"(The saved "Lesson" holds 9, not the step of one of its checkpoints)"), 1);
}

TEST_F(TutorialWalk, AReachedCheckpointIsOnTheDiskAtOnce) {
    Write("Kept", "  - {kind: EntryNode, name: Start}\n  - {kind: CheckPointNode, name: Half, ScenarioStep: 3}",
          "  - [Start.outputs, Half.inputs]");
    Producer("Kept")->Init();
    // No frame has run since Init, so the checkpoint itself must have written the file; a save
    // left for later would not be there yet.
    EXPECT_EQ(world.OnDisk("Kept"), "3");
}

TEST_F(TutorialWalk, ACheckpointOfStepZeroTakesTheAbsentPreferenceAndHidesTheEntry) {
    Write("Zero", R"(
  - {kind: EntryNode, name: Start}
  - {kind: CheckPointNode, name: Never, ScenarioStep: 5}
  - {kind: CheckPointNode, name: Zero, ScenarioStep: 0}
  - {kind: CheckPointNode, name: Behind, ScenarioStep: 7})",
          "  - [Start.outputs, Never.inputs]\n  - [Zero.outputs, Behind.inputs]");
    Producer("Zero")->Init();
    // An absent preference reads as 0, which is the step of the checkpoint Zero, so the walk
    // resumes behind it and saves 7. Had it begun at the entry, it would have saved 5.
    EXPECT_EQ(Saved("Zero"), 7);
}

TEST_F(TutorialWalk, AnInstantChainIsWalkedWholeBeforeTheNextSiblingAndAWaitingOneIsNot) {
    Write("Order", R"(
  - {kind: EntryNode, name: Start}
  - {kind: CheckPointNode, name: X, ScenarioStep: 1}
  - {kind: CheckPointNode, name: X2, ScenarioStep: 2}
  - {kind: WaitForTimeNode, name: W, fTime: 1}
  - {kind: CheckPointNode, name: W2, ScenarioStep: 3}
  - {kind: CheckPointNode, name: Y, ScenarioStep: 4})",
          R"(
  - [Start.outputs, X.inputs]
  - [Start.outputs, W.inputs]
  - [Start.outputs, Y.inputs]
  - [X.outputs, X2.inputs]
  - [W.outputs, W2.inputs])");
    Producer("Order")->Init();
    // The last save wins, so it shows the order. X is followed to its end before Y, saving 1, 2
    // and then 4; taking all of the entry's outputs first would save 1, 4 and then 2. W is between
    // them in the list but waits and does not hold Y up.
    EXPECT_EQ(Saved("Order"), 4);
    world.Run(1.2f);
    // W2 comes a second later and overwrites the 4 with its own 3: a checkpoint saves its step
    // even where that is lower than the one saved.
    EXPECT_EQ(Saved("Order"), 3);
}

TEST_F(TutorialWalk, CompletionsReportTheFunnelStepsFromTheProducersBase) {
    Write("Funnel", R"(
  - {kind: EntryNode, name: Start}
  - {kind: WaitForTimeNode, name: A, fTime: 0.1}
  - {kind: WaitForTimeNode, name: B, fTime: 0.1}
  - {kind: WaitForTimeNode, name: C, fTime: 0.1}
  - {kind: WaitForTimeNode, name: D, fTime: 0.1})",
          "  - [Start.outputs, A.inputs]\n  - [A.outputs, B.inputs]\n  - [B.outputs, C.inputs]\n"
          "  - [C.outputs, D.inputs]");
    Producer("Funnel", 250)->Init();
    world.Run(1);
    EXPECT_EQ(world.Logged("Tutorial step = 250"), 0);
    // The steps rise by ten from the base, 250 + 10 = 260 and so on, each told once; the base
    // itself is not reported.
    for (int step : {260, 270, 280}) EXPECT_EQ(world.Logged(fmt::format("Tutorial step = {}", step)), 1) << step;
}

TEST_F(TutorialWalk, AWaitCountsRealTimeWhileTheGameStandsAndAReplayStartsClean) {
    Write("Stopped", R"(
  - {kind: EntryNode, name: Start}
  - {kind: SetTimeScaleNode, name: Stop, fTimeScale: 0}
  - {kind: WaitForTimeNode, name: Wait, fTime: 1}
  - {kind: SetTimeScaleNode, name: Go, fTimeScale: 1})",
          "  - [Start.outputs, Stop.inputs]\n  - [Stop.outputs, Wait.inputs]\n  - [Wait.outputs, Go.inputs]");
    const auto first = Producer("Stopped");
    first->Init();
    EXPECT_EQ(Time::Scale(), 0);
    // The time scale is 0 here, so a wait counted in game time would not end, and Go would not set
    // the scale back to 1.
    world.Run(1.2f);
    EXPECT_EQ(Time::Scale(), 1);

    // The graph asset is shared; the waits and handlers of each walk are its own.
    const auto second = Producer("Stopped");
    second->Init();
    // The third producer starts half a second after the second. After 0.6 s more the second has
    // waited 1.1 s and is through, while the third has waited 0.6 s; a wait shared through the
    // asset would move both together.
    world.Run(0.5f);
    const auto third = Producer("Stopped");
    third->Init();
    world.Run(0.6f);
    EXPECT_EQ(second->Index(), 1);
    // The entry and Stop are already behind it, yet the index is still 0; it goes to 1 after the
    // wait.
    EXPECT_EQ(third->Index(), 0);
    world.Run(0.5f);
    EXPECT_EQ(third->Index(), 1);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(TutorialWalk, ANodeWaitsForItsSceneLinkAndAMissingOneCountsAsNoLink) {
    world.Place("{name: Button, TestEventTrigger: {}}");
    // The handler has one link, tagged "pressed"; the tag "nothing" used by the node Lost has
    // none.
    world.Place(R"({name: Events, GameEventHandler: {links: [
        {tag: pressed, trigger: {kind: CustomSceneEventTrigger, trigger: /Button}}]}})");
    world.RunFrames();
    Write("Linked", R"(
  - {kind: EntryNode, name: Start}
  - {kind: LogicNodeBase, name: Press, eventHandlerName: Events, eventTag: pressed}
  - {kind: CheckPointNode, name: Pressed, ScenarioStep: 1}
  - {kind: LogicNodeBase, name: Lost, eventHandlerName: Events, eventTag: nothing}
  - {kind: CheckPointNode, name: Past, ScenarioStep: 2})",
          "  - [Start.outputs, Press.inputs]\n  - [Press.outputs, Pressed.inputs]\n  - [Pressed.outputs, Lost.inputs]\n"
          "  - [Lost.outputs, Past.inputs]");
    Producer("Linked")->Init();
    world.RunFrames(3);
    // Three frames have gone by without a save, so Press holds the walk until its trigger is sent.
    EXPECT_EQ(Saved("Linked"), -1);
    Scenes::FindObject("Button")->Get<TestEventTrigger>()->Send();
    world.RunFrames(2);
    // One trigger carries the walk through both checkpoints: Lost finds no link, logs it and goes
    // on instead of waiting for an event that cannot come.
    EXPECT_EQ(Saved("Linked"), 2);
    EXPECT_EQ(world.Logged("no event handler 'Events' with a link tagged 'nothing'"), 1);
}

TEST_F(TutorialWalk, TheManagerStartsByTagAndLogsAnUnknownOne) {
    Write("Lesson", TwoWaits, TwoWaitsWired);
    world.Place("{name: Producer, TutorialProducer: {tutorialScenario: tutorials/Lesson}}");
    // The manager maps a tag to a producer in the scene, and the producer starts when its tag is
    // asked for. A tag outside the list is logged, and the manager can still start a known one
    // afterwards.
    const auto manager = world.Place("{TutorialProducerManager: {pairList: [{Key: CrewTutorial, Value: /Producer}]}}")
                             ->Get<TutorialProducerManager>();
    world.AllowError("Can't start tutorial producer with tag UpgradeTutorial");
    manager->StartTutorial("UpgradeTutorial");
    EXPECT_EQ(world.Logged("Can't start tutorial producer with tag UpgradeTutorial"), 1);
    manager->StartTutorial("CrewTutorial");
    world.Run(1.2f);
    EXPECT_EQ(Saved("Lesson"), 1);
}

TEST_F(TutorialWalk, NodesThatNeverWaitMayNotFormACycle) {
    Write("Loop", R"(
  - {kind: EntryNode, name: Start}
  - {kind: SetTimeScaleNode, name: A, fTimeScale: 1}
  - {kind: SetTimeScaleNode, name: B, fTimeScale: 0.5}
  - {kind: WaitForTimeNode, name: W, fTime: 1})",
          "  - [Start.outputs, A.inputs]\n  - [A.outputs, B.inputs]\n  - [B.outputs, A.inputs]\n"
          "  - [B.outputs, W.inputs]");
    // The message is checked too, since it has to name the nodes of the cycle in order. That B
    // also leads to the waiting W does not excuse it: the way back to A has no wait, and nodes
    // that do not wait are walked in one go.
    try {
        Resources::Load<TutorialGraph>("tutorials/Loop");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("A > B > A never wait"), std::string::npos) << error.what();
    }

    // Through a wait the same shape is a loop the player walks.
    Write("Round", R"(
  - {kind: EntryNode, name: Start}
  - {kind: SetTimeScaleNode, name: A, fTimeScale: 1}
  - {kind: WaitForTimeNode, name: W, fTime: 1})",
          "  - [Start.outputs, A.inputs]\n  - [A.outputs, W.inputs]\n  - [W.outputs, A.inputs]");
    EXPECT_TRUE(Resources::Load<TutorialGraph>("tutorials/Round"));
}

}  // namespace
