/*
 * Builds ground from a short description and compares the triangles made for it with the heights,
 * layers and order expected of them. The first tests place Land in a World and question its
 * Terrain and HeightField; those in the middle build a Landscape straight from a TerrainPlan and
 * walk the vertices of its fine and coarse models; the last check that objects, scattered models
 * and rows stand on the same ground. InsideEdge recurs throughout: it gives twice the area of a
 * triangle seen from above, so its sign tells the side of an edge and its ratios weigh the
 * corners' heights.
 */
#include "engine/render/terrain/Terrain.h"

#include "engine/render/terrain/HeightField.h"
#include "engine/render/terrain/Landscape.h"
#include "engine/render/terrain/Route.h"
#include "engine/render/terrain/Scenery.h"
#include "support/World.h"

using namespace Engine;

namespace {

// The tests that place this repeat its coordinates as plain numbers: the road covers z from -3 to
// 3, the field x from -50 to -30, and the flat's corners lie 10 and 20 from its middle before its
// turn. Moving a feature here means changing what they expect.
constexpr std::string_view Land = R"(
Terrain:
  landscape:
    center: [0, 0]
    size: [240, 240]
    waterLevel: -6
    hills: [{at: [-70, 70], radius: 30, height: 25}]
    flats: [{at: [40, 40], size: [20, 40], turn: 30, height: 7}]
    roads: [{points: [[-150, 0], [150, 0]], width: 6}]
    patches: [{at: [-40, 0], size: [20, 60], layer: field}]
    rivers: [{points: [[-300, -80], [300, -80]]}]
)";

Ref<Terrain> PlaceLand(Testing::World& world) { return world.Place(Land)->Get<Terrain>(); }

}  // namespace

TEST(Terrain, HeightsAreThoseOfTheDrawnTrianglesWhichLeaveNoGap) {
    Testing::World world;
    const HeightField& field = PlaceLand(world)->Heights();

    // Edges seen once so far, keyed by the x and z of both ends in the direction their triangle
    // runs. Triangles wound alike run along a shared edge in opposite directions: one stores (0,
    // 0) to (6, 0), and its neighbour, running back, looks for that very key and erases it. The
    // keys are compared exactly, so corners that differ by a rounding error leave both edges open.
    std::map<std::array<float, 4>, int> openEdges;
    // Both lists fill one map, so that the seam between the battlefield's grid and the rings round
    // it must close as well.
    for (const auto& triangles : {field.Triangles(), field.Surroundings()}) {
        for (size_t i = 0; i < triangles.size(); i++) {
            const auto& [a, b, c] = triangles[i];
            ASSERT_GT(Plane(a, b, c).normal.y, 0.0f);
            // The weights add up to 1 and none is 0, so the point lies inside the triangle, off
            // its edges, where no neighbour can answer for it.
            const Vector3 inside = a * 0.2f + b * 0.3f + c * 0.5f;
            if (i % 37 == 0) ASSERT_NEAR(field.HeightAt(OnMap(inside)), inside.y, 0.01f);
            for (auto [from, to] : {std::pair{a, b}, {b, c}, {c, a}}) {
                if (openEdges.erase({to.x, to.z, from.x, from.z}) == 0) openEdges[{from.x, from.z, to.x, to.z}]++;
            }
        }
    }
    // What has no neighbour may only be the outer rim, more than 1000 from the origin; a gap
    // anywhere nearer leaves an edge here.
    for (const auto& [edge, count] : openEdges) ASSERT_GT(std::hypot(edge[0], edge[1]), 1000.0f);
}

