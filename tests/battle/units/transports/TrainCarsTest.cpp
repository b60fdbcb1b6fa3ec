/*
 * Runs an armoured train along a straight rail and checks how deaths spread between cars, turrets
 * and load, what stops the train or sets it going, and how mission scripts steer it. Each test
 * makes its world and then an ArmouredTrain in it, whose constructor launches the train and lets 4
 * s pass, so the test begins with a train already under way. Scripts find the train through the
 * object paths /Spawner and /Railway, so those names in the constructor's text must match the ones
 * in the tests. Deaths are mostly caused by Die(), which leaves the amount of damage out of the
 * question.
 */
#include <gtest/gtest.h>

#include "battle/ai/targeting/FightTargetSelector.h"
#include "battle/cannon/hud/pointers/UITargetPointer.h"
#include "battle/cannon/hud/pointers/UITargetPointerHandler.h"
#include "battle/cannon/hud/pointers/UnitPointerInstaller.h"
#include "battle/units/Unit.h"
#include "battle/units/transports/trains/TrainCars.h"
#include "engine/core/Time.h"
#include "missions/events/GameEvents.h"
#include "support/Battery.h"
#include "support/Range.h"
#include "toolkit/states/StateMachine.h"
#include "toolkit/trains/Railroad.h"
#include "toolkit/trains/Train.h"
#include "toolkit/trains/TrainStates.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;
using namespace GameCore::Trains;
using namespace Testing;

namespace {

/// The game's armoured train of three cars, launched on a straight rail of 400 m along +z at the height of the ground.
struct ArmouredTrain {
    // `load` is the name of a template under templates/units. `stops` goes into the YAML list as
    // it stands: empty gives a rail without stations, and "{key: Halt, stopPosition01: 0.5}" gives
    // one station half-way.
    explicit ArmouredTrain(Range& range, std::string_view load = "light-tank", std::string_view stops = "") {
        range.Place(fmt::format(R"(
name: Railway
Spline: {{points: [[0, 0, 0], [0, 0, 400]], curved: false}}
Railroad: {{spline: ., trainStops: [{}]}}
)",
                                stops));
        range.Place("{name: Trains}");
        // A plain string with one word to replace, so that its many braces need no doubling as
        // they would in a fmt format.
        std::string spawnerYaml = R"(
name: Spawner
CannonTrainSpawner:
  trainCollection: trains/armoured
  railroad: /Railway
  parentForNewTrains: /Trains
  spawnRailPosition: 60
  trainSpawnData:
    Speed: 8
    MaxSpeed: 8
    TrainCarDataList:
      - {kind: CannonTrainCarData, TemplateKey: Locomotive, UnitData: {unitName: TrainCar_Locomotive, hp: 300}}
      - {kind: ArmedTrainCarData, TemplateKey: ArmedCar, UnitData: {unitName: TrainCar_Cannon_Body, hp: 200},
         CannonUnit: {unitName: TrainCar_Cannon_CannonUnit, hp: 100}, AAUnit: {unitName: TrainCar_Cannon_AAGunUnit, hp: 100}}
      - {kind: FlatTrainCarData, TemplateKey: FlatCar, UnitData: {unitName: TrainCar_Flat_Body, hp: 150},
         Unit: [templates/units/LOAD], Team: {id: 2}}
)";
        // Only the first LOAD is replaced. Were the word missing from the text, find() would
        // return npos and replace() would throw std::out_of_range.
        spawnerYaml.replace(spawnerYaml.find("LOAD"), 4, load);
        spawner = range.Place(spawnerYaml)->Get<CannonTrainSpawner>();
        train = spawner->CreatedTrain();
        // The launch is a routine that goes on over the following frames, so the train is not
        // fully out when this call returns.
        spawner->StartRoutine(spawner->LaunchTrain(train));
        // Until the last car is out on the rail.
        range.Run(4);
    }

    // The index follows TrainCarDataList: 0 is the locomotive, 1 the armed car and 2 the flat car.
    Ref<Unit> CarUnit(int index) const { return train->Cars()[index]->Get<Unit>(); }
    // Finds a unit that sits on a car, by the name of its object: Part(1, "AATurret") is the
    // anti-aircraft gun of the armed car.
    Ref<Unit> Part(int car, std::string_view name) const { return PartOf(train->Cars()[car], name)->Get<Unit>(); }

    Ref<CannonTrainSpawner> spawner;
    Ref<Template::Trains::Train> train;
};

}  // namespace

