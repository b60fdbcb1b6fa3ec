/*
 * Checks ray and sphere casts and overlap queries against colliders of each shape, against layers
 * and triggers, and against the terrain. The tests place objects at positions where the right
 * answer follows from plain geometry, then query just inside and just outside that limit. Several
 * of them move, switch or destroy objects and query again without running the world, so such
 * changes must show at once. The terrain tests take the heights and normals of the terrain itself
 * as the measure and probe many points of the hills.
 */
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/terrain/HeightField.h"
#include "engine/render/terrain/Terrain.h"
#include "support/Near.h"
#include "support/World.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Keeps order and duplicates, so comparing the names also checks the order of the colliders and
// that none is found twice.
std::vector<std::string> NamesOf(const std::vector<Ref<Collider>>& colliders) {
    std::vector<std::string> names;
    for (const auto& collider : colliders) names.push_back(collider->GetObject()->Name());
    return names;
}

// The box is a cube with edges of twice half. Other colliders it meets are passed over, so the
// answer concerns the terrain alone.
bool BoxMeetsTerrain(Vector3 center, float half, Quaternion rotation = Identity) {
    const auto met = Physics::OverlapBox(center, Vector3(half), rotation);
    return std::ranges::any_of(met, [](const Ref<Collider>& collider) { return collider->IsTerrain(); });
}

TEST(PhysicsQueries, CastsMeetEveryShapeExactlyAndIgnoreOneTheyStartIn) {
    struct Case {
        const char* collider;
        // The z at which a ray from the origin along Forward meets the shape, which is placed at z
        // = 200. A box 2 deep gives 199.
        float surface;
        float tolerance = 0.002f;
    };
    for (auto [collider, surface, tolerance] : {
             Case{"BoxCollider: {size: [4, 4, 2]}", 199},
             {"BoxCollider: {size: [2, 4, 4], center: [1, 0, 0]}, rotation: [0, 90, 0], scale: 3", 194},
             {"SphereCollider: {radius: 1}, scale: [1, 2, 1]", 198},
             {"CapsuleCollider: {radius: 0.5, height: 6, axis: Z}", 197},
             {"CapsuleCollider: {radius: 0.5, height: 6, axis: X}", 199.5f},
             {"MeshCollider: {model: crate}", 199},
             {"MeshCollider: {model: crate}, scale: [1, 1, -2]", 198},
             {"MeshCollider: {}, Mesh: {model: crate}, Rigidbody: {kinematic: true}", 199, 0.03f},
         }) {
        SCOPED_TRACE(collider);
        Testing::World world;
        // The model has to exist before Place builds a collider that refers to it.
        world.WriteContent("models/crate.yaml", "solids: [{box: [2, 2, 2]}]");
        world.Place(fmt::format("{{position: [0, 0, 200], {}}}", collider));

        for (float radius : {0.0f, 0.4f}) {
            const auto hit = Physics::SphereCast({Zero, Forward}, radius);
            ASSERT_TRUE(hit);
            // The distance is that of the sphere's centre, while the point lies on the surface:
            // for a surface at 199 and a radius of 0.4 they are 198.6 and 199.
            EXPECT_NEAR(hit->distance, surface - radius, tolerance);
            EXPECT_THAT(hit->point, IsNear({0, 0, surface}, tolerance));
            EXPECT_THAT(hit->normal, IsNear(Back, 0.01f));
            // A cast that may go only to 0.1 before the touch finds nothing.
            EXPECT_FALSE(Physics::SphereCast({Zero, Forward}, radius, surface - radius - 0.1f));
            EXPECT_FALSE(Physics::SphereCast({Up * 9.0f, Forward}, radius));
        }
        // This ray starts 0.3 behind the front surface, inside the shape, and must not hit it from
        // within.
        EXPECT_FALSE(Physics::Raycast({Forward * (surface + 0.3f), Forward}));
        // A sphere of radius 1 reaches 0.1 into the shape from 0.9 in front of it, and stops 0.1
        // short from 1.1.
        EXPECT_EQ(Physics::OverlapSphere(Forward * (surface - 0.9f), 1).size(), 1u);
        EXPECT_THAT(Physics::OverlapSphere(Forward * (surface - 1.1f), 1), IsEmpty());
    }
}