// Beyond the battlefield a place takes its height from the first ring triangle that covers it, as if each were tried
// in turn: inside each triangle, on its corners and edges, where the rings meet and past the last ring. On an edge or a
// corner its neighbours give the same height but for rounding, and their own slope.
TEST(Terrain, BeyondTheBattlefieldTheHeightIsThatOfTheFirstTriangleThatCoversThePlace) {
    Testing::World world;
    const HeightField& field = PlaceLand(world)->Heights();
    const std::vector<HeightField::Triangle>& rings = field.Surroundings();
    // The plain search that the field's answer must equal. A place on a shared edge passes for
    // both triangles, as 0 counts as inside, and the earlier in the list wins. Where no ring
    // covers the place, the default Plane stands in.
    const auto expected = [&](Vector2 place) {
        for (const auto& [a, b, c] : rings) {
            if (InsideEdge(a, b, place) >= 0.0f && InsideEdge(b, c, place) >= 0.0f && InsideEdge(c, a, place) >= 0.0f)
                return Plane(a, b, c);
        }
        return Plane();
    };
    std::vector<Vector2> places;
    for (const auto& [a, b, c] : rings) {
        for (Vector3 point : {a, b, c, (a + b) / 2.0f, (b + c) / 2.0f, (c + a) / 2.0f, (a + b + c) / 3.0f}) {
            places.push_back(OnMap(point));
        }
    }
    // Six places farther out, to reach past the last ring.
    for (float away : {1400.0f, 5000.0f}) {
        for (Vector2 toward : {Vector2(1, 0), Vector2(-0.6f, 0.8f), Vector2(0, -1)}) places.push_back(toward * away);
    }
    int beyondTheBattlefield = 0;
    for (Vector2 place : places) {
        // The battlefield's own edges are its grid's.
        if (glm::clamp(place, field.Area().Min(), field.Area().Max()) == place) continue;
        beyondTheBattlefield++;
        const Plane surface = expected(place);
        // Compared exactly, not nearly: the field has to pick the same triangle, since a
        // neighbour's slope would differ even where its height agrees.
        ASSERT_EQ(field.NormalAt(place), surface.normal) << place.x << ", " << place.y;
        // The height at which the plane passes over the place. Raising a point by y adds y times
        // normal.y to its signed distance, so a point at height 0 with distance -4 under a
        // normal.y of 0.8 meets the plane at 5.
        ASSERT_EQ(field.HeightAt(place), -surface.SignedDistance(AtHeight(place, 0.0f)) / surface.normal.y)
            << place.x << ", " << place.y;
    }
    // Keeps the loop from passing with hardly a place tried, should the rings shrink or the skip
    // above take too much.
    EXPECT_GT(beyondTheBattlefield, 1000);
}

TEST(Terrain, FeaturesShapeAndPaintTheGround) {
    Testing::World world;
    const Ref<Terrain> terrain = PlaceLand(world);
    // Three corners of the flat itself, half its size of 20 by 40 from its middle and turned with
    // it, so the level must hold right to its edge.
    for (Vector2 corner : {Vector2(-10, -20), Vector2(10, 20), Vector2(10, -20)}) {
        EXPECT_NEAR(terrain->HeightAt(AtHeight(Vector2(40, 40) + Turned(corner, 30), 0)), 7.0f, 0.05f);
    }
    EXPECT_NEAR(terrain->HeightAt({90, 0, -2.5}), terrain->HeightAt({90, 0, 2.5}), 0.02f) << "a road is level across";

    // Each place singles out one rule: 2 from the road's middle is within its half width of 3, and
    // 5 is not; at (-40, 0) the road wins over the field that it crosses; (-55, 70) is on the
    // hill's flank, 15 from its top.
    const std::pair<Vector2, const char*> layers[] = {{{0, 2}, "road"},   {{0, 5}, "grass"},   {{-40, 20}, "field"},
                                                      {{-40, 0}, "road"}, {{0, -80}, "water"}, {{-55, 70}, "rock"}};
    for (const auto& [place, layer] : layers) {
        EXPECT_EQ(terrain->LayerAt(AtHeight(place, 0)), layer);
        // The comparison on the right yields 0 or 1, so the road's weight has to be exactly 1 on
        // the road and exactly 0 on the other layers, with no blend at these places.
        EXPECT_EQ(terrain->LayerWeight(AtHeight(place, 0), "road"), terrain->LayerAt(AtHeight(place, 0)) == "road");
    }
}

