/*
 * Checks layer masks, overlap queries, the explosion push and navigation helpers against small
 * scenes written as inline content. The scenes are arranged so that a wrong answer shows in a
 * count or a position: an object with two colliders exposes double counting, and a wall on one
 * side exposes a blocked direction.
 */
#include "engine/physics/Rigidbody.h"
#include "game/GameTagsAndLayers.h"
#include "support/Near.h"
#include "support/World.h"
#include "toolkit/debug/Gizmos.h"
#include "toolkit/physics/NavMeshUtils.h"
#include "toolkit/physics/PhysicsExtensions.h"

namespace GameCore {
namespace {

using namespace Engine;
using namespace Template::PhysicsExtensions;
using namespace NavMeshUtils;

TEST(GameTagsAndLayers, TheMasksAndTheLayersInContentAgreeWithTheNumbers) {
    using namespace GameTagsAndLayers;
    Testing::World world;
    // A negative literal is the complement of the bits left out: -69 is ~68 and 68 = 64 + 4, so
    // the mask lacks bits 6 and 2.
    EXPECT_EQ(ALL_LAYERS_WITHOUT_CANNON, -69u);
    EXPECT_EQ(ALL_LAYERS_WITHOUT_BULLET, -1147013u);
    EXPECT_EQ(ALL_LAYERS_WITHOUT_IGNORE_SENSORS, -261u);
    EXPECT_EQ(AIMING_LAYERS, 0xFFE67F7Bu);
    // Content refers to layers by name and code by number, so a renumbered layer must be changed
    // in both.
    EXPECT_EQ(Layers::FromName("UnitBody"), UNIT_BODY_LAYER);
    EXPECT_EQ(Layers::FromName("PlayerBullet"), PLAYER_BULLET_LAYER);
    EXPECT_FALSE(Physics::LayersCollide(PLAYER_LAYER, PLAYER_BULLET_LAYER));
    EXPECT_TRUE(Physics::LayersCollide(PLAYER_LAYER, BULLET_LAYER));
    EXPECT_TRUE(Physics::LayersCollide(INFANTRY_ENEMY, Layers::FromName("Infantry_RunOver")));
}

TEST(PhysicsExtensions, OverlapsLeaveOutTheAskerAddEachComponentOnceAndReportAFullBuffer) {
    Testing::World world;
    const auto probe = world.Place("{SphereCollider: {radius: 2}}")->Get<Collider>();
    std::vector<Ref<Collider>> colliders;
    EXPECT_EQ(OverlapCollider(probe, colliders, LayerMask::All()), 0);

    const auto twins = world.Place("{position: [2, 0, 0], Rigidbody: {}, BoxCollider: {}, CapsuleCollider: {}}");
    std::vector<Ref<Rigidbody>> bodies;
    // Two colliders share one body, so the collider query gives 2 while the component query gives
    // 1. The result counts new entries: the next call finds the body already in the list and
    // returns 0.
    EXPECT_EQ(OverlapCollider(probe, colliders, LayerMask::All()), 2);
    EXPECT_EQ(OverlapSphereToGetComponent(Zero, 2, bodies, {}, LayerMask::All()), 1);
    EXPECT_EQ(OverlapColliderToGetComponent(probe, bodies, {}, LayerMask::All()), 0);
    EXPECT_THROW(OverlapCollider(twins->Get<CapsuleCollider>(), colliders, LayerMask::All()), std::logic_error);

    world.AllowError("SetCollidersCacheSize");
    // The asker itself takes one of the two slots, which leaves room for one of the two
    // neighbours; filling the buffer is logged as an error.
    SetCollidersCacheSize(2);
    EXPECT_EQ(OverlapCollider(probe, colliders, LayerMask::All()), 1);
    EXPECT_EQ(world.Logged("SetCollidersCacheSize"), 1);
}

TEST(ExplosionForce, ItPushesEachOtherBodyOnce) {
    Testing::World world;
    // Two colliders on one body would double the push if it were applied per collider. The bomb
    // lies within its own range and must stay at rest.
    const auto crate = world.Place(R"({position: [5.5, 0, 0], Rigidbody: {useGravity: false}, BoxCollider: {},
                                       SphereCollider: {}, CenterOfMass: {position: [0.2, 0, 0]}})");
    const auto bomb = world.Place(R"({Rigidbody: {useGravity: false}, BoxCollider: {},
                                      ExplosionForce: {range: 10, force: 100, playOnEnable: true}})");
    world.Run(0.1f);
    EXPECT_THAT(crate->Get<Rigidbody>()->Velocity(), IsNear(Right));
    EXPECT_THAT(crate->Get<Rigidbody>()->CenterOfMass(), IsNear(Right * 0.2f));
    EXPECT_EQ(bomb->Get<Rigidbody>()->Velocity(), Zero);
}

TEST(NavMeshUtils, PointsAreFoundOnTheVehiclesMesh) {
    Testing::World world;
    world.Place("{use: physics/floor, NavigationSurface: {size: [100, 100]}}");
    const auto wall = world.Place("{position: [8, 0, 0], BoxCollider: {size: [2, 6, 6]}}")->Get<Collider>();
    const auto unit = SceneObject::Create("Unit")->GetTransform();
    EXPECT_EQ(GetAgentTypeIdByName("Vehicle"), CommonAgentTypeID());
    EXPECT_EQ(GetAgentTypeIdByName("Boat"), -1);

    Vector3 point;
    // The callback says which points to refuse: true for x > -5 leaves points at x <= -5.
    EXPECT_TRUE(RandomPointAround(Zero, 20, point, {}, 10, [](Vector3 candidate) { return candidate.x > -5; }));
    EXPECT_LE(point.x, -5);
    int tries = 0;
    // The incremented counter is nonzero and so refuses each candidate; after 30 tries the search
    // gives up and resets the point to zero.
    EXPECT_FALSE(RandomPointAround(Zero, 20, point, {}, 10, [&](Vector3) { return ++tries; }));
    EXPECT_EQ(tries, 30);
    EXPECT_EQ(point, Zero);

    EXPECT_TRUE(AvailablePointInCircle(unit, 10, wall, point, One, true, 4));
    EXPECT_THAT(point, IsNear({0, 0, -15}));
    EXPECT_TRUE(AvailablePointInCircle(unit, 10, wall, point, One, false, 4));
    EXPECT_THAT(point, IsNear({-15, 0, 0}));
    // Backing away from Left leads toward +x, where 8 units end inside the wall, which spans x
    // from 7 to 9.
    EXPECT_FALSE(BackPoint(unit, 8, Left, point));
    EXPECT_EQ(GetGizmo(wall), GetGizmo(wall));
}

TEST(NavMeshUtils, ASweepWithABoxOfNoSizeEnds) {
    Testing::World world;
    const auto wall = world.Place("{position: [8, 0, 0], BoxCollider: {}}")->Get<Collider>();
    const auto unit = SceneObject::Create("Unit")->GetTransform();
    // The box extent is zero in these calls, so the sweep must not rely on it to advance. A target
    // 1e9 away and one at the unit's own position have to end as well.
    EXPECT_FALSE(CheckHaveStraightWayToPosition(unit, Right * 20.0f, Zero, wall));
    EXPECT_TRUE(CheckHaveStraightWayToPosition(unit, Forward * 1e9f, Zero, wall));
    EXPECT_TRUE(CheckHaveStraightWayToPosition(unit, Zero, Zero, wall));
}

}  // namespace
}  // namespace GameCore