TEST(PhysicsQueries, EachPartOfABodyHasItsOwnLayerTriggerFlagAndSwitch) {
    Testing::World world;
    // The children are listed from far to near, so hits in the order of distance cannot come from
    // the order of placing.
    const auto body = world.Place(R"({Rigidbody: {kinematic: true}, children: [
        {name: Far, position: [0, 0, 40], layer: UnitBody, BoxCollider: {material: metal}},
        {name: Near, position: [0, 0, 30], BoxCollider: {}},
        {name: Zone, position: [0, 0, 20], BoxCollider: {trigger: true}},
        {name: Unseen, position: [0, 0, 10], layer: IgnoreRaycast, BoxCollider: {}}]})");
    const auto hits = [](LayerMask layers, Triggers triggers) {
        std::vector<Ref<Collider>> colliders;
        for (const auto& hit : Physics::RaycastAll({Zero, Forward}, 100, layers, triggers)) {
            colliders.push_back(hit.collider);
        }
        return NamesOf(colliders);
    };
    EXPECT_THAT(hits(Physics::DefaultLayers, Triggers::Ignore), ElementsAre("Near", "Far"));
    EXPECT_THAT(hits(LayerMask::All(), Triggers::Include), ElementsAre("Unseen", "Zone", "Near", "Far"));
    EXPECT_THAT(hits(LayerMask::Named({"UnitBody"}), Triggers::Include), ElementsAre("Far"));

    body->GetTransform()->Find("Near")->Get<Collider>()->SetEnabled(false);
    // With Near switched off, the closest hit left is Far, which alone has the metal material. The
    // rigidbody reported is the parent's, though the collider sits on a child.
    const auto hit = Physics::Raycast({Zero, Forward});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->MaterialAt(hit->point), "metal");
    EXPECT_EQ(hit->rigidbody, body->Get<Rigidbody>());

    body->GetTransform()->Find("Unseen")->GetObject()->SetLayer(0);
    body->GetTransform()->Find("Far")->SetLocalPosition({0, 0, 5});
    body->GetTransform()->Find("Zone")->Get<Collider>()->SetTrigger(false);
    // Far now lies at 5, Unseen at 10 on a layer that is searched, and Zone at 20 as a solid. Near
    // is still switched off.
    EXPECT_THAT(hits(Physics::DefaultLayers, Triggers::Ignore), ElementsAre("Far", "Unseen", "Zone"));

    body->GetTransform()->SetPosition(Right * 5.0f);
    EXPECT_THAT(hits(LayerMask::All(), Triggers::Include), IsEmpty());
}

