#include "engine/render/terrain/Route.h"

namespace Engine {

namespace {

Vector2 CatmullRom(Vector2 before, Vector2 from, Vector2 to, Vector2 after, float t) {
    // Tangents as long as the piece keep a short piece beside a long one from looping.
    const float length = Distance(from, to);
    const Vector2 leaving = Normalized(to - before) * length, arriving = Normalized(after - from) * length;
    const float blend = t * t * (3.0f - 2.0f * t);
    return LerpUnclamped(from, to, blend) + leaving * t * (1.0f - t) * (1.0f - t) - arriving * t * t * (1.0f - t);
}

}  // namespace

Route::Route(std::vector<Vector2> points) : _points(std::move(points)), _distances{0.0f} {
    if (_points.size() < 2) throw std::invalid_argument("A line over the map needs at least two points");
    for (size_t i = 1; i < _points.size(); i++) {
        _distances.push_back(_distances.back() + Distance(_points[i - 1], _points[i]));
    }
}

Route Route::Curved(const std::vector<Vector2>& points, float step) {
    std::vector<Vector2> curve;
    for (size_t i = 0; i + 1 < points.size(); i++) {
        const Vector2 before = points[i == 0 ? 0 : i - 1], after = points[std::min(i + 2, points.size() - 1)];
        const int pieces = std::max(RoundToInt(Distance(points[i], points[i + 1]) / step), 1);
        for (int piece = 0; piece < pieces; piece++) {
            curve.push_back(CatmullRom(before, points[i], points[i + 1], after, static_cast<float>(piece) / pieces));
        }
    }
    if (!points.empty()) curve.push_back(points.back());
    return Route(std::move(curve));
}

Vector2 Route::PointAt(float distance) const {
    const size_t next = std::upper_bound(_distances.begin() + 1, _distances.end() - 1, distance) - _distances.begin();
    return Lerp(_points[next - 1], _points[next], InverseLerp(_distances[next - 1], _distances[next], distance));
}

Vector2 Route::DirectionAt(float distance) const {
    constexpr float Reach = 0.25f;
    return Normalized(PointAt(distance + Reach) - PointAt(distance - Reach));
}

Vector2 Route::ClosestPoint(Vector2 to) const {
    Vector2 closest = _points.front();
    float least = Infinity;
    for (size_t i = 1; i < _points.size(); i++) {
        const Vector2 from = _points[i - 1], edge = _points[i] - from;
        const Vector2 point = from + edge * InverseLerp(0.0f, SqrLength(edge), Dot(to - from, edge));
        if (const float away = SqrLength(point - to); away < least) {
            least = away;
            closest = point;
        }
    }
    return closest;
}

}  // namespace Engine
