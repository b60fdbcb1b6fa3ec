/*
 * Plays out short battles with units placed from templates on a test range and checks how they
 * patrol, fight, recover, ram, hunt, land and manoeuvre over time. A test sets up a route if its
 * units need one, places the units, and lets the range run until a condition holds or a time limit
 * passes. The active behaviour is read from the unit's state machine. The fixture adds up the
 * shots of the tanks placed through its helper and keeps the speed at the latest one.
 */
#include <gtest/gtest.h>

#include "battle/ai/states/HuntingStates.h"
#include "battle/ai/states/KamikazeStates.h"
#include "battle/ai/states/PathStates.h"
#include "battle/ai/states/RecoveryStates.h"
#include "battle/ai/targeting/FightTargetSelector.h"
#include "battle/cannon/hud/bars/HealthBar.h"
#include "battle/cannon/hud/conditions/RepairingIco.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/movement/flight/MovementAircraft.h"
#include "battle/units/movement/pathways/PathwayFollower.h"
#include "battle/units/parts/RepairController.h"
#include "battle/units/weapons/GunController.h"
#include "battle/units/weapons/ShellingBehaviour.h"
#include "battle/units/weapons/TankTowerController.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/Rigidbody.h"
#include "support/Range.h"
#include "support/Routes.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;
using ::Vuroza::UnitComponents::FightTargetSelector;
using ::Vuroza::UnitComponents::PathwayFollower;
using ::Vuroza::UnitComponents::TankTowerController;

namespace {

/// Real units on level ground; they choose, drive and fight by themselves.
class Behaviour : public testing::Test, public Receiver {
protected:
    /// An enemy tank that does 40 a hit, on the route if there is one.
    Ref<Unit> PlaceTank(Vector3 at, bool onRoute = true, std::string with = "") {
        // The follower's setting ends in a comma so that the caller's own text can be appended to
        // it.
        const auto tank =
            range.Place("units/light-tank", {.hp = 200,
                                             .damage = 40,
                                             .at = at,
                                             .with = (onRoute ? "PathwayFollower: {pathway: /Route}, " : "") + with});
        // Without chance misses the damage sums hold: a target of 80 hp takes two hits of 40.
        tank->Get<TankTowerController>()->DefaultMissChance = 0;
        // The handler holds its own copy of the Ref, because the local variable is gone by the
        // time a shot is fired. Tanks placed through this helper share one shot counter.
        tank->GetInChildren<GunController>()->ShotEvent.Subscribe(this, [this, tank] {
            ++shots;
            speedAtShot = Length(tank->Get<Rigidbody>()->Velocity());
        });
        return tank;
    }

    template <class State>
    static bool IsIn(const Ref<Unit>& unit) {
        // The cast also succeeds for a state derived from State, and a null result means the unit
        // is in some other state.
        return std::dynamic_pointer_cast<State>(unit->Get<UnitStateMachine>()->CurrentState()) != nullptr;
    }

