/*
 * Checks the navigation mesh, the grid it is built from, and the obstacles and agents that use it,
 * in small worlds whose distances can be worked out by hand. The mesh comes from the colliders and
 * terrain present and is kept apart for each agent type, while obstacles change it as they are
 * switched on, moved or destroyed. Agents are tested in two ways: some walk their object along the
 * route themselves, others only plan while the test moves the object and reports its position
 * back. Most limits leave some slack for the grid's coarseness.
 */
#include "engine/core/Random.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/navigation/pathfinding/Site.h"
#include "engine/navigation/pathfinding/WalkableGrid.h"
#include "engine/physics/Physics.h"
#include "engine/render/terrain/Terrain.h"
#include "support/Near.h"
#include "support/World.h"

namespace Engine {
namespace {

// The number is the agent type's index in the navigation settings.
constexpr NavigationFilter Infantry{0};
constexpr NavigationFilter Vehicles{1};
constexpr const char* Yard = "{use: physics/floor, NavigationSurface: {size: [100, 100]}}";
// Covers x from -6 to 6 and z from -4 to 4, and reaches from just below the floor to 9.5. The
// tests below rely on these walls.
constexpr const char* House = "{name: House, BoxCollider: {size: [12, 10, 8], center: [0, 4.5, 0]}}";

// Sums the straight legs between corners; a path with fewer than two corners has length 0.
float LengthOf(const NavigationPath& path) {
    float length = 0;
    for (size_t index = 1; index < path.corners.size(); ++index) {
        length += Distance(path.corners[index - 1], path.corners[index]);
    }
    return length;
}

// The object is placed first and moved afterwards, so the agent has to accept a position written
// from outside. The settings are the agent's own YAML, set between doubled braces that fmt writes
// as single ones.
Ref<NavigationAgent> PlaceAgent(Testing::World& world, Vector3 position, const char* settings = "{}") {
    const auto object = world.Place(fmt::format("{{NavigationAgent: {}}}", settings));
    object->GetTransform()->SetPosition(position);
    return object->Get<NavigationAgent>();
}

TEST(NavigationMesh, EachAgentTypeKeepsItsOwnDistanceFromWalls) {
    Testing::World world;
    world.Place(Yard);
    world.Place(House);
    // Its near wall is at x = 14 - 5 = 9, which leaves an alley 3 wide beside the house, with its
    // middle at 7.5.
    world.Place("{position: [14, 0, 0], BoxCollider: {size: [10, 10, 8]}}");
    // Neither a trigger nor a body that can move may count as a wall; the nearest point asked for
    // below lies inside both boxes.
    world.Place("{position: [0, 0, -20], BoxCollider: {size: 9, trigger: true}}");
    world.Place("{position: [0, 0, -20], BoxCollider: {size: 9}, Rigidbody: {kinematic: true}}");

    const auto throughTheAlley = Navigation::FindPath({7.5f, 0, -20}, {7.5f, 0, 20}, Infantry);
    EXPECT_EQ(throughTheAlley.status, PathStatus::Complete);
    EXPECT_NEAR(LengthOf(throughTheAlley), 40, 0.1f);
    // The alley is too narrow for vehicles. Round the far side of the second box, at x = 19, the
    // way is at least 2 * 19.7 + 8 = 47.4 even without keeping any distance from its corners.
    EXPECT_GT(LengthOf(Navigation::FindPath({7.5f, 0, -20}, {7.5f, 0, 20}, Vehicles)), 48);

    EXPECT_THAT(Navigation::NearestPoint({0, 0.5f, -20}, 1, Vehicles).value(), IsNear({0, 0, -20}));
    // The wall is at z = -4 and the mesh keeps its distance from it, so the nearest point lies
    // about 1 further out.
    EXPECT_THAT(Navigation::NearestPoint({0, 0, -3}, 5, Infantry).value(), IsNear({0, 0, -5}, 0.5f));
    EXPECT_FALSE(Navigation::NearestPoint(Zero, 1, Infantry));
    // The height counts towards the radius: 1.2 above the floor is out of reach of 1.
    EXPECT_FALSE(Navigation::NearestPoint({0, 1.2f, -20}, 1, Infantry));
    // With a second member of 0 the filter finds nothing, even on open floor.
    EXPECT_FALSE(Navigation::NearestPoint({0, 0, -20}, 1, {0, 0}));
    EXPECT_EQ(Navigation::FindPath({500, 0, 0}, Zero, Infantry).status, PathStatus::Invalid);
}

TEST(NavigationMesh, PathsOverRollingGroundAmongTreesAreCompleteNearlyStraightAndOnTheGround) {
    Testing::World world;
    const auto terrain = world.Place("{use: physics/hills, NavigationSurface: {size: [240, 240]}}")->Get<Terrain>();
    const auto somewhere = [&] {
        const Vector3 point{Random::Range(-110.0f, 110.0f), 0, Random::Range(-110.0f, 110.0f)};
        return point + Up * terrain->HeightAt(point);
    };
    for (int tree = 0; tree < 60; ++tree) {
        // Disabled until it has been moved, so that it takes effect at its own spot and not first
        // where it was placed.
        const auto object = world.Place("{NavigationObstacle: {enabled: false, size: [1, 4, 1]}}");
        object->GetTransform()->SetPosition(somewhere());
        object->Get<NavigationObstacle>()->SetEnabled(true);
    }
    for (int trip = 0; trip < 200; ++trip) {
        const Vector3 from = somewhere();
        const Vector3 to = somewhere();
        // Alternates between the two agent types.
        const NavigationPath path = Navigation::FindPath(from, to, {trip % 2});
        ASSERT_EQ(path.status, PathStatus::Complete) << trip;
        // The fixed 8 leaves room for short trips that have to go round a tree; a trip of 100 may
        // take up to 133.
        EXPECT_LT(LengthOf(path), Distance(from, to) * 1.25f + 8) << trip;
        for (Vector3 corner : path.corners) EXPECT_NEAR(corner.y, terrain->HeightAt(corner), 0.01f);
    }
}

TEST(NavigationMesh, ARiverIsCrossedByItsBridgeUntilThatIsBlocked) {
    Testing::World world;
    // The river runs along the x axis far beyond both sides of the land, so the bridge is the only
    // way across.
    world.Place(R"({layer: Ground, TerrainCollider: {}, Terrain: {landscape: {center: [0, 0], size: [160, 160],
        roll: 0, bumps: 0, waterLevel: -2, rivers: [{points: [[-600, 0], [600, 0]], width: 14, depth: 1, bank: 14}]}}})");
    // The deck spans z from -25 to 25 with its top at 0.1. The obstacle on it starts disabled,
    // which leaves the bridge open at first.
    const auto bridge = world.Place(R"({position: [40, -0.4, 0], BoxCollider: {size: [9, 1, 50]},
                                        children: [{NavigationObstacle: {enabled: false, size: [9, 2, 12]}}]})");
    const Vector3 from{-20, 0, -50};
    const Vector3 to{-20, 0, 50};
    for (const NavigationFilter& filter : {Infantry, Vehicles}) {
        const NavigationPath path = Navigation::FindPath(from, to, filter);
        EXPECT_EQ(path.status, PathStatus::Complete);
        // Straight across would be 100. Bending at the near edge of the bridge, x = 35.5, already
        // makes 2 * 74.7 = 149.
        EXPECT_GT(LengthOf(path), 130);
    }

    bridge->GetInChildren<NavigationObstacle>()->SetEnabled(true);
    const NavigationPath path = Navigation::FindPath(from, to, Vehicles);
    EXPECT_EQ(path.status, PathStatus::Partial);
    // A partial path leads to the reachable point nearest to the goal, here on the near bank
    // straight opposite it, and not to the blocked bridge.
    EXPECT_THAT(path.corners.back(), IsNear({-20, -1, -12}, 6));
}

