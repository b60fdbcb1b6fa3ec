#include <gtest/gtest.h>

#include "support/Routes.h"

using namespace Engine;
using namespace Testing;

/// The river level's missions lay their two bridges where its landscape levels both banks to the height of a deck, so
/// that a vehicle drives on and off without meeting a step.
TEST(RiverLevel, EachBridgeTakesALorryFromBankToBank) {
    struct Case {
        const char* bridge;
        Vector3 at;
        float turn;
        Vector3 from, to;
    };
    for (const auto& [bridge, at, turn, from, to] :
         {Case{"on the farm road", {30, 0.05f, 160}, 0, {30, 0, 196}, {30, 0, 126}},
          Case{"on the lane", {139.3f, 0.05f, 174.6f}, -12.5f, {131.5f, 0, 209.7f}, {147.1f, 0, 139.5f}}}) {
        SCOPED_TRACE(bridge);
        World world;
        world.Place("{use: managers/poolables}");
        world.Place("{layer: Ground, TerrainCollider: {}, Terrain: {landscape: river}}");
        world.Place(fmt::format("{{use: statics/bridge, position: [{}, {}, {}], rotation: [0, {}, 0]}}", at.x, at.y,
                                at.z, turn));
        const Vector3 ahead = from + Normalized(to - from) * 10.0f;
        const auto route = PlaceRoute(world, {ahead, to});
        const auto lorry = world.Place(
            fmt::format("{{use: units/lorry, position: [{}, 0, {}], rotation: [0, {}, 0], OnGround: {{tilt: true}}, "
                        "BattleVehicleUnitType: {{baseState: ~, movementController: ~}}}}",
                        from.x, from.z, 180 + turn));
        Journey journey(world, lorry, route);
        EXPECT_TRUE(world.RunUntil([&] { return journey.IsOver(); }, 60));
        EXPECT_EQ(journey.pointsReached, 2);
    }
}