    Range range;
    int shots = 0;
    // Overwritten at each counted shot, so a check sees the speed at the last one only.
    float speedAtShot = 0;
};

TEST_F(Behaviour, APatrolMeetsAnEnemyStopsDestroysItAndDrivesOn) {
    PlaceRoute(range, {{0, 0, -20}, {0, 0, 40}, {0, 0, 100}});
    const auto tank = PlaceTank({0, 0, -60});
    // The messages checked below come from this log.
    tank->Get<UnitStateMachine>()->ShowLog = true;
    // The lorry stands beside the middle waypoint, 149 m from the tank's start and 110 m from the
    // route at its nearest, so the meeting falls within the patrol.
    const auto lorry = range.Place("units/lorry", {.hp = 80, .at = {110, 0, 40}, .with = "Unit: {team: {id: 1}}"});

    ASSERT_TRUE(range.RunUntil([&] { return lorry->IsDead(); }, 60));
    EXPECT_EQ(shots, 2);
    // The tank has to have come almost to rest before it fires, not merely after the fight.
    EXPECT_LT(speedAtShot, 0.5f);
    EXPECT_GT(range.Logged("Patrol interrupted -- fighting enemy."), 0);
    EXPECT_TRUE(range.RunUntil([&] { return range.Logged("Fight finished, returning to patrol.") > 0; }, 5));

    const auto follower = tank->Get<PathwayFollower>();
    ASSERT_TRUE(range.RunUntil([&] { return follower->IsPathFollowingFinished(); }, 60));
    EXPECT_LT(Distance(tank->GetTransform()->Position(), Vector3(0, 0, 100)), 4);
    // With the last waypoint reached the patrol is over, and the tank goes on to look for enemies
    // by itself.
    EXPECT_TRUE(IsIn<SearchAndDestroy_UnitState>(tank));
}

TEST_F(Behaviour, NothingShootsAtTheGunUntilTheMissionForcesItThenItMissesThreeTimes) {
    // The name matters: the mission action below finds this tank by the path /Tank.
    PlaceTank({0, 0, 0}, false, "name: Tank");
    const auto player =
        range
            .Place(R"({name: Gun, layer: Player, position: [30, 12, 110], BoxCollider: {size: [3.4, 2.2, 3.4]},
            PlayerUnit: {team: {id: 1}, size: 2, shellingBehaviour: .}, ShellingBehaviour: {missCount: 3}})")
            ->Get<PlayerUnit>();
    // 1000 hp is far above one hit of 40, so the gun outlives the first damage that the test waits
    // for.
    player->SetMaxHP(1000);
    player->SetHP(1000);
    const auto shelling = player->Get<ShellingBehaviour>();
    range.Run(10);
    // Ten seconds in the open without being shot at shows that the tank does not pick this gun by
    // itself.
    EXPECT_EQ(shelling->CurrentShots, 0);

    // Placing the handler is enough to carry out its action; nothing else in the test triggers it.
    range.Place(
        "{GameEventHandler: {links: [{actions: [{kind: SetTargetAction, fightTargetSelector: /Tank, target: "
        "/Gun}]}]}}");
    ASSERT_TRUE(range.RunUntil([&] { return player->IsDamaged(); }, 60));
    // With missCount 3, three shots go wide and the fourth does the damage. The tank's own
    // ShotEvent is raised just once in that time, so the two counters do not measure the same
    // thing.
    EXPECT_EQ(shelling->CurrentShots, 4);
    EXPECT_EQ(shots, 1);
}

TEST_F(Behaviour, ATrackHitHaltsTheTankUntilTheTrackIsMendedAndThenItPatrolsAfresh) {
    PlaceRoute(range, {{0, 0, 0}, {0, 0, 80}});
    const auto tank = PlaceTank({0, 0, -40}, true, "RepairController: {config: {repairDuration: 3}}");
    range.Run(4);
    ASSERT_TRUE(IsIn<Patrol_UnitState>(tank));
    const float zBefore = tank->GetTransform()->Position().z;

    // 10 damage out of 200 hp is far from deadly, so the halt comes from the damaged track and not
    // from the loss of health.
    range.Shoot(tank, "Zones/LeftTrack", {.damage = 10});
    range.RunFrames(2);
    EXPECT_TRUE(IsIn<Recover_UnitState>(tank));
    // Two seconds leave the tank time to roll out while the three-second repair is still going on.
    range.Run(2);
    EXPECT_LT(Length(tank->Get<Rigidbody>()->Velocity()), 0.3f);
    // The wrench hangs under the unit's bar, above its middle.
    const auto icon = tank->Get<RepairController>()->Ico();
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->GetObject()->IsActiveInHierarchy());
    EXPECT_EQ(icon->GetTransform()->Parent(), tank->HPBar()->GetTransform());
    EXPECT_EQ(icon->RepairIcoRect()->AnchoredPosition(), Vector2(0, 40));
    // A second hit while it mends requests nothing more, and does not restart the repair.
    range.Shoot(tank, "Zones/RightTrack", {.damage = 10});
    EXPECT_TRUE(range.RunUntil([&] { return IsIn<Patrol_UnitState>(tank); }, 4));
    range.Run(1);
    // The icon is hidden and not destroyed, so the Ref taken during the repair can still be used
    // here.
    EXPECT_FALSE(icon->GetObject()->IsActiveInHierarchy());
    range.Run(2);
    // Position is compared with that before the hit, so a tank that is back in the patrol state
    // but does not drive fails here.
    EXPECT_GT(tank->GetTransform()->Position().z, zBefore + 5);
}

