/*
 * Puts units into a simulated range, gives them orders and checks what happens frame by frame. The
 * first tests drive a path tracker by moving its owner by hand, so they cover the order of points
 * and the reach rule without any steering. The Orders tests start an order as a running task and
 * watch the selector, the lists and the hit points while the simulation advances. The last two
 * build a flow graph from text and read the marks it leaves. Text placed on the range refers to
 * other objects by name, such as /Route, so a path has to be placed before the unit or graph that
 * uses it.
 */
#include <gtest/gtest.h>

#include "battle/ai/behaviours/NodeActors.h"
#include "battle/ai/behaviours/squads/MissionSquad.h"
#include "battle/ai/fight_targets/BeingTargetedDetector_Static.h"
#include "battle/ai/fight_targets/DebugViews.h"
#include "battle/ai/fight_targets/FightTargetDetector.h"
#include "battle/ai/fight_targets/ListFeatures.h"
#include "battle/ai/fight_targets/SelectionFeatures.h"
#include "battle/ai/targeting/FightTargetSelector.h"
#include "battle/ai/targeting/UnitTargetDetector.h"
#include "battle/units/movement/PathfindingMovement.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "support/FlowMarks.h"
#include "support/Range.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;
using namespace Velmora::Behaviours;
using Velmora::UnitComponents::Path;
using Velmora::UnitComponents::PathTracker;
using Selector = Template::FightTargets::FightTargetSelector;

namespace {

// Base for the tracker tests and for Orders. It is a Receiver so that it can be the subscriber for
// the events the tests listen to.
class MissionBehaviours : public testing::Test, public Receiver {
protected:
    /// A tracker on a walker, with a path of points 10 m apart along z.
    Ref<PathTracker> Tracker(std::string_view type, int points, float step = 10) {
        // The points are written as children of the route, with their names listed in the same
        // order. With three points and the default step they stand at z = 10, 20 and 30, so the
        // walker does not start on the first one.
        std::string children;
        std::string names;
        for (int i = 0; i < points; ++i) {
            children += fmt::format("{{name: P{}, position: [0, 0, {}]}}, ", i, (i + 1) * step);
            names += fmt::format("P{}, ", i);
        }
        route = range.Place(fmt::format("{{name: Route, Path: {{movementType: {}, points: [{}]}}, children: [{}]}}",
                                        type, names, children));
        const auto walker = range.Place("{name: Walker, PathTracker: {path: /Route}}")->Get<PathTracker>();
        walker->SetPath(walker->GetPath());
        // The space after each name is what Walk counts, so a name must not contain one.
        walker->OnPointReached.Subscribe(this,
                                         [this](Ref<Transform> point) { heard += point->GetObject()->Name() + " "; });
        return walker;
    }

    /// Walks the tracker's owner to each point it names until `count` points are reached or it names none.
    void Walk(const Ref<PathTracker>& tracker, int count) {
        // The number of spaces heard is the number of points reached. The limit of 100 frames ends
        // the walk if the tracker keeps naming a point but never reports it.
        for (int frame = 0; frame < 100 && std::ranges::count(heard, ' ') < count; ++frame) {
            // The frame comes first because the tracker chooses its point while running; only then
            // is there somewhere to put the walker.
            range.RunFrames(1);
            if (!tracker->TargetPathPoint) break;
            tracker->GetTransform()->SetPosition(tracker->TargetPathPoint->Position());
        }
        // Gives the tracker time to report the point the walker was put on last.
        range.RunFrames(2);
    }