TEST(WalkableGrid, RunsOfBytesReadBackAsTheyWereOneAfterAnother) {
    using Runs = Pathfinding::WalkableGrid::Runs;
    // The lengths 255 and 256 lie on either side of what one byte can count, and 600 needs several
    // such runs. The last case mixes short runs with 0xff as a plain value.
    const std::vector<std::vector<unsigned char>> cases = {{},
                                                           {7},
                                                           std::vector<unsigned char>(255, 63),
                                                           std::vector<unsigned char>(256, 63),
                                                           std::vector<unsigned char>(600, 0),
                                                           {1, 2, 3, 3, 3, 0xff, 0xff, 0, 1}};
    std::vector<unsigned char> runs;
    for (const auto& bytes : cases) Runs::Append(bytes, runs);
    size_t next = 0;
    for (const auto& bytes : cases) {
        // Starts with leftover bytes to show that Read replaces what the vector holds, even when
        // it reads nothing.
        std::vector<unsigned char> read{9, 9};
        // Nothing marks where one sequence ends, so the caller gives the number of bytes, and the
        // returned position is where the next one starts.
        next = Runs::Read(runs, next, bytes.size(), read);
        EXPECT_EQ(read, bytes);
    }
    EXPECT_EQ(next, runs.size());
}

TEST(WalkableGrid, ACellReadBackIsWalkableWhereItHasAHeightNotInAHouseAndJoinsOnlyWalkableNeighbours) {
    Testing::World world;
    world.Place(Yard);
    world.Place(House);
    const AgentType& type = NavigationSettings::Current().agentTypes[Infantry.agentTypeId];
    // The survey takes in the colliders present at that moment, so the yard and house have to be
    // placed before it.
    const Pathfinding::WalkableGrid grid(Pathfinding::Site::Survey(), type);
    int inside = 0;
    int joined = 0;  // to all four neighbours
    int strays = 0;  // joins to a neighbour beyond the layer or not walkable
    for (int index = 0; index < grid.TileCount(); ++index) {
        for (int storey = 0; storey < grid.LayerCount(index); ++storey) {
            const Pathfinding::WalkableGrid::Layer layer = grid.LayerAt(index, storey);
            const int width = layer.header.width, height = layer.header.height;
            ASSERT_EQ(layer.heights.size(), size_t(width * height));
            ASSERT_EQ(layer.areas.size(), layer.heights.size());
            ASSERT_EQ(layer.connections.size(), layer.heights.size());
            for (size_t cell = 0; cell < layer.heights.size(); ++cell) {
                // Cells are stored row by row with x running fastest; the added half gives the
                // middle of the cell.
                const float x = layer.header.bmin[0] + (float(cell % width) + 0.5f) * grid.Cell();
                const float z = layer.header.bmin[2] + (float(cell / width) + 0.5f) * grid.Cell();
                // A height of 0xff marks a cell without ground; other values count steps up from
                // the bottom of the layer.
                const bool walkable = layer.heights[cell] != 0xff;
                EXPECT_EQ(layer.areas[cell], walkable ? DT_TILECACHE_WALKABLE_AREA : DT_TILECACHE_NULL_AREA)
                    << x << ", " << z;
                const float y = layer.header.bmin[1] + layer.heights[cell] * Pathfinding::WalkableGrid::HeightStep;
                // Stays 1 inside the walls, so cells on their edge are not judged. The limit of 2
                // leaves out the roof at 9.5.
                if (std::abs(x) < 5.0f && std::abs(z) < 3.0f) {
                    inside += walkable && y < 2.0f;  // its roof is not
                } else if (walkable && (layer.connections[cell] & 0xf) == 0xf) {
                    ++joined;
                }
                // The low four bits join the cell to its neighbours at -x, +z, +x and -z within the layer.
                const Vector2Int at(int(cell % width), int(cell / width));
                for (const auto& [bit, way] :
                     {std::pair{0, Vector2Int(-1, 0)}, {1, {0, 1}}, {2, {1, 0}}, {3, {0, -1}}}) {
                    if (!(layer.connections[cell] >> bit & 1)) continue;
                    const Vector2Int next = at + way;
                    const bool within = next.x >= 0 && next.y >= 0 && next.x < width && next.y < height;
                    // The order of the tests matters: the neighbour's height is read only once it
                    // is known to lie within the layer.
                    strays += !walkable || !within || layer.heights[next.x + next.y * width] == 0xff;
                }
            }
        }
    }
    EXPECT_EQ(inside, 0);
    // Shows that the loops did see the open yard; with no cells at all, the other two counts would
    // be 0 as well.
    EXPECT_GT(joined, 10000);
    EXPECT_EQ(strays, 0);
}