TEST(PhysicsQueries, AMaskOfSeveralLayersFindsEachColliderOnceWhereverItsBodyMovesSleepsOrChangesLayer) {
    Testing::World world;
    world.Place("{use: physics/floor}");
    const auto post = world.Place("{name: Post, position: [0, 1, 10], BoxCollider: {}}");
    const auto truck = world.Place(
        "{name: Truck, position: [0, 1, 20], layer: UnitBody, Rigidbody: {kinematic: true}, BoxCollider: {}}");
    const auto crate = world.Place("{name: Crate, position: [0, 0.5, 30], Rigidbody: {}, BoxCollider: {}}");
    // Hut and Roof belong to one body but lie on different layers, so a search of one layer must
    // find only its own part.
    world.Place(R"({name: Hut, position: [0, 1, 40], Rigidbody: {kinematic: true}, BoxCollider: {}, children: [
        {name: Roof, position: [0, 0, 2], layer: UnitBody, BoxCollider: {}}]})");
    // At this height the ray passes over the floor and still goes through the crate, which is
    // centred at 0.5.
    const Ray along{Up * 0.8f, Forward};
    const auto hits = [&](std::initializer_list<std::string_view> layers) {
        std::vector<Ref<Collider>> colliders;
        for (const auto& hit : Physics::RaycastAll(along, 100, LayerMask::Named(layers)))
            colliders.push_back(hit.collider);
        return NamesOf(colliders);
    };
    const auto overlapped = [&](float z, float reach) {
        // The box is only 0.2 high, which keeps it off the floor. Along z it covers z - reach to z
        // + reach, so (30, 20) spans 10 to 50.
        return NamesOf(
            Physics::OverlapBox({0, 0.8f, z}, {1, 0.1f, reach}, Identity, LayerMask::Named({"Default", "UnitBody"})));
    };
    ASSERT_TRUE(world.RunUntil([&] { return crate->Get<Rigidbody>()->IsSleeping(); }, 4));

    EXPECT_THAT(hits({"Default", "UnitBody"}), ElementsAre("Post", "Truck", "Crate", "Hut", "Roof"));
    EXPECT_THAT(overlapped(30, 20), ElementsAre("Post", "Truck", "Crate", "Hut", "Roof"));
    EXPECT_THAT(hits({"UnitBody"}), ElementsAre("Truck", "Roof"));

    // One object changes layer, a kinematic body jumps and a sleeping body is moved, with no step
    // run before the next queries. Truck now stands behind Roof, and Crate behind Truck.
    post->SetLayer(Layers::FromName("UnitBody"));
    truck->GetTransform()->SetPosition({0, 1, 45});
    crate->Get<Rigidbody>()->SetPosition({0, 0.5, 48});
    EXPECT_THAT(hits({"Default"}), ElementsAre("Hut", "Crate"));
    EXPECT_THAT(hits({"UnitBody"}), ElementsAre("Post", "Roof", "Truck"));
    ASSERT_TRUE(world.RunUntil([&] { return crate->Get<Rigidbody>()->IsSleeping(); }, 4));
    // Once the crate sleeps again it must be found at its new place and no longer at the old one.
    EXPECT_THAT(overlapped(30, 1), IsEmpty());
    EXPECT_THAT(overlapped(48, 1), ElementsAre("Crate"));
    EXPECT_THAT(hits({"Default"}), ElementsAre("Hut", "Crate"));

    DestroyNow(truck);
    DestroyNow(crate);
    EXPECT_THAT(hits({"Default", "UnitBody"}), ElementsAre("Post", "Hut", "Roof"));
}

TEST(PhysicsQueries, AnOverlapBoxTurnsAndMayLeaveOutTriggers) {
    Testing::World world;
    const auto post = world.Place("{name: Post, position: [3, 0, 3], BoxCollider: {}}");
    world.Place("{name: Zone, SphereCollider: {trigger: true}}");
    // Half extents, so the plank is 10 long along z. Turned by 45 degrees it runs through Post at
    // (3, 3); turned the other way it misses, and then only the trigger is in its reach.
    const Vector3 plank{0.1f, 0.1f, 5};

    EXPECT_THAT(NamesOf(Physics::OverlapBox(Zero, plank, Euler(0, 45, 0))), ElementsAre("Post", "Zone"));
    EXPECT_THAT(Physics::OverlapBox(Zero, plank, Euler(0, -45, 0), LayerMask::All(), Triggers::Ignore), IsEmpty());
    EXPECT_THAT(post->Get<Collider>()->ClosestPointOnBounds({3, 0, 0}), IsNear({3, 0, 2.5f}));
}

