/*
 * Runs trains along a straight 400 m line, from spawning at the 20 m mark to a station or off the
 * far end. The fixture writes a car template and a collection that maps a key to it, then places
 * the railway, a parent for the trains and a spawner that refers to them by name. The tests
 * advance the world and watch speed, rail positions and the train's state machine, sometimes
 * forcing a state. Stops are given as a share of the line, so positions from 0 to 1 are multiplied
 * by 400 to get metres.
 */
#include "toolkit/trains/Train.h"

#include "engine/animation/Spline.h"
#include "support/World.h"
#include "toolkit/states/StateMachine.h"
#include "toolkit/trains/Railroad.h"
#include "toolkit/trains/TrainCar.h"
#include "toolkit/trains/TrainSpawner.h"
#include "toolkit/trains/TrainStates.h"

using namespace Engine;
using namespace Template::Trains;

namespace {

// A bare car: 12 m over its couplings, on bogies 8 m apart, with its free ends' triggers.
constexpr std::string_view Car = R"(
TrainCar: {rearConnectorOffset: -6, frontConnectorOffset: 6, rearCollider: RearEnd, frontCollider: FrontEnd}
BetweenAnchors: {rear: RearBogie, front: FrontBogie, rearAt: [0, 0, -4], frontAt: [0, 0, 4]}
children:
  - {name: RearBogie, position: [0, 0, -4], SplineFollower: {follow: false}}
  - {name: FrontBogie, position: [0, 0, 4], SplineFollower: {follow: false}}
  - {name: RearEnd, position: [0, 1, -6.5], TrainCarCollision: {}}
  - {name: FrontEnd, position: [0, 1, 6.5], TrainCarCollision: {}}
)";

// The key is what spawn data names, and the value is the path under which the fixture writes the
// template.
constexpr std::string_view Collection = R"(
type: TrainCollection
trainCars: [{Key: Car, Value: templates/test-car}]
)";

/// A straight line of 400 m along z and a spawner at its 20 m mark.
class Trains : public testing::Test {
protected:
    Trains() {
        world.WriteContent("templates/test-car.yaml", Car);
        world.WriteContent("configs/test-trains.yaml", Collection);
    }

    // Takes the stops as items of a YAML list; an empty text makes a line without stations. The
    // doubled braces are fmt's escapes for single ones.
    void PlaceRailway(std::string_view stops) {
        world.Place(fmt::format(R"(
name: Railway
Spline: {{points: [[0, 0, 0], [0, 0, 400]], curved: false}}
Railroad: {{spline: ., trainStops: [{}]}}
)",
                                stops));
        world.Place("{name: Trains}");
        spawner = world
                      .Place(R"(
name: Spawner
TrainSpawner: {trainCollection: test-trains, railroad: /Railway, parentForNewTrains: /Trains, spawnRailPosition: 20}
)")
                      ->Get<TrainSpawner>();
    }

    // Starts the train at its top speed, so there is no acceleration to allow for.
    Ref<Train> Spawn(int cars, float maxSpeed = 8) {
        TrainSpawnData data{.Speed = maxSpeed, .MaxSpeed = maxSpeed};
        for (int i = 0; i < cars; i++) {
            auto car = std::make_shared<TrainCarData>();
            car->TemplateKey = "Car";
            data.TrainCarDataList.push_back(car);
        }
        return spawner->SpawnTrain(data);
    }

    Testing::World world;
    Ref<TrainSpawner> spawner;
};

}  // namespace

TEST_F(Trains, CarsEnterOneByOneCoupledAndBrakeToStopAtTheStation) {
    PlaceRailway("{key: Halt, stopPosition01: 0.5, UseStopTime: true, stopTimeSec: 30}");
    const Ref<Train> train = Spawn(3);
    ASSERT_EQ(train->Cars().size(), 3u);
    const auto& cars = train->Cars();
    EXPECT_FALSE(cars[0]->IsOutOfGameArea());
    // The cars behind wait outside the game area until there is room for them on the rail.
    EXPECT_TRUE(cars[1]->IsOutOfGameArea());
    EXPECT_NEAR(cars[0]->FrontRailPosition(), 20.0f, 0.01f);

    float brakingFrom = -1.0f;
    float lastSpeed = 0.0f;
    // The 40 s are an upper limit against a train that never stops; about 25 s are needed for the
    // 180 m to the station.
    for (int frame = 0; frame < 60 * 40 && train->Speed() > 0.0f; frame++) {
        world.RunFrames(1);
        // Keeps the front's position in metres at the first real loss of speed. The last speed
        // begins at zero, so the first frame cannot count as braking.
        if (train->Speed() < lastSpeed - 0.01f && brakingFrom < 0.0f) brakingFrom = train->FrontPosition01() * 400.0f;
        lastSpeed = train->Speed();
        for (size_t i = 1; i < cars.size(); i++) {
            // A car that has not entered yet has no coupling to compare.
            if (cars[i]->IsOutOfGameArea()) continue;
            const float gap = cars[i - 1]->RearRailPosition() - cars[i]->FrontRailPosition();
            ASSERT_NEAR(gap, 0.0f, 0.1f) << "between car " << i - 1 << " and " << i << " at frame " << frame;
        }
    }
    for (const auto& car : cars) EXPECT_FALSE(car->IsOutOfGameArea());
    EXPECT_FLOAT_EQ(train->Speed(), 0.0f);
    EXPECT_NEAR(brakingFrom, 200.0f - 16.0f, 0.5f) << "8 m/s at 2 m/s² takes 16 m";
    // The train may not stop short of the station, and may overshoot it by 0.1 m at most.
    EXPECT_GE(train->FrontPosition01() * 400.0f, 200.0f);
    EXPECT_LE(train->FrontPosition01() * 400.0f, 200.1f);
    EXPECT_TRUE(std::dynamic_pointer_cast<WaitOnStation_TrainState>(train->GetStateMachine().CurrentState()));
    // The body rides between its bogies.
    const Vector3 body = cars[0]->GetTransform()->Position();
    EXPECT_NEAR(body.z, cars[0]->RootRailPosition(), 0.01f);
}

