#pragma once

#include <vector>

#include "engine/core/Maths.h"

namespace Engine {

/// A line over the map through (x, z) points: a road, a river, a fence.
class Route {
public:
    /// Straight from point to point.
    explicit Route(std::vector<Vector2> points);
    /// A smooth curve through the points, in pieces about `step` metres long.
    static Route Curved(const std::vector<Vector2>& points, float step);

    const std::vector<Vector2>& Points() const { return _points; }
    float Length() const { return _distances.back(); }

    Vector2 PointAt(float distance) const;
    /// Of unit length, averaged over a corner.
    Vector2 DirectionAt(float distance) const;
    float DistanceOfPoint(size_t index) const { return _distances[index]; }
    Vector2 ClosestPoint(Vector2 to) const { return Closest(to).point; }
    /// m along the line to its point closest to `to`.
    float ClosestDistance(Vector2 to) const { return Closest(to).distance; }

private:
    struct Nearest {
        Vector2 point;
        float distance = 0.0f;
    };

    Nearest Closest(Vector2 to) const;

    std::vector<Vector2> _points;
    std::vector<float> _distances;  ///< m from the start, for each point
};

/// A point of the smooth curve from `from` to `to`, `t` of the way, which passes through its neighbours too.
template <class Point>
Point CatmullRom(Point before, Point from, Point to, Point after, float t) {
    // Tangents as long as the piece keep a short piece beside a long one from looping.
    const float length = glm::length(to - from);
    const Point leaving = Normalized(to - before) * length, arriving = Normalized(after - from) * length;
    const float blend = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * blend + leaving * t * (1.0f - t) * (1.0f - t) - arriving * t * t * (1.0f - t);
}

/// The point on the map under a point in space.
inline Vector2 OnMap(Vector3 point) { return {point.x, point.z}; }
inline Vector3 AtHeight(Vector2 place, float height) { return {place.x, height, place.y}; }
/// Turns a direction on the map clockwise, as a turn about y does.
inline Vector2 Turned(Vector2 direction, float degrees) {
    return OnMap(AngleAxis(degrees, Up) * AtHeight(direction, 0.0f));
}

}  // namespace Engine