// A box is met by a box or a sphere that reaches into it across one of its sides, edges or corners, and not by one that
// stops short of it, however little. Turned probes only across a side, where the reach of their rounded corners shows.
TEST(PhysicsQueries, ABoxIsMetAcrossEachSideEdgeAndCornerByWhatReachesIntoIt) {
    Testing::World world;
    const Vector3 half{1.0f, 0.5f, 2.0f};
    world.Place("{name: Block, BoxCollider: {size: [2, 1, 4]}}");
    struct Probe {
        Vector3 half;  ///< zero for a sphere
        Vector3 turn;
        // Distance left between probe and block along the tested direction; a negative one means
        // overlap.
        std::vector<float> gaps;
        // Across an edge or corner the gap along each axis is not the true distance for a sphere
        // or a turned box. A sphere of 0.3 set off by 0.3 on two axes is still about 0.42 from the
        // edge.
        bool acrossSidesOnly;
    };
    const float radius = 0.3f;
    for (const auto& [probeHalf, turn, gaps, acrossSidesOnly] : {
             Probe{{0.3f, 0.2f, 0.1f}, Zero, {-0.05f, -0.005f, 0.005f, 0.05f}, true},
             {{0.3f, 0.2f, 0.1f}, Zero, {-0.05f, 0.05f}, false},
             {{0.05f, 0.05f, 1.5f}, {0, 90, 0}, {-0.05f, 0.05f}, true},
             {{0.15f, 0.1f, 0.2f}, {30, 60, 10}, {-0.05f, 0.05f}, true},
             {Zero, Zero, {-0.05f, -0.005f, 0.005f, 0.05f}, true},
         }) {
        const Quaternion rotation = Euler(turn);
        const glm::mat3 axes = glm::mat3_cast(rotation);
        // The absolute values of the rotation's columns, multiplied by the half extents, give the
        // half size of the upright box round the turned probe. Half extents (0.05, 0.05, 1.5)
        // turned by 90 degrees about y reach (1.5, 0.05, 0.05).
        const glm::mat3 across(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2]));
        const Vector3 reach = probeHalf == Zero ? Vector3(radius) : across * probeHalf;
        for (int x = -1; x <= 1; ++x) {
            for (int y = -1; y <= 1; ++y) {
                for (int z = -1; z <= 1; ++z) {
                    const Vector3 side(x, y, z);
                    // Skips the block's own centre and, for probes tested across sides only, any
                    // direction with more than one axis in it.
                    if (side == Zero || (acrossSidesOnly && std::abs(x) + std::abs(y) + std::abs(z) > 1)) continue;
                    for (float gap : gaps) {
                        SCOPED_TRACE(fmt::format("probe ({}, {}, {}) turned ({}, {}, {}) across ({}, {}, {}), gap {}",
                                                 probeHalf.x, probeHalf.y, probeHalf.z, turn.x, turn.y, turn.z, x, y, z,
                                                 gap));
                        // For the side (1, 0, 0), a reach of 0.3 and a gap of -0.05, the centre is
                        // at x = 1.25 and the probe begins at 0.95, which is 0.05 inside the
                        // block. Axes with 0 stay centred.
                        const Vector3 center = side * (half + reach + gap);
                        const auto met = probeHalf == Zero ? Physics::OverlapSphere(center, radius)
                                                           : Physics::OverlapBox(center, probeHalf, rotation);
                        EXPECT_EQ(met.size(), gap < 0.0f ? 1u : 0u);
                    }
                }
            }
        }
    }
}