TEST_F(Trains, AFullStopTakesItsTimeAndAStationWithAStopTimeLetsTheTrainGoOn) {
    PlaceRailway("{key: Halt, stopPosition01: 0.3, UseStopTime: true, stopTimeSec: 5}");
    const Ref<Train> train = Spawn(1, 3);
    ASSERT_TRUE(world.RunUntil([&] { return train->FrontPosition01() > 0.1f; }, 20));
    // The null stands where a following state could be given; without one, the machine finishes
    // once the train has stopped.
    train->GetStateMachine().ForceChangeState(std::make_shared<FullStop_TrainState>(train, nullptr));
    world.Run(0.5f);
    // Braking at 2 m/s² takes 1 m/s off the initial 3 in half a second, and the rest is gone 1.5 s
    // after the start of braking.
    EXPECT_NEAR(train->Speed(), 2.0f, 0.05f);
    world.Run(1.0f);
    EXPECT_FLOAT_EQ(train->Speed(), 0.0f);
    EXPECT_TRUE(train->GetStateMachine().IsFinished());

    // Forcing a state also sets a finished machine going again.
    train->GetStateMachine().ForceChangeState(std::make_shared<MoveToNextStop_TrainState>(train));
    ASSERT_TRUE(world.RunUntil(
        [&] {
            return static_cast<bool>(
                std::dynamic_pointer_cast<WaitOnStation_TrainState>(train->GetStateMachine().CurrentState()));
        },
        60));
    // Stays just inside the stop time of 5 s; the next run goes just past it.
    world.Run(4.8f);
    EXPECT_FLOAT_EQ(train->Speed(), 0.0f);
    world.Run(0.4f);
    EXPECT_GT(train->Speed(), 0.0f) << "the stop time is over";
}

TEST_F(Trains, PastTheLastStationTheCarsVanishFrontFirstAndTheTrainAfterThem) {
    PlaceRailway("");
    const Ref<Train> train = Spawn(2, 20);
    // A copy, so the checks do not depend on what the train does with its own list as cars leave.
    const std::vector<Ref<TrainCar>> cars = train->Cars();
    ASSERT_TRUE(world.RunUntil([&] { return cars[0]->IsOutOfGameArea(); }, 60));
    EXPECT_FALSE(cars[1]->IsOutOfGameArea());
    // The second car follows 12 m behind, about 0.6 s at 20 m/s.
    ASSERT_TRUE(world.RunUntil([&] { return cars[1]->IsOutOfGameArea(); }, 5));
    // Three frames are about 0.05 s, less than the train's delay; the 0.15 s after them go beyond
    // it.
    world.RunFrames(3);
    EXPECT_TRUE(train);
    // The reference turns false once its object is destroyed, so it can still be tested below.
    world.Run(0.15f);
    EXPECT_FALSE(train) << "gone 0.1 s after its last car";
}

TEST_F(Trains, ACarThatCannotBeBuiltOrPlacedIsLeftOut) {
    PlaceRailway("");
    world.AllowError("No train-car template is registered for the key Missing");
    world.AllowError("Все колесные пары вагона не помещаются на рельсы");
    TrainSpawnData data{.MaxSpeed = 5};
    for (const char* key : {"Car", "Missing", "Car"}) {
        auto car = std::make_shared<TrainCarData>();
        car->TemplateKey = key;
        data.TrainCarDataList.push_back(car);
    }
    // The unknown key costs the train that one car; the cars before and after it are still built.
    EXPECT_EQ(spawner->CreateTrain(data)->Cars().size(), 2u);
    EXPECT_EQ(world.Logged("No train-car template is registered for the key Missing"), 1);

    // At 5 m the rear bogie of a 12 m car would lie before the rail's start.
    const auto near = world
                          .Place(R"(
name: Short
TrainSpawner: {trainCollection: test-trains, railroad: /Railway, parentForNewTrains: /Trains, spawnRailPosition: 5}
)")
                          ->Get<TrainSpawner>();
    // Takes out the car with the unknown key, so both remaining cars fail for their place on the
    // rail, and each is reported.
    data.TrainCarDataList.erase(data.TrainCarDataList.begin() + 1);
    // A train needs at least one car, so leaving them all out ends in an exception instead of an
    // empty train.
    EXPECT_THROW(near->CreateTrain(data), std::logic_error) << "no car is left to pull";
    EXPECT_EQ(world.Logged("Все колесные пары вагона не помещаются на рельсы"), 2);
}
