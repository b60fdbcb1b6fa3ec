/*
 * Exercises target selection and the unit state machine through their public results. The machine
 * tests run a hand-written waiting state in a bare world, while the selection tests place dummies
 * of two teams on a range, fix who aims at whom with ForceTarget, let time pass and then read the
 * selector or a detector. That order matters, because the threat of an enemy depends on whom it
 * hunts and who hunts it. The last test needs no time at all and checks how the outcome of a fight
 * is sorted and merged.
 */
#include <gtest/gtest.h>

#include "battle/ai/states/UnitStateMachine.h"
#include "battle/ai/targeting/BeingTargetedDetector.h"
#include "battle/ai/targeting/FightTargetSelector.h"
#include "battle/ai/targeting/UnitTargetDetector.h"
#include "battle/ai/tasks/FightTasks.h"
#include "engine/scene/SceneObject.h"
#include "support/Range.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;
using namespace Template::StateMachine;
using ::Vuroza::UnitComponents::FightTargetRef;
using ::Vuroza::UnitComponents::FightTargetSelector;
using ::Vuroza::UnitComponents::UnitTargetDetector;

namespace {

/// Waits for nothing but what it is told; a deaf one ignores the unit's death.
class Waiting : public InterruptableUnitStateBase {
public:
    Waiting(Ref<Component> runner, bool deaf) : InterruptableUnitStateBase(runner), _deaf(deaf) {}

    Engine::Routine RoutineImpl(StateContext taskContext, StatePtr) override {
        // A deaf state leaves this wait only through an interruption, so a death alone keeps its
        // routine, and with it the machine, unfinished.
        co_await Until([this] { return IsInterruptionRequested || (IsDeath && !_deaf); });
        // Has to come after the wait: with neither an interruption nor a death to follow, this
        // call throws std::logic_error, as the stray state further down shows.
        FollowInterruptionOrDeath(taskContext);
    }

private:
    bool _deaf;
};

// A state that ignores its unit's death is reported as an error after about three seconds. The
// countdown belongs to the machine that was running at the death, so a unit that is activated
// again in the meantime must not be reported for its earlier life.
TEST(UnitStateMachine, TheWatchdogStopsOnlyTheMachineThatGotTheDeath) {
    World world;
    // The report is logged as an error and is provoked here on purpose, so its text is allowed up
    // front.
    world.AllowError("не завершился");
    const auto machine = world.Make<UnitStateMachine>("Tank");
    machine->Run(std::make_shared<Waiting>(machine, true));
    const auto dying = machine->StateMachine();
    machine->Death();
    world.Run(1);
    // Activated again: a new machine with a state that is just as deaf.
    machine->Run(std::make_shared<Waiting>(machine, true));
    // With the second before the new run this makes 4 s since the first death. That is longer than
    // the 3.1 s in which the second death gets reported below, so a countdown left over from the
    // first would have shown up by now.
    world.Run(3);
    EXPECT_TRUE(machine->CurrentState());
    EXPECT_FALSE(machine->IsFinished());
    EXPECT_EQ(world.Logged("не завершился"), 0);

    machine->Death();
    world.Run(3.1f);
    EXPECT_EQ(world.Logged("Юнит уничтожен, но его стейт Waiting не завершился!"), 1);
    // The report changes nothing in the machine: the deaf state is still waiting.
    EXPECT_FALSE(machine->IsFinished());
}

// Both passes use the same machine. The first leaves it in the state it switched to, so the second
// also shows that Run replaces a state that is still waiting.
TEST(UnitStateMachine, DeathWinsOverAnInterruptionAndTheLastRequestCounts) {
    World world;
    const auto machine = world.Make<UnitStateMachine>("Tank");
    machine->ShowLog = true;
    for (const bool dies : {false, true}) {
        const auto first = std::make_shared<Waiting>(machine, false);
        machine->Run(first);
        std::string built;
        // A request passes a function instead of a finished instruction, and `built` records which
        // ones were really called. Nothing may be built for a request that is replaced or
        // overruled by a death.
        first->RequestInterruption([&]() -> StateMachineInstruction {
            built += "first";
            return StateMachineFinish();
        });
        first->RequestInterruption([&]() -> StateMachineInstruction {
            built += "second";
            return StateMachineSwitch(std::make_shared<Waiting>(machine, false));
        });
        // Comes after both requests and before any frame, so the state wakes up with an
        // interruption and a death pending together.
        if (dies) machine->Death();
        world.RunFrames(2);
        EXPECT_EQ(built, dies ? "" : "second");
        EXPECT_EQ(machine->IsFinished(), dies);
    }
    // Counted over both passes: only the one without a death switches, hence one line and not two.
    EXPECT_EQ(world.Logged("<b>[StateMachine Tank]</b> Switching to Waiting, previous state Waiting"), 1);

    machine->Death();
    const auto stray = std::make_shared<Waiting>(machine, false);
    // This state was never run and has no request of its own, so there is nothing for it to
    // follow.
    EXPECT_THROW(stray->FollowInterruptionOrDeath(StateContext()), std::logic_error);
}

/// Dummies stand still and choose targets, but have no gun.
class Selection : public testing::Test, public Receiver {
protected:
    // The doubled braces are escapes for fmt, so team 2 yields "Unit: {team: {id: 2}}".
    Ref<Unit> Place(Vector3 at, int team) {
        return range.Place("range/dummy", {.at = at, .with = fmt::format("Unit: {{team: {{id: {}}}}}", team)});
    }
    static Ref<FightTargetSelector> SelectorOf(const Ref<Unit>& unit) { return unit->Get<FightTargetSelector>(); }