TEST(NavigationMesh, ASiteLoadedAgainIsNotBuiltAgainAndOnlyTheNewestSiteIsKept) {
    Testing::World world;
    world.WriteContent("scenes/open.yaml", fmt::format("objects: [{}]", Yard));
    world.WriteContent("scenes/house.yaml", fmt::format("objects: [{}]", House));
    // The house covers the origin and its nearest wall is 4 away, so a radius of 1 finds ground
    // only when the house is absent.
    const auto middleIsOpen = [] { return Navigation::NearestPoint(Zero, 1, Vehicles).has_value(); };
    const auto loadHouse = [] {
        Scenes::LoadNow("open");
        Scenes::LoadNow("house", LoadMode::Additive);
    };
    for (int visit = 0; visit < 2; ++visit) {
        loadHouse();
        EXPECT_FALSE(middleIsOpen());
    }
    // One build for two visits. It also shows that the bare yard, loaded on the way and not asked
    // about, was not built.
    EXPECT_EQ(Navigation::BuildCount(), 1);

    Scenes::LoadNow("open");
    EXPECT_TRUE(middleIsOpen());
    loadHouse();
    EXPECT_FALSE(middleIsOpen());
    // The yard adds the second build and pushes out the house, which therefore has to be built a
    // third time.
    EXPECT_EQ(Navigation::BuildCount(), 3);
}