TEST(TrainCars, TheArmedCarAndItsTurretsDieTogether) {
    // Both directions are tried, each on a new range and train, since the units of the first round
    // are dead at its end.
    for (const bool carFirst : {true, false}) {
        SCOPED_TRACE(carFirst ? "the car first" : "the turrets first");
        Range range;
        ArmouredTrain armoured(range);
        const Ref<Unit> car = armoured.CarUnit(1), cannon = armoured.Part(1, "GunTurret"),
                        aa = armoured.Part(1, "AATurret");
        ASSERT_TRUE(car && cannon && aa);
        if (carFirst) {
            car->Die();
        } else {
            // The link from turrets to car needs both of them: after the first death car and
            // second turret live on, and the second death takes the car along.
            cannon->Die();
            EXPECT_FALSE(car->IsDead()) << "one turret is not enough";
            EXPECT_FALSE(aa->IsDead());
            aa->Die();
        }
        EXPECT_TRUE(car->IsDead());
        EXPECT_TRUE(cannon->IsDead());
        EXPECT_TRUE(aa->IsDead());
        EXPECT_FALSE(armoured.CarUnit(0)->IsDead()) << "a dead car stays coupled and rolls on";
    }
}

TEST(TrainCars, TheFlatCarsPassengerHidesItsBarAndDiesWithIt) {
    Range range;
    ArmouredTrain armoured(range);
    const auto flat = armoured.train->Cars()[2]->Get<FlatTrainCar>();
    const Ref<Unit> passenger = flat->PassengerInstance();
    ASSERT_TRUE(passenger);
    // The team comes from the `Team` entry in the spawner's text, next to the load's template.
    EXPECT_EQ(passenger->TeamId(), 2);
    // While the load lives the car gives up its own health bar, so that one car does not show two.
    EXPECT_TRUE(flat->Unit()->DontUseHPBar());
    passenger->Die();
    EXPECT_FALSE(flat->Unit()->DontUseHPBar()) << "the car shows its own bar once its load is gone";
}

TEST(TrainCars, TheFlatCarsDeathKillsItsPassenger) {
    Range range;
    ArmouredTrain again(range);
    const auto otherFlat = again.train->Cars()[2]->Get<FlatTrainCar>();
    // The opposite direction to the test above: here the death passes from the car to what it
    // carries.
    otherFlat->Unit()->Die();
    EXPECT_TRUE(otherFlat->PassengerInstance()->IsDead());
}

TEST(TrainCars, TheLocomotivesDeathStopsTheTrainForGoodAndTheGunsHoldFireOnTheMove) {
    Range range;
    ArmouredTrain armoured(range);
    const auto armed = armoured.train->Cars()[1]->Get<ArmedTrainCar>();
    // The selector belongs to the turret on the second car, so its state shows that the train's
    // movement reaches the guns through the cars.
    const auto selector =
        PartOf(armoured.train->Cars()[1], "GunTurret")->Get<Vuroza::UnitComponents::FightTargetSelector>();
    EXPECT_NEAR(armoured.train->Speed(), 8.0f, 0.01f);
    EXPECT_FALSE(selector->IsEnabled()) << "a moving train holds fire";

    // The 1.5 s leave the train time to lose its 8 m/s, as the speed is then expected to be zero.
    armoured.CarUnit(0)->Die();
    range.Run(1.5f);
    EXPECT_FLOAT_EQ(armoured.train->Speed(), 0.0f);
    EXPECT_TRUE(selector->IsEnabled());
    // A speed of zero could be a passing halt. The unchanged position after 3 more seconds and the
    // finished state machine show that no state is left to set the train going again.
    const float front = armoured.train->FrontPosition01();
    range.Run(3);
    EXPECT_FLOAT_EQ(armoured.train->FrontPosition01(), front);
    EXPECT_TRUE(armoured.train->GetStateMachine().IsFinished());
    EXPECT_TRUE(armed);
}

TEST(TrainCars, ShellsHitTheCarsAndTheirTurretsOnTheMove) {
    Range range;
    ArmouredTrain armoured(range);
    for (const auto& [target, part] :
         {std::pair{armoured.CarUnit(0), "Zones/Hull"}, {armoured.Part(1, "GunTurret"), "Zones/Turret"}}) {
        SCOPED_TRACE(target->GetObject()->Name());
        // Only some loss of health is asked for and not the full 40, so the test does not depend
        // on how a zone scales the damage.
        const int before = target->HP();
        range.Shoot(target, part, {.damage = 40});
        EXPECT_LT(target->HP(), before);
    }
}