    Range range;
};

// The enemy at 20 hunts the unit and scores 5, the one at 10 is busy with somebody else and scores
// 4, so being hunted outweighs the shorter distance.
TEST_F(Selection, AHunterThatNobodyEngagesBeatsANearerEnemyAndADestroyedTargetIsGone) {
    const auto unit = Place({0, 0, 0}, 2);
    const auto far = Place({0, 0, 20}, 1);
    const auto near = Place({0, 0, -10}, 1);
    // Gives `near` somebody else to aim at, and `decoy` does the same for this unit. Both stand
    // about 212 away from the origin, beyond the detection range of 120, so they don't compete as
    // targets there.
    const auto elsewhere = Place({150, 0, 150}, 2);
    const auto decoy = Place({-150, 0, 150}, 1);
    SelectorOf(far)->ForceTarget(unit);
    SelectorOf(near)->ForceTarget(elsewhere);
    SelectorOf(elsewhere)->ForceTarget(decoy);
    range.Run(2.5f);

    const auto selector = SelectorOf(unit);
    EXPECT_EQ(selector->CurrentTarget(), FightTargetRef(far));
    EXPECT_EQ(selector->CalculateThreat(far), 5);
    EXPECT_EQ(selector->CalculateThreat(near), 4);

    DestroyNow(far->GetObject());
    // Checked before any frame runs: the reference turns empty with the destruction itself, while
    // choosing the next target takes a frame or two.
    EXPECT_FALSE(selector->CurrentTarget());
    range.RunFrames(2);
    EXPECT_EQ(selector->CurrentTarget(), FightTargetRef(near));
}

// The engaged enemy is at 30 and the free one at 60, so distance alone would favour the wrong one;
// the ally's forced target has to tip the balance.
TEST_F(Selection, AnEnemyEngagedByAnAllyAndAimingAtNobodyComesLast) {
    const auto unit = Place({0, 0, 0}, 2);
    const auto ally = Place({0, 0, 40}, 2);
    const auto engaged = Place({0, 0, 30}, 1);
    const auto free = Place({0, 0, -60}, 1);
    SelectorOf(ally)->ForceTarget(engaged);
    SelectorOf(engaged)->ForceTarget(nullptr);
    SelectorOf(free)->ForceTarget(nullptr);
    range.Run(2.5f);
    // Both enemies of ours aim at somebody by now, but only `engaged` is already hunted by an ally.
    const auto selector = SelectorOf(unit);
    EXPECT_LT(selector->CalculateThreat(engaged), selector->CalculateThreat(free));
    EXPECT_EQ(selector->CurrentTarget(), FightTargetRef(free));
}

// At 190 the target lies beyond the detection range of 120. The event counter shows that the
// selector doesn't drop and retake it on each update: one change when it is forced, a second when
// it dies.
TEST_F(Selection, AForcedTargetOutOfSightIsHeldWithoutSpinningUntilItDies) {
    const auto unit = Place({0, 0, 0}, 2);
    const auto beyond = Place({0, 0, 190}, 1);
    int changes = 0;
    SelectorOf(unit)->TargetChangedEvent.Subscribe(this, [&] { ++changes; });
    SelectorOf(unit)->ForceTarget(beyond);
    range.Run(1);
    EXPECT_EQ(SelectorOf(unit)->CurrentTarget(), FightTargetRef(beyond));
    EXPECT_EQ(changes, 1);

    beyond->Die();
    range.RunFrames(3);
    EXPECT_FALSE(SelectorOf(unit)->CurrentTarget());
    EXPECT_EQ(changes, 2);
}

// The bound is inclusive: an enemy at exactly 120 is seen and one at 120.01 is not.
TEST_F(Selection, TheDetectorSeesTheMinimumRangeAndTerrainHides) {
    const auto unit = Place({0, 0, 0}, 2);
    const auto detector = unit->Get<UnitTargetDetector>();
    EXPECT_EQ(detector->Range(), 120);
    const auto inRange = Place({0, 0, 120}, 1);
    const auto outOfRange = Place({0, 0, -120.01f}, 1);
    const auto friendly = Place({50, 0, 0}, 2);
    const auto hidden = Place({-60, 0, 0}, 1);
    // A wall 12 high and 12 wide, halfway on the line to the enemy at x = -60, which is well
    // within range and so can be missing only because it is covered.
    range.Place("{layer: Ground, position: [-30, 0, 0], BoxCollider: {size: [1, 12, 12], center: [0, 6, 0]}}");
    // Updates by hand, so the result doesn't depend on when the detector's next update is due.
    detector->UpdateTargets();
    const auto& seen = detector->TargetsInRange();
    EXPECT_EQ(std::ranges::count(seen, FightTargetRef(inRange)), 1);
    EXPECT_EQ(std::ranges::count(seen, FightTargetRef(outOfRange)), 0);
    EXPECT_EQ(std::ranges::count(seen, FightTargetRef(friendly)), 0);
    EXPECT_EQ(std::ranges::count(seen, FightTargetRef(hidden)), 0);
}

TEST_F(Selection, HuntersComeAndGoWithTheirSelectors) {
    const auto unit = Place({0, 0, 0}, 2);
    const auto detector = unit->Get<::Vuroza::UnitComponents::BeingTargetedDetector>();
    std::string heard;
    detector->HunterAddedEvent.Subscribe(this, [&] { heard += "+"; });
    detector->HunterRemovedEvent.Subscribe(this, [&] { heard += "-"; });
    // Placed after the subscriptions so that its arrival is heard. No target is forced here; the
    // hunter finds the unit by itself within two frames.
    const auto hunter = Place({0, 0, 30}, 1);
    range.RunFrames(2);
    EXPECT_TRUE(detector->IsBeingTargetedBy(hunter));
    hunter->Die();
    // No frame runs between the death and this check, so the hunter has to be removed during Die
    // itself.
    EXPECT_FALSE(detector->IsBeingTargeted());
    EXPECT_EQ(heard, "+-");
}

}  // namespace