TEST(NavigationObstacle, AParkedOneChangesTheRouteAndAMovingOneDoesNot) {
    Testing::World world;
    world.Place(Yard);
    // With a speed of 0 the walker stays put, so a change in its remaining distance can come only
    // from a new route.
    const auto walker = PlaceAgent(world, {0, 0, -20}, "{speed: 0}");
    walker->SetDestination({0, 0, 20});
    EXPECT_NEAR(walker->RemainingDistance(), 40, 0.01f);

    const auto lorry = world.Place("{rotation: [0, 90, 0], NavigationObstacle: {size: [3, 3, 16]}}")->GetTransform();
    // Turned by 90 degrees, the lorry blocks x from -8 to 8. Going round its end takes at least 2
    // * 20.2 + 3 = 43.3.
    EXPECT_GT(walker->RemainingDistance(), 43);

    const auto routeLength = [] { return LengthOf(Navigation::FindPath({0, 0, -20}, {0, 0, 20}, Infantry)); };
    lorry->SetPosition(Forward);
    world.RunFrames(2);
    // While it moves, the lorry is no part of the mesh and the route is straight again; once it
    // has stood for a while, it blocks the way as before.
    EXPECT_NEAR(routeLength(), 40, 0.01f);
    world.Run(0.6f);
    EXPECT_GT(routeLength(), 43);
}

TEST(WalkingAgent, TwentyGetRoundAHouseAndPastEachOtherAndStandStill) {
    Testing::World world;
    world.Place(Yard);
    world.Place(House);
    std::vector<std::pair<Ref<NavigationAgent>, Vector3>> walkers;
    for (int index = 0; index < 20; ++index) {
        // Two groups of ten in rows of five, at z = 14 and 16 and at z = -18 and -20. Each goal
        // lies 10 beyond the mirrored start, as from 14 to -24, so the groups have to pass each
        // other and the house.
        const Vector3 start{(index % 5 - 2) * 2.0f, 0, (index < 10 ? 1 : -1) * (14.0f + index / 5 * 2)};
        walkers.emplace_back(PlaceAgent(world, start), Vector3(start.x, 0, -start.z - Sign(start.z) * 10));
        ASSERT_TRUE(walkers.back().first->SetDestination(walkers.back().second));
    }
    for (int frame = 0; frame < 25 * 60; ++frame) {
        world.RunFrames();
        for (const auto& [walker, goal] : walkers) {
            const Vector3 position = walker->GetTransform()->Position();
            // Checked after every frame, since a walker cutting through a corner might still
            // arrive in time.
            ASSERT_FALSE(std::abs(position.x) < 6 && std::abs(position.z) < 4);
        }
    }
    for (const auto& [walker, goal] : walkers) {
        EXPECT_THAT(walker->GetTransform()->Position(), IsNear(goal, 0.02f));
        EXPECT_EQ(walker->Velocity(), Zero);
        EXPECT_EQ(walker->RemainingDistance(), 0);
    }
}