TEST(Terrain, NothingIsDrawnUnderThePartOfAPatchThatCoversWholeFaces) {
    TerrainPlan plan{.center = {0, 0}, .size = {120, 120}, .roll = 3.0f};
    plan.patches.push_back({.at = {10, 0}, .size = {60, 50}, .turn = 20});
    plan.patches.push_back({.at = {10, 0}, .radius = 12});
    const Landscape landscape(plan);
    const HeightField& field = landscape.heights;
    // Given as x, z, width and depth. The corners of inside are 13.9 from the patches' middle,
    // just out of the round one's radius of 12, so both covers occur in it; middle stays within
    // 6.5 of that point, under the round patch alone; beside ends at x = -40, clear of both.
    const Rect inside{-2, -7, 24, 14}, middle{6, -5, 7, 10}, beside{-60, -60, 20, 120};
    // Within the square patch, faces away from its edge and from the round one: the ground is drawn only under those
    // faces covered whole that meet a face not covered at their level, along an edge or at a corner.
    const Rect interior{-27, -15, 3, 6};

    // Faces lie on the ground at coat 0, on the square patch at 1, and on the round one at 2.
    const auto facesWithin = [&](Rect area, float coat) {
        int count = 0;
        for (const Landscape::Strip& strip : landscape.GetModels().ground) {
            const Model& model = strip.model;
            for (size_t i = 0; i < model.indices.size(); i += 3) {
                const auto corner = [&](size_t n) { return model.vertices[model.indices[i + n]]; };
                const Vector3 middle = (corner(0).position + corner(1).position + corner(2).position) / 3.0f;
                // The first corner's coat stands for the whole face, and the face belongs to the
                // area that holds its middle, so none is counted in part.
                if (corner(0).coat != coat || !area.Contains(OnMap(middle))) continue;
                count++;
                // Those that hide the ground meet their neighbours on the grid's points, leaving no crack.
                for (size_t n = 0; n < 3 && coat > 0.0f && area == inside; n++) {
                    // The corner's place counted in cells from the field's low corner: whole
                    // numbers in both directions mean a point of the grid.
                    const Vector2 cell = (OnMap(corner(n).position) - field.Area().Min()) / plan.cell;
                    EXPECT_EQ(glm::fract(cell), Vector2(0.0f));
                    // Off the grid's points the cast below would cut the fraction off and compare
                    // with the height of another point.
                    if (glm::fract(cell) != Vector2(0.0f)) continue;
                    const float ground =
                        field.Heights()[static_cast<int>(cell.y) * field.Columns() + static_cast<int>(cell.x)];
                    // Each coat lifts a face by 0.01, so the round patch, at coat 2, lies 0.02
                    // above the ground.
                    EXPECT_EQ(corner(n).position.y, ground + 0.01f * coat);
                }
            }
        }
        return count;
    };
    EXPECT_EQ(facesWithin(interior, 0), 0);
    EXPECT_GT(facesWithin(interior, 1), 0);
    EXPECT_GT(facesWithin(inside, 1), 0);
    EXPECT_EQ(facesWithin(middle, 1), 0) << "the round patch hides the square one";
    EXPECT_GT(facesWithin(middle, 2), 0);
    // Shows that bare ground is drawn and counted at all, without which the zero for the ground
    // above would prove nothing.
    EXPECT_GT(facesWithin(beside, 0), 100);
}

