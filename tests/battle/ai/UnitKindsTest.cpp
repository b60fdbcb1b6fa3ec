/*
 * Puts whole vehicles, a pillbox and an aircraft on a range and checks how their parts steer the
 * unit's state machine: stuns, repairs, paths, hunts and restarts. Each test adjusts a prefab with
 * a piece of YAML, causes an event such as a hit, a death or a mission start, and then reads the
 * current state or counts log lines. States change in the machine's own routine, so most checks
 * let a few frames pass after the event. A fresh range for each scene keeps log counts and targets
 * from leaking into the next.
 */
#include <gtest/gtest.h>

#include "battle/ai/states/HuntingStates.h"
#include "battle/ai/states/PathStates.h"
#include "battle/ai/states/RecoveryStates.h"
#include "battle/ai/targeting/FightTargetSelector.h"
#include "battle/cannon/hud/conditions/RepairingIco.h"
#include "battle/units/movement/flight/MovementAircraft.h"
#include "battle/units/movement/pathways/PathwayFollower.h"
#include "battle/units/parts/RepairController.h"
#include "battle/units/parts/SpeedUpMovementOnHit.h"
#include "battle/units/parts/StunController.h"
#include "battle/units/parts/UnitKinds.h"
#include "battle/units/weapons/TankTowerController.h"
#include "missions/Mission.h"
#include "support/Range.h"
#include "support/Routes.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;
using ::Vuroza::UnitComponents::FightTargetSelector;
using ::Vuroza::UnitComponents::TankTowerController;