TEST(WalkingAgent, ItKeepsClearOfOthersWhoStandCrossOrComeHeadOn) {
    struct Case {
        Vector3 start, goal;
    };
    // The other stands in the way, comes from straight ahead, or crosses from the side so that
    // both would reach the middle together.
    for (auto [start, goal] : {Case{Zero, Zero}, {{0, 0, 10}, {0, 0, -10}}, {{10, 0, 0}, {-10, 0, 0}}}) {
        Testing::World world;
        world.Place(Yard);
        const auto walker = PlaceAgent(world, {0, 0, -10});
        const auto other = PlaceAgent(world, start);
        walker->SetDestination({0, 0, 10});
        other->SetDestination(goal);
        float closest = Infinity;
        EXPECT_TRUE(world.RunUntil(
            [&] {
                // The condition runs as the world advances, so it also serves to sample the
                // smallest distance on the way.
                closest =
                    std::min(closest, Distance(walker->GetTransform()->Position(), other->GetTransform()->Position()));
                return walker->RemainingDistance() == 0;
            },
            8));
        EXPECT_GT(closest, 0.8f) << start.x << ", " << start.z;
    }
}

TEST(WalkingAgent, ItObeysSpeedStoppingDistanceOutsideWritesAndItsSwitch) {
    Testing::World world;
    world.Place(Yard);
    world.Place(House);
    const auto walker = PlaceAgent(world, {20, 0.4f, -20}, "{speed: 4, stoppingDistance: 2}");
    const auto transform = walker->GetTransform();
    EXPECT_TRUE(walker->SetDestination({-20, 0, -20}));
    EXPECT_EQ(walker->GetPathStatus(), PathStatus::Complete);
    EXPECT_NEAR(walker->RemainingDistance(), 40, 0.01f);
    world.Run(1);
    EXPECT_THAT(walker->Velocity(), IsNear(Left * 4.0f));
    EXPECT_THAT(transform->Forward(), IsNear(Left));

    // Compares exactly, without tolerance: a halted walker may not creep or tremble.
    const auto standsStill = [&] {
        const Vector3 before = transform->Position();
        world.Run(0.5f);
        return transform->Position() == before && walker->Velocity() == Zero;
    };
    walker->SetSpeed(0);
    EXPECT_TRUE(standsStill());
    walker->SetSpeed(4);

    transform->SetPosition({8, 0, 6});
    // The written position counts at once, before another frame. The straight line from there cuts
    // the corner of the house, so the route has to be longer than that line.
    EXPECT_GT(walker->RemainingDistance(), Distance(Vector3(8, 0, 6), Vector3(-20, 0, -20)) + 0.5f);
    ASSERT_TRUE(world.RunUntil([&] { return walker->RemainingDistance() <= 2; }, 14));
    EXPECT_NEAR(Distance(transform->Position(), Vector3(-20, 0, -20)), 2, 0.01f);
    EXPECT_TRUE(standsStill());

    walker->SetEnabled(false);
    transform->SetPosition({0, 30, 0});
    // A disabled agent takes no destination and leaves its object alone, even 30 above the floor.
    EXPECT_FALSE(walker->SetDestination({9, 0, 9}));
    EXPECT_TRUE(standsStill());
    transform->SetPosition({30, 0, 30});
    walker->SetEnabled(true);
    // The earlier destination is not taken up again after the agent has been switched off and on.
    EXPECT_FALSE(walker->HasPath());
    EXPECT_TRUE(standsStill());
}

