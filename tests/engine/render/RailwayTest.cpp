/*
 * Checks a railway declared in terrain data by building a small world from it and measuring the
 * result. One test follows the bed from its tunnel through the open to the road crossing,
 * comparing ground heights with the rail level. The other lays a spline on the same railway and
 * compares the two at equal distances. Positions along the line are distances from its west end,
 * at x = -200.
 */
#include "engine/animation/Spline.h"
#include "engine/render/terrain/RailBed.h"
#include "engine/render/terrain/Terrain.h"
#include "support/World.h"

using namespace Engine;

namespace {

// A line along x at a level of 2, through a hill at its west end and across a road.
constexpr std::string_view Land = R"(
name: Land
layer: Ground
Terrain:
  landscape:
    center: [0, 0]
    size: [300, 240]
    roll: 0
    bumps: 0
    hills: [{at: [-160, 0], radius: 90, height: 30}, {at: [80, 10], radius: 30, height: -6}]
    railways: [{name: Main, level: 2, points: [[-200, 0], [0, 0], [150, 20]]}]
    roads: [{points: [[40, -60], [40, 60]], width: 6}]
)";

}  // namespace

TEST(Railway, IsLevelInTheOpenAndInATunnelUnderTheHill) {
    Testing::World world;
    const Ref<Terrain> terrain = world.Place(Land)->Get<Terrain>();
    const RailBed* bed = terrain->Railway("Main");
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(terrain->Railway("Other"), nullptr);

    // One open stretch means that neither the hollow nor the road splits it. The assertion also
    // guards front(), which is undefined on an empty vector.
    ASSERT_EQ(bed->Open().size(), 1u);
    const float portal = bed->Open().front().from;
    EXPECT_GT(portal, 60.0f) << "the hill rises 7.5 m over the bed well before its top";
    EXPECT_LT(portal, 140.0f);
    EXPECT_TRUE(bed->InTunnel(portal - 5.0f));
    EXPECT_FALSE(bed->InTunnel(portal + 5.0f));

    // In the open the bed is level, whether the ground would be higher (cutting) or lower (the hollow, an embankment).
    for (float distance : {portal + 8.0f, 190.0f, 260.0f}) {
        // Distance 190 is near x = -10, beyond the hill's foot at x = -70; 260 is near x = 59,
        // inside the hollow around x = 80.
        const Vector2 middle = bed->Line().PointAt(distance);
        EXPECT_NEAR(terrain->HeightAt(AtHeight(middle, 0)), 2.0f, 0.05f) << distance;
    }
    EXPECT_GT(terrain->HeightAt({-150, 0, 0}), 20.0f) << "the hill is not cut through over the tunnel";
    EXPECT_EQ(terrain->LayerAt({-10, 0, 0.5f}), "railway");

    // The road meets the rails at the crossing.
    ASSERT_EQ(bed->Crossings().size(), 1u);
    const RailBed::Crossing& crossing = bed->Crossings().front();
    EXPECT_NEAR(crossing.place.x, 40.0f, 0.5f);
    EXPECT_NEAR(terrain->HeightAt(AtHeight(crossing.place, 0)), bed->RailLevel() - RailBed::CrossingDepth, 0.05f);
    // Comparing addresses requires CrossingAt to return the stored element, not a copy.
    EXPECT_EQ(bed->CrossingAt(crossing.distance + 2.0f), &crossing);
    EXPECT_EQ(bed->CrossingAt(crossing.distance + 8.0f), nullptr);

    const std::vector<Vector3> rails = bed->RailLine();
    EXPECT_FLOAT_EQ(rails.front().y, 2.0f + RailBed::RailHeight);
    EXPECT_NEAR(Distance(OnMap(rails.back()), {150, 20}), 0.0f, 0.01f);
}

TEST(Railway, ASplineRunsAlongItsRails) {
    Testing::World world;
    world.Place(Land);
    // The spline gives only the railway's name, so the land is placed first.
    const Ref<Spline> spline = world.Place("{Spline: {railway: Main}}")->Get<Spline>();
    const RailBed* bed = Terrain::Current()->Railway("Main");
    EXPECT_NEAR(spline->Length(), bed->Line().Length(), 0.5f);
    const Vector3 middle = spline->PositionAt(150.0f);
    EXPECT_NEAR(middle.y, bed->RailLevel(), 0.01f);
    EXPECT_NEAR(Distance(OnMap(middle), bed->Line().PointAt(150.0f)), 0.0f, 0.3f);
}
