/*
 * Turns the patches, rail beds and roads of a plan into flat outlines on the map, and finds the
 * topmost of them at a place. All shapes are made in the constructor, and each goes through `Add`,
 * which gives it its extent and its level over what already lies there. The order of adding is
 * therefore the order of stacking, and `ShapeAt` relies on it by searching from the end.
 */
#include "engine/render/terrain/GroundCover.h"

#include "engine/core/Random.h"
#include "engine/render/terrain/Route.h"

namespace Engine {

namespace {

constexpr float RoadStep = 7.0f;  ///< m
const Color Cinders = Color::FromHex(0x8A8070);
constexpr float RutsAcross = 2.0f;
constexpr float FurrowDepth = 0.13f;
constexpr int BlotCorners = 14;
constexpr float BlotRaggedness = 0.13f;

// Counts the sides that a ray from the place towards greater x crosses: an odd number means
// inside. The outline needs at least one corner, as the closing side starts from the last.
bool Contains(const std::vector<GroundCover::Corner>& outline, Vector2 place) {
    bool inside = false;
    Vector2 from = outline.back().place;
    for (const GroundCover::Corner& corner : outline) {
        const Vector2 to = corner.place;
        // A side level with the ray never spans it, so `InverseLerp` has no zero height to divide
        // by, and a corner on the ray is not counted twice where the outline passes through it.
        const bool spans = (from.y > place.y) != (to.y > place.y);
        if (spans && place.x < Lerp(from.x, to.x, InverseLerp(from.y, to.y, place.y))) inside = !inside;
        from = to;
    }
    return inside;
}

std::vector<Vector2> OutlineOf(const TerrainPlan::Patch& patch, RandomSource random) {
    const Vector2 half = patch.size / 2.0f;
    if (patch.radius <= 0.0f) return {-half, {-half.x, half.y}, half, {half.x, -half.y}};

    std::vector<Vector2> outline;
    for (int i = 0; i < BlotCorners; i++) {
        // A radius of 10 m gives corners between 8.7 and 11.3 m from the middle.
        const float radius = patch.radius * (1.0f + random.Range(-BlotRaggedness, BlotRaggedness));
        outline.push_back(Turned({0.0f, radius}, 360.0f * i / BlotCorners));
    }
    return outline;
}

}  // namespace

// The number of a feature also seeds its ragged edge, so one more patch in the plan renumbers the
// roads and changes their edges.
GroundCover::GroundCover(const TerrainPlan& plan, const std::vector<RailBed>& railBeds) {
    int feature = 0;
    for (const TerrainPlan::Patch& patch : plan.patches) AddPatch(patch, feature++);
    // Below the roads, which cross on the level.
    for (const RailBed& bed : railBeds) AddRailBed(bed, feature++);
    for (const TerrainPlan::Road& road : plan.roads) AddRoad(road, feature++);
}

const GroundCover::Shape* GroundCover::ShapeAt(Vector2 place) const {
    const auto found = std::find_if(_shapes.rbegin(), _shapes.rend(), [place](const Shape& shape) {
        return shape.extent.Contains(place) && Contains(shape.outline, place);
    });
    return found == _shapes.rend() ? nullptr : &*found;
}

void GroundCover::AddPatch(const TerrainPlan::Patch& patch, int feature) {
    const bool furrowed = patch.rows > 0.0f;
    Shape shape{
        .color = patch.color, .layer = patch.layer, .stripeDepth = furrowed ? FurrowDepth : 0.0f, .feature = feature};
    // The stripe is taken before the turn, so furrows turn with the patch. With `rows` at 0.5, a
    // corner 5 m to the side has stripe 10.
    for (Vector2 local : OutlineOf(patch, RandomSource(feature))) {
        shape.outline.push_back({patch.at + Turned(local, patch.turn), furrowed ? local.x / patch.rows : 0.0f});
    }
    Add(std::move(shape));
}

void GroundCover::AddRoad(const TerrainPlan::Road& road, int feature) {
    const Route route = Route::Curved(road.points, RoadStep);
    RandomSource random(feature);
    Corner left, right;
    for (size_t i = 0; i < route.Points().size(); i++) {
        const Vector2 rightward = Turned(route.DirectionAt(route.DistanceOfPoint(i)), 90.0f);
        const auto edge = [&](float side) {
            // The stripe follows the ragged edge: on a road 6 m wide, an edge at 3 m has stripe 1
            // and one at 3.3 m has 1.1, which keeps the ruts at a steady distance from the middle.
            const float across = side * road.width / 2.0f + random.Range(-road.ragged, road.ragged);
            return Corner{route.Points()[i] + rightward * across, across / road.width * RutsAcross};
        };
        const Corner nextLeft = edge(-1.0f), nextRight = edge(1.0f);
        if (i > 0) {
            Add({.outline = {left, nextLeft, nextRight, right},
                 .color = road.color,
                 .layer = road.layer,
                 .stripeDepth = road.ruts,
                 .feature = feature});
        }
        // The next piece starts from these same corners; drawing new random ones would leave gaps.
        left = nextLeft;
        right = nextRight;
    }
}

void GroundCover::AddRailBed(const RailBed& bed, int feature) {
    const Route& line = bed.Line();
    const float half = bed.Plan().width / 2.0f;
    for (const RailBed::Stretch& stretch : bed.Open()) {
        // A stretch of 20 m makes 3 pieces of 6.67 m, so the last ends exactly at `stretch.to`.
        const int pieces = std::max(CeilToInt((stretch.to - stretch.from) / RoadStep), 1);
        const auto edges = [&](int piece) {
            const float distance = Lerp(stretch.from, stretch.to, static_cast<float>(piece) / pieces);
            const Vector2 middle = line.PointAt(distance), rightward = Turned(line.DirectionAt(distance), 90.0f);
            return std::pair{Corner{middle - rightward * half}, Corner{middle + rightward * half}};
        };
        auto [left, right] = edges(0);
        for (int piece = 1; piece <= pieces; piece++) {
            const auto [nextLeft, nextRight] = edges(piece);
            Add({.outline = {left, nextLeft, nextRight, right},
                 .color = Cinders,
                 .layer = "railway",
                 .feature = feature});
            left = nextLeft;
            right = nextRight;
        }
    }
}

void GroundCover::Add(Shape shape) {
    Vector2 min(Infinity), max(-Infinity);
    for (const Corner& corner : shape.outline) {
        min = glm::min(min, corner.place);
        max = glm::max(max, corner.place);
    }
    shape.extent = Rect::FromMinMax(min, max);
    // Compares extents, not outlines, so a level may be higher than needed but not too low. Pieces
    // of one feature are passed over, or a road would climb a level with each piece.
    for (const Shape& below : _shapes) {
        if (below.feature != shape.feature && below.extent.Overlaps(shape.extent)) {
            shape.level = std::max(shape.level, below.level + 1);
        }
    }
    _shapes.push_back(std::move(shape));
}

}  // namespace Engine
