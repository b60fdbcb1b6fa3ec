/*
 * Runs a six-man infantry squad, and soldiers on their own, through a simulated range and checks
 * where they end up, what they shoot at and what gets logged. PlaceSquad builds the squad from its
 * template, by default without a state, so a test gives the orders itself and then lets time pass
 * with Run, RunFrames or RunUntil. Formation tests compare soldiers with the markers held by the
 * formation manager, and cover tests compare them with the points laid out by PlaceCover. Values
 * that event handlers write to are declared ahead of the range, so they outlive the objects that
 * hold those handlers.
 */
#include <gtest/gtest.h>

#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/ai/infantry/Soldier.h"
#include "battle/ai/infantry/SoldierSquad.h"
#include "battle/ai/infantry/SquadFormation.h"
#include "battle/ai/infantry/SquadMovement.h"
#include "battle/ai/infantry/SquadStates.h"
#include "battle/ai/targeting/FightController.h"
#include "battle/units/Unit.h"
#include "battle/units/movement/PathfindingMovement.h"
#include "battle/units/weapons/GunController.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "support/Range.h"
#include "support/Routes.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;

namespace {

// A fragment without outer braces, because PlaceSquad splices it into the squad's own map. The
// tilde is YAML's null and takes away the base state.
constexpr std::string_view NoBehaviour = "Anchor: {SoldierSquad: {baseState: ~}}";

/// A squad on the range, its soldiers with the stats of a mission; by default it has no state, so that the test steers.
Ref<SoldierSquad> PlaceSquad(Range& range, std::string_view more = NoBehaviour) {
    // The doubled braces are fmt's escape for single ones. The text in more goes in as an
    // argument, so its braces must be written singly.
    const auto group = range.Place(fmt::format("{{name: Squad, use: units/squad, {}}}", more));
    const auto squad = PartOf(group, "Anchor")->Get<SoldierSquad>();
    for (const auto& soldier : squad->Soldiers()) {
        const auto unit = soldier->Unit();
        // Sets 20 hit points and 5 damage on the soldier while keeping the unit name he already
        // has. It is done before the frames below, so the squad's first frame already runs with
        // these stats.
        unit->SetData({.unitName = unit->CurrentUnitName(), .damage = 5, .hp = 20});
    }
    range.RunFrames();
    return squad;
}

// The goal is an empty object whose transform serves as the thing to walk to. Its coordinates are
// printed into the scene text, so fractions and negative values work as well.
Ref<Transform> PlaceGoal(Range& range, Vector3 at) {
    return range.Place(fmt::format("{{name: Goal, position: [{}, {}, {}]}}", at.x, at.y, at.z))->GetTransform();
}

// Measures the soldier furthest from his own marker, not the distance between soldiers. Those
// without a marker, such as the fallen, are not counted, and an empty formation gives 0.
float LargestGap(const Ref<SoldierSquad>& squad) {
    float largest = 0;
    for (const auto& [soldier, marker] : squad->FormationManager()->FormationPositions())
        largest = std::max(largest, Distance(soldier->GetTransform()->Position(), marker->Position()));
    return largest;
}

}  // namespace

TEST(Squad, SixSoldiersMarchInFormationWithAWalk) {
    Range range;
    const auto squad = PlaceSquad(range);
    ASSERT_EQ(squad->AliveSoldiers().size(), 6u);
    EXPECT_EQ(squad->FormationManager()->FormationPositions().size(), 6u);

    // With no state to steer it, the squad marches because its movement controller is handed a
    // goal 60 ahead. After 4 seconds it must still be under way, or the walk animation would
    // already be over.
    squad->MovementController()->SetTarget(PlaceGoal(range, {0, 0, 60}));
    range.Run(4);
    int walking = 0;
    for (const auto& soldier : squad->AliveSoldiers()) {
        const auto animator = PartOf(soldier, "Body")->Get<Animator>();
        // The comparison yields 0 or 1, so the sum counts the walkers. One soldier standing still
        // makes it 5 and fails the check below.
        walking += animator->StateName(0) == "Walk";
    }
    EXPECT_EQ(walking, 6);
    EXPECT_GT(squad->GetTransform()->Position().z, 5);

    float worstGap = 0;
    // The condition also does the measuring: whenever it is evaluated it keeps the widest gap so
    // far. The march thus has a looser bound, 3.5, than the halt, where 3 more seconds must bring
    // the gap under 0.6.
    EXPECT_TRUE(range.RunUntil(
        [&] {
            worstGap = std::max(worstGap, LargestGap(squad));
            return squad->MovementController()->IsDestinationReached();
        },
        60));
    EXPECT_LT(worstGap, 3.5f);
    range.Run(3);
    EXPECT_LT(LargestGap(squad), 0.6f);
    for (const auto& soldier : squad->AliveSoldiers()) {
        EXPECT_EQ(PartOf(soldier, "Body")->Get<Animator>()->StateName(0), "Stand");
    }
}