// A cover lies a little above the ground. Where it covers faces whole and hides the ground below, it must not end at a
// lower face without ground below it: a sight line that skims the lower face would pass under the cover's edge and
// meet nothing. On either side of every edge of a cover the lowest face is no higher than the topmost on the other,
// and so at any two places round each of its corners.
TEST(Terrain, NoSightLinePassesUnderTheEdgeOfACover) {
    TerrainPlan plan{.center = {0, 0}, .size = {180, 216}, .roll = 3.0f};
    // Their sides on the grid's lines, so that each covers its outermost faces whole; the second lies over the first,
    // a level higher.
    plan.patches.push_back({.at = {-30, 0}, .size = {24, 36}});
    plan.patches.push_back({.at = {-30, 0}, .size = {12, 12}});
    plan.patches.push_back({.at = {40, -60}, .size = {50, 40}, .turn = 25, .rows = 3});
    plan.roads.push_back({.points = {{-100, -70}, {20, -20}, {100, 90}}, .width = 6});
    const Landscape landscape(plan);
    const Landscape::Models& models = landscape.GetModels();

    struct Face {
        std::array<Vector3, 3> corners;
        // Whether the face is of a patch or road: its coat is above 0.
        bool covers = false;
    };
    // Bucket is the side of the squares by which faces are looked up; Aside is how far from an
    // edge or corner the heights are taken.
    constexpr float Bucket = 6.0f, Aside = 0.0005f;
    for (const bool coarse : {false, true}) {
        SCOPED_TRACE(coarse ? "coarse" : "fine");
        std::vector<Face> faces;
        std::map<std::pair<int, int>, std::vector<const Face*>> buckets;
        for (size_t i = 0; i < models.ground.size(); i++) {
            // A strip without a coarse form is left out of the coarse pass. Edges that face it
            // then find nothing on that side and are passed over.
            const Landscape::Strip* strip =
                coarse ? (models.coarseGround[i] ? &*models.coarseGround[i] : nullptr) : &models.ground[i];
            if (!strip) continue;
            const Model& model = strip->model;
            for (size_t n = 0; n < model.indices.size(); n += 3) {
                Face& face = faces.emplace_back();
                for (size_t k = 0; k < 3; k++) face.corners[k] = model.vertices[model.indices[n + k]].position;
                face.covers = model.vertices[model.indices[n]].coat > 0.0f;
            }
        }
        ASSERT_FALSE(faces.empty());
        // The buckets point into faces, so they are filled only once it has stopped growing:
        // another emplace_back could move the faces and leave the pointers dangling.
        for (const Face& face : faces) {
            const auto [a, b, c] = face.corners;
            // A face goes into each bucket that its bounding box touches: one from x = 5 to x = 7
            // is listed under both 0 and 1. A look-up therefore needs only the bucket of its own
            // place.
            const Vector2 low = OnMap(glm::min(a, glm::min(b, c))) / Bucket,
                          high = OnMap(glm::max(a, glm::max(b, c))) / Bucket;
            for (int x = FloorToInt(low.x); x <= FloorToInt(high.x); x++) {
                for (int z = FloorToInt(low.y); z <= FloorToInt(high.y); z++) buckets[{x, z}].push_back(&face);
            }
        }
        // The heights of the faces over or under a place, in no set order; empty where there are
        // none. Each corner's weight is the share of the area that lies opposite it, and a place
        // outside gives a negative one.
        const auto heightsAt = [&](Vector2 place) {
            std::vector<float> heights;
            for (const Face* near : buckets[{FloorToInt(place.x / Bucket), FloorToInt(place.y / Bucket)}]) {
                const auto& [a, b, c] = near->corners;
                const float area = InsideEdge(a, b, OnMap(c));
                // Slivers and upright faces have next to no area seen from above, and dividing by
                // it would give wild weights.
                if (area < 0.001f) continue;
                const float wa = InsideEdge(b, c, place) / area, wb = InsideEdge(c, a, place) / area,
                            wc = InsideEdge(a, b, place) / area;
                if (wa >= 0.0f && wb >= 0.0f && wc >= 0.0f) heights.push_back(wa * a.y + wb * b.y + wc * c.y);
            }
            return heights;
        };
        std::vector<std::string> gaps;  // places, as "x, z"
        int edges = 0;
        for (const Face& face : faces) {
            if (!face.covers || InsideEdge(face.corners[0], face.corners[1], OnMap(face.corners[2])) < 0.001f) continue;
            for (size_t k = 0; k < 3; k++) {
                const Vector2 from = OnMap(face.corners[k]), to = OnMap(face.corners[(k + 1) % 3]);
                // At right angles to the edge on the map, so that adding and subtracting it lands
                // on the two faces that meet there.
                const Vector2 across = Normalized(Vector2(to.y - from.y, from.x - to.x)) * Aside;
                edges++;
                // Closer together towards the ends, to catch short gaps where an edge meets the
                // corner of another face.
                for (float t : {0.002f, 0.02f, 0.25f, 0.5f, 0.75f, 0.98f, 0.998f}) {
                    const Vector2 on = Lerp(from, to, t);
                    const std::vector<float> one = heightsAt(on + across), other = heightsAt(on - across);
                    if (one.empty() || other.empty()) continue;
                    // A gap is a side whose lowest face is above the other's topmost. A cover at
                    // 0.01 with no ground drawn below it, beside bare ground at 0, is one; with
                    // the ground drawn below, its lowest is 0 and nothing can be seen through. The
                    // 0.002 allows for rounding and is well under one coat's lift.
                    if (std::ranges::min(one) > std::ranges::max(other) + 0.002f ||
                        std::ranges::min(other) > std::ranges::max(one) + 0.002f)
                        gaps.push_back(fmt::format("{:.3f}, {:.3f}", on.x, on.y));
                }
                // Round its corner, where faces that only touch it meet.
                std::vector<std::vector<float>> round;
                for (int step = 0; step < 16; step++) {
                    // Sixteen directions, from 11.25 degrees in steps of 22.5, which miss the axes
                    // and diagonals.
                    const float angle = (step + 0.5f) * 22.5f * DegToRad;
                    round.push_back(heightsAt(from + Vector2(std::cos(angle), std::sin(angle)) * Aside));
                }
                // Compares one direction with all the others, not just the next, since a sight
                // line may enter and leave the corner by any two.
                const auto above = [&](const std::vector<float>& one) {
                    return !one.empty() && std::ranges::any_of(round, [&](const std::vector<float>& other) {
                        return !other.empty() && std::ranges::min(one) > std::ranges::max(other) + 0.002f;
                    });
                };
                if (std::ranges::any_of(round, above))
                    gaps.push_back(fmt::format("{:.3f}, {:.3f}, a corner", from.x, from.y));
            }
        }
        EXPECT_GT(edges, 100);
        EXPECT_THAT(gaps, testing::IsEmpty());
    }
}

