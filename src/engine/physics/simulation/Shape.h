#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/simulation/Pose.h"

class btCollisionShape;
class btConvexShape;

namespace Engine {
class HeightField;
}

namespace Engine::Simulation {

/// Where a cast first meets a shape.
struct SurfaceHit {
    float distance = 0.0f;  ///< m, 0 if the cast starts in the shape
    Vector3 point;
    Vector3 normal;  ///< out of the shape

    bool StartsInside() const { return distance == 0.0f; }
};

/// The geometry of a collider at its final size, in the collider's own unscaled space.
class Shape {
public:
    virtual ~Shape() = default;

    virtual btCollisionShape& Bullet() = 0;
    /// Null unless the shape is convex.
    virtual const btConvexShape* Convex() const { return nullptr; }

    /// Moves a sphere along the ray; radius 0 is the ray itself. Surfaces of triangles are met from the front only.
    virtual std::optional<SurfaceHit> Cast(const Ray& ray, float radius, float maxDistance) const = 0;
    virtual bool Overlaps(const btConvexShape& other, const Pose& otherPose) const = 0;
    /// Appends three corners for each triangle of the surface that may touch `region`. Curves are approximated.
    virtual void AppendTriangles(const Bounds& region, std::vector<Vector3>& corners) const = 0;

    const Bounds& LocalBounds() const { return _bounds; }

protected:
    Bounds _bounds;
};

std::unique_ptr<Shape> MakeBox(Vector3 size);
std::unique_ptr<Shape> MakeSphere(float radius);
/// Upright; `height` includes the caps.
std::unique_ptr<Shape> MakeCapsule(float radius, float height);
std::unique_ptr<Shape> MakeHull(const std::vector<Vector3>& points);
/// Three corners a triangle, clockwise seen from outside.
std::unique_ptr<Shape> MakeTriangleMesh(const std::vector<Vector3>& corners);
/// Reads the field where it lies, which must not change while the shape is kept.
std::unique_ptr<Shape> MakeGround(std::shared_ptr<const HeightField> field);

}  // namespace Engine::Simulation
