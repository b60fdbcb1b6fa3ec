/*
 * Works out the height of the ground at a place from a plan. Noise, hills and the rim make the
 * natural ground; roads, railways, flats and rivers then each pull the result of the step before
 * towards a height of their own, by a weight that fades with distance. Where they overlap, the
 * later step therefore wins. Nothing is stored per place, so each query searches the routes again.
 */
#include "engine/render/terrain/Relief.h"

namespace Engine {

namespace {

enum Pattern { Roll, Swell, Bumps, Ridges, Crags };

constexpr float RouteStep = 12.0f;      ///< m
constexpr float BumpWidth = 11.0f;      ///< m
constexpr float RimDistance = 900.0f;   ///< m beyond the battlefield, where the far hills reach their full height
constexpr float RidgeWidth = 380.0f;    ///< m
constexpr float ValleyWidth = 260.0f;   ///< m, that a river keeps clear of the far hills
constexpr float BankSlope = 1.1f;       ///< m across for each metre that a cutting or embankment rises
constexpr float CrossingMargin = 1.5f;  ///< m of road at the height of the rails either side of them

/// 1 up to `inner`, easing to 0 at `outer`.
float Falloff(float distance, float inner, float outer) {
    return SmoothStep(1.0f, 0.0f, InverseLerp(inner, outer, distance));
}

}  // namespace

// The rivers must come before the rail beds: a bed is given NaturalHeight, which reads `_rivers`
// to keep valleys open in the rim.
Relief::Relief(const TerrainPlan& plan) : _plan(plan) {
    for (const TerrainPlan::Road& road : plan.roads) _roads.push_back(Route::Curved(road.points, RouteStep));
    for (const TerrainPlan::River& river : plan.rivers) _rivers.push_back(Route::Curved(river.points, RouteStep));
    for (const TerrainPlan::Railway& railway : plan.railways) {
        _railBeds.emplace_back(railway, plan.roads, [this](Vector2 place) { return NaturalHeight(place); });
    }
}

// Bumps are added here and not in NaturalHeight, so roads and flats that level to the natural
// height come out smooth. The innermost call runs first: roads, railways, flats, then rivers.
float Relief::HeightAt(Vector2 place) const {
    const float rough = NaturalHeight(place) + _plan.bumps * Noise(place, BumpWidth, Bumps);
    return CarveRivers(place, LevelFlats(place, LevelRailways(place, LevelRoads(place, rough))));
}

float Relief::Noise(Vector2 place, float width, int pattern) const {
    // Pattern and seed only shift the place where the noise is read. Adding 1 moves the first
    // pattern too: Roll is read 37.31 further along x, Ridges 149.24.
    const Vector2 at = place / width + Vector2(37.31f, 91.17f) * static_cast<float>(pattern + 1) +
                       Vector2(17.77f, 5.43f) * static_cast<float>(_plan.seed);
    return PerlinNoise(at.x, at.y) * 2.0f - 1.0f;
}

float Relief::NaturalHeight(Vector2 place) const {
    float height =
        _plan.roll * (Noise(place, _plan.rollWidth, Roll) + 0.3f * Noise(place, _plan.rollWidth / 2.6f, Swell));
    for (const TerrainPlan::Hill& hill : _plan.hills) {
        // Hills add up where they overlap. One of 20 m with a radius of 100 m gives 10 m at 50 m
        // from its middle.
        height += hill.height * Falloff(Distance(place, hill.at), 0.0f, hill.radius);
    }
    return height + RimHeight(place);
}

float Relief::RimHeight(Vector2 place) const {
    // Distance to the battlefield's rectangle, 0 anywhere inside it. With a size of 400 m, a place
    // 300 m from the center along x is 100 m beyond.
    const float beyond = Length(glm::max(glm::abs(place - _plan.center) - _plan.size / 2.0f, Vector2(0.0f)));
    if (beyond == 0.0f) return 0.0f;

    const float ridges =
        0.6f + 0.7f * Noise(place, RidgeWidth, Ridges) + 0.25f * Noise(place, RidgeWidth / 3.0f, Crags);
    // The noise can take `ridges` down to -0.35, so the floor of 0.1 keeps the rim from sinking
    // below the ground it stands on.
    float height = _plan.rim * std::pow(Clamp01(beyond / RimDistance), 1.2f) * std::max(ridges, 0.1f);
    for (const Route& river : _rivers) {
        // On the river nothing of the rim is left, and 130 m away half of it.
        height *= 1.0f - Falloff(Distance(place, river.ClosestPoint(place)), 0.0f, ValleyWidth);
    }
    return height;
}

float Relief::LevelRoads(Vector2 place, float height) const {
    for (size_t i = 0; i < _roads.size(); i++) {
        const Vector2 middle = _roads[i].ClosestPoint(place);
        // A road 6 m wide with cells of 2 m is level for 5 m either side of its middle and blends
        // out by 9 m. Its height is that of the ground under the middle, so it follows the hills
        // along its way but does not lean across it.
        const float bed = _plan.roads[i].width / 2.0f + _plan.cell;
        const float weight = Falloff(Distance(place, middle), bed, bed + 2.0f * _plan.cell);
        if (weight > 0.0f) height = Lerp(height, NaturalHeight(middle), weight);
    }
    return height;
}

float Relief::LevelRailways(Vector2 place, float height) const {
    for (const RailBed& bed : _railBeds) {
        const Route& line = bed.Line();
        const float distance = line.ClosestDistance(place);
        // Over a tunnel the hill must stay as it is.
        if (bed.InTunnel(distance)) continue;
        const Vector2 middle = line.PointAt(distance);
        const float inner = bed.Plan().width / 2.0f + _plan.cell / 2.0f;
        // The higher the bank, the wider it spreads: a cutting 10 m deep takes 11 m either side.
        // At least one cell is kept, since the ground cannot show a steeper step.
        const float run = std::max(_plan.cell, BankSlope * std::abs(NaturalHeight(middle) - bed.Level()));
        const float weight = Falloff(Distance(place, middle), inner, inner + run);
        if (weight > 0.0f) height = Lerp(height, bed.Level(), weight);
    }
    // A pass of its own, after all beds, so that no other bed levels a crossing again.
    for (const RailBed& bed : _railBeds) {
        for (const RailBed::Crossing& crossing : bed.Crossings()) {
            const float inner = crossing.width / 2.0f + CrossingMargin + _plan.cell / 2.0f;
            const float weight = Falloff(Distance(place, crossing.place), inner, inner + 2.0f * _plan.cell);
            if (weight > 0.0f) height = Lerp(height, bed.RailLevel() - RailBed::CrossingDepth, weight);
        }
    }
    return height;
}

float Relief::LevelFlats(Vector2 place, float height) const {
    for (const TerrainPlan::Flat& flat : _plan.flats) {
        // Turned back into the flat's own axes, where it is a rectangle with rounded corners, or a
        // circle if its size is zero.
        const Vector2 local = Turned(place - flat.at, -flat.turn);
        const float away = Length(glm::max(glm::abs(local) - flat.size / 2.0f, Vector2(0.0f)));
        // The margin makes every cell that touches the flat wholly level.
        const float edge = flat.radius + _plan.cell;
        const float weight = Falloff(away, edge, edge + flat.blend);
        if (weight > 0.0f) height = Lerp(height, flat.height ? *flat.height : NaturalHeight(flat.at), weight);
    }
    return height;
}

float Relief::CarveRivers(Vector2 place, float height) const {
    for (size_t i = 0; i < _rivers.size(); i++) {
        const TerrainPlan::River& river = _plan.rivers[i];
        const float away = Distance(place, _rivers[i].ClosestPoint(place)), half = river.width / 2.0f;
        const float water = _plan.waterLevel.value_or(0.0f);
        if (away < half) {
            // A parabola: the full depth in the middle, three quarters of it halfway to the edge
            // and none at the edge, where the bank takes over at the water's height. A river
            // without width does not get here, so `half` is not 0 in the division.
            height = water - river.depth * (1.0f - away * away / (half * half));
        } else {
            // Squared, so that the bank is steepest at its top end nearest the water and flattens
            // outwards: halfway out, the ground is drawn a quarter of the way to the water.
            height = Lerp(height, water, std::pow(1.0f - InverseLerp(half, half + river.bank, away), 2.0f));
        }
    }
    return height;
}

}  // namespace Engine