// Each section of the ground is made of blocks a cell deep, which a view leaves out one by one. The faces keep the
// order in which they were made, covers before the ground below them, so that where depths tie the picture stays the
// same.
TEST(Terrain, SectionsAreMadeOfSmallBlocksThatKeepTheirFacesInOrder) {
    TerrainPlan plan{.center = {0, 0}, .size = {240, 240}, .roll = 3.0f};
    plan.hills.push_back({.at = {-50, 60}, .radius = 25, .height = 20});
    plan.roads.push_back({.points = {{-100, -70}, {20, -20}, {100, 90}}, .width = 6});
    plan.patches.push_back({.at = {40, -60}, .size = {50, 40}, .turn = 25, .rows = 3});
    plan.patches.push_back({.at = {-40, 0}, .radius = 12});
    const Landscape landscape(plan);
    const HeightField& field = landscape.heights;
    const Landscape::Models& models = landscape.GetModels();
    int blocksWithin = 0;
    for (const Landscape::Strip& strip : models.ground) {
        const Model& model = strip.model;
        ASSERT_EQ(strip.blocks.size(), model.pieces.size());
        // There is one block for each piece, and sectionEnds counts pieces from the strip's start:
        // ends of 4 and 9 would mean pieces 0 to 3 and 4 to 8.
        ASSERT_EQ(strip.sectionEnds.size(), strip.sections.size());
        ASSERT_EQ(strip.sectionEnds.back(), model.pieces.size());
        // Both run on from section to section and are not reset, as the ends they are held against
        // count from the start of the strip.
        uint32_t piece = 0, index = 0;
        for (size_t section = 0; section < strip.sections.size(); section++) {
            bool ground = false;
            for (; piece < strip.sectionEnds[section]; piece++) {
                const Bounds& block = strip.blocks[piece];
                const Vector2 inset(0.001f);
                // Only blocks wholly within the battlefield are held to the size limits. The inset
                // moves both corners inwards, so that one flush with its border still counts.
                if (field.Area().Contains(OnMap(block.Min()) + inset) &&
                    field.Area().Contains(OnMap(block.Max()) - inset)) {
                    blocksWithin++;
                    EXPECT_LE(block.size.x, 18.01f);
                    EXPECT_LE(block.size.z, 6.01f);
                }
                for (; index < model.pieces[piece].indexEnd; index++) {
                    const Model::Vertex& corner = model.vertices[model.indices[index]];
                    EXPECT_TRUE(Bounds(block.center, block.size + 0.001f).Contains(corner.position));
                    // Once a section has shown a corner of bare ground, a cover after it is out of
                    // order; the flag starts afresh with each section.
                    if (corner.coat == 0.0f) ground = true;
                    EXPECT_FALSE(ground && corner.coat > 0.0f) << "a cover after the ground in section " << section;
                }
            }
        }
    }
    // Worked out from the left in whole numbers: 240 / 18 is 13, times 240 is 3120, and a sixth of
    // that is 520.
    EXPECT_GT(blocksWithin, 240 / 18 * 240 / 6);
}

