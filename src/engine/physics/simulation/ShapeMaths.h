#pragma once

#include "engine/physics/simulation/Shape.h"

namespace Engine::Simulation {

/// Surfaces nearer to each other than this touch. Metres.
inline constexpr float TouchingGap = 0.001f;

/// Casts a sphere at a convex solid, given as the function from any point to the solid's nearest one.
///
/// The solid lies wholly behind the plane through its nearest point, so the sphere can safely jump to that plane. This
/// lands exactly on flat faces, where Bullet's own casts stop centimetres short and give a tilted normal.
template <class NearestPoint>
std::optional<SurfaceHit> CastAtConvex(const NearestPoint& nearestPoint, const Ray& ray, float radius,
                                       float maxDistance) {
    constexpr int MaxJumps = 24;
    SurfaceHit hit{.normal = -ray.direction};
    for (int jump = 0; jump < MaxJumps; ++jump) {
        const Vector3 center = ray.GetPoint(hit.distance);
        hit.point = nearestPoint(center);
        const float clearance = Distance(center, hit.point);
        if (clearance > TouchingGap) hit.normal = (center - hit.point) / clearance;
        if (clearance - radius <= TouchingGap) return hit;

        const float approach = -Dot(ray.direction, hit.normal);
        if (approach <= 0.0f) return std::nullopt;
        hit.distance += (clearance - radius) / approach;
        if (hit.distance > maxDistance) return std::nullopt;
    }
    return std::nullopt;
}

bool ConvexShapesOverlap(const btConvexShape& shape, const btConvexShape& other, const Pose& otherPose);

}  // namespace Engine::Simulation