    Range range;
    // What the handlers heard, in order. Tracker's handler puts a space after each name, while the
    // handler in the path-following order test adds the bare name.
    std::string heard;
    // The route placed last, kept so that a test can destroy it before placing another under the
    // same name.
    Ref<SceneObject> route;
};

// The two finite kinds are asked for 4 points out of 3, so their walk ends because the tracker
// names no further point, which shows that they stop by themselves. The loop is asked for 5,
// enough to pass the end and come back to P1, and it must still have a target and not be
// completed.
TEST_F(MissionBehaviours, TheTrackerWalksThePathInTheOrderOfItsKind) {
    struct Case {
        const char* type;
        int steps;
        const char* reached;
        bool completed;
    };
    for (const auto& [type, steps, reached, completed] : {Case{"Forward", 4, "P0 P1 P2 ", true},
                                                          {"Backward", 4, "P2 P1 P0 ", true},
                                                          {"Loop", 5, "P0 P1 P2 P0 P1 ", false}}) {
        SCOPED_TRACE(type);
        // The string belongs to the fixture and would otherwise carry the previous kind's points
        // into this one.
        heard.clear();
        const auto tracker = Tracker(type, 3);
        tracker->EnablePathFollowing = true;
        Walk(tracker, steps);
        EXPECT_EQ(heard, reached);
        EXPECT_EQ(tracker->IsPathCompleted, completed);
        EXPECT_EQ(static_cast<bool>(tracker->TargetPathPoint), !completed);
        // The next kind places a Walker and a Route again, and the new walker finds its path
        // through the name /Route, so the old pair has to be gone by then.
        DestroyNow(tracker->GetObject());
        DestroyNow(route);
    }
}

// The walk is cut off with P2 still to come. Switching the following off and on must lead back to
// P0 and not on to P2.
TEST_F(MissionBehaviours, TheTrackerStartsAgainFromTheFirstPointAndReachesTheEdge) {
    const auto tracker = Tracker("Forward", 3);
    tracker->EnablePathFollowing = true;
    Walk(tracker, 2);
    EXPECT_EQ(heard, "P0 P1 ");
    tracker->EnablePathFollowing = false;
    range.RunFrames(2);
    // Well away from the points, which lie on the z axis, so that P0 is not reported before the
    // test has looked at the target.
    tracker->GetTransform()->SetPosition({50, 0, 0});
    tracker->EnablePathFollowing = true;
    range.RunFrames(2);
    EXPECT_EQ(tracker->TargetPathPoint->GetObject()->Name(), "P0");
    // P0 is at z = 10, so the walker stands beside it, offset along x by exactly the reach
    // distance. The report that follows shows that the comparison includes the limit.
    tracker->GetTransform()->SetPosition(tracker->TargetPathPoint->Position() +
                                         Vector3(tracker->PointReachDistance, 0, 0));
    range.RunFrames(1);
    EXPECT_EQ(heard, "P0 P1 P0 ") << "at exactly the reach distance";
}

// The order within a pass is free, so each pass of four is sorted before it is compared. A point
// taken twice, or one left out, would show up as a difference.
TEST_F(MissionBehaviours, ARandomTourTakesEveryPointOncePerPassAndPingPongIsRefused) {
    const auto tracker = Tracker("Random", 4);
    tracker->EnablePathFollowing = true;
    Walk(tracker, 8);
    std::vector<std::string> names;
    // An entry is a two-character name and a space, hence the step of 3: "P2 P0 " gives P2 at 0
    // and P0 at 3. This holds only while the point numbers have a single digit.
    for (size_t at = 0; at < heard.size(); at += 3) names.push_back(heard.substr(at, 2));
    // A third pass may begin with the point the walker stands on, which it reaches in the frames after the walk.
    ASSERT_GE(names.size(), 8u);
    // The passes begin at entries 0 and 4, so a point may well be repeated across the border
    // between them, but not inside one.
    for (const int pass : {0, 4}) {
        std::vector<std::string> one(names.begin() + pass, names.begin() + pass + 4);
        std::ranges::sort(one);
        EXPECT_EQ(one, (std::vector<std::string>{"P0", "P1", "P2", "P3"}));
    }

    DestroyNow(tracker->GetObject());
    DestroyNow(route);
    // Announced before the tracker is switched on, as the error is expected from then on.
    range.AllowError("Movement type PingPong is not implemented.");
    const auto pingPong = Tracker("PingPong", 2);
    pingPong->EnablePathFollowing = true;
    range.RunFrames(2);
    // Two frames have run but the message came once, so the refusal is not repeated every frame.
    EXPECT_EQ(range.Logged("Movement type PingPong is not implemented."), 1);
    EXPECT_FALSE(pingPong->TargetPathPoint);
}

// The points lie at z = 0.5, 1 and 1.5 and the walker stands at z = 1, so no point is more than
// half a metre away and it never has to move. The upper bound matters as much as the lower one: a
// tracker that took every point in reach within one frame would go round the loop without end or
// far exceed 61.
TEST_F(MissionBehaviours, ALoopWhosePointsAreAllInReachTakesAFrameAPoint) {
    const auto tracker = Tracker("Loop", 3, 0.5f);
    tracker->GetTransform()->SetPosition({0, 0, 1});
    tracker->EnablePathFollowing = true;
    range.RunFrames(60);
    const auto reached = std::ranges::count(heard, ' ');
    EXPECT_GE(reached, 55);
    EXPECT_LE(reached, 61);
    EXPECT_EQ(range.Logged("waits"), 0);
}

// The first list holds the destroyed targets, the second the escaped ones. Here a is in both, so
// it stays only under destroyed, and the doubled b is kept once.
TEST_F(MissionBehaviours, AFightResultListsEachTargetOnceAndDestroyedWins) {
    const auto a = range.Place("range/dummy", {.at = {0, 0, 10}});
    const auto b = range.Place("range/dummy", {.at = {0, 0, 20}});
    const TargetList ab{a, b};
    FightResult result({a, a}, {b, a, b});
    EXPECT_EQ(result.DestroyedTargets(), (TargetList{a}));
    EXPECT_EQ(result.EscapedTargets(), (TargetList{b}));
    // The merge brings b as destroyed and a as escaped. b therefore moves out of the escaped list,
    // and a, already destroyed, does not enter it, which leaves that list empty.
    result.Merge(FightResult({b}, {a}));
    EXPECT_EQ(result.DestroyedTargets(), ab);
    EXPECT_TRUE(result.EscapedTargets().empty());
}

/// A scripted enemy tank that stands, with a lorry of ours coming at it.
class Orders : public MissionBehaviours {
protected:
    // The lorry starts at 100 m, outside both the 60 m at which the tank takes a target and the 90
    // m up to which it keeps one, so no fight begins until a test moves it. Its large hit points
    // let it survive long shooting at 30 damage a shell.
    void SetUp() override {
        tank = range.Place(
            "units/scripted/light-tank",
            {.hp = 2000,
             .damage = 30,
             .at = {0, 0, 0},
             .with = "name: Tank, Targeting: {DistanceFeature: {minAttackDistance: 60, maxAttackDistance: 90}}"});
        lorry =
            range.Place("units/lorry", {.hp = 100000, .at = {0, 0, 100}, .with = "name: Lorry, Unit: {team: {id: 1}}"});
        selector = tank->GetInChildren<Selector>();
    }