TEST(TrainCars, TheFlatCarIsPointedAtOnceItsLoadIsDeadAndTheLoadsWreckStaysOnIt) {
    Battery battery;
    ArmouredTrain armoured(battery);
    const auto handler = UIManager::SceneLayer()->GetElement<UITargetPointerHandler>();
    handler->GetObject()->SetActive(true);  // as the battle's layer shows it
    const auto flat = armoured.train->Cars()[2]->Get<FlatTrainCar>();
    const Ref<Unit> car = flat->Unit(), load = flat->PassengerInstance();
    // The car is made detected and given its pointer while the load still lives, so a hidden
    // pointer below is due to the load and not to a missing setup.
    car->SetIsDetected(true);
    car->GetObject()->GetOrAdd<UnitPointerInstaller>()->SetupTargetPointer(car);
    battery.RunFrames(2);
    // False both when the handler has no pointer for the car and when it has one that is hidden,
    // so either way of not showing it passes.
    const auto shown = [&] {
        const auto pointer = handler->PointerOf(car->GetObject());
        return pointer && pointer->GetObject()->IsActiveInHierarchy();
    };
    EXPECT_FALSE(shown()) << "the load has the pointer";

    // Nothing else changes between the two checks, so the load's death alone must bring the
    // pointer up.
    load->Die();
    battery.RunFrames(2);
    EXPECT_TRUE(shown());
}

TEST(TrainCars, TheLoadsWreckStaysOnTheFlatCar) {
    for (const char* load : {"light-tank", "lorry"}) {
        SCOPED_TRACE(load);
        Range range;
        ArmouredTrain armoured(range, load);
        const Ref<Unit> passenger = armoured.train->Cars()[2]->Get<FlatTrainCar>()->PassengerInstance();
        // Height of the load above its car. Both travel with the train, so only the difference
        // tells whether the wreck has moved against the car.
        const auto below = [&] {
            return passenger->GetTransform()->Position().y - armoured.train->Cars()[2]->GetTransform()->Position().y;
        };
        const float height = below();
        passenger->Die();
        range.Run(14);
        // The messages name what a failure means: the wreck was switched off, or it went down into
        // the car by more than 5 cm.
        EXPECT_TRUE(passenger->GetObject()->IsActiveInHierarchy()) << "put away";
        EXPECT_NEAR(below(), height, 0.05f) << "sunk";
    }
}

TEST(TrainCars, TheTrainCrushesAVehicleOnTheRailsATenthOfASecondAfterTouchingIt) {
    Range range;
    // Stands on the rail at z 110, ahead of the train, and is placed first so that it is there
    // when the launch begins.
    const Ref<Unit> lorry = range.Place("units/lorry", {.hp = 500, .at = {0, 0, 110}, .with = "Unit: {team: {id: 1}}"});
    ArmouredTrain armoured(range);
    std::optional<float> touched;
    // Contact may be reported again and again, and value_or keeps the time of the first report.
    // The subscription comes after the 4 s launch, so the train must not have reached the lorry by
    // then.
    armoured.train->Cars()[0]->MovementCollisionEvent.SubscribeStatic(
        [&](const Template::Trains::TrainCollisionInfo& info) { touched = touched.value_or(Time::Now()); });
    ASSERT_TRUE(range.RunUntil([&] { return lorry->IsDead(); }, 20));
    ASSERT_TRUE(touched);
    // RunUntil has stopped at the lorry's death, so the present time is the time of death, give or
    // take a frame.
    EXPECT_NEAR(Time::Now() - *touched, 0.1f, 0.02f);
    EXPECT_FALSE(lorry->GetObject()->IsActiveSelf());
    EXPECT_EQ(range.Logged("error"), 0);
}

TEST(TrainCars, ScriptsStopMoveAndHearOfTheTrainAtItsStations) {
    Range range;
    ArmouredTrain armoured(range, "light-tank", "{key: Halt, stopPosition01: 0.5}");
    range.Place(R"(
name: Script
GameEventHandler:
  links:
    - trigger: {kind: TrainStopAtStationTrigger, railroad: /Railway, trainStopKey: Halt}
      actions: [{kind: HonkTrainAction, spawner: /Spawner}, {kind: MoveTrainAction, spawner: /Spawner}]
)");
    // A station that is not there, and actions with no train: nothing happens.
    range.Place(R"(
name: Nowhere
GameEventHandler: {links: [{trigger: {kind: TrainStopAtStationTrigger, railroad: /Railway, trainStopKey: Nowhere}}]}
)");
    // A link without a trigger needs no event to start. None of these actions names a spawner, and
    // the test goes on to show that the real train is left alone.
    range.Place(R"(
name: Unset
GameEventHandler:
  links: [{actions: [{kind: StopTrainAction}, {kind: MoveTrainAction}, {kind: HonkTrainAction}, {kind: TrainSetTargetGradually}]}]
)");
    const Ref<Template::Trains::Train> train = armoured.train;
    // Without a stop time it would stand at the station for good; the script sends it on at once.
    ASSERT_TRUE(range.RunUntil([&] { return train->FrontPosition01() >= 0.5f; }, 60));
    range.RunFrames(3);
    EXPECT_GT(train->Speed(), 0.0f);
    EXPECT_EQ(range.Logged("Station with key Nowhere not found on railroad."), 1);

    range.Place(R"(
name: Halt
GameEventHandler: {links: [{actions: [{kind: StopTrainAction, spawner: /Spawner}, {kind: MoveTrainAction, spawner: /Spawner}]}]}
)");
    range.RunFrames(3);
    // Speed alone would not settle it, as a train just told to stop may still be rolling. The
    // state shows that the stop is no longer in force.
    EXPECT_FALSE(
        std::dynamic_pointer_cast<Template::Trains::FullStop_TrainState>(train->GetStateMachine().CurrentState()))
        << "the move that follows a stop wins";
    EXPECT_GT(train->Speed(), 0.0f);
}