TEST_F(Behaviour, AMissionActionStopsAPatrolButNotAHaltedTank) {
    PlaceRoute(range, {{0, 0, 0}, {0, 0, 80}});
    const auto tank = PlaceTank({0, 0, -40}, true, "name: Tank, RepairController: {config: {repairDuration: 3}}");
    // Places a fresh handler per call, so the same order can be given once during the repair and
    // once during the patrol.
    const auto halt = [&] {
        range.Place(
            "{GameEventHandler: {links: [{actions: [{kind: ChangeUnitStateAction, stateMachine: /Tank, "
            "nextState: {kind: Idle_StateInitializer}}]}]}}");
    };
    range.Run(2);

    range.Shoot(tank, "Zones/LeftTrack", {.damage = 10});
    range.RunFrames(2);
    ASSERT_TRUE(IsIn<Recover_UnitState>(tank));
    // The refusal is logged as an error, so it is announced before halt() brings it about.
    range.AllowError("is not IInterruptableState");
    halt();
    range.RunFrames(2);
    EXPECT_EQ(range.Logged("Change state requested but current state machine state Recover_UnitState is not "
                           "IInterruptableState"),
              1);
    // The refused order is not kept for later: once mended, the tank returns to its patrol instead
    // of going idle.
    ASSERT_TRUE(range.RunUntil([&] { return IsIn<Patrol_UnitState>(tank); }, 5));

    halt();
    ASSERT_TRUE(range.RunUntil([&] { return IsIn<Idle_UnitState>(tank); }, 2));
    // The first three seconds let the tank roll out; the next three are measured, and it may drift
    // by half a metre at most.
    range.Run(3);
    const float z = tank->GetTransform()->Position().z;
    range.Run(3);
    EXPECT_NEAR(tank->GetTransform()->Position().z, z, 0.5f);

    range.AllowError("Action is not configured.");
    // This action has no nextState. It must report that and leave the tank in the state it was in.
    range.Place("{GameEventHandler: {links: [{actions: [{kind: ChangeUnitStateAction, stateMachine: /Tank}]}]}}");
    range.RunFrames(2);
    EXPECT_EQ(range.Logged("Action is not configured."), 1);
    EXPECT_TRUE(IsIn<Idle_UnitState>(tank));
}

TEST_F(Behaviour, AKamikazeRamsItsTargetAndExplodes) {
    PlaceRoute(range, {{-60, 0, 0}, {-60, 0, 120}});
    const auto kamikaze =
        range.Place("units/kamikaze-lorry",
                    {.hp = 50, .damage = 60, .at = {-60, 0, -40}, .with = "PathwayFollower: {pathway: /Route}"});
    // The victim stands 60 m to the side of the route, so a kamikaze that merely follows its
    // pathway never comes within the 12 m checked below. With 100 hp, a blow of 60 would leave it
    // damaged and alive.
    const auto victim = range.Place("range/dummy", {.hp = 100, .at = {0, 0, 60}, .with = "Unit: {team: {id: 1}}"});

    ASSERT_TRUE(range.RunUntil([&] { return kamikaze->IsDead(); }, 60));
    // It left its pathway, 60 m off, to ram.
    EXPECT_LT(Distance(kamikaze->GetTransform()->Position(), victim->GetTransform()->Position()), 12);
    EXPECT_TRUE(victim->IsDamaged());
}