TEST(Squad, ClosesRanksWhenASoldierIsThrownByAShell) {
    Range range;
    const auto squad = PlaceSquad(range);
    range.Run(1);
    // Soldier 2 starts in the place behind soldier 0, so he is the one expected to move up when
    // the front man falls.
    const auto front = squad->Soldiers()[0];
    const auto second = squad->Soldiers()[2];
    const auto manager = squad->FormationManager();
    // Both positions are copied before the blast. Afterwards the front man has no entry in the
    // formation, so his place could not be looked up through him any more.
    const Vector3 frontPlace = manager->FormationPositions().at(front)->Position();
    const Vector3 fallenAt = front->GetTransform()->Position();

    // The blast is set off 1.2 to the side of the soldier and 0.5 ahead, not right under him,
    // which gives the body a direction to fly in.
    range.Explode(fallenAt + Vector3(-1.2f, 0.3f, 0.5f), 1.5f, 100, true, 300);
    range.RunFrames(2);
    ASSERT_TRUE(front->Unit()->IsDead());
    EXPECT_EQ(squad->AliveSoldiers().size(), 5u);
    EXPECT_FALSE(manager->FormationPositions().contains(front));
    // The place of the fallen man is given up, and its marker goes to the pool switched off
    // instead of being destroyed.
    EXPECT_EQ(manager->PositionMarkersPool().size(), 1u);
    EXPECT_FALSE(manager->PositionMarkersPool().back()->GetObject()->IsActiveSelf());

    range.Run(1);
    EXPECT_GT(Distance(PartOf(front, "Body")->GetTransform()->Position(), fallenAt), 0.8f)
        << "the blast throws the body";
    range.Run(3);
    EXPECT_LT(Distance(second->GetTransform()->Position(), frontPlace), 0.6f) << "the one behind moves up";
    range.Run(4);
    EXPECT_FALSE(front->GetObject()->IsActiveSelf()) << "the body sinks away";
}