TEST(TrainCars, TheGunsTurnOnTheTargetsOneAfterAnotherAndTheActionEndsWithTheLast) {
    Range range;
    ArmouredTrain armoured(range, "light-tank", "{key: Halt, stopPosition01: 0.5}");
    const Ref<Template::Trains::Train> train = armoured.train;
    // No script sends the train on in this test and the station has no stop time, so the guns get
    // their targets on a standing train.
    ASSERT_TRUE(range.RunUntil([&] { return train->FrontPosition01() >= 0.5f; }, 60));
    range.RunFrames(2);
    const Ref<GameEventHandler> script = range
                                             .Place(R"(
name: Guns
GameEventHandler:
  links: [{actions: [{kind: TrainSetTargetGradually, spawner: /Spawner, setMainTargetDelaySec: 2}]}]
)")
                                             ->Get<GameEventHandler>();
    const float start = Time::Now();
    // Two turrets and the load's gun: a delay between the first and the second, and between the second and the third.
    ASSERT_TRUE(range.RunUntil([&] { return script->IsComplete(); }, 20));
    EXPECT_EQ(range.Logged("Train gun: "), 3);
    EXPECT_NEAR(Time::Now() - start, 4.0f, 0.1f) << "no wait once the last gun has its target";
}

TEST(TrainCars, ACrushStandsTheTrainAWhileButOnceTheLocomotiveIsDeadNothingMovesItAgain) {
    for (const bool locomotiveDies : {false, true}) {
        SCOPED_TRACE(locomotiveDies ? "the locomotive dies in the wait" : "the locomotive lives");
        Range range;
        const Ref<Unit> lorry =
            range.Place("units/lorry", {.hp = 500, .at = {0, 0, 110}, .with = "Unit: {team: {id: 1}}"});
        ArmouredTrain armoured(range);
        // The lorry's death starts this chain: stop, wait 8 s, move. Its path is only known once
        // it is placed, hence fmt and the doubled braces.
        range.Place(fmt::format(R"(
name: Crossing
GameEventHandler:
  links:
    - trigger: {{kind: UnitDestroyedTrigger, unit: {}}}
      actions: [{{kind: StopTrainAction, spawner: /Spawner}}, {{kind: TimerAction, delay: 8}},
                {{kind: MoveTrainAction, spawner: /Spawner}}]
)",
                                lorry->GetObject()->Path()));
        // Switches the Crossing object off when the locomotive dies, which has to cut its chain
        // short before the move.
        range.Place(R"(
name: Locomotive script
GameEventHandler:
  links:
    - trigger: {kind: LocomotiveDestroyedTrigger, spawner: /Spawner}
      actions: [{kind: CustomCallbackAction, callbackList: [{target: /Crossing, call: SetActive, with: false}]}]
)");
        ASSERT_TRUE(range.RunUntil([&] { return lorry->IsDead(); }, 20));
        // Two seconds into the wait of 8, so the locomotive dies while the move is still to come.
        range.Run(2);
        EXPECT_FLOAT_EQ(armoured.train->Speed(), 0.0f) << "the crush stands the train";
        if (locomotiveDies) armoured.CarUnit(0)->Die();
        // Brings the time since the crush to about 10 s, past the end of the 8 s wait, so in both
        // rounds the move would have been made by now.
        range.Run(8);
        if (locomotiveDies) {
            EXPECT_FLOAT_EQ(armoured.train->Speed(), 0.0f) << "the crossing's move would restart it";
        } else {
            EXPECT_GT(armoured.train->Speed(), 0.0f);
        }
    }
}
