/*
 * Brings each kind of mission condition about through the event or state it waits for and checks
 * that the mission over it is won exactly once. The table in the first test pairs a condition's
 * scene text with an action, and one loop builds the same small scene for every row. The other
 * tests load scenes written on the spot, to check how a kill goal is counted and that unreadable
 * goals and times stop the load with DamagedFile.
 */
#include <gtest/gtest.h>

#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitObserver.h"
#include "battle/units/damage/DamageData.h"
#include "engine/content/Fields.h"
#include "missions/Mission.h"
#include "missions/conditions/IsTimeOver.h"
#include "missions/conditions/KillConditions.h"
#include "support/Range.h"

namespace {

using namespace Engine;
using namespace GameCore;

/// Something that a condition waits for, until a test says that it is over.
class Chore : public Component, public ICompletable {
public:
    bool IsComplete() const override { return _isComplete; }
    // The flag is set before the event is raised, so a listener that asks IsComplete during the
    // call already gets true.
    void Finish() {
        _isComplete = true;
        OnComplete.Raise();
    }

private:
    bool _isComplete = false;
};

// Registration lets scene text create the component by name, as in {name: Chore, Chore: {}}.
REGISTER_TYPE(Chore, Component);

struct Case {
    const char* condition;  ///< as in a scene, on the object /Condition
    // Does what the condition waits for; the lorry is handed over for the rows that need a death.
    std::function<void(Testing::Range&, const Ref<Unit>& lorry)> bringAbout;
};

TEST(ConditionKinds, EachEndsAMission) {
    const auto killLorry = [](Testing::Range&, const Ref<Unit>& lorry) { lorry->Die(); };
    const std::vector<std::pair<const char*, Case>> cases = {
        {"all enemies killed",
         {"IsAllEnemiesKilled: {}",
          [](Testing::Range&, const Ref<Unit>&) { UnitObserver::OnEnemyUnitsGone->Raise(); }}},
        {"killed", {"IsKilled: {units: [/Lorry]}", killLorry}},
        {"base destroyed", {"IsBaseDestroyed: {units: [/Lorry]}", killLorry}},
        {"killed count", {"IsKilledCount: {goalCount: 1, team: {id: 2}}", killLorry}},
        {"behaviour complete",
         {"IsBehaviourComplete: {completableSceneObjects: [/Chore]}",
          [](Testing::Range&, const Ref<Unit>&) { Scenes::Find<Chore>()->Finish(); }}},
        {"time over",
         {"IsTimeOver: {timer: {seconds: 5}}", [](Testing::Range& range, const Ref<Unit>&) { range.Run(5.1f); }}},
        {"ammunition empty",
         {"IsAmmoEmpty: {delay: 1}",
          [](Testing::Range& range, const Ref<Unit>&) {
              // The order matters: a player's shell counts only once the ammunition is reported
              // empty. The 1.1 s run then outlasts the delay of 1 s.
              CannonFire::OnAmmunitionEmpty->Raise();
              const auto shell = std::make_shared<DamageData>();
              shell->IsPlayer = true;
              PhysicsBullet::OnDestroyed->Raise(shell);
              range.Run(1.1f);
          }}},
    };
    for (const auto& [name, which] : cases) {
        SCOPED_TRACE(name);
        Testing::Range range;
        const Ref<Unit> lorry = range.Place("units/lorry", {.at = {0, 0, 40}});
        // The rows find the lorry as /Lorry, so it needs this name before the condition is placed.
        // The condition in turn precedes the mission that names it.
        lorry->GetObject()->SetName("Lorry");
        range.Place("{name: Chore, Chore: {}}");
        range.Place(fmt::format("{{name: Condition, {}}}", which.condition));
        range.Place("{name: Mission, Mission: {cannonPoint: ., winConditions: [/Condition]}}");
        int won = 0;
        Mission::OnMissionComplete->SubscribeStatic([&](const Ref<Mission>&, const Ref<Condition>&) { ++won; });
        // A second passes with nothing done, to show that the condition does not hold by itself.
        // The timer row uses up 1 s of its 5 here and passes the end in its own 5.1 s.
        range.Run(1);
        // An ASSERT leaves the whole test, so the rows after a failing one do not run.
        ASSERT_EQ(won, 0);

        which.bringAbout(range, lorry);
        range.RunFrames(2);
        EXPECT_EQ(won, 1);
    }
}

}  // namespace

namespace {

TEST(IsKilledCount, CountsItsGoalOverTheWholeSceneThatItComesIn) {
    Testing::World world;
    // The goal stands before the units in the file, so it must count after the whole scene is
    // there. Of the five lorries the third is kept out of conditions, the fourth is a spy and the
    // fifth is on team 1, which leaves 2.
    world.WriteContent("scenes/tests/goal.yaml", R"(objects:
  - {name: Goal, IsKilledCount: {autoCountGoal: true, team: {id: 2}}}
  - name: Units
    children:
      - {use: units/lorry, position: [0, 0, 40]}
      - {use: units/lorry, position: [10, 0, 40]}
      - {use: units/lorry, position: [20, 0, 40], Unit: {dontUseInConditions: true}}
      - {use: units/lorry, position: [30, 0, 40], Unit: {team: {id: 2, isSpy: true}}}
      - {use: units/lorry, position: [40, 0, 40], Unit: {team: {id: 1}}})");
    Scenes::LoadNow("tests/goal");
    const auto goal = Scenes::Find<IsKilledCount>();
    EXPECT_EQ(goal->MaxCount(), 2);
}

// One byte changed in a mission's goal must not leave it at 0, which the first kill meets.
TEST(IsKilledCount, AGoalThatCannotBeReadDamagesTheMissionsFile) {
    // A misspelt boolean, a number with a letter after it, and YAML's null.
    for (const std::string goal : {"autoCountGoal: trve", "goalCount: 3x", "goalCount: ~"}) {
        SCOPED_TRACE(goal);
        Testing::World world;
        world.WriteContent("scenes/tests/goal.yaml", "objects:\n  - {name: Goal, IsKilledCount: {" + goal +
                                                         ", team: {id: 2}}}\n  - {use: units/lorry}\n");
        EXPECT_THROW(Scenes::LoadNow("tests/goal"), DamagedFile);
    }
}

// A mission's time written wrong or below 0 read as 0: the mission was lost as it began, for the energy it took. The
// mission's file is damaged instead; a time that is read is kept.
TEST(IsTimeOver, ATimeThatCannotBeReadDamagesTheMissionsFile) {
    for (const std::string time : {"2IO", "-30", "~"}) {
        SCOPED_TRACE(time);
        Testing::World world;
        world.WriteContent("scenes/tests/time.yaml",
                           "objects: [{name: Time, IsTimeOver: {timer: {seconds: " + time + "}}}]");
        EXPECT_THROW(Scenes::LoadNow("tests/time"), DamagedFile);
    }
    Testing::World world;
    world.WriteContent("scenes/tests/time.yaml", "objects: [{name: Time, IsTimeOver: {timer: {seconds: 210}}}]");
    Scenes::LoadNow("tests/time");
    // No frame has run since the load, so the whole time is still left.
    EXPECT_EQ(Scenes::Find<IsTimeOver>()->SecondsLeft(), 210);
}

}  // namespace