// Two forms of the ground: where any two of their sections meet, and wherever a road or field lies on one, every face
// there (less the lift of its cover) has the same height.
TEST(Terrain, TheCoarseFormHasFewerFacesAndMeetsEitherFormWithoutACrack) {
    TerrainPlan plan{.center = {0, 0}, .size = {180, 216}, .roll = 3.0f};
    plan.hills.push_back({.at = {-50, 60}, .radius = 25, .height = 20});
    plan.roads.push_back({.points = {{-100, -70}, {20, -20}, {100, 90}}, .width = 6});
    plan.patches.push_back({.at = {40, -60}, .size = {50, 40}, .turn = 25, .rows = 3});
    const Landscape landscape(plan);
    const HeightField& field = landscape.heights;
    const Landscape::Models& models = landscape.GetModels();
    ASSERT_EQ(models.coarseGround.size(), models.ground.size());

    struct Face {
        std::array<Vector3, 3> corners;
        float coat = 0.0f;
        bool coarse = false;
    };
    std::vector<Face> faces;
    int fine = 0, coarse = 0;
    for (size_t i = 0; i < models.ground.size(); i++) {
        const std::optional<Landscape::Strip>& strip = models.coarseGround[i];
        for (const Landscape::Strip* form : {&models.ground[i], strip ? &*strip : nullptr}) {
            if (!form) continue;
            const Model& model = form->model;
            // Triangles are counted only for strips that have both forms, so that the totals
            // compare the same stretches of ground.
            if (strip) (form == &models.ground[i] ? fine : coarse) += model.TriangleCount();
            for (size_t n = 0; n < model.indices.size(); n += 3) {
                Face& face = faces.emplace_back(Face{.coarse = form != &models.ground[i]});
                for (size_t k = 0; k < 3; k++) face.corners[k] = model.vertices[model.indices[n + k]].position;
                face.coat = model.vertices[model.indices[n]].coat;
            }
        }
        if (strip) ASSERT_EQ(strip->sections.size(), models.ground[i].sections.size());
    }
    EXPECT_LT(coarse, fine * 3 / 4);

    // The heights of the faces of either form that cover a place, less their lift.
    constexpr float Bucket = 6.0f;
    std::map<std::pair<int, int>, std::vector<const Face*>> buckets;
    for (const Face& face : faces) {
        const Vector2 low = OnMap(glm::min(face.corners[0], glm::min(face.corners[1], face.corners[2]))) / Bucket,
                      high = OnMap(glm::max(face.corners[0], glm::max(face.corners[1], face.corners[2]))) / Bucket;
        for (int x = FloorToInt(low.x); x <= FloorToInt(high.x); x++) {
            for (int z = FloorToInt(low.y); z <= FloorToInt(high.y); z++) buckets[{x, z}].push_back(&face);
        }
    }
    // Without a value in coarseOnly the faces of both forms count; with one, only those whose
    // coarse flag equals it.
    const auto heightsAt = [&](Vector2 place, std::optional<bool> coarseOnly) {
        std::vector<float> heights;
        for (const Face* near : buckets[{FloorToInt(place.x / Bucket), FloorToInt(place.y / Bucket)}]) {
            const Face& face = *near;
            if (coarseOnly && face.coarse != *coarseOnly) continue;
            const auto& [a, b, c] = face.corners;
            const float area = InsideEdge(a, b, OnMap(c));
            if (area < 0.001f) continue;
            const float wa = InsideEdge(b, c, place) / area, wb = InsideEdge(c, a, place) / area,
                        wc = InsideEdge(a, b, place) / area;
            // Places exactly on a border must find the faces on both sides of it, so a weight may
            // fall short of 0 by a rounding error.
            if (wa < -0.0001f || wb < -0.0001f || wc < -0.0001f) continue;
            // Without the lift a cover and its ground compare as equals: 5.02 at coat 2 becomes 5.
            heights.push_back(wa * a.y + wb * b.y + wc * c.y - 0.01f * face.coat);
        }
        return heights;
    };
    // The hill's steep flank keeps the grid's own faces, half a cell each.
    int onFlank = 0;
    // The place (-38, 60) is 12 from the top of a hill of radius 25, about halfway down its flank.
    for (const Face* face : buckets[{FloorToInt(-38.0f / Bucket), FloorToInt(60.0f / Bucket)}]) {
        const auto& [a, b, c] = face->corners;
        if (face->coarse && face->coat == 0.0f && InsideEdge(a, b, {-38, 60}) >= 0.0f &&
            InsideEdge(b, c, {-38, 60}) >= 0.0f && InsideEdge(c, a, {-38, 60}) >= 0.0f) {
            EXPECT_NEAR(InsideEdge(a, b, OnMap(c)) / 2.0f, plan.cell * plan.cell / 2.0f, 0.01f);
            onFlank++;
        }
    }
    EXPECT_GT(onFlank, 0);

    std::vector<std::string> cracks, astray;  // places, as "x, z"
    // Records a crack where the faces found differ by more than 0.002, and a stray where the
    // lowest is over 0.61 from the field's height. Places without faces pass, as where a strip has
    // no coarse form and only that is asked for.
    const auto expectOneHeight = [&](Vector2 place, std::optional<bool> coarseOnly) {
        const std::vector<float> heights = heightsAt(place, coarseOnly);
        if (heights.empty()) return;
        const auto [low, high] = std::ranges::minmax(heights);
        const std::string at = fmt::format("{:.2f}, {:.2f}", place.x, place.y);
        if (high - low > 0.002f) cracks.push_back(at);
        if (std::abs(low - field.HeightAt(place)) > 0.61f) astray.push_back(at);
    };
    const Rect area = field.Area();
    for (float x = area.x; x <= area.XMax() + 0.01f; x += 18.0f) {
        for (float z = area.y + 0.37f; z < area.YMax(); z += 1.3f) expectOneHeight({x, z}, std::nullopt);
    }
    for (float z = area.y; z <= area.YMax() + 0.01f; z += 54.0f) {
        for (float x = area.x + 0.37f; x < area.XMax(); x += 1.3f) expectOneHeight({x, z}, std::nullopt);
    }
    // Now over the whole area in the coarse form alone, where roads and fields must agree with the
    // ground that they lie on.
    for (float x = area.x + 0.5f; x < area.XMax(); x += 2.3f) {
        for (float z = area.y + 0.5f; z < area.YMax(); z += 2.3f) expectOneHeight({x, z}, true);
    }
    EXPECT_THAT(cracks, testing::IsEmpty());
    EXPECT_THAT(astray, testing::IsEmpty()) << "farther from the ground than a fan may be";
}