namespace {

// Compares by dynamic cast, so a state derived from State counts too, and a machine without a
// current state gives false.
template <class State>
bool IsIn(const Ref<Unit>& unit) {
    return std::dynamic_pointer_cast<State>(unit->Get<UnitStateMachine>()->CurrentState()) != nullptr;
}

/// A hit of 1 from another unit, or from the player.
void HitBy(const Ref<Unit>& victim, const Ref<Unit>& dealer, bool byPlayer = false) {
    // Each hit gets a record of its own. The dealer may be null, as in the aircraft test, where
    // only the player flag identifies the source.
    const auto damage = std::make_shared<DamageData>();
    damage->baseDamage = 1;
    damage->DamageDealer = dealer;
    damage->IsPlayer = byPlayer;
    victim->TakeDamage(damage);
}

// Only a hit by a listed kind stuns, and not when the player dealt it. A further hit sets the two
// seconds back to full instead of being ignored or added on top.
TEST(UnitKinds, AStunningKindHaltsTheTankAndEachOfItsHitsStartsTheTimeAnew) {
    Range range;
    const auto tank = range.Place(
        "units/light-tank", {.hp = 100,
                             .with = "StunController: {config: {units: [Sdkfz_222], duration: 2}, icon: {icoTemplate: "
                                     "templates/battle/stun-icon}}, BattleVehicleUnitType: {stunController: .}"});
    const auto stunner = range.Place("units/armoured-car", {.at = {0, 0, 300}, .with = "Unit: {team: {id: 1}}"});
    const auto other = range.Place("units/lorry", {.at = {30, 0, 300}, .with = "Unit: {team: {id: 1}}"});
    const auto stun = tank->Get<StunController>();

    // Neither of these may stun: the lorry isn't a listed kind, and the second hit names the right
    // dealer but is marked as the player's.
    HitBy(tank, other);
    HitBy(tank, stunner, true);
    range.RunFrames(2);
    EXPECT_TRUE(stun->CanMoving());
    EXPECT_TRUE(IsIn<Patrol_UnitState>(tank));

    HitBy(tank, stunner);
    range.RunFrames(2);
    EXPECT_FALSE(stun->CanMoving());
    EXPECT_TRUE(IsIn<Stun_UnitState>(tank));
    range.Run(1.5f);
    // Lands 1.5 s into the halt. The first hit alone would end at 2 s, yet the tank is still
    // stunned at 3 s and comes free at about 3.5 s, within the last wait of one second.
    HitBy(tank, stunner);
    range.Run(1.5f);
    EXPECT_TRUE(IsIn<Stun_UnitState>(tank));
    EXPECT_TRUE(range.RunUntil([&] { return IsIn<Patrol_UnitState>(tank); }, 1));
}

// The endless repair makes sure that the halt can't end by itself, so it has to be the death that
// finishes the machine.
TEST(UnitKinds, ADeathDuringTheHaltFinishesTheMachineAndHidesTheIcon) {
    Range range;
    const auto tank =
        range.Place("units/light-tank", {.hp = 100, .with = "RepairController: {config: {isInfinity: true}}"});
    range.Shoot(tank, "Zones/RightTrack", {.damage = 10});
    range.Run(1);
    ASSERT_TRUE(IsIn<Recover_UnitState>(tank));
    // Fetched while the repair is running, because the check after the death needs the very icon
    // that was shown.
    const auto icon = tank->Get<RepairController>()->Ico();
    ASSERT_TRUE(icon);
    tank->Die();
    range.RunFrames(2);
    EXPECT_TRUE(tank->Get<UnitStateMachine>()->IsFinished());
    EXPECT_FALSE(icon->GetObject()->IsActiveSelf());
}

TEST(UnitKinds, ASpeedUpLastsFromTheFirstHitThatCountsUntilItIsSwitchedOff) {
    Range range;
    const auto aircraft = range.Place(
        "units/aircraft",
        {.hp = 1000,
         .at = {0, 40, 0},
         .with = "SpeedUpMovementOnHit: {speedMultiplier: 1.5, rotationSpeedMultiplier: 2, onlyPlayer: true}"});
    const auto movement = aircraft->Get<MovementAircraft>();
    const auto enemy = range.Place("units/lorry", {.at = {0, 0, 300}, .with = "Unit: {team: {id: 1}}"});
    // With onlyPlayer set, a hit by another unit must leave the multiplier at 1.
    HitBy(aircraft, enemy);
    EXPECT_EQ(movement->BaseSpeedMultiplier, 1);
    HitBy(aircraft, nullptr, true);
    EXPECT_EQ(movement->BaseSpeedMultiplier, 1.5f);
    EXPECT_EQ(movement->BaseRotationSpeedMultiplier, 2);
    // Switching the component off must undo both multipliers, or the aircraft would stay fast for
    // good.
    aircraft->Get<SpeedUpMovementOnHit>()->SetEnabled(false);
    EXPECT_EQ(movement->BaseSpeedMultiplier, 1);
    EXPECT_EQ(movement->BaseRotationSpeedMultiplier, 1);
}

TEST(UnitKinds, AReactivatedVehicleStartsAfreshAndHearsATrackHitOnce) {
    Range range;
    const auto tank = range.Place("units/light-tank", {.hp = 100, .with = "UnitStateMachine: {showLog: true}"});
    // Three rounds of off and on. If activation added a listener without the old one being
    // removed, the single track hit below would be logged several times.
    for (int i = 0; i < 3; ++i) {
        tank->GetObject()->SetActive(false);
        tank->GetObject()->SetActive(true);
    }
    range.Shoot(tank, "Zones/LeftTrack", {.damage = 10});
    range.RunFrames(2);
    EXPECT_EQ(range.Logged("Track hit, recovering..."), 1);
}

// A mission start restarts the pillbox, which then finds the lorry at 60. For a dead one the same
// event must be without effect, so selector and tower both stay without a target.
TEST(UnitKinds, APillboxStartsAfreshWhenItsMissionBeginsUnlessItIsDead) {
    for (const bool dead : {false, true}) {
        Range range;
        const auto pillbox = range.Place("units/pillbox", {.hp = 100});
        range.RunFrames(2);
        EXPECT_TRUE(std::dynamic_pointer_cast<StayAndShoot_UnitState>(
            pillbox->Get<StationaryEmplacementUnitType>()->StateMachine()->CurrentState()));
        EXPECT_TRUE(pillbox->Get<FightTargetSelector>()->IsEnabled());
        // Dies before the enemy appears and before the event is raised, so a target found later
        // could only come from an unwanted restart.
        if (dead) pillbox->Die();
        const auto enemy = range.Place("units/lorry", {.at = {0, 0, 60}, .with = "Unit: {team: {id: 1}}"});
        Mission::OnMissionEnabled->Raise();
        range.Run(1.5f);
        EXPECT_EQ(static_cast<bool>(pillbox->Get<FightTargetSelector>()->CurrentTarget()), !dead);
        EXPECT_EQ(pillbox->Get<TankTowerController>()->HaveTarget(), !dead);
    }
}

// The enemy dummy beside the route is bait: a lorry without a weapon has to pass it, reach the
// last point and go idle instead of stopping to fight.
TEST(UnitKinds, WithoutAShooterAVehicleDrivesItsPathAndIdles) {
    Range range;
    PlaceRoute(range, {{0, 0, 0}, {0, 0, 30}});
    const auto lorry =
        range.Place("units/lorry", {.at = {0, 0, -20},
                                    .with = "PathwayFollower: {pathway: /Route}, UnitStateMachine: {showLog: true}, "
                                            "BattleVehicleUnitType: {baseState: {kind: FollowPath_StateInitializer, "
                                            "pathwayFollower: ., movementController: .}}"});
    range.Place("range/dummy", {.at = {20, 0, 10}, .with = "Unit: {team: {id: 1}}"});
    // An assertion, because the checks on the log and the position make sense only once the path
    // has ended.
    ASSERT_TRUE(range.RunUntil([&] { return IsIn<Idle_UnitState>(lorry); }, 40));
    EXPECT_EQ(range.Logged("Path finished."), 1);
    EXPECT_LT(Distance(lorry->GetTransform()->Position(), Vector3(0, 0, 30)), 3);
}

// While there is no enemy the search is announced once and not again on each attempt. A lorry that
// turns up later leads to one approach and one fight, and the summary names it as destroyed.
TEST(UnitKinds, AHunterWithNothingLeftStopsOnceAndWaits) {
    Range range;
    const auto tank = range.Place(
        "units/light-tank", {.hp = 100,
                             .damage = 40,
                             .with = "UnitStateMachine: {showLog: true}, BattleVehicleUnitType: {baseState: {kind: "
                                     "SearchAndDestroy_StateInitializer, unit: ., movementController: ., "
                                     "fightController: ., targetSelector: ., beingTargetedDetector: .}}"});
    range.Run(3.5f);
    EXPECT_TRUE(IsIn<SearchAndDestroy_UnitState>(tank));
    EXPECT_EQ(range.Logged("Searching for enemies."), 1);
    // This is the message with an empty name, which would mean that the hunt set off towards
    // nobody.
    EXPECT_EQ(range.Logged("Moving to nearest enemy ."), 0);

    // At 160 it is far enough to make the tank drive first, and its 40 hp match the tank's damage
    // of 40.
    const auto lorry = range.Place("units/lorry", {.hp = 40, .at = {0, 0, 160}, .with = "Unit: {team: {id: 1}}"});
    ASSERT_TRUE(range.RunUntil([&] { return lorry->IsDead(); }, 60));
    EXPECT_EQ(range.Logged("Moving to nearest enemy lorry."), 1);
    EXPECT_TRUE(range.RunUntil([&] { return range.Logged("Fight finished (destroyed: lorry, escaped: ).") == 1; }, 3));
}

}  // namespace

namespace {

// The tilde is null in YAML, so the vehicle has no base state and falls back to idling.
TEST(UnitKinds, AHuntCanBeMadeFromTheVehicleKindAlone) {
    Range range;
    const auto tank =
        range.Place("units/light-tank", {.hp = 100, .damage = 40, .with = "BattleVehicleUnitType: {baseState: ~}"});
    range.RunFrames(2);
    ASSERT_TRUE(IsIn<Idle_UnitState>(tank));
    const auto lorry = range.Place("units/lorry", {.hp = 40, .at = {0, 0, 100}, .with = "Unit: {team: {id: 1}}"});
    const auto machine = tank->Get<UnitStateMachine>();
    // Takes what it needs from the vehicle kind and leaves both optional arguments empty. Run
    // replaces the idle state at once, without an interruption request.
    machine->Run(std::make_shared<SearchAndDestroy_UnitState>(machine, *tank->Get<BattleVehicleUnitType>(),
                                                              std::nullopt, std::nullopt));
    EXPECT_TRUE(range.RunUntil([&] { return lorry->IsDead(); }, 60));
}

}  // namespace