    Ref<Unit> tank;
    Ref<Unit> lorry;
    Ref<Selector> selector;
};

// Distances are tried in an order that separates the two limits: nothing at 100 m, a target at 59
// m, still held at 89 m although a new one would not be taken there, and dropped at 92 m.
TEST_F(Orders, StayAndShootFiresInsideTheRangeHoldsToItsEndAndStopsWhenInterrupted) {
    bool interrupt = false;
    // The order is given a function and not a value, so setting the flag later reaches the running
    // order.
    const auto order = range.Start(
        tank->Get<Velmora::UnitComponents::StayAndShootNodeActor>()->StayAndShoot([&] { return interrupt; }));
    const auto at = [&](float z) { lorry->GetTransform()->SetPosition({0, 0, z}); };
    range.Run(4);
    EXPECT_EQ(lorry->HP(), lorry->MaxHP()) << "at 100 m";
    at(59);
    ASSERT_TRUE(range.RunUntil([&] { return lorry->HP() < lorry->MaxHP(); }, 12)) << "fires inside 60 m";
    at(89);
    range.Run(1);
    EXPECT_EQ(selector->CurrentTarget(), Ref<Template::FightTargets::IFightTarget>(lorry)) << "held to 90 m";
    at(92);
    range.Run(1);
    EXPECT_FALSE(selector->CurrentTarget()) << "let go beyond";

    // The target was lost at 92 m, so it has to be chosen afresh before black-listing it can show
    // anything.
    at(50);
    ASSERT_TRUE(range.RunUntil([&] { return static_cast<bool>(selector->CurrentTarget()); }, 2));
    tank->Get<Velmora::UnitComponents::FightTargetSelectionNodeActor>()->BlackList()->Add(lorry);
    range.RunFrames(1);
    EXPECT_FALSE(selector->CurrentTarget()) << "black-listed at the next frame";
    EXPECT_TRUE(order.IsRunning()) << "the endless fight waits for another";
    const auto behaviour = tank->Get<StayAndShootBehaviour>();
    EXPECT_TRUE(behaviour->IsRunning());
    // Losing the target did not end the order, so the flag is what ends it, and the behaviour
    // underneath has to stop with it.
    interrupt = true;
    range.Run(1);
    EXPECT_FALSE(order.IsRunning());
    EXPECT_FALSE(behaviour->IsRunning());
}

// Unlike the tracker tests, the tank drives itself here, and the points make it turn twice. Once
// the order is over the movement must have no target left.
TEST_F(Orders, FollowingAPathReportsEachPointAndEndsFinished) {
    route = range.Place(
        "{name: Route, Path: {points: [A, B, C]}, children: [{name: A, position: [20, 0, 0]}, {name: B, position: [20, "
        "0, "
        "25]}, {name: C, position: [0, 0, 30]}]}");
    // About 424 m from the tank, far outside its 90 m, so no fight comes between it and the path.
    lorry->GetTransform()->SetPosition({300, 0, 300});
    const auto actor = tank->Get<Velmora::UnitComponents::FollowPathNodeActor>();
    actor->PointReachedEvent().Subscribe(this, [this](Ref<Transform> point) { heard += point->GetObject()->Name(); });
    const auto path = route->Get<Path>();
    const auto order = range.Start(actor->FollowPathUntilFinishOrInterruption(path, {}));
    ASSERT_TRUE(range.RunUntil([&] { return !order.IsRunning(); }, 90));
    EXPECT_EQ(heard, "ABC");
    EXPECT_TRUE(actor->IsAlive());
    EXPECT_FALSE(tank->Get<Vuroza::UnitComponents::PathfindingMovementBase>()->Target());
}

// The empty order is checked without running a frame, so it must be over by the time Start
// returns. The second half shows the list in use: it holds the lorry during the hunt and is
// emptied when the hunt ends.
TEST_F(Orders, DestroyingNoEnemiesEndsAtOnceAndLeavesTheWhiteListEmpty) {
    const auto white = tank->GetInChildren<Template::FightTargets::WhiteListFeature>();
    const auto order = range.Start(tank->Get<Velmora::UnitComponents::DestroyEnemyNodeActor>()->DestroyEnemy({}, {}));
    EXPECT_FALSE(order.IsRunning());
    EXPECT_TRUE(white->List().empty());

    // 50 m is inside the 60 m attack distance, so the tank can take the lorry without driving up
    // to it.
    lorry->GetTransform()->SetPosition({0, 0, 50});
    const auto hunt = range.Start(
        tank->Get<Velmora::UnitComponents::DestroyEnemyNodeActor>()->DestroyEnemy({Ref<IFightTarget_Ihw>(lorry)}, {}));
    range.Run(0.5f);
    EXPECT_EQ(white->List(), (Template::FightTargets::TargetList{lorry}));
    lorry->Die();
    ASSERT_TRUE(range.RunUntil([&] { return !hunt.IsRunning(); }, 3));
    EXPECT_TRUE(white->List().empty());
}

TEST_F(Orders, EveryScriptedKindChoosesByTheLibraryAloneAndKnowsWhoAimsAtIt) {
    for (const std::string_view kind : {"light-tank", "light-tank-ally", "pillbox", "kamikaze-lorry", "lorry",
                                        "lorry-ally", "mission-squad", "mission-squad-ally"}) {
        SCOPED_TRACE(kind);
        const auto placed =
            range.Place(fmt::format("{{name: Placed, use: units/scripted/{}, position: [200, 0, 200]}}", kind));
        const bool squad = kind.starts_with("mission-squad");
        // In the squad kinds the targeting hangs under the Squad child, in the others directly
        // under the placed unit.
        const auto body = squad ? PartOf(placed, "Squad") : placed;
        const auto targeting = PartOf(body, "Targeting");
        ASSERT_TRUE(targeting);
        EXPECT_TRUE(targeting->Get<Template::FightTargets::FightTargetDetector>());
        EXPECT_TRUE(targeting->Get<Selector>());
        EXPECT_TRUE(targeting->Get<Template::FightTargets::BeingTargetedDetector_Static>());
        EXPECT_TRUE(targeting->Get<Template::FightTargets::FightTargetDetectionDebug>());
        // Inactive objects are searched too, so a component that is merely switched off also
        // counts as present.
        EXPECT_FALSE(placed->GetInChildren<Vuroza::UnitComponents::UnitTargetDetector>(Inactive::Include))
            << "no threat stack";
        EXPECT_FALSE(placed->GetInChildren<Vuroza::UnitComponents::FightTargetSelector>(Inactive::Include));
        // The next kind goes to the same spot under the same name.
        DestroyNow(placed);
    }
}

// The forced target is the squad as a whole, which has no single body to hit, so success is
// measured on its members: one of them losing hit points is enough.
TEST_F(Orders, ATankForcedOnASquadFiresAtItsMembers) {
    lorry->GetTransform()->SetPosition({300, 0, 300});
    const auto group = range.Place("{name: Squad, use: units/scripted/mission-squad-ally, position: [0, 0, 50]}");
    const auto squad = PartOf(group, "Squad")->Get<Velmora::Squads::Squad>();
    for (const auto& member : squad->Members()) {
        // Keeps each member's own unit name and raises its hit points well above the tank's damage
        // of 30, so that a first hit wounds and does not kill.
        member->Unit()->SetData({.unitName = member->Unit()->CurrentUnitName(), .damage = 5, .hp = 1000});
    }
    range.RunFrames(2);
    selector->ForceTarget(squad);
    const auto hunt = range.Start(tank->Get<Velmora::UnitComponents::StayAndShootNodeActor>()->StayAndShoot({}));
    const auto hurt = [&] {
        return std::ranges::any_of(squad->Members(),
                                   [](const auto& member) { return member->Unit()->HP() < member->Unit()->MaxHP(); });
    };
    EXPECT_TRUE(range.RunUntil(hurt, 20));
    EXPECT_TRUE(hunt.IsRunning());
}

}  // namespace

