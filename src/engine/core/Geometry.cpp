/*
 * Tests and combines rectangles, boxes and rays with per-axis comparisons. `Rect` leaves its high
 * edges out, so neighbours that share an edge neither overlap nor both hold a point on it, while
 * `Bounds` counts its faces in. The box methods go through `Min` and `Max`, derived from center
 * and size.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace Engine {

bool Rect::Contains(Vector2 point) const {
    return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
}

bool Rect::Overlaps(const Rect& other) const {
    return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
}

// Clamping the high corner to at least the low one keeps the size from turning negative when the
// two lie apart.
Rect Rect::Intersection(const Rect& other) const {
    const Vector2 min = glm::max(Min(), other.Min());
    return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
}

// Exact comparison works here because clamping returns a coordinate within the range unchanged.
bool Bounds::Contains(Vector3 point) const { return ClosestPoint(point) == point; }

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::lessThanEqual(other.Min(), Max()));
}

Vector3 Bounds::ClosestPoint(Vector3 point) const { return glm::clamp(point, Min(), Max()); }

// Keeps the stretch of the ray that lies between both faces on every axis so far; a miss empties
// it. From x = 0 along +x, a box from 2 to 4 gives `enter` 2 and `leave` 4. Starting `enter` at 0
// drops what lies behind the origin.
std::optional<float> Bounds::Raycast(const Ray& ray) const {
    const Vector3 low = Min() - ray.origin;
    const Vector3 high = Max() - ray.origin;
    float enter = 0.0f;
    float leave = Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float speed = ray.direction[axis];
        // A ray parallel to these faces never crosses them, so it misses unless it starts between
        // them; dividing by zero could yield NaN.
        if (speed == 0.0f) {
            if (low[axis] > 0.0f || high[axis] < 0.0f) return std::nullopt;
            continue;
        }
        enter = std::max(enter, std::min(low[axis] / speed, high[axis] / speed));
        leave = std::min(leave, std::max(low[axis] / speed, high[axis] / speed));
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

// Each matrix column adds its absolute share of one side, so a quarter turn about z makes a size
// of (4, 2, 1) into (2, 4, 1).
Bounds Bounds::Transformed(const Matrix4& matrix) const {
    Bounds result{MultiplyPoint(matrix, center), Zero};
    for (int axis = 0; axis < 3; ++axis) result.size += glm::abs(Vector3(matrix[axis])) * size[axis];
    return result;
}

void Bounds::Encapsulate(Vector3 point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

}  // namespace Engine
