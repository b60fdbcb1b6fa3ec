/*
 * Drives the ground vehicle templates through small simulated worlds and checks where they end up,
 * how far they tilt, and what their tracks, engine and armour do. The helpers write scene text:
 * first the land, then obstacles and a route, then a vehicle stripped of its own behaviour. From
 * there a Journey leads it along a route, or the test hands a target to its PathfindingMovement or
 * straight to its driver. The tests that cover all kinds take their list from GroundKinds, so a
 * new template with a driver joins them by lying in the folder.
 */
#include <gtest/gtest.h>

#include "battle/units/Unit.h"
#include "battle/units/movement/PathfindingMovement.h"
#include "battle/units/movement/driving/VehicleBody.h"
#include "battle/units/movement/driving/VehicleDriving.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "support/Range.h"
#include "support/Routes.h"

using namespace Engine;
using namespace Testing;
using namespace ::Vuroza::UnitComponents;

namespace {

/// The names of the finished templates that have a driver.
std::vector<std::string> GroundKinds() {
    std::vector<std::string> kinds;
    for (const std::string& name : Content::List("templates/units", ".yaml")) {
        // A slash means that the template lies in a subfolder, and it is passed over before it is
        // loaded.
        if (name.find('/') == std::string::npos && Resources::Load<VehicleDriving>("units/" + name))
            kinds.push_back(name);
    }
    // The callers loop over this list, so an empty one would let them pass without driving
    // anything.
    EXPECT_GE(kinds.size(), 3u);
    return kinds;
}

/// With no behaviour, so that the test drives it.
Ref<SceneObject> PlaceVehicle(World& world, std::string_view kind, std::string_view more = "") {
    // The extra text goes in last, as more entries of the same YAML map. Left empty, it leaves a
    // comma before the closing brace, which YAML allows. Doubled braces are fmt's way to write
    // single ones.
    return world.Place(
        fmt::format("{{use: units/{}, OnGround: {{tilt: true}}, BattleVehicleUnitType: {{baseState: ~, "
                    "movementController: ~}}, {}}}",
                    kind, more));
}

void PlaceHouse(World& world, Vector3 at) {
    world.Place(fmt::format(
        "{{layer: Ground, position: [{}, 0, {}], OnGround: {{}}, BoxCollider: {{size: [9, 12, 7]}}}}", at.x, at.z));
}

// With roll 0 the bumps are 0 too and the land is flat; roll 4 gives bumps of 0.24. The land is
// 180 m square, so it reaches 90 m each way from the origin and holds the random courses, which
// stay within 65 m.
void PlaceLand(World& world, int roll = 0, int seed = 1) {
    world.Place(
        fmt::format("{{layer: Ground, TerrainCollider: {{}}, Terrain: {{landscape: "
                    "{{center: [0, 0], size: [180, 180], roll: {}, bumps: {}, rollWidth: 70, seed: {}}}}}}}",
                    roll, roll * 0.06, seed));
}

/// Five points at random, each at least 30 m from the last, with a house on the first leg.
std::vector<Vector3> RandomCourse(World& world) {
    std::vector<Vector3> points;
    Vector3 house;
    while (points.size() < 5) {
        const Vector2 spot = Random::InsideUnitCircle() * 65.0f;
        const Vector3 point(spot.x, 0, spot.y);
        // Until the first point is accepted, each draw moves the house with it, halfway from the
        // origin. A draw of (40, 0, 0) puts the house at (20, 0, 0), in the middle of the first
        // leg.
        if (points.empty()) house = point / 2.0f;
        // For the first point both conditions come to the same, as the house lies at half its
        // distance: 28 m fails both, 40 m passes both. Later points must also keep 15 m clear of
        // the house, or a vehicle could be sent into its walls.
        if (Distance(point, points.empty() ? Zero : points.back()) > 30 && Distance(point, house) > 15)
            points.push_back(point);
    }
    PlaceHouse(world, house);
    return points;
}

// The seed range includes both ends. All kinds drive the same land and route of a seed, one after
// another, so a failure can be repeated from the kind and seed in the trace.
void ExpectEachKindFinishesCourses(int firstSeed, int lastSeed) {
    for (int seed = firstSeed; seed <= lastSeed; ++seed) {
        World world(seed);
        world.Place("{use: managers/poolables}");  // a kamikaze's countdown icon comes from them
        PlaceLand(world, 4, seed);
        const auto route = PlaceRoute(world, RandomCourse(world));
        for (const std::string& kind : GroundKinds()) {
            SCOPED_TRACE(fmt::format("{}, seed {}", kind, seed));
            const auto vehicle = PlaceVehicle(world, kind);
            Journey journey(world, vehicle, route);
            EXPECT_TRUE(world.RunUntil([&] { return journey.IsOver(); }, 180));
            EXPECT_EQ(journey.pointsReached, 5);
            EXPECT_LT(journey.greatestTilt, 35);
            // It has to be gone before the next kind is placed, since that one is put at the same
            // spot and drives the same course.
            DestroyNow(vehicle);
        }
    }
}

TEST(Driving, EachKindRoundsAHouseAndPassesEveryPoint) { ExpectEachKindFinishesCourses(1, 1); }

TEST(Driving, SlowNobodySticksOrOverturnsOnRollingTerrain) { ExpectEachKindFinishesCourses(2, 21); }

TEST(Driving, EachKindStandsLevelAndCanBackUp) {
    Range range;
    for (const std::string& kind : GroundKinds()) {
        SCOPED_TRACE(kind);
        // Waiting keeps it where it was placed, so that a second is enough to see whether it
        // settles level on the ground.
        const auto vehicle = PlaceVehicle(range, kind, "PathfindingMovement: {Wait: true}");
        range.Run(1);
        EXPECT_NEAR(vehicle->GetTransform()->Position().y, 0, 0.05f);
        EXPECT_LT(Angle(vehicle->GetTransform()->Up(), Up), 1);

        // This goes to the driver itself, past the PathfindingMovement that still waits. The point
        // is straight behind, so the quick way there is in reverse, and the forward speed must
        // turn negative.
        vehicle->Get<VehicleDriving>()->SetTargetPosition(Back * 30.0f);
        range.Run(0.5f);
        EXPECT_LT(vehicle->Get<VehicleBody>()->CurrentForwardSpeed(), -0.5f);
        DestroyNow(vehicle);
    }
}

TEST(Driving, ATanksTracksAndEngineDeckAreItsWeakSpots) {
    struct Case {
        const char* part;
        Vector3 from;
        Vector3 at;
        bool hurts;
    };
    // The front faces +z and the right side +x. Each shell flies from the first point towards the
    // second.
    for (auto [part, from, at, hurts] : {
             Case{"front", {0, 3, 20}, {0, 1, 2}, false},
             {"turret", {20, 3, 0}, {0, 2, 0}, false},
             {"side", {20, 3, 0}, {1, 1.3f, 0}, false},
             {"left track", {-20, 3, 0}, {-1.2f, 0.6f, 0}, true},
             {"right track", {20, 3, 0}, {1.2f, 0.6f, 0}, true},
             {"engine deck", {0, 3, -20}, {0, 1.3f, -2}, true},
         }) {
        // A new tank for each case, so that damage from one hit can't be taken for the next.
        Range range;
        const auto tank = range.Place("units/light-tank", {.armor = 30});
        // A penetration of 29 falls one short of the armour of 30, so a shell does harm just where
        // the part struck counts as weaker. The collision is checked as well, because a shell that
        // missed would also leave the tank undamaged.
        EXPECT_TRUE(range.Shoot(from, at, {.penetration = 29})->LastCollision) << part;
        EXPECT_EQ(tank->IsDamaged(), hurts) << part;
    }
}

TEST(Driving, AColumnKeepsGoingAndPassesAWreck) {
    World world;
    PlaceLand(world);
    const auto route = PlaceRoute(world, {{0, 0, 10}, {0, 0, 50}, {60, 0, 60}});
    // The wreck lies on the leg from z = 10 to z = 50, and the long hideDelay keeps it there for
    // the whole run.
    const auto wreck = PlaceVehicle(world, "lorry", "position: [0, 0, 30], VehicleDeathHandler: {hideDelay: 999}");
    wreck->Get<GameCore::Unit>()->Die();

    Journey slow(world, PlaceVehicle(world, "light-tank", "position: [0, 0, -40]"), route);
    Journey quick(world, PlaceVehicle(world, "lorry", "position: [0, 0, -52]"), route);
    // The second point is at z = 50, beyond the wreck, so both must have got round it, and the one
    // behind must not be stuck at the back of the other.
    EXPECT_TRUE(world.RunUntil([&] { return slow.pointsReached >= 2 && quick.pointsReached >= 2; }, 45));
}

TEST(Driving, ACarBacksRoundUnlessItsRearIsBlocked) {
    for (bool hasWallBehind : {false, true}) {
        World world;
        PlaceLand(world);
        if (hasWallBehind) world.Place("{layer: Ground, position: [0, 0, -4], BoxCollider: {size: [3, 6, 1]}}");
        // With pathfinding and its agent nulled, the target set below is the one that the driver
        // follows.
        const auto lorry = PlaceVehicle(world, "lorry", "PathfindingMovement: ~, NavigationAgent: ~");
        const auto driver = lorry->Get<CarDriving>();
        // The point lies to the right and behind, about 120 degrees off the nose, too far round
        // for a car to reach by simply driving ahead.
        driver->SetTargetPosition(Vector3(25, 0, -15));

        world.Run(0.5f);
        // Half a second shows the first move: backwards with a free rear, forwards with the wall
        // there.
        EXPECT_EQ(lorry->Get<Car>()->CurrentForwardSpeed() > 0, hasWallBehind);
        EXPECT_TRUE(world.RunUntil([&] { return driver->IsDestinationReached(); }));
    }
}

TEST(Driving, ATankTurnsOnTheSpotWithItsTracksRunningOppositeWays) {
    World world;
    PlaceLand(world);
    const auto tank = PlaceVehicle(world, "light-tank");
    const auto driver = tank->Get<TankDriving>();
    driver->FaceWorldPosition = Vector3(50, 0, -50);

    ASSERT_TRUE(world.RunUntil([&] { return driver->IsFacingTarget(); }, 8));
    world.Run(1);
    // From the origin, (50, 0, -50) lies at a yaw of 135 degrees: right and behind in equal parts.
    EXPECT_NEAR(tank->GetTransform()->EulerAngles().y, 135, 10);
    EXPECT_LT(Length(tank->GetTransform()->Position()), 0.5f);
    const auto travel = [&](const char* track) {
        return tank->GetTransform()->Find(track)->Get<Mesh>()->textureOffset.x;
    };
    EXPECT_GT(std::abs(travel("Body/LeftTrack")), 1);
    // Opposite offsets add up to about 0: 3 and -3.4 pass, while 3 and 3 would be 6 apart.
    EXPECT_NEAR(travel("Body/LeftTrack"), -travel("Body/RightTrack"), 1);
}

TEST(Driving, WaitingAndDeathHaltAVehicleThatKeepsItsTarget) {
    World world;
    PlaceLand(world);
    const auto lorry = PlaceVehicle(world, "lorry");
    const auto movement = lorry->Get<PathfindingMovement>();
    const auto engine = lorry->GetInChildren<AudioSource>();
    const auto speedAfter = [&](float seconds) {
        world.Run(seconds);
        return lorry->Get<Car>()->CurrentForwardSpeed();
    };
    // Having no target yet does not count as having arrived.
    EXPECT_FALSE(movement->IsDestinationReached());

    movement->SetTarget(world.Place("{position: [0, 0, 60]}")->GetTransform());
    EXPECT_NEAR(speedAfter(3), 6, 0.2f);
    EXPECT_TRUE(engine->IsPlaying());
    movement->SetWait(true);
    EXPECT_NEAR(speedAfter(4), 0, 0.01f);
    EXPECT_FALSE(engine->IsPlaying());
    movement->SetWait(false);
    EXPECT_GT(speedAfter(1), 2);

    movement->Death();
    // Switching a dead vehicle off and on must not set it driving again, though it still has its
    // target.
    lorry->SetActive(false);
    lorry->SetActive(true);
    EXPECT_NEAR(speedAfter(2), 0, 0.01f);
    movement->Revive();
    EXPECT_TRUE(world.RunUntil([&] { return movement->IsDestinationReached(); }));
    // It stops 3 m short of the target at z = 60.
    EXPECT_NEAR(lorry->GetTransform()->Position().z, 57, 0.5f);
}

TEST(Driving, ATargetInsideAHouseCountsAsReachedAtItsWall) {
    World world;
    PlaceLand(world);
    PlaceHouse(world, {0, 0, 30});
    const auto tank = PlaceVehicle(world, "light-tank");
    const auto movement = tank->Get<PathfindingMovement>();
    movement->SetTarget(world.Place("{position: [0, 0, 29]}")->GetTransform());

    ASSERT_TRUE(world.RunUntil([&] { return movement->IsDestinationReached(); }));
    EXPECT_TRUE(movement->IsDestinationObstructed());
    // The house is 7 m deep around z = 30, so its near wall is at 26.5 and the target at 29 lies
    // inside. The tank's middle has to stay in front of that wall.
    EXPECT_LT(tank->GetTransform()->Position().z, 25);
}

}  // namespace