// Route comes before Land in the scene, yet its child must end up on Land's ground: Point is over
// the flat's middle at (40, 40), where 7 of ground and its own 1 make 8. Nothing of Route's
// written height of 50 may remain.
TEST(Terrain, ObjectsStandOnItEvenWhenWrittenBeforeIt) {
    Testing::World world;
    world.WriteContent("scenes/camp.yaml", R"(
objects:
  - {name: Route, position: [40, 50, 0], OnGround: {children: true}, children: [{name: Point, position: [0, 1, 40]}]}
  - {name: Land, Terrain: {landscape: {flats: [{at: [40, 40], height: 7}]}}}
)");
    Scenes::LoadNow("camp");
    EXPECT_NEAR(Scenes::FindObject("Point")->GetTransform()->Position().y, 8.0f, 0.05f);
}

// The area holds part of the field and the road, so places off the grass have to be turned down
// and still 30 copies found. At half density the last copy must be the fifteenth of the full set:
// thinning cuts the list short and does not scatter anew.
TEST(Scenery, ScatterKeepsToGrassAndThinsWithoutMovingAnything) {
    Testing::World world;
    const Ref<Terrain> terrain = PlaceLand(world);
    const auto scatter =
        world
            .Place("Scatter: {models: [scenery/trees.oak], spacing: 3, areas: [{at: [-30, 0], radius: 25, count: 30}]}")
            ->Get<Scatter>();
    const std::vector<Scenery::Copy> all = scatter->Copies(1.0f), half = scatter->Copies(0.5f);
    ASSERT_EQ(all.size(), 30u);
    ASSERT_EQ(half.size(), 15u);
    EXPECT_EQ(half.back().matrix, all[14].matrix);
    for (const Scenery::Copy& copy : all) {
        const Vector3 position(copy.matrix[3]);
        EXPECT_EQ(terrain->LayerAt(position), "grass");
        EXPECT_FLOAT_EQ(position.y, terrain->HeightAt(position));
    }
}

// The line is 40 long, room for 13 whole lengths of 3; the 10 copies expected leave three out
// round the road.
TEST(Scenery, AJoinedRowFollowsTheGroundAndOpensAtARoad) {
    Testing::World world;
    const Ref<Terrain> terrain = PlaceLand(world);
    const auto row =
        world.Place("Row: {models: [scenery/farm.fence], every: 3, joined: true, lines: [[[10, -20], [10, 20]]]}");
    const std::vector<Scenery::Copy> copies = row->Get<Row>()->Copies(1.0f);
    ASSERT_EQ(copies.size(), 10u);
    for (const Scenery::Copy& copy : copies) {
        // The far end of a piece, 3 along its own forward axis. It must touch the ground for the
        // next piece to join it there.
        const Vector3 end = MultiplyPoint(copy.matrix, Forward * 3.0f);
        EXPECT_NEAR(end.y, terrain->HeightAt(end), 0.001f);
        EXPECT_GT(std::abs(end.z), 3.0f);
        // A piece follows a slope by slanting along its length only: its upright axis stays
        // vertical and unscaled.
        EXPECT_EQ(Vector3(copy.matrix * Vector4(Up, 0.0f)), Up);
    }
}