TEST_F(Behaviour, AKamikazeWithNoPathwayHuntsTheNearestEnemy) {
    // The base state is replaced in the settings, since without a pathway there is no patrol from
    // which to start ramming. The two units begin 280 m apart.
    const auto kamikaze =
        range.Place("units/kamikaze-lorry",
                    {.hp = 50,
                     .damage = 60,
                     .at = {0, 0, -150},
                     .with = "BattleVehicleUnitType: {baseState: {kind: KamikazeSearchAndDestroy_StateInitializer, "
                             "unit: ., movementController: ., driving: .}}"});
    const auto victim = range.Place("range/dummy", {.hp = 100, .at = {0, 0, 130}, .with = "Unit: {team: {id: 1}}"});
    range.RunFrames(3);
    EXPECT_TRUE(IsIn<KamikazeSearchAndDestroy_UnitState>(kamikaze));
    ASSERT_TRUE(range.RunUntil([&] { return kamikaze->IsDead(); }, 90));
    EXPECT_TRUE(victim->IsDamaged());
}

TEST_F(Behaviour, AnAircraftBanksLandsTakesOffAndFallsWhenShot) {
    range.Place(
        "{layer: Ground, TerrainCollider: {}, Terrain: {landscape: {center: [0, 0], size: [400, 400], roll: 0, "
        "bumps: 0}}}");
    // The two middle points lie at height 0 and form the runway; the outer ones, at 25 and 40,
    // bring the aircraft down to it and up again. It starts well to the side, so it has to turn.
    PlaceRoute(range, {{30, 25, -150}, {0, 0, -40}, {0, 0, 60}, {-120, 40, 160}});
    const auto aircraft =
        range.Place("units/aircraft", {.hp = 30, .at = {150, 30, -200}, .with = "PathwayFollower: {pathway: /Route}"});
    const auto movement = aircraft->Get<MovementAircraft>();
    // Collects the events in order. The wait ends only on exactly "landed off", so a takeoff
    // reported before the landing would run into the time limit.
    std::string story;
    movement->OnLanded.Subscribe(this, [&] { story += "landed "; });
    movement->OnTakeoff.Subscribe(this, [&] { story += "off"; });
    float bank = 0;
    const auto pose = aircraft->GetTransform();
    ASSERT_TRUE(range.RunUntil(
        [&] {
            // Level wings make 90 degrees with the vertical. Banked by 20 the angle is 70 or 110,
            // and either way the result is 20.
            bank = std::max(bank, std::abs(Angle(pose->Right(), Up) - 90));
            return story == "landed off";
        },
        60));
    EXPECT_GT(bank, 15);
    // The climb has to bring it above 5 first, or the later check that it falls below 1 would
    // prove nothing.
    range.Run(2);
    const float height = pose->Position().y;
    EXPECT_GT(height, 5);

    range.Shoot(aircraft, "Zones/Fuselage", {.damage = 100});
    // 100 damage against 30 hp kills within the call; no frame is run before this check.
    EXPECT_TRUE(aircraft->IsDead());
    EXPECT_TRUE(range.RunUntil([&] { return pose->Position().y < 1; }, 8));
}

}  // namespace

namespace {

TEST_F(Behaviour, AimedAtItDrivesBetweenShotsAndStandsOnceNobodyAims) {
    const auto tank = PlaceTank({0, 0, 0}, false,
                                "BattleVehicleUnitType: {baseState: {maneuveringData: {range: 14, "
                                "minDistanceToTarget: 10, maxDistanceToTarget: 80, nextPointTime: 4}}}");
    const auto hunter = range.Place("range/dummy", {.hp = 400, .at = {0, 0, 50}, .with = "Unit: {team: {id: 1}}"});
    // Being aimed at is what sets the tank manoeuvring, and forcing the target makes that certain
    // from the start.
    hunter->Get<FightTargetSelector>()->ForceTarget(tank);
    float farthest = 0;
    ASSERT_TRUE(range.RunUntil(
        [&] {
            // The tank starts at the origin, so the length of its position is its distance from
            // the start.
            farthest = std::max(farthest, Length(tank->GetTransform()->Position()));
            return hunter->IsDead();
        },
        90));
    EXPECT_GT(farthest, 4);
    EXPECT_GT(shots, 0);
    range.Run(1);
    // With the hunter dead, no ban on firing may be left over from the drive.
    EXPECT_FALSE(tank->Get<TankTowerController>()->DontShoot());
}

}  // namespace