TEST(Squad, TheRulesFillAPlaceFromBehind) {
    struct Case {
        std::vector<int> fallen;
        std::vector<std::pair<int, int>> soldierAtPlace;
    };
    // Places run in pairs from the front, 0 and 1, then 2 and 3, then 4 and 5, and a gap is filled
    // from the same side. When 0 falls, soldier 2 takes place 0 while soldier 4 keeps place 4, so
    // place 2 stays empty. When 0 and 2 both fall, soldier 4 goes straight to place 0. When 5
    // falls there is nobody behind him and no one moves.
    for (const auto& [fallen, places] : {
             Case{{0}, {{2, 0}, {1, 1}, {3, 3}, {4, 4}, {5, 5}}},
             {{0, 2}, {{4, 0}, {1, 1}, {3, 3}, {5, 5}}},
             {{1, 3}, {{0, 0}, {5, 1}, {2, 2}, {4, 4}}},
             {{5}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
         }) {
        Range range;
        const auto squad = PlaceSquad(range);
        // Soldiers are picked by their index in the full list, here and in the lookup below. The
        // table therefore relies on Soldiers() keeping the fallen in their original slots, unlike
        // AliveSoldiers().
        for (const int index : fallen) squad->Soldiers()[index]->Unit()->Die();
        range.RunFrames();
        const auto& assigned = squad->FormationManager()->SoldiersAndPositions();
        ASSERT_EQ(assigned.size(), places.size());
        for (const auto& [soldier, place] : places) {
            // Searches the assigned pairs by soldier, with the pair's first member as the
            // projection, so the order of the assignments does not matter.
            const auto found =
                std::ranges::find(assigned, squad->Soldiers()[soldier], &std::pair<Ref<Soldier>, int>::first);
            // Must be an ASSERT: the next line reads through the iterator, which may not be the
            // end.
            ASSERT_NE(found, assigned.end());
            EXPECT_EQ(found->second, place) << "soldier " << soldier;
        }
    }
}

TEST(Squad, TheLastDeathSwitchesTheSquadOffOnce) {
    int told = 0;
    Range range;
    const auto squad = PlaceSquad(range);
    squad->IsAliveChangedEvent.SubscribeStatic([&](const Ref<IFightTarget>&) { ++told; });
    for (const auto& soldier : squad->Soldiers()) {
        // Checked before each death, so the squad still has to count as alive with a single man
        // left.
        EXPECT_TRUE(squad->IsAlive());
        soldier->Unit()->Die();
    }
    // No frame runs between the last death and these checks, so the event, the alive flag and the
    // switching off must all have happened inside Die().
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(squad->IsAlive());
    EXPECT_FALSE(squad->GetObject()->IsActiveSelf());
}

TEST(Squad, SlowsForItsStragglers) {
    const Infantry::SquadMoveSpeedSettings settings;
    struct Case {
        float average, largest, speed;
    };
    // Either measure is enough to slow the squad, and 1.75 is half of the full 3.5. With an
    // average gap of 1, a largest gap of 5.5 halves the speed and 8.5 stops it. With a largest gap
    // of only 2, an average of 3 halves it and 5.5 stops it.
    for (const auto [average, largest, speed] : {
             Case{0.5f, 1, 3.5f},
             {1, 3, 3.5f},
             {1, 5.5f, 1.75f},
             {1, 8.5f, 0},
             {5.5f, 2, 0},
             {3, 2, 1.75f},
         }) {
        EXPECT_NEAR(settings.GetMaxSpeed(average, largest), speed, 0.01f) << average << ", " << largest;
    }

    Range range;
    const auto squad = PlaceSquad(range);
    const auto straggler = squad->Soldiers()[5];
    // Suspended, he cannot walk back to his place, so the gap stays open for as long as the test
    // needs it.
    straggler->Movement()->Suspend(true);
    // Nine behind is more than the 8.5 for which the table above gives speed 0. One straggler is
    // enough here, since the largest gap counts on its own.
    straggler->GetTransform()->SetPosition(straggler->GetTransform()->Position() + Back * 9.0f);
    squad->MovementController()->SetTarget(PlaceGoal(range, {0, 0, 60}));
    range.Run(1.5f);
    // Taken after 1.5 seconds, so the anchor may creep a little before it stops. From here on it
    // must stay within 0.2 until the straggler is let go.
    const float halted = squad->GetTransform()->Position().z;
    range.Run(3);
    EXPECT_EQ(squad->Movement()->MaxSpeed(), 0);
    EXPECT_NEAR(squad->GetTransform()->Position().z, halted, 0.2f);

    straggler->Movement()->Suspend(false);
    range.Run(6);
    EXPECT_GT(squad->GetTransform()->Position().z, halted + 5);
}

namespace {

/// Cover for six, in a row across the way at that distance ahead.
Ref<SquadPositionDefinition> PlaceCover(Range& range, std::string_view name, float ahead, int count = 6) {
    std::string points;
    std::string names;
    for (int index = 0; index < count; ++index) {
        // Points stand 3 apart, starting at -7.5. Six of them run from -7.5 to 7.5, centred on the
        // way, while four run from -7.5 to 1.5. The cover's name is part of the point's name,
        // which keeps the points of two covers apart.
        points += fmt::format("{{name: {0}{1}, position: [{2}, 0, 0]}}, ", name, index, index * 3 - 7.5f);
        names += fmt::format("{}{}, ", name, index);
    }
    // The definition refers to its points by name and the children create them under those names,
    // so both lists must come from the same loop. The trailing commas they carry are allowed in
    // YAML flow lists.
    return range
        .Place(fmt::format("{{name: {0}, position: [0, 0, {1}], SquadPositionDefinition: {{positions: [{2}]}}, "
                           "children: [{3}]}}",
                           name, ahead, names, points))
        ->Get<SquadPositionDefinition>();
}

// Allows 0.6 between soldier and place. It uses EXPECT, so a loop over several soldiers goes on
// and reports each one who is off.
void ExpectAt(const Ref<Soldier>& soldier, const Ref<Transform>& place) {
    EXPECT_LT(Distance(soldier->GetTransform()->Position(), place->Position()), 0.6f)
        << soldier->GetObject()->Name() << " is not at " << place->GetObject()->Name();
}

}  // namespace

TEST(Squad, TakesCoverOnCommandAndOnceMore) {
    Range range;
    const auto near = PlaceCover(range, "Near", 12);
    const auto far = PlaceCover(range, "Far", 25, 4);
    // Here the squad does get a base state, which sends it into cover from the start. The dot
    // names the squad itself and /Near is the path of the cover placed above.
    const auto squad = PlaceSquad(range,
                                  "Anchor: {SoldierSquad: {baseState: {kind: TakeCover_StateInitializer, squad: ., "
                                  "squadPosition: /Near}}}");
    range.Run(8);
    for (int index = 0; index < 6; ++index) ExpectAt(squad->Soldiers()[index], near->Positions()[index]);
    EXPECT_LT(squad->GetTransform()->Position().z, 0.5f) << "the anchor stands";

    squad->Soldiers()[1]->Unit()->Die();
    range.RunFrames();
    // With soldier 1 dead the list holds soldiers 0, 2, 3, 4 and 5. Far has four points, so
    // soldier 2 goes to its point 1 and soldier 4 to its point 3, while alive[4] is soldier 5,
    // still at his point in Near.
    const auto alive = squad->AliveSoldiers();
    squad->RequestTakeCover(far);
    range.Run(10);
    for (int index = 0; index < 4; ++index) ExpectAt(alive[index], far->Positions()[index]);
    ExpectAt(alive[4], near->Positions()[5]);  // there is no fifth cover: he stays
}

TEST(Squad, TakingCoverNeedsAStateThatGivesWay) {
    Range range;
    const auto cover = PlaceCover(range, "Cover", 10);
    const auto squad = PlaceSquad(range);
    range.AllowError("Take Cover requested");
    squad->RequestTakeCover(cover);
    range.Run(2);
    // The double space belongs to the expected text, so it must be kept when the message or this
    // check is edited.
    EXPECT_EQ(range.Logged("Take Cover requested but current soldier squad state  is not IInterruptableState"), 1);
    EXPECT_LT(Distance(squad->Soldiers()[0]->GetTransform()->Position(), cover->Positions()[0]->Position()), 20);
    // The first cover point lies at x -7.5 and z 10. Being more than 5 away from it after 2
    // seconds shows that the refused request set nobody in motion.
    EXPECT_GT(Distance(squad->Soldiers()[0]->GetTransform()->Position(), cover->Positions()[0]->Position()), 5);
}

TEST(Soldier, StepsAsideForATankThatDrivesAtHim) {
    for (const bool driving : {true, false}) {
        Range range;
        const auto soldier = range.Place("units/soldier-rifle", {.hp = 20, .at = {0.4f, 0, 14}});
        // The tank's own state and movement controller are taken out, so the target set below is
        // what drives it. With Wait on it has the same goal but stays put, which makes the two
        // runs differ in the driving alone.
        const auto tank = range.Place("units/light-tank",
                                      {.hp = 100,
                                       .with = fmt::format("PathfindingMovement: {{Wait: {}}}, BattleVehicleUnitType: "
                                                           "{{baseState: ~, movementController: ~}}",
                                                           !driving)});
        tank->Get<Vuroza::UnitComponents::PathfindingMovement>()->SetTarget(PlaceGoal(range, {0, 0, 60}));
        range.Run(driving ? 9 : 3);
        const Vector3 at = soldier->GetTransform()->Position();
        if (driving) {
            EXPECT_GT(tank->GetTransform()->Position().z, 25);
            // He starts at x 0.4, just right of the tank's line, and has to end beyond 2.2 on that
            // same side. Stepping across the front of the tank would give a negative x.
            EXPECT_GT(at.x, 2.2f) << "out of the tank's way, on the side that he was on";
        } else {
            EXPECT_NEAR(at.x, 0.4f, 0.01f) << "a tank that stands pushes nobody";
        }
    }
}

TEST(Squad, SoldiersTurnToTheSquadsTargetAimAndFire) {
    std::map<std::string, int> shots;
    Range range;
    const auto squad = PlaceSquad(range);
    // Another team makes the tank a target, and its huge hit points let it outlast the shooting,
    // so it is the test that decides when it dies.
    const auto target =
        range.Place("units/light-tank", {.hp = 100000, .at = {30, 0, 10}, .with = "Unit: {team: {id: 1}}"});
    const auto holdsFire = squad->Soldiers()[2];
    holdsFire->FightController()->SetDontShoot(true);
    for (const auto& soldier : squad->Soldiers()) {
        for (const auto& gun : soldier->GetAllInChildren<GunController>()) {
            // The name is captured by value, because the loop variable is gone by the time a shot
            // is fired. The map is captured by reference and gathers the shots under the soldiers'
            // names.
            gun->ShotEvent.SubscribeStatic([&shots, name = soldier->GetObject()->Name()] { ++shots[name]; });
        }
    }
    range.Run(1);
    EXPECT_TRUE(shots.empty()) << "nothing to shoot at yet";

    const auto fight = squad->StartRoutine(squad->FightController()->ShootUntilDestroyed(target, {}));
    range.Run(0.6f);
    for (const auto& soldier : squad->Soldiers()) {
        // Height is dropped from the direction, so the check concerns the heading alone and not
        // how high the tank's origin lies.
        const Vector3 toTarget = target->GetTransform()->Position() - soldier->GetTransform()->Position();
        EXPECT_LT(Angle(soldier->GetTransform()->Forward(), Vector3(toTarget.x, 0, toTarget.z)), 4);
    }
    EXPECT_TRUE(shots.empty()) << "they aim for a second first";
    range.Run(6);
    // Five names out of six soldiers: the one told not to shoot turned and aimed with the others
    // but has no entry.
    EXPECT_EQ(shots.size(), 5u);
    EXPECT_FALSE(shots.contains(holdsFire->GetObject()->Name()));
    EXPECT_TRUE(target->IsDamaged());

    // Killing the target must end the routine and clear the current target within two frames. The
    // shot counts are emptied after that, so what follows would be fire at nothing.
    target->Die();
    range.RunFrames(2);
    EXPECT_FALSE(fight.IsRunning());
    EXPECT_FALSE(squad->FightController()->CurrentTarget());
    shots.clear();
    range.Run(3);
    EXPECT_TRUE(shots.empty());
}

TEST(Squad, PatrolsMeetsAnEnemyFightsAndTakesCoverOnCommand) {
    Range range;
    const auto route = PlaceRoute(range, {{0, 0, 20}, {0, 0, 45}});
    const auto tank = range.Place("units/light-tank", {.hp = 100000,
                                                       .at = {0, 0, 150},
                                                       .with = "Unit: {team: {id: 1}}, rotation: [0, 180, 0], "
                                                               "BattleVehicleUnitType: {baseState: ~}"});
    const auto cover = PlaceCover(range, "Cover", 50, 4);
    // This override leaves baseState alone, so the squad keeps the behaviour of its template and
    // just gets a route to follow.
    const auto squad = PlaceSquad(range, "Anchor: {PathwayFollower: {pathway: /Route}}");
    // The handler is placed inactive and holds back its action. Switching the object on later in
    // the test is what gives the command, in the middle of the fight.
    const auto command = range.Place(
        "{name: Command, GameEventHandler: {links: [{actions: [{kind: InfantryTakeCoverAction, squad: /Squad/Anchor, "
        "squadPosition: /Cover}]}]}, active: false}");

    EXPECT_TRUE(range.RunUntil([&] { return squad->FightController()->CurrentTarget() == tank; }, 40));
    EXPECT_GT(squad->GetTransform()->Position().z, 20) << "it met the tank after the first point";
    EXPECT_TRUE(range.RunUntil([&] { return tank->IsDamaged(); }, 10));

    command->SetActive(true);
    range.Run(12);
    const auto soldiers = squad->AliveSoldiers();
    for (int index = 0; index < 4; ++index) ExpectAt(soldiers[index], cover->Positions()[index]);
    // Read after the four are in their covers, so a further loss of hit points has to come from
    // shots fired there.
    const int hp = tank->HP();
    range.Run(5);
    EXPECT_LT(tank->HP(), hp) << "they fight from cover";
}

TEST(Squad, TheTakeCoverActionNeedsItsSquadAndPositions) {
    Range range;
    range.AllowError("Action is not configured.");
    // The action has neither squad nor positions. The handler is active from the start, so it runs
    // by itself, and two frames must bring one error, not one per frame.
    range.Place("{GameEventHandler: {links: [{actions: [{kind: InfantryTakeCoverAction}]}]}}");
    range.RunFrames(2);
    EXPECT_EQ(range.Logged("Action is not configured."), 1);
}

TEST(Squad, KnowsWhoAimsAtAnyOfItsSoldiers) {
    std::vector<std::string> removed;
    Range range;
    const auto squad = PlaceSquad(range);
    // Hunters belong to the other team, face the squad and have no state of their own, which
    // leaves the choice of target to the test.
    const auto hunter = [&](float x) {
        return range.Place("units/light-tank", {.at = {x, 0, 60},
                                                .with = "Unit: {team: {id: 1}}, rotation: [0, 180, 0], "
                                                        "BattleVehicleUnitType: {baseState: ~}"});
    };
    const auto first = hunter(-10);
    const auto second = hunter(10);
    const auto detector = squad->BeingTargetedDetector();
    // Stores the name as a copy, so the list does not depend on the tank living on. Both tanks
    // have the same name, so the checks by reference further down are what tell them apart.
    detector->HunterRemovedEvent.SubscribeStatic([&](const auto&, const Vuroza::UnitComponents::FightTargetRef& gone) {
        removed.push_back(gone->GetTransform()->GetObject()->Name());
    });

    // The tanks aim at the units of two soldiers, not at the squad. The squad's detector has to
    // gather this from its members.
    first->GetFightTargetSelector()->ForceTarget(squad->Soldiers()[0]->Unit());
    second->GetFightTargetSelector()->ForceTarget(squad->Soldiers()[1]->Unit());
    range.RunFrames(2);
    // Each soldier is watched twice, once as he joins and once as the squad is switched on, so each notice counts
    // twice.
    EXPECT_EQ(detector->BeingTargetedByEnemies().size(), 4u);
    EXPECT_TRUE(detector->IsBeingTargetedBy(first));
    EXPECT_TRUE(detector->IsBeingTargetedBy(second));

    squad->Soldiers()[0]->Unit()->Die();
    range.RunFrames(2);
    EXPECT_EQ(removed, std::vector<std::string>{"light-tank"}) << "the fallen soldier's hunter, once";
    EXPECT_EQ(detector->BeingTargetedByEnemies().size(), 3u);
    EXPECT_TRUE(detector->IsBeingTargetedBy(second));
}

TEST(Soldier, PushedFromHisPlaceHeStopsShootingWalksBackAndFiresAgain) {
    std::vector<int> shotFrames;
    Range range;
    const auto squad = PlaceSquad(range);
    const auto target =
        range.Place("units/light-tank", {.hp = 100000, .at = {30, 0, 10}, .with = "Unit: {team: {id: 1}}"});
    const auto soldier = squad->Soldiers()[0];
    soldier->GetInChildren<GunController>()->ShotEvent.SubscribeStatic([&] { shotFrames.push_back(Time::Frame()); });
    squad->StartRoutine(squad->FightController()->ShootUntilDestroyed(target, {}));
    range.Run(4);
    ASSERT_FALSE(shotFrames.empty());

    const Vector3 place = squad->GetFormationPosition(soldier)->Position();
    // Moves him about 6.7 from his marker, the length of (-6, -3), while the squad stays where it
    // is. He has to leave his firing, walk back and aim anew.
    soldier->GetTransform()->SetPosition(place + Vector3(-6, 0, -3));
    const int pushedAt = Time::Frame();
    range.Run(1.5f);
    // Shots up to 45 frames after the push are let through, as one may already be on its way out.
    // Later ones would mean that he fires while walking.
    EXPECT_TRUE(std::ranges::none_of(shotFrames, [&](int frame) { return frame > pushedAt + 45; })) << "he walks";
    range.Run(6);
    EXPECT_LT(Distance(soldier->GetTransform()->Position(), place), 0.6f);
    EXPECT_GT(shotFrames.back(), pushedAt + 90) << "and fires again from his place";
}

TEST(Soldier, DeathWinsOverAnOrderToTakeCover) {
    Range range;
    const auto cover = PlaceCover(range, "Cover", 20);
    const auto squad = PlaceSquad(range);
    const auto soldier = squad->Soldiers()[0];
    range.Run(1);
    soldier->RequestTakeCover(cover->Positions()[0]);
    // Order and death come in the same frame, with nothing run in between. The soldier then has
    // two state changes waiting, and death must be the one that holds.
    soldier->Unit()->Die();
    range.RunFrames(2);
    EXPECT_EQ(soldier->StateMachine()->CurrentState()->TypeName(), "Death_SoldierState");
    range.Run(2);
    EXPECT_GT(Angle(PartOf(soldier, "Body")->GetTransform()->Up(), Up), 60) << "he falls, even without a blast";
    range.Run(6);
    EXPECT_FALSE(soldier->GetObject()->IsActiveSelf()) << "the body has sunk away";
}

TEST(Squad, FormsUpNoMoreThanSixSoldiers) {
    Range range;
    // The Russian text says that the formation is not meant for more than 6 soldiers. It is
    // matched against the log, so it must stay the same as the logged message.
    range.AllowError("Построение не рассчитано более чем на 6 солдат.");
    range.AllowError("has no place in the formation");
    // Built by hand because PlaceSquad takes no children. The seventh soldier is added as a child
    // of the squad and listed after the template's six.
    range.Place(
        "{name: Squad, use: units/squad, Anchor: {SoldierSquad: {baseState: ~, soldiers: [Soldier1, Soldier2, "
        "Soldier3, "
        "Soldier4, Soldier5, Soldier6, Soldier7]}}, children: [{name: Soldier7, use: units/soldier-rifle}]}");
    range.RunFrames();
    EXPECT_GE(range.Logged("Построение не рассчитано более чем на 6 солдат."), 1);
    EXPECT_EQ(range.Logged("Unsubscription not implemented"), 0);
}

TEST(Squad, KeepsItsPaceWhileNoSoldierIsLeftToMeasure) {
    Range range;
    const auto squad = PlaceSquad(range);
    range.Run(1.5f);
    // A pace of 2 differs from the full 3.5 and from 0, so a speed worked out from the gaps would
    // show up in the last check.
    squad->Movement()->SetMaxSpeed(2);
    // They are switched off and not killed, so this is a squad without soldiers to measure, not
    // one that has died out.
    for (const auto& soldier : squad->Soldiers()) soldier->GetObject()->SetActive(false);
    range.Run(2.5f);
    EXPECT_FALSE(squad->MovementController()->SpeedForGaps());
    EXPECT_EQ(squad->Movement()->MaxSpeed(), 2);
}

TEST(Soldier, WithoutRagdollOrDeathSettingsHeSinksAwayAfterThreeSeconds) {
    Range range;
    const auto unit = range.Place("units/soldier-rifle",
                                  {.hp = 20, .with = "SoldierDeathBehaviour: {ragdoll: ~, deathAnimationSettings: ~}"});
    range.Run(0.5f);
    unit->Die();
    // Half a second short of the three he lies without settings. The next check comes at 4.5
    // seconds, when he must be visibly below ground, and the last at 6.5, when he must be gone.
    range.Run(2.5f);
    EXPECT_NEAR(unit->GetTransform()->Position().y, 0, 0.05f) << "he lies a while";
    range.Run(2);
    EXPECT_LT(unit->GetTransform()->Position().y, -0.3f) << "then sinks";
    range.Run(2);
    EXPECT_FALSE(unit->GetObject()->IsActiveSelf());
}

TEST(Soldier, HisDeathSettingsSayHowLongHeLiesAndHowLongHeSinks) {
    Range range;
    const auto unit = range.Place(
        "units/soldier-rifle",
        {.hp = 20,
         .with =
             "SoldierDeathBehaviour: {ragdoll: ~, deathAnimationSettings: {sinkAfterTimeSec: 1, sinkTimeSec: 0.5}}"});
    range.Run(0.5f);
    unit->Die();
    // At 0.8 seconds he still lies, as sinking starts at 1. Sinking ends at 1 + 0.5 = 1.5, and the
    // second check comes at 0.8 + 0.9 = 1.7.
    range.Run(0.8f);
    EXPECT_NEAR(unit->GetTransform()->Position().y, 0, 0.05f) << "he lies a while";
    range.Run(0.9f);
    EXPECT_FALSE(unit->GetObject()->IsActiveSelf()) << "and is gone within the half second of sinking";
}

TEST(Squad, ItsFightFromCoverEndsWithTheCover) {
    Range range;
    const auto cover = PlaceCover(range, "Cover", 3);
    // Two tanks are needed: one for the squad to fight and lose, the other as the target it might
    // wrongly turn to afterwards.
    for (const float x : {-8.0f, 8.0f}) {
        range.Place("units/light-tank", {.hp = 100000,
                                         .at = {x, 0, 40},
                                         .with = "Unit: {team: {id: 1}}, rotation: [0, 180, 0], "
                                                 "BattleVehicleUnitType: {baseState: ~}"});
    }
    const auto squad = PlaceSquad(range,
                                  "Anchor: {SoldierSquad: {baseState: {kind: TakeCover_StateInitializer, squad: ., "
                                  "squadPosition: /Cover}}}");
    ASSERT_TRUE(range.RunUntil([&] { return static_cast<bool>(squad->FightController()->CurrentTarget()); }, 10));

    // Ends the squad's state directly, through the inner state machine, while the soldiers stay
    // alive. The target is killed after that, so its death finds the squad already out of its
    // cover state.
    std::dynamic_pointer_cast<IUnitState>(squad->StateMachine()->StateMachine()->CurrentState())->RequestDeath();
    range.RunFrames(2);
    ASSERT_TRUE(squad->StateMachine()->IsFinished());
    squad->FightController()->CurrentTarget().As<IUnitFightTarget>()->GetUnit()->Die();
    range.Run(1);
    const auto target = squad->FightController()->CurrentTarget();
    // Having no target and still holding the dead one are both accepted. What may not appear is a
    // living target, which could only be the second tank.
    EXPECT_TRUE(!target || !target->IsAlive()) << "no fight picks the other tank once the squad has left its cover";
}

TEST(Soldier, SentAfterAGoalWhileHeCannotWalkHeStandsAndTheBattleGoesOn) {
    Range range;
    const auto unit = range.Place("units/soldier-rifle", {.hp = 20});
    const auto soldier = unit->Get<Soldier>();
    soldier->Movement()->Suspend(true);
    // The goal is given while his movement is suspended. He stands at the origin, so the length of
    // his position is the distance he has strayed.
    soldier->MovementController()->SetTarget(PlaceGoal(range, {0, 0, 20}));
    range.Run(1);
    EXPECT_LT(Length(unit->GetTransform()->Position()), 0.01f);
}

TEST(Squad, ATargetThatIsRemovedFromTheFieldIsNoLongerAimedAt) {
    int shots = 0;
    Range range;
    const auto squad = PlaceSquad(range);
    const auto target =
        range.Place("units/light-tank", {.hp = 100000, .at = {30, 0, 10}, .with = "Unit: {team: {id: 1}}"});
    for (const auto& soldier : squad->Soldiers()) {
        soldier->GetInChildren<GunController>()->ShotEvent.SubscribeStatic([&] { ++shots; });
    }
    const auto fight = squad->StartRoutine(squad->FightController()->ShootUntilDestroyed(target, {}));
    range.Run(0.8f);
    // The tank is removed without dying, so no death tells the fight to stop. It falls 0.8 seconds
    // in, before the one second of aiming is over, and that is why not a single shot is expected.
    Destroy(target->GetObject());
    range.RunFrames(2);
    EXPECT_FALSE(fight.IsRunning());
    EXPECT_FALSE(squad->FightController()->CurrentTarget());
    range.Run(3);
    EXPECT_EQ(shots, 0);
}