namespace {

/// A scripted lorry of ours driven by a mission graph over three points.
TEST(MissionGraphOrders, AScriptedLorryReportsEachPointThenFinishesAndItsDeathEndsTheFlow) {
    for (const bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "killed on the way" : "alive");
        // The marks are static and outlive a range, so each case has to start by emptying them.
        Testing::MarkNode::Marks().clear();
        Range range;
        const auto lorry =
            range.Place("units/scripted/lorry-ally", {.hp = 100, .at = {0, 0, 0}, .with = "name: Lorry"});
        range.Place(R"({name: Route, Path: {points: [A, B, C]}, children: [{name: A, position: [0, 0, 20]},
                        {name: B, position: [15, 0, 35]}, {name: C, position: [15, 0, 55]}]})");
        // The Drive node has two kinds of output: Point Reached triggers the mark, while Reached
        // Point carries the point as its value. That is why those marks read "point=Route/A", and
        // the end mark, which gets no value, is just "finished".
        range.Place(R"({name: Script, FlowMachine: {graph: {nodes: [{kind: OnStartNode, name: Start},
            {kind: FollowPathNode, name: Drive, inputs: {Unit: /Lorry, Path: /Route}},
            {kind: MarkNode, name: Point, label: point}, {kind: MarkNode, name: End, label: finished}],
          connections: [{from: Start.trigger, to: Drive.inputTrigger}, {from: Drive.Point Reached, to: Point.enter},
                        {from: Drive.Reached Point, to: Point.value}, {from: Drive.Path Finished, to: End.enter}]}}})");
        if (dies) {
            // Waiting for exactly one mark places the death between A and B. In the 3 seconds
            // after it neither another point nor the finish may be marked.
            ASSERT_TRUE(range.RunUntil([] { return Testing::MarkNode::Marks().size() == 1; }, 30));
            lorry->Die();
            range.Run(3);
            EXPECT_EQ(Testing::MarkNode::Marks(), (std::vector<std::string>{"point=Route/A"}));
            continue;
        }
        // Three points and the finish make four marks.
        ASSERT_TRUE(range.RunUntil([] { return Testing::MarkNode::Marks().size() == 4; }, 60));
        EXPECT_EQ(Testing::MarkNode::Marks(),
                  (std::vector<std::string>{"point=Route/A", "point=Route/B", "point=Route/C", "finished"}));
        range.Run(2);
        EXPECT_EQ(Testing::MarkNode::Marks().size(), 4u) << "the path ends once";
    }
}

