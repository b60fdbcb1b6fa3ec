/*
 * Runs the node types of mission scripts inside small flow graphs and checks which outputs fire,
 * in what order and with what values. Most tests build a Battle, a scene of a few units with a
 * script whose graph is given as text. MarkNodes in the graph write their label, and their value
 * if they have one, to a shared list that the test compares. Events are raised by hand or time is
 * run forward, and small actor components stand in for units where a node gives an order. Marks
 * must be cleared before each graph starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/ai/fight_targets/ListFeatures.h"
#include "battle/units/Unit.h"
#include "engine/core/Time.h"
#include "engine/flow/FlowMachine.h"
#include "missions/graphs/FlowNodes.h"
#include "missions/graphs/UnitNodes.h"
#include "support/FlowMarks.h"
#include "support/World.h"

namespace {

using namespace Engine;
using namespace GameCore;
using testing::ElementsAre;
using Testing::MarkNode;

// The list is shared by all graphs and outlives each test, so whoever starts a graph empties it
// first.
std::vector<std::string>& Marks() { return MarkNode::Marks(); }

/// A scene of three units of team 2 (the last kept out of conditions), a unit of team 1 and a script.
struct Battle {
    /// `extra` adds objects to the scene, each followed by a comma.
    explicit Battle(std::string_view graph, std::string_view extra = "") {
        // Cleared before the scene is placed, so that marks made as the graph starts are kept.
        Marks().clear();
        // The scene's own braces are doubled for fmt, while `extra` and `graph` are inserted as
        // they are and keep single ones. Everything hangs under Root, hence paths such as /Root/A.
        root = world.Place(fmt::format(R"({{name: Root, children: [
            {{name: A, Unit: {{team: {{id: 2}}}}}}, {{name: B, Unit: {{team: {{id: 2}}}}}},
            {{name: C, Unit: {{team: {{id: 2}}, dontUseInConditions: true}}}}, {{name: Ally, Unit: {{team: {{id: 1}}}}}},
            {}{{name: Script, FlowMachine: {{graph: {}}}}}]}})",
                                       extra, graph));
        // One frame lets the script start, so a test can read the marks of an unbroken flow right
        // after construction.
        world.RunFrames();
    }

    Ref<SceneObject> Find(std::string_view name) const { return root->GetTransform()->Find(name)->GetObject(); }
    Ref<Unit> UnitNamed(std::string_view name) const { return Find(name)->Get<Unit>(); }
    // Raises only the death event; the unit itself is not killed. The same unit can therefore be
    // reported dead several times.
    void Die(std::string_view name) const { BaseUnit::OnUnitDied->Raise(UnitNamed(name)); }
    // `hp` is what the unit has left, not the damage done. It is set before the event, so a
    // listener that reads the unit sees the new value.
    void Hit(std::string_view name, int hp) const {
        const auto unit = UnitNamed(name);
        unit->SetHP(hp);
        BaseUnit::OnDamageHit->Raise(unit, std::make_shared<DamageData>());
    }
    Ref<FlowMachine> Script() const { return root->GetTransform()->Find("Script")->Get<FlowMachine>(); }

    // Declared before `root`, so the world is destroyed after the reference into it is released.
    Testing::World world;
    Ref<SceneObject> root;
};

TEST(ParallelNode, KeepsOneToTenOutputs) {
    struct Case {
        int written;
        std::size_t outputs;
    };
    // A count of 0 is raised to 1, 2 is kept, and 15 is cut to 10.
    for (const auto [written, outputs] : {Case{0, 1}, {2, 2}, {15, 10}}) {
        Testing::World world;
        const auto graph = ContentNode::ParseYaml(fmt::format("{{nodes: [{{kind: ParallelNode, name: P, outputCount: "
                                                              "{}}}]}}",
                                                              written),
                                                  "graph.yaml")
                               .As<FlowGraph>();
        const auto& node = dynamic_cast<const ParallelNode&>(*graph.Nodes().front().node);
        EXPECT_EQ(node.MultiOutputs().size(), outputs);
        // Outputs are named by their index from 0, so ten of them end with "9". Connections such
        // as P.0 depend on these names.
        EXPECT_EQ(node.MultiOutputs().back(), std::to_string(outputs - 1));
    }
}

TEST(ParallelNode, RunsItsBranchesSideBySideAndGoesOnThroughTheFirst) {
    Battle battle(R"({nodes: [{kind: OnStartNode, name: Start}, {kind: ParallelNode, name: P, outputCount: 3},
        {kind: WaitNode, name: Pause, inputs: {Delay: 1}}, {kind: MarkNode, name: M0, label: "0"},
        {kind: MarkNode, name: M1, label: "1"}, {kind: MarkNode, name: M2, label: "2"}],
      connections: [{from: Start.trigger, to: P.enter}, {from: P.0, to: M0.enter}, {from: P.1, to: Pause.enter},
                    {from: Pause.exit, to: M1.enter}, {from: P.2, to: M2.enter}]})");
    // The branches start from the last output down to the first: 2 marks, 1 begins its wait, and 0
    // comes at the end. The wait in branch 1 holds up neither of the others.
    EXPECT_THAT(Marks(), ElementsAre("2", "0"));
    battle.world.Run(1.1f);
    EXPECT_THAT(Marks(), ElementsAre("2", "0", "1"));
}

TEST(ForEachParallelNode, StartsABodyForEachItemInTheSameFrame) {
    Battle battle(R"({nodes: [{kind: OnStartNode, name: Start}, {kind: SceneListNode, name: Units,
                               items: [/Root/A, /Root/B, /Root/Ally]},
        {kind: ForEachParallelNode, name: Each}, {kind: MarkNode, name: Index, label: index},
        {kind: MarkNode, name: Item, label: item}],
      connections: [{from: Start.trigger, to: Each.enter}, {from: Units.list, to: Each.collection},
                    {from: Each.body, to: Index.enter}, {from: Each.Current Index, to: Index.value},
                    {from: Index.exit, to: Item.enter}, {from: Each.currentItem, to: Item.value}]})");
    // Each body runs through both marks before the next one starts, so index and item always
    // belong together.
    EXPECT_THAT(Marks(), ElementsAre("index=0", "item=Root/A", "index=1", "item=Root/B", "index=2", "item=Root/Ally"));
}

TEST(QueueNode, HandsOutItsItemsInTurnAndWraps) {
    Battle battle(R"({variables: {place: 0},
      nodes: [{kind: OnStartNode, name: Start}, {kind: SceneListNode, name: Units, items: [/Root/A, /Root/B, /Root/C]},
        {kind: QueueNode, name: Q, inputs: {Counter Variable Name: place}},
        {kind: MarkNode, name: M1, label: a}, {kind: MarkNode, name: M2, label: b},
        {kind: MarkNode, name: M3, label: c}, {kind: MarkNode, name: M4, label: d}],
      connections: [{from: Units.list, to: Q.Queue}, {from: Start.trigger, to: M1.enter}, {from: M1.exit, to: M2.enter},
                    {from: M2.exit, to: M3.enter}, {from: M3.exit, to: M4.enter}, {from: Q.Next, to: M1.value},
                    {from: Q.Next, to: M2.value}, {from: Q.Next, to: M3.value}, {from: Q.Next, to: M4.value}]})");
    // Each mark pulls Next once, and every pull moves the counter kept in the graph variable
    // `place`. With three items the fourth pull comes back to the first.
    EXPECT_THAT(Marks(), ElementsAre("a=Root/A", "b=Root/B", "c=Root/C", "d=Root/A"));
}

TEST(KillCountReachedEventNode, FiresAtTheRequiredKillOfItsTeamAndStartsCleanOnEachRun) {
    Battle battle(R"({nodes: [{kind: KillCountReachedEventNode, name: Kills, inputs: {Kill Count Requirement: 2}},
        {kind: KillCountReachedEventNode, name: Every}, {kind: MarkNode, name: Second, label: second},
        {kind: MarkNode, name: Any, label: kill}],
      connections: [{from: Kills.trigger, to: Second.enter}, {from: Kills.Kill Count, to: Second.value},
                    {from: Every.trigger, to: Any.enter}, {from: Every.Kill Count, to: Any.value}]})");
    // Neither of these counts: C is kept out of conditions and Ally is on team 1.
    battle.Die("C");
    battle.Die("Ally");
    battle.Die("A");
    EXPECT_THAT(Marks(), ElementsAre("kill=1"));
    // B is the second kill, which meets the requirement of 2. A's next report is the third, and
    // the node with the requirement stays silent while the one without it fires again.
    battle.Die("B");
    battle.Die("A");
    EXPECT_THAT(Marks(), ElementsAre("kill=1", "second=2", "kill=2", "kill=3"));

    // A replay of the graph counts from nothing.
    Marks().clear();
    battle.Script()->SetEnabled(false);
    // A death while the script is disabled must not be counted. The marks below would otherwise
    // begin with kill=2.
    battle.Die("A");
    battle.Script()->SetEnabled(true);
    battle.Die("A");
    battle.Die("B");
    EXPECT_THAT(Marks(), ElementsAre("kill=1", "second=2", "kill=2"));
}

TEST(UnitDamagedEventNode, FiresOnceAtTheThresholdOfItsUnitOnEachRun) {
    Battle battle(R"({nodes: [{kind: UnitDamagedEventNode, name: Hurt, inputs: {Unit: /Root/A}},
        {kind: MarkNode, name: M, label: hurt}], connections: [{from: Hurt.trigger, to: M.enter}]})");
    // Both units get the same maximum, so B's silence at 10 HP can only come from not being the
    // watched unit.
    battle.UnitNamed("A")->SetMaxHP(100);
    battle.UnitNamed("B")->SetMaxHP(100);
    battle.Hit("A", 70);
    battle.Hit("A", 55);
    battle.Hit("B", 10);
    EXPECT_THAT(Marks(), testing::IsEmpty());
    // With a maximum of 100, 55 HP does not fire and exactly 50 does, so the bound itself counts.
    // The further drop to 20 brings no second mark.
    battle.Hit("A", 50);
    battle.Hit("A", 20);
    EXPECT_THAT(Marks(), ElementsAre("hurt"));

    battle.Script()->SetEnabled(false);
    battle.Script()->SetEnabled(true);
    // The unit was below the threshold before the restart, yet the first hit of the new run fires
    // again.
    battle.Hit("A", 10);
    EXPECT_THAT(Marks(), ElementsAre("hurt", "hurt"));
}

TEST(UnitDestroyedEventNode, WatchesItsUnitOrEveryUnit) {
    Battle battle(R"({nodes: [{kind: UnitDestroyedEventNode, name: AnyDeath}, {kind: MarkNode, name: Any, label: any},
        {kind: UnitDestroyedEventNode, name: BDeath, inputs: {Unit: /Root/B}}, {kind: MarkNode, name: B, label: b}],
      connections: [{from: AnyDeath.trigger, to: Any.enter}, {from: AnyDeath.Unit, to: Any.value},
                    {from: BDeath.trigger, to: B.enter}]})");
    battle.Die("Ally");
    battle.Die("B");
    // The node without a unit reports both deaths and names the dead one, while the node bound to
    // B fires only for B.
    EXPECT_THAT(Marks(), ElementsAre("any=Root/Ally", "any=Root/B", "b"));
}

TEST(CheckReachedPointNode, GoesOnOnlyForItsPoint) {
    Battle battle(R"({nodes: [{kind: OnStartNode, name: Start}, {kind: ParallelNode, name: P},
        {kind: SceneReferenceNode, name: A, value: /Root/A}, {kind: SceneReferenceNode, name: B, value: /Root/B},
        {kind: CheckReachedPointNode, name: Same, inputs: {Target Point: /Root/A}},
        {kind: CheckReachedPointNode, name: Other, inputs: {Target Point: /Root/A}},
        {kind: MarkNode, name: Yes, label: same}, {kind: MarkNode, name: No, label: other}],
      connections: [{from: Start.trigger, to: P.enter}, {from: P.0, to: Same.Input Trigger}, {from: P.1, to: Other.Input Trigger},
                    {from: A.value, to: Same.Reached Point}, {from: B.value, to: Other.Reached Point},
                    {from: Same.Output Trigger, to: Yes.enter}, {from: Other.Output Trigger, to: No.enter}]})");
    // Both nodes want A, but the second is told that B was reached, so its flow stops there
    // without a mark.
    EXPECT_THAT(Marks(), ElementsAre("same"));
}

TEST(MissionGraphNodes, AnOrderWithoutItsUnitSaysSoAndEndsItsFlow) {
    Testing::World world;
    // The missing input is logged as an error, which the world has to be told to expect.
    world.AllowError("has no 'Unit'");
    Marks().clear();
    world.Place(R"({FlowMachine: {graph: {nodes: [{kind: OnStartNode, name: Start}, {kind: DestroyEnemyNode, name: D},
        {kind: MarkNode, name: M, label: destroyed}],
      connections: [{from: Start.trigger, to: D.inputTrigger}, {from: D.Enemies Destroyed, to: M.enter}]}}})");
    world.RunFrames(2);
    EXPECT_EQ(world.Logged("DestroyEnemyNode has no 'Unit': its flow ends"), 1);
    // The flow ends at the node, so nothing connected behind it may run.
    EXPECT_THAT(Marks(), testing::IsEmpty());
}

TEST(MissionGraphNodes, ABombingWithoutItsBombLaunchesNothing) {
    Testing::World world;
    world.AllowError("has no 'Bombing'");
    Marks().clear();
    world.Place(R"({FlowMachine: {graph: {nodes: [{kind: OnStartNode, name: Start}, {kind: BombingNode, name: Bomb},
        {kind: MarkNode, name: Up, label: launched}, {kind: MarkNode, name: Down, label: exploded}],
      connections: [{from: Start.trigger, to: Bomb.inputTrigger}, {from: Bomb.Launched, to: Up.enter},
                    {from: Bomb.Exploded, to: Down.enter}]}}})");
    world.RunFrames(2);
    EXPECT_EQ(world.Logged("BombingNode has no 'Bombing': its flow ends"), 1);
    // Neither output may fire: without a bomb there is no launch and no explosion to report.
    EXPECT_THAT(Marks(), testing::IsEmpty());
}

}  // namespace

namespace {

using Template::FightTargets::BlackListFeature;
using Template::FightTargets::WhiteListFeature;

/// Hands a graph the list features of its object, as a unit's selection actor does.
class ListsActor : public Component, public IFightTargetSelectionNodeActor {
public:
    // The lists are components on the same object, so the test can read what the graph changed
    // directly from Lists.
    Ref<WhiteListFeature> WhiteList() const override { return Get<WhiteListFeature>(); }
    Ref<BlackListFeature> BlackList() const override { return Get<BlackListFeature>(); }
};

}  // namespace

REGISTER_TYPE(ListsActor, Component);

namespace {

TEST(FightTargetSelectionNode, EditsTheListsAndDeclaresTheTargetPortsItsActionNeeds) {
    // The two nodes take their targets through different ports. Adding to the black list uses the
    // single FightTarget, and setting the white list uses FightTargets, fed by a list node.
    Battle battle(R"({nodes: [{kind: OnStartNode, name: Start},
        {kind: FightTargetSelectionNode, name: Add, actionType: BlackListAdd,
         inputs: {Actor: /Root/Lists, FightTarget: /Root/A}},
        {kind: SceneListNode, name: Both, items: [/Root/A, /Root/B]},
        {kind: FightTargetSelectionNode, name: Set, actionType: WhiteListSet, inputs: {Actor: /Root/Lists}},
        {kind: MarkNode, name: Done, label: done}],
      connections: [{from: Start.trigger, to: Add.inputTrigger}, {from: Add.outputTrigger, to: Set.inputTrigger},
                    {from: Both.list, to: Set.FightTargets}, {from: Set.outputTrigger, to: Done.enter}]})",
                  "{name: Lists, ListsActor: {}, BlackListFeature: {}, WhiteListFeature: {}},");
    const auto lists = battle.Find("Lists");
    // One target was added to the black list, and the white list took both units handed to it. The
    // mark then shows that the flow passed through both nodes.
    EXPECT_EQ(lists->Get<BlackListFeature>()->List().size(), 1u);
    EXPECT_EQ(lists->Get<WhiteListFeature>()->List().size(), 2u);
    EXPECT_THAT(Marks(), ElementsAre("done"));

    // This graph is only parsed, not run, since the ports are already declared once the node is
    // read. Clearing needs no target, so neither port may exist.
    const auto clear = ContentNode::ParseYaml(
                           "{nodes: [{kind: FightTargetSelectionNode, name: C, actionType: "
                           "WhiteListClear}]}",
                           "graph.yaml")
                           .As<FlowGraph>();
    const FlowNode& node = *clear.Nodes().front().node;
    EXPECT_FALSE(node.ValueInputPort("FightTarget"));
    EXPECT_FALSE(node.ValueInputPort("FightTargets"));
}

}  // namespace

namespace {

/// Walks its path a point a second and may die on the way, as a unit's path actor would.
class WalkingActor : public Component, public IFollowPathNodeActor {
public:
    static void Describe(Fields<WalkingActor>& fields) { fields.Add("diesAt", &WalkingActor::diesAt); }

    bool IsAlive() const override { return alive; }
    Event<Ref<Transform>>& PointReachedEvent() override { return reached; }
    // The stop condition is ignored, as no test here interrupts the walk.
    Routine FollowPathUntilFinishOrInterruption(Ref<Velmora::UnitComponents::Path> path, StopCondition) override {
        return Walk(std::move(path));
    }

    // The default of -1 matches no index, so the actor survives the whole path.
    int diesAt = -1;  ///< the point at which it dies, or none

private:
    // The path is taken by value so that the coroutine holds its own reference while it is
    // suspended between points.
    Routine Walk(Ref<Velmora::UnitComponents::Path> path) {
        for (int i = 0; i < path->Count(); ++i) {
            co_await Seconds(1);
            // Death is checked before the point is reported, so the point where the unit dies
            // gives no event. With diesAt 1 it dies at the second point, and P1 is the only one
            // reported.
            if (i == diesAt) {
                alive = false;
                co_return;
            }
            reached.Raise((*path)[i]);
        }
    }

    Event<Ref<Transform>> reached;
    bool alive = true;
};

}  // namespace

REGISTER_TYPE(WalkingActor, Component);

namespace {

TEST(FollowPathNode, RunsPointReachedAtEachPointThenPathFinishedWhileTheUnitLives) {
    struct Case {
        int diesAt;
        std::vector<std::string> marks;
    };
    // The survivor marks three points and then the finish. The other walk also returns, but its
    // unit is dead, so Path Finished must stay silent.
    for (const auto& [diesAt, marks] :
         {Case{-1, {"point=Root/Route/P1", "point=Root/Route/P2", "point=Root/Route/P3", "finished"}},
          Case{1, {"point=Root/Route/P1"}}}) {
        SCOPED_TRACE(diesAt);
        Battle battle(R"({nodes: [{kind: OnStartNode, name: Start},
            {kind: FollowPathNode, name: Follow, inputs: {Unit: /Root/Walker, Path: /Root/Route}},
            {kind: MarkNode, name: Point, label: point}, {kind: MarkNode, name: End, label: finished}],
          connections: [{from: Start.trigger, to: Follow.inputTrigger}, {from: Follow.Point Reached, to: Point.enter},
                        {from: Follow.Reached Point, to: Point.value}, {from: Follow.Path Finished, to: End.enter}]})",
                      fmt::format("{{name: Walker, WalkingActor: {{diesAt: {}}}}}, {{name: Route, Path: {{points: "
                                  "[/Root/Route/P1, /Root/Route/P2, /Root/Route/P3]}}, children: [{{name: P1}}, "
                                  "{{name: P2}}, {{name: P3}}]}},",
                                  diesAt));
        // Three points a second apart need 3 s, which leaves a second to spare for the finish.
        battle.world.Run(4);
        EXPECT_EQ(Marks(), marks);
    }
}

}  // namespace

namespace {

TEST(DropPassengerNode, LetsThePassengerOrACopyOfItOutAtTheExitOnceTheDoorIsOpenAndNoneFromADeadTransport) {
    struct Case {
        const char* name;
        bool isTemplate;
        bool transportDies;
        std::vector<std::string> marks;
    };
    // The marks are the same for passenger and copy because the copy keeps the name. Which object
    // was let out is checked further down.
    for (const auto& [name, isTemplate, transportDies, marks] :
         {Case{"the passenger itself", false, false, {"passenger=Root/Squad", "out=Root/Squad"}},
          Case{"a copy of a template", true, false, {"passenger=Root/Squad", "out=Root/Squad"}},
          Case{"a transport dead before the door opens", false, true, {}}}) {
        SCOPED_TRACE(name);
        Battle battle(
            fmt::format(R"({{nodes: [{{kind: OnStartNode, name: Start}},
            {{kind: DropPassengerNode, name: Drop, inputs: {{Transport: /Root/Lorry, Boarding Point: /Root/Lorry/Tailgate,
              Passenger: /Root/Squad, Passenger Is Template: {}}}}},
            {{kind: MarkNode, name: Out, label: out}}, {{kind: MarkNode, name: Off, label: passenger}}],
          connections: [{{from: Start.trigger, to: Drop.inputTrigger}}, {{from: Drop._outputTrigger, to: Out.enter}},
                        {{from: Drop._passengerTrigger, to: Off.enter}}, {{from: Drop.Passenger, to: Out.value}},
                        {{from: Drop.Passenger, to: Off.value}}]}})",
                        isTemplate),
            R"({name: Lorry, position: [10, 0, 0], Unit: {team: {id: 1}}, DropPassengerNodeActor_Transport: {unit: /Root/Lorry},
                          children: [{name: Tailgate, position: [0, 0, -2], PassengerBoardingPoint: {exitPosition: /Root/Lorry/Tailgate/Exit},
                                      children: [{name: Exit, position: [0, 0, -1]}]}]},
                         {name: Squad, active: false, DropPassengerNodeActorPassenger: {}},)");
        // Taken before the drop, since a copy of the template will have the same name.
        const auto original = battle.Find("Squad");
        // The unit has to be really dead here, so this calls its own Die and not the helper that
        // only raises the event. The graph has already started in the constructor, so the lorry
        // dies with the order under way.
        if (transportDies) battle.UnitNamed("Lorry")->Die();
        battle.world.Run(0.5f);
        EXPECT_TRUE(Marks().empty()) << "the door takes a second to open";
        // This makes 1.5 s in all, past the second that the door needs.
        battle.world.Run(1);
        EXPECT_EQ(Marks(), marks);
        if (transportDies) {
            // With the transport dead the passenger is never let out and stays inactive, and there
            // is no dropped object to check.
            EXPECT_FALSE(original->IsActiveSelf());
            continue;
        }
        std::vector<Ref<SceneObject>> squads;
        for (const auto& child : battle.root->GetTransform()->Children()) {
            if (child->GetObject()->Name() == "Squad") squads.push_back(child->GetObject());
        }
        ASSERT_EQ(squads.size(), isTemplate ? 2u : 1u);
        // A copy is expected behind the original among Root's children. Without a template there
        // is one squad, and it is both original and dropped.
        const Ref<SceneObject> dropped = squads.back();
        // A template must stay inactive itself, while a passenger that is no template is switched
        // on.
        EXPECT_EQ(original->IsActiveSelf(), !isTemplate);
        EXPECT_TRUE(dropped->IsActiveSelf());
        // The exit's place adds up along its parents: the lorry at x 10, the tailgate 2 behind it
        // and the exit 1 further, which gives (10, 0, -3).
        EXPECT_NEAR(glm::distance(dropped->GetTransform()->Position(), Vector3(10, 0, -3)), 0, 1e-4f);
    }
}

}  // namespace

namespace {

/// Stays until its order's stop condition holds, or dies after `diesAfter` seconds, as a unit's actor would.
class StayingActor : public Component, public IStayAndShootNodeActor {
public:
    static void Describe(Fields<StayingActor>& fields) { fields.Add("diesAfter", &StayingActor::diesAfter); }

    bool IsAlive() const override { return alive; }
    Routine StayAndShoot(StopCondition stopCondition) override { return Stay(std::move(stopCondition)); }

    // Any negative value switches the death off.
    float diesAfter = -1;  ///< s, or never

private:
    Routine Stay(StopCondition stopCondition) {
        const float start = Time::Now();
        // The stop condition is asked before the death in every frame, so an interrupt wins if
        // both fall together.
        while (!stopCondition()) {
            if (diesAfter >= 0 && Time::Now() - start >= diesAfter) {
                alive = false;
                co_return;
            }
            co_await NextFrame;
        }
        // Reached only through the stop condition, as the dying unit returns earlier. The mark
        // thus shows that the interrupt got as far as the actor.
        MarkNode::Marks().push_back("stopped");
    }

    bool alive = true;
};

}  // namespace

REGISTER_TYPE(StayingActor, Component);

namespace {

TEST(StayAndShootNode, AnInterruptStopsTheOrderAndItsFlowGoesOnWhileTheUnitLives) {
    struct Case {
        float diesAfter;
        std::vector<std::string> marks;
    };
    // Interrupted after 2 s; the unit that dies after 1 s ends its flow instead.
    for (const auto& [diesAfter, marks] : {Case{-1, {"sent", "stopped", "interrupted"}}, Case{1, {"sent"}}}) {
        SCOPED_TRACE(diesAfter);
        // Two branches are needed because the order keeps its own flow waiting. The second one
        // waits 2 s, marks "sent" and then triggers Interrupt on the same node.
        Battle battle(R"({nodes: [{kind: OnStartNode, name: Start}, {kind: ParallelNode, name: Both},
            {kind: StayAndShootNode, name: Stay, inputs: {Unit: /Root/Guard}},
            {kind: WaitNode, name: Later, inputs: {Delay: 2}}, {kind: MarkNode, name: Sent, label: sent},
            {kind: MarkNode, name: Done, label: interrupted}],
          connections: [{from: Start.trigger, to: Both.enter}, {from: Both.0, to: Stay.inputTrigger},
                        {from: Both.1, to: Later.enter}, {from: Later.exit, to: Sent.enter},
                        {from: Sent.exit, to: Stay.Interrupt}, {from: Stay.Interrupted, to: Done.enter}]})",
                      fmt::format("{{name: Guard, StayingActor: {{diesAfter: {}}}}},", diesAfter));
        battle.world.Run(1.5f);
        // In the second case the unit has been dead for about half a second by now, and its end
        // must not count as an interruption.
        EXPECT_THAT(Marks(), testing::IsEmpty());
        battle.world.Run(1);
        // "sent" appears in both cases because the waiting branch does not depend on the unit.
        // Only a living unit adds "stopped" from its actor and then "interrupted" from the node.
        EXPECT_EQ(Marks(), marks);
    }
}

}  // namespace
