#include "toolkit/maths/MathUtils.h"

using namespace Engine;

namespace GameCore::MathUtils {
namespace {

Vector2 PointOnCircle(int step, int resolution) {
    const float angle = 2.0f * Pi * step / resolution;
    return {std::cos(angle), std::sin(angle)};
}

/// Places a point given from the centre of `rect`.
Vector2 PlaceInRect(const Rect& rect, float angle, Vector2 fromCenter) {
    return rect.Min() + Vector2(AngleAxis(angle, Forward) * Vector3(rect.Size() * 0.5f + fromCenter, 0.0f));
}

/// Towards the corner whose arc holds the step: top right, top left, bottom left, bottom right.
Vector2 CornerOf(int step, int resolution) {
    constexpr Vector2 Corners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    const int stepsPerArc = resolution / 4;
    return Corners[stepsPerArc == 0 ? 3 : std::min(step / stepsPerArc, 3)];
}

Polygon ClipByPlane(const Polygon& polygon, const Plane& plane) {
    Polygon kept;
    for (size_t index = 0; index < polygon.size(); ++index) {
        const Vector3 from(polygon[index], 0.0f);
        const Vector3 to(polygon[(index + 1) % polygon.size()], 0.0f);
        const float fromDistance = DistanceFromPointToPlane(plane.normal, plane.pos, from);
        const float toDistance = DistanceFromPointToPlane(plane.normal, plane.pos, to);
        // An end that lies on the plane is kept as a vertex, and must not come again as a crossing.
        if (fromDistance * toDistance < 0.0f) {
            kept.emplace_back(GetRayPlaneIntersectionCoordinate(plane.pos, plane.normal, from, to - from));
        }
        if (toDistance >= 0.0f) kept.emplace_back(to);
    }
    return kept;
}

}  // namespace

float SignedAngle(Vector3 v1, Vector3 v2, Vector3 axis) {
    return Engine::SignedAngle(Cross(axis, v1), Cross(axis, v2), axis);
}

float Remap(float iMin, float iMax, float oMin, float oMax, float v) {
    return Lerp(oMin, oMax, InverseLerp(iMin, iMax, v));
}

float ClampAbs(float value, float maxAbs) { return Clamp(value, -maxAbs, maxAbs); }

int64_t LerpLong(int64_t a, int64_t b, float t) {
    // A float cannot hold every amount above 2^24, and a counter must end on the exact one.
    if (t >= 1.0f) return b;
    return t > 0.0f ? a + static_cast<int64_t>(t * static_cast<float>(b - a)) : a;
}

int LoopListIndex(int index, int listSize) { return listSize == 0 ? 0 : (index % listSize + listSize) % listSize; }

Polygon CreateEllipse(const Rect& rect, float angle, int resolution) {
    Polygon points;
    for (int step = 0; step < resolution; ++step) {
        points.push_back(PlaceInRect(rect, angle, rect.Size() * 0.5f * PointOnCircle(step, resolution)));
    }
    return points;
}

Polygon CreateRoundedRectangle(const Rect& rect, float angle, int resolution, float roundRadius) {
    const float radius = std::min(roundRadius, std::min(rect.width, rect.height) * 0.5f);
    Polygon points;
    for (int step = 0; step < resolution; ++step) {
        const Vector2 arcCenter = CornerOf(step, resolution) * (rect.Size() * 0.5f - radius);
        points.push_back(PlaceInRect(rect, angle, arcCenter + radius * PointOnCircle(step, resolution)));
    }
    return points;
}

bool IsPointInPolygon(const Polygon& poly, Vector2 point) {
    bool inside = false;
    for (size_t index = 0; index < poly.size(); ++index) {
        const Vector2& from = poly[index];
        const Vector2& to = poly[(index + 1) % poly.size()];
        if ((point.y >= from.y) == (point.y >= to.y)) continue;
        if (point.x < to.x + (point.y - to.y) * (from.x - to.x) / (from.y - to.y)) inside = !inside;
    }
    return inside;
}

Polygon ClipPolygon(const Polygon& subject, const Polygon& window) {
    std::vector<Plane> planes;
    for (size_t index = 0; index < window.size(); ++index) {
        const Vector3 from(window[index], 0.0f);
        const Vector3 to(window[(index + 1) % window.size()], 0.0f);
        // Left at the edge's length, the normal puts both ends of the edge at a distance of exactly zero.
        planes.push_back({from, Cross(Forward, to - from)});
    }
    return ClipPolygon(subject, planes);
}

Polygon ClipPolygon(const Polygon& subject, const std::vector<Plane>& clippingPlanes) {
    Polygon result = subject;
    for (const Plane& plane : clippingPlanes) result = ClipByPlane(result, plane);
    return result;
}

float DistanceFromPointToPlane(Vector3 planeNormal, Vector3 planePos, Vector3 pointPos) {
    return Dot(planeNormal, pointPos - planePos);
}

Vector3 GetRayPlaneIntersectionCoordinate(Vector3 planePos, Vector3 planeNormal, Vector3 rayStart, Vector3 rayDir) {
    return rayStart + rayDir * (Dot(planeNormal, planePos - rayStart) / Dot(planeNormal, rayDir));
}

}  // namespace GameCore::MathUtils
