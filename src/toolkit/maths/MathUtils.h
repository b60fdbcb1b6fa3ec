#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "toolkit/collections/EnumerableExtensions.h"

namespace GameCore {

/// A slice of a circle.
struct Sector {
    float length = 0.0f;  ///< m
    int angle = 0;        ///< degrees
};

/// Angles, shuffles and outlines in the XY plane.
namespace MathUtils {

using Polygon = std::vector<Engine::Vector2>;

/// A clipping plane; what lies on it or on the side of its normal is inside.
struct Plane {
    Engine::Vector3 pos;
    Engine::Vector3 normal;
};

/// The turn about `axis` from one vector to the other, in [-180, 180]; their tilt along the axis does not count.
float SignedAngle(Engine::Vector3 v1, Engine::Vector3 v2, Engine::Vector3 axis);
/// Clamped to the output range. The value comes last, unlike in `Extensions::Remap`.
float Remap(float iMin, float iMax, float oMin, float oMax, float v);
float ClampAbs(float value, float maxAbs);
/// The step from `a` is cut towards zero.
int64_t LerpLong(int64_t a, int64_t b, float t);
/// Wraps any index into [0, listSize); 0 for an empty list.
int LoopListIndex(int index, int listSize);

using Template::Tools::EnumerableExtensions::RandomShuffle;

/// Up to `count` different elements in random order.
template <class Range>
auto Random(Range&& coll, int count) {
    auto picks = RandomShuffle(coll);
    picks.erase(picks.begin() + Engine::Clamp(count, 0, static_cast<int>(picks.size())), picks.end());
    return picks;
}

/// A shuffle for the next cycle of a sequence: the element that came last does not come first.
template <class Range>
auto RandomShuffleSmooth(Range&& coll) {
    auto elements = Template::Tools::EnumerableExtensions::ToList(coll);
    const int count = static_cast<int>(elements.size());
    if (count < 2) return elements;

    auto shuffled = RandomShuffle(std::views::take(elements, count - 1));
    shuffled.insert(shuffled.begin() + Engine::Random::Range(1, count), elements.back());
    return shuffled;
}

/// These outlines fill `rect`, run anticlockwise from its right side, and are turned by `angle` about its lowest
/// corner.
Polygon CreateEllipse(const Engine::Rect& rect, float angle, int resolution);
Polygon CreateRoundedRectangle(const Engine::Rect& rect, float angle, int resolution, float roundRadius);

/// By the even-odd rule; a left edge is inside and a right one is not.
bool IsPointInPolygon(const Polygon& poly, Engine::Vector2 point);
/// The part of `subject` inside `window`, which is convex and runs anticlockwise.
Polygon ClipPolygon(const Polygon& subject, const Polygon& window);
Polygon ClipPolygon(const Polygon& subject, const std::vector<Plane>& clippingPlanes);

/// Signed, and exact for a unit normal.
float DistanceFromPointToPlane(Engine::Vector3 planeNormal, Engine::Vector3 planePos, Engine::Vector3 pointPos);
/// Not finite for a ray parallel to the plane.
Engine::Vector3 GetRayPlaneIntersectionCoordinate(Engine::Vector3 planePos, Engine::Vector3 planeNormal,
                                                  Engine::Vector3 rayStart, Engine::Vector3 rayDir);

}  // namespace MathUtils
}  // namespace GameCore