namespace {

// The shipped vehicles fight on the move while they are aimed at, as their kinds are set up in the templates.
TEST_F(Behaviour, ShippedVehiclesAimedAtDriveBetweenBurstsOfFire) {
    struct Case {
        const char* kind;
        Vector3 at;
    };
    struct Fighter {
        Ref<Unit> unit;
        Vector3 start;
        float farthest = 0;
        int shots = 0;
    };
    std::vector<Fighter> fighters;
    for (auto [kind, at] : {Case{"units/light-tank", {0, 0, 0}},
                            {"units/medium-tank", {60, 0, 0}},
                            {"units/armoured-car", {-60, 0, 0}}}) {
        // 1 damage against 5000 hp keeps both sides alive for the whole run, so the fight does not
        // end early.
        const auto unit = range.Place(kind, {.hp = 5000, .damage = 1, .at = at});
        const auto hunter =
            range.Place("range/dummy", {.hp = 5000, .at = at + Vector3(0, 0, 60), .with = "Unit: {team: {id: 1}}"});
        hunter->Get<FightTargetSelector>()->ForceTarget(unit);
        fighters.push_back({.unit = unit, .start = at});
    }
    // Subscribed in a loop of its own because the handlers keep references to vector elements; a
    // push_back after subscribing could move the elements and leave those references dangling.
    for (auto& fighter : fighters) {
        fighter.unit->GetInChildren<GunController>()->ShotEvent.Subscribe(this, [&fighter] { ++fighter.shots; });
    }
    for (int frame = 0; frame < 20 * 60; ++frame) {
        range.RunFrames();
        for (auto& fighter : fighters) {
            // The maximum is taken each frame, so a vehicle that drives out and comes back still
            // counts as having moved.
            fighter.farthest =
                std::max(fighter.farthest, Distance(fighter.unit->GetTransform()->Position(), fighter.start));
        }
    }
    for (const auto& fighter : fighters) {
        SCOPED_TRACE(fighter.unit->GetObject()->Name());
        EXPECT_GT(fighter.farthest, 4);
        // The upper limit shows that it manoeuvres around its place and does not drive away.
        EXPECT_LT(fighter.farthest, 40);
        EXPECT_GT(fighter.shots, 0);
    }
}

TEST_F(Behaviour, AListOfTargetsIsAttackedInOrderAndAwaitedWhenAllAreDead) {
    // The first in the list stands farther off, 100 against 60, so attacking it first proves that
    // the list decides and not the distance.
    const auto first =
        range.Place("range/dummy", {.hp = 40, .at = {0, 0, 100}, .with = "name: First, Unit: {team: {id: 1}}"});
    const auto second =
        range.Place("range/dummy", {.hp = 40, .at = {0, 0, 60}, .with = "name: Second, Unit: {team: {id: 1}}"});
    const auto tank = PlaceTank({0, 0, 0}, false,
                                "BattleVehicleUnitType: {baseState: {kind: KillAndWaitRessurection_StateInitializer, "
                                "fightController: ., targetSelector: ., targets: [/First, /Second]}}");
    const auto selector = tank->Get<FightTargetSelector>();
    range.RunFrames(2);
    EXPECT_EQ(selector->CurrentTarget(), ::Vuroza::UnitComponents::FightTargetRef(first));
    ASSERT_TRUE(range.RunUntil([&] { return first->IsDead() && second->IsDead(); }, 60));
    range.Run(3);
    EXPECT_FALSE(selector->CurrentTarget());
    // Taken before the revival, so that the later comparison counts only shots fired at the
    // revived target.
    const int shotsWhileAllDead = shots;

    // Only the first is revived. With 40 hp it falls to a single hit again, which shows that the
    // tank was still watching its list.
    first->Revive();
    EXPECT_TRUE(range.RunUntil([&] { return first->IsDead(); }, 30));
    EXPECT_GT(shots, shotsWhileAllDead);
}

}  // namespace
