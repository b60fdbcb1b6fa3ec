/*
 * Turns a railway's plan into a curved line at one constant level, then works out where it runs in
 * the open and where roads cross it. Places on the railway are given as metres along that line,
 * which ties stretches, crossings and queries together. Tunnels have to be found before crossings,
 * because a road that passes over a tunnel is left out.
 */
#include "engine/render/terrain/RailBed.h"

namespace Engine {

namespace {

constexpr float TunnelProbe = 1.0f;  ///< m between the places where the ground over the line is measured
constexpr float RoadStep = 7.0f;     ///< m, as the roads are painted

// Solves a + ab * t = c + cd * u by cross products. From (0, 0) to (4, 0) against (1, -1) to (1,
// 1), t is 0.25 and u 0.5, so they meet at (1, 0). Ends count as hits, so a crossing at a joint of
// the line is not lost; parallel segments give none, even where they overlap.
std::optional<Vector2> Intersection(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const Vector2 ab = b - a, cd = d - c;
    const float denominator = ab.x * cd.y - ab.y * cd.x;
    if (std::abs(denominator) < 1e-6f) return std::nullopt;
    const Vector2 ac = c - a;
    const float t = (ac.x * cd.y - ac.y * cd.x) / denominator, u = (ac.x * ab.y - ac.y * ab.x) / denominator;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return std::nullopt;
    return a + ab * t;
}

}  // namespace

// The plan is kept by reference and must outlive the bed, while `naturalHeight` is used only
// during construction.
RailBed::RailBed(const TerrainPlan::Railway& plan, const std::vector<TerrainPlan::Road>& roads,
                 const std::function<float(Vector2)>& naturalHeight)
    : _plan(plan), _line(Route::Curved(plan.points, Step)) {
    // Without a level in the plan, the natural ground halfway along the line sets it.
    _level = plan.level.value_or(naturalHeight(_line.PointAt(_line.Length() / 2.0f)));
    FindTunnels(naturalHeight);
    FindCrossings(roads);
}

// The ends of a stretch count as open. With no open stretch the whole line is a tunnel.
bool RailBed::InTunnel(float distance) const {
    return std::none_of(_open.begin(), _open.end(), [distance](const Stretch& stretch) {
        return distance >= stretch.from && distance <= stretch.to;
    });
}

const RailBed::Crossing* RailBed::CrossingAt(float distance) const {
    for (const Crossing& crossing : _crossings) {
        if (std::abs(distance - crossing.distance) <= crossing.width / 2.0f) return &crossing;
    }
    return nullptr;
}

std::vector<Vector3> RailBed::RailLine() const {
    std::vector<Vector3> line;
    for (Vector2 point : _line.Points()) line.push_back(AtHeight(point, RailLevel()));
    return line;
}

void RailBed::FindTunnels(const std::function<float(Vector2)>& naturalHeight) {
    std::optional<float> start;
    const float length = _line.Length();
    // The step is cut short so that the very end is probed too: a length of 2.5 is probed at 0, 1,
    // 2 and 2.5. The test for the end therefore stands at the bottom of the loop.
    for (float distance = 0.0f;; distance = std::min(distance + TunnelProbe, length)) {
        const bool open = naturalHeight(_line.PointAt(distance)) < _level + _plan.portalHeight;
        if (open && !start) start = distance;
        if (!open && start) {
            // Ends at the first covered probe, not the last open one: open from 2 to 9 and covered
            // at 10 gives 2 to 10.
            _open.push_back({*start, distance});
            start.reset();
        }
        if (distance >= length) break;
    }
    if (start) _open.push_back({*start, length});
}

void RailBed::FindCrossings(const std::vector<TerrainPlan::Road>& roads) {
    const std::vector<Vector2>& rails = _line.Points();
    for (const TerrainPlan::Road& road : roads) {
        const Route route = Route::Curved(road.points, RoadStep);
        const std::vector<Vector2>& way = route.Points();
        for (size_t i = 1; i < rails.size(); i++) {
            for (size_t j = 1; j < way.size(); j++) {
                const std::optional<Vector2> place = Intersection(rails[i - 1], rails[i], way[j - 1], way[j]);
                if (!place) continue;
                const float distance = _line.ClosestDistance(*place);
                if (InTunnel(distance)) continue;
                // A road at a slant takes up more of the line.
                const float sine =
                    std::abs(Dot(Turned(_line.DirectionAt(distance), 90.0f), Normalized(way[j] - way[j - 1])));
                // A road 6 m wide at 30 degrees to the line takes up 6 / 0.5 = 12 m of it. The
                // floor of 0.3 caps this at 20 m, where a nearly parallel road would otherwise
                // stretch without limit. Crossings are listed road by road, not by distance.
                _crossings.push_back({distance, *place, road.width / std::max(sine, 0.3f)});
            }
        }
    }
}

}  // namespace Engine