// Both cases run the same patrol up to its first point. Then either all members die or none does,
// and only the standing squad may go on to the second point and the finish.
TEST(MissionGraphOrders, ASquadWhoseLastManFallsOnItsPatrolGivesNoCompletion) {
    for (const bool falls : {false, true}) {
        SCOPED_TRACE(falls ? "the last man falls" : "all stand");
        Testing::MarkNode::Marks().clear();
        Range range;
        const auto group = range.Place("{name: Group, use: units/scripted/mission-squad-ally}");
        const auto squad = PartOf(group, "Squad")->Get<Velmora::Squads::Squad>();
        for (const auto& member : squad->Members()) {
            member->Unit()->SetData({.unitName = member->Unit()->CurrentUnitName(), .damage = 5, .hp = 20});
        }
        range.Place(R"({name: Route, Path: {points: [A, B]}, children: [{name: A, position: [0, 0, 20]},
                        {name: B, position: [0, 0, 40]}]})");
        // The point's value is not connected here, so its mark is the bare label "point" both
        // times.
        range.Place(R"({name: Script, FlowMachine: {graph: {nodes: [{kind: OnStartNode, name: Start},
            {kind: PatrolNode, name: Patrol, inputs: {Unit: /Group/Squad, Path: /Route}},
            {kind: MarkNode, name: Point, label: point}, {kind: MarkNode, name: End, label: finished}],
          connections: [{from: Start.trigger, to: Patrol.inputTrigger}, {from: Patrol.Point Reached, to: Point.enter},
                        {from: Patrol.Path Finished, to: End.enter}]}}})");
        ASSERT_TRUE(range.RunUntil([] { return !Testing::MarkNode::Marks().empty(); }, 30));
        if (falls) {
            for (const auto& member : squad->Members()) member->Unit()->Die();
        }
        // Long enough for the standing squad to finish the path, and so also long enough to show
        // that the fallen one adds nothing.
        range.Run(30);
        // When its last member is dead the squad's own object is switched off.
        EXPECT_EQ(squad->GetObject()->IsActiveSelf(), !falls);
        const std::vector<std::string> marks =
            falls ? std::vector<std::string>{"point"} : std::vector<std::string>{"point", "point", "finished"};
        EXPECT_EQ(Testing::MarkNode::Marks(), marks);
    }
}

}  // namespace
