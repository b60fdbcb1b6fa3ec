/*
 * Measures lines over the map by metres from their start. The constructor sums up the distance of
 * each point, and the lookups use those sums to go from a distance to a place or from a place to a
 * distance. Points must not change afterwards, or the sums no longer fit.
 */
#include "engine/render/terrain/Route.h"

namespace Engine {

Route::Route(std::vector<Vector2> points) : _points(std::move(points)), _distances{0.0f} {
    if (_points.size() < 2) throw std::invalid_argument("A line over the map needs at least two points");
    // Points (0, 0), (3, 4) and (3, 10) give 0, 5 and 11.
    for (size_t i = 1; i < _points.size(); i++) {
        _distances.push_back(_distances.back() + Distance(_points[i - 1], _points[i]));
    }
}

Route Route::Curved(const std::vector<Vector2>& points, float step) {
    std::vector<Vector2> curve;
    for (size_t i = 0; i + 1 < points.size(); i++) {
        // The first and last points stand in for the neighbours that they lack.
        const Vector2 before = points[i == 0 ? 0 : i - 1], after = points[std::min(i + 2, points.size() - 1)];
        const int pieces = std::max(RoundToInt(Distance(points[i], points[i + 1]) / step), 1);
        for (int piece = 0; piece < pieces; piece++) {
            curve.push_back(CatmullRom(before, points[i], points[i + 1], after, static_cast<float>(piece) / pieces));
        }
    }
    // Pieces stop short of their end point, so the last one is still to add.
    if (!points.empty()) curve.push_back(points.back());
    return Route(std::move(curve));
}

Vector2 Route::PointAt(float distance) const {
    // Leaving out the first and last sums keeps `next` within 1 and the last index. With sums 0, 5
    // and 11, a distance of 7 gives 2, a third of the way along the second piece.
    const size_t next = std::upper_bound(_distances.begin() + 1, _distances.end() - 1, distance) - _distances.begin();
    return Lerp(_points[next - 1], _points[next], InverseLerp(_distances[next - 1], _distances[next], distance));
}

Vector2 Route::DirectionAt(float distance) const {
    constexpr float Reach = 0.25f;
    return Normalized(PointAt(distance + Reach) - PointAt(distance - Reach));
}

Route::Nearest Route::Closest(Vector2 to) const {
    Nearest nearest{_points.front()};
    float least = Infinity;
    for (size_t i = 1; i < _points.size(); i++) {
        const Vector2 from = _points[i - 1], edge = _points[i] - from;
        const float along = InverseLerp(0.0f, SqrLength(edge), Dot(to - from, edge));
        const Vector2 point = from + edge * along;
        if (const float away = SqrLength(point - to); away < least) {
            least = away;
            nearest = {point, Lerp(_distances[i - 1], _distances[i], along)};
        }
    }
    return nearest;
}

}  // namespace Engine