TEST(WalkingAgent, ItStepsOutOfAHoleThatOpensUnderIt) {
    Testing::World world;
    world.Place(Yard);
    const auto walker = PlaceAgent(world, {1, 0, 0});
    world.RunFrames(2);
    // Covers x from -1.5 to 1.5, with the walker at 1. The nearest way out is past the edge at
    // 1.5, plus the distance its type keeps from walls.
    world.Place("{NavigationObstacle: {size: [3, 3, 8]}}");
    world.RunFrames(2);
    EXPECT_THAT(walker->GetTransform()->Position(), IsNear({2.3f, 0, 0}, 0.5f));
}

TEST(PlanningAgent, ItStartsInItsOwnHoleAndLeadsToAMovingTargetWithoutTouchingItsObject) {
    Testing::World world;
    world.Place(Yard);
    world.Place(House);
    const auto vehicle = world.Place(R"({position: [0, 0.8, -30], NavigationObstacle: {size: [4, 3, 7]},
        NavigationAgent: {enabled: false, type: Vehicle, speed: 8, stoppingDistance: 1.8}})");
    const auto agent = vehicle->Get<NavigationAgent>();
    const auto transform = vehicle->GetTransform();
    agent->SetUpdatePosition(false);
    world.RunFrames(2);
    // The vehicle's own obstacle has cut the mesh beneath it, so at this point there is no ground
    // to start from.
    ASSERT_FALSE(Navigation::NearestPoint({0, 0, -30}, 1, Vehicles));

    agent->SetEnabled(true);
    // No frame runs between this and the first SetDestination, which must give a complete path all
    // the same.
    vehicle->Get<NavigationObstacle>()->SetEnabled(false);
    Vector3 target{-10, 0, 30};
    // The height is taken out, as the vehicle rides at 0.8 and the target lies at 0. The loop ends
    // at 1.9, just outside the stopping distance of 1.8, because within it the desired speed would
    // no longer be 8.
    for (int frame = 0; Distance(transform->Position() * Vector3(1, 0, 1), target) > 1.9f; ++frame) {
        ASSERT_LT(frame, 10 * 60);
        target.x += 0.04f;
        ASSERT_TRUE(agent->SetDestination(target));
        ASSERT_EQ(agent->GetPathStatus(), PathStatus::Complete);
        ASSERT_NEAR(Length(agent->DesiredVelocity()), 8, 0.01f);

        const Vector3 next = transform->Position() + agent->DesiredVelocity() * Testing::World::FrameSeconds;
        transform->SetPosition(next);
        // The agent does not move the object, so it has to be told where the vehicle went before
        // it can steer on from there.
        agent->SetNextPosition(next);
        world.RunFrames();
        ASSERT_EQ(transform->Position(), next);
        // Raised by 2, the sphere stays clear of the floor, so what it could touch is the house.
        ASSERT_THAT(Physics::OverlapSphere(next + Up * 2.0f, 1.2f), testing::IsEmpty());
    }
    // At 1 from the target, this is within the stopping distance.
    agent->SetNextPosition(target + Back);
    EXPECT_EQ(agent->DesiredVelocity(), Zero);
}

TEST(PlanningAgent, APartialRouteEndsAsNearAsItCanAndIsCompletedWhenTheWayOpens) {
    Testing::World world;
    world.Place(Yard);
    // Twice as wide as the yard, so there is no way round it.
    const auto wall = world.Place("{NavigationObstacle: {size: [200, 3, 2]}}");
    const auto agent = PlaceAgent(world, {-30, 0, -30}, "{type: Vehicle}");
    agent->SetUpdatePosition(false);

    EXPECT_TRUE(agent->SetDestination({17, 0, 30}));
    EXPECT_EQ(agent->GetPathStatus(), PathStatus::Partial);
    EXPECT_THAT(agent->PathEndPosition(), IsNear({17, 0, -4}, 0.8f));
    // The destination stays the one asked for, although the route ends short of it; that lets the
    // route be completed later.
    EXPECT_THAT(agent->Destination(), IsNear({17, 0, 30}));

    Destroy(wall);
    world.RunFrames(2);
    // Nobody set the destination again: the agent has to notice the change in the mesh by itself.
    EXPECT_EQ(agent->GetPathStatus(), PathStatus::Complete);
}

}  // namespace
}  // namespace Engine