namespace {

TEST_F(Selection, WithPrioritiesOnlyTheMostImportantEnemiesCount) {
    const auto unit = Place({0, 0, 0}, 2);
    const auto selector = SelectorOf(unit);
    const auto hunter = Place({0, 0, 20}, 1);
    SelectorOf(hunter)->ForceTarget(unit);
    const auto important = range.Place("range/dummy", {.at = {0, 0, 90}, .with = "Unit: {team: {id: 1}, priority: 2}"});
    range.Run(2.5f);
    EXPECT_EQ(selector->CurrentTarget(), FightTargetRef(hunter)) << "without the rule the hunter wins by threat";

    // Stands 200 away from the first group, out of reach of its detectors, so the two scenes don't
    // mix.
    const auto strict =
        range.Place("range/dummy", {.at = {200, 0, 0}, .with = "FightTargetSelector: {checkPriority: true}"});
    const auto near = Place({200, 0, 20}, 1);
    const auto far = range.Place("range/dummy", {.at = {200, 0, 100}, .with = "Unit: {team: {id: 1}, priority: 2}"});
    SelectorOf(near)->ForceTarget(strict);
    range.Run(2.5f);
    // The near enemy hunts this unit as in the first scene, but with checkPriority the priority of
    // 2 decides before threat is compared.
    EXPECT_EQ(SelectorOf(strict)->CurrentTarget(), FightTargetRef(far));
}

// An ignored unit is left out only as a hunter. The target detector still counts it, which is why
// two targets are found after the update.
TEST_F(Selection, AnOnDemandDetectorSeesOnlyWhenAskedAndIgnoredUnitsNeverHunt) {
    const auto enemy = Place({0, 0, 50}, 1);
    // It needs a name because ignoreUnits refers to it by the path /Ignored.
    const auto ignored = range.Place("range/dummy", {.at = {0, 0, 60}, .with = "name: Ignored, Unit: {team: {id: 1}}"});
    const auto unit = range.Place(
        "range/dummy",
        {.with = "UnitTargetDetector: {updateMode: OnDemand}, BeingTargetedDetector: {ignoreUnits: [/Ignored]}"});
    const auto detector = unit->Get<UnitTargetDetector>();
    range.Run(2);
    EXPECT_TRUE(detector->TargetsInRange().empty());
    detector->UpdateTargets();
    EXPECT_EQ(detector->TargetsInRange().size(), 2u);

    SelectorOf(ignored)->ForceTarget(unit);
    SelectorOf(enemy)->ForceTarget(unit);
    range.RunFrames(2);
    const auto hunters = unit->Get<::Vuroza::UnitComponents::BeingTargetedDetector>();
    EXPECT_TRUE(hunters->IsBeingTargetedBy(enemy));
    EXPECT_FALSE(hunters->IsBeingTargetedBy(ignored));
}

// Duplicates collapse and the order of first appearance stays. `a` is in both lists and counts as
// destroyed; in the merge `b` moves from escaped to destroyed, which leaves only `c` as escaped.
TEST(FightResult, ATargetIsDestroyedOrEscapedOnceAndDestroyedWins) {
    World world;
    const auto a = world.Make<Unit>("a");
    const auto b = world.Make<Unit>("b");
    const auto c = world.Make<Unit>("c");
    UnitStates::FightResult result({a, a}, {b, a, b});
    EXPECT_EQ(result.DestroyedTargets(), std::vector<FightTargetRef>({a}));
    EXPECT_EQ(result.EscapedTargets(), std::vector<FightTargetRef>({b}));
    result.Merge(UnitStates::FightResult({b}, {c, c}));
    EXPECT_EQ(result.DestroyedTargets(), std::vector<FightTargetRef>({a, b}));
    EXPECT_EQ(result.EscapedTargets(), std::vector<FightTargetRef>({c}));
}

}  // namespace