// Boxes, turned any way, meet the hills where they cross their surface and not where they stand clear above them; one
// that lies along the slope meets it once it dips in by a few millimetres.
TEST(PhysicsQueries, ABoxMeetsTheTerrainWhereItCrossesItsSurfaceAndNotAboveIt) {
    Testing::World world;
    const auto terrain = world.Place("{use: physics/hills}")->Get<Terrain>();
    RandomSource random(2);
    const float half = 0.05f;
    for (int probe = 0; probe < 300; ++probe) {
        Vector3 at{random.Range(-200.0f, 200.0f), 0, random.Range(-200.0f, 200.0f)};
        at.y = terrain->HeightAt(at);
        const Quaternion rotation = Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0);
        SCOPED_TRACE(fmt::format("at ({}, {})", at.x, at.z));
        // The centre lies on the surface, so the box crosses it however it is turned.
        EXPECT_TRUE(BoxMeetsTerrain(at, half, rotation));
        // A corner is at most about 0.087 from the centre, so 0.3 above the ground leaves a box
        // clear even on a steep slope.
        EXPECT_FALSE(BoxMeetsTerrain(at + Up * 0.3f, half, rotation));
        const Vector3 normal = terrain->NormalAt(at);
        // The centre is 0.045 off the surface along the normal and a face is 0.05 from the centre,
        // so the box dips in by 5 millimetres.
        EXPECT_TRUE(BoxMeetsTerrain(at + normal * (half - 0.005f), half, FromToRotation(Up, normal) * rotation));
    }
}

// Next to every point of the ground's grid over a hill, in each of the four cells round it, a small box on the
// surface meets the ground, however the point's height compares with those of the points round it.
TEST(PhysicsQueries, ABoxOnTheSurfaceMeetsTheTerrainInEveryCellOverAHill) {
    Testing::World world;
    const auto terrain = world.Place("{use: physics/hills}")->Get<Terrain>();
    const HeightField& field = terrain->Heights();
    const Vector2Int low = field.CellAt({10, 30}), high = field.CellAt({110, 130});
    // A quarter of a cell along both axes lands within each of the four cells that share the
    // point.
    const float aside = field.Cell() * 0.25f;
    for (int row = low.y; row <= high.y; ++row) {
        for (int column = low.x; column <= high.x; ++column) {
            const Vector3 point = field.Point(column, row);
            for (const Vector2& towards : {Vector2(-1, -1), Vector2(1, -1), Vector2(-1, 1), Vector2(1, 1)}) {
                // The second part of towards goes along the world's z; the height is then taken
                // anew, since the surface differs from that at the grid point.
                Vector3 at = point + Vector3(towards.x, 0.0f, towards.y) * aside;
                at.y = terrain->HeightAt(at);
                ASSERT_TRUE(BoxMeetsTerrain(at, 0.05f)) << fmt::format("at ({}, {}, {})", at.x, at.y, at.z);
            }
        }
    }
}

TEST(PhysicsQueries, TheTerrainIsHitWhereItIsDrawnOutToTheHorizon) {
    Testing::World world;
    // Placed off the origin, so that any disagreement between casts and heights about the offset
    // would show.
    const auto terrain = world.Place("{use: physics/hills, position: [7, 7, 7]}")->Get<Terrain>();
    RandomSource random(1);
    for (int shot = 0; shot < 400; ++shot) {
        Vector3 from{random.Range(-300.0f, 300.0f), 0, random.Range(-300.0f, 300.0f)};
        // Each fourth start is rounded to multiples of 5 in x and z. Those shots have even
        // numbers, so they go straight down.
        if (shot % 4 == 0) from = glm::round(from / 5.0f) * 5.0f;
        from.y = terrain->HeightAt(from) + 3;
        // Odd shots slope down by 8 to 40 degrees and turn one degree further with each number,
        // which sends them out in all directions.
        const Vector3 direction = shot % 2 ? Euler(random.Range(8.0f, 40.0f), shot, 0) * Forward : Down;

        const auto hit = Physics::Raycast({from, direction});
        ASSERT_TRUE(hit) << shot;
        // The height is asked for at the point that was hit, not at the start, so slanting shots
        // are checked where they land.
        EXPECT_NEAR(hit->point.y, terrain->HeightAt(hit->point), 0.01f) << shot;
        EXPECT_GT(hit->normal.y, 0.3f);
        EXPECT_TRUE(hit->collider->IsTerrain());
    }
    EXPECT_EQ(terrain->Get<Collider>()->MaterialAt(Zero), terrain->LayerAt(Zero));
}

}  // namespace
}  // namespace Engine
