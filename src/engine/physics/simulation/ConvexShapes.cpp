/*
 * Wraps Bullet's box, sphere, capsule and convex hull as shapes that can be cast at, tested for
 * overlap and turned into triangles. A shared template does this in the shape's own space: casts
 * go through the concrete class's nearest-point function, overlaps through a distance query
 * between two shapes, and triangles through the hull of an outline of points. The box, sphere and
 * capsule factories raise tiny sizes before they build.
 */
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btConvexHullComputer.h>

#include "engine/physics/simulation/ShapeMaths.h"

namespace Engine::Simulation {
namespace {

constexpr float SmallestExtent = 0.001f;  ///< m
constexpr float EdgeRounding = 0.02f;     ///< m

/// The surface of the hull around some points, as triangles that face outwards.
void AppendHullTriangles(const std::vector<Vector3>& points, std::vector<Vector3>& corners) {
    btConvexHullComputer hull;
    hull.compute(&points.front().x, sizeof(Vector3), static_cast<int>(points.size()), 0.0f, 0.0f);
    for (int face = 0; face < hull.faces.size(); ++face) {
        const auto* first = &hull.edges[hull.faces[face]];
        // Cuts the face into a fan. For a face a, b, c, d whose first edge is a to b, the edge b
        // to c gives (a, b, c), c to d gives (a, c, d), and d to a ends the loop because it leads
        // back to a.
        for (const auto* edge = first->getNextEdgeOfFace(); edge->getTargetVertex() != first->getSourceVertex();
             edge = edge->getNextEdgeOfFace()) {
            for (int vertex : {first->getSourceVertex(), edge->getSourceVertex(), edge->getTargetVertex()}) {
                corners.push_back(FromBullet(hull.vertices[vertex]));
            }
        }
    }
}

/// What all convex shapes share. `Derived` supplies `NearestPoint`, which gives a point inside back as it is.
template <class Derived, class BulletShape>
class ConvexShape : public Shape {
public:
    template <class... Arguments>
    explicit ConvexShape(Vector3 size, Arguments... arguments) : _shape(arguments...) {
        _bounds = {Zero, size};
    }

    btCollisionShape& Bullet() override { return _shape; }
    const btConvexShape* Convex() const override { return &_shape; }

    std::optional<SurfaceHit> Cast(const Ray& ray, float radius, float maxDistance) const override {
        const auto nearestPoint = [this](Vector3 point) {
            return static_cast<const Derived*>(this)->NearestPoint(point);
        };
        return CastAtConvex(nearestPoint, ray, radius, maxDistance);
    }

    bool Overlaps(const btConvexShape& other, const Pose& otherPose) const override {
        return ConvexShapesOverlap(_shape, other, otherPose);
    }

    void AppendTriangles(const Bounds&, std::vector<Vector3>& corners) const override {
        AppendHullTriangles(Outline(), corners);
    }

protected:
    /// Points whose hull is the shape, or near enough.
    virtual std::vector<Vector3> Outline() const {
        constexpr int Sides = 8;
        std::vector<Vector3> points;
        // The steep pitches give the two poles, eight times each, which does the hull no harm. The
        // shallow ones lean just off level, so that a capsule answers with a ring at each end of
        // its shaft.
        for (float pitch : {-90.0f, -10.0f, 10.0f, 90.0f}) {
            for (int side = 0; side < Sides; ++side) {
                const Vector3 direction = Euler(pitch, side * 360.0f / Sides, 0.0f) * Forward;
                points.push_back(FromBullet(_shape.localGetSupportingVertex(ToBullet(direction))));
            }
        }
        return points;
    }

    BulletShape _shape;
};

class Box : public ConvexShape<Box, btBoxShape> {
public:
    explicit Box(Vector3 size) : ConvexShape(size, ToBullet(size * 0.5f)) {
        // Bullet counts a box's margin inwards, so a smaller one sharpens the edges without
        // changing the size. The minimum keeps the still smaller margin that Bullet gives thin
        // boxes.
        _shape.setMargin(std::min(_shape.getMargin(), EdgeRounding));
    }

    Vector3 NearestPoint(Vector3 point) const { return glm::clamp(point, -_bounds.Extents(), _bounds.Extents()); }

    bool Overlaps(const btConvexShape& other, const Pose& otherPose) const override {
        return !IsApartAlongSides(other, otherPose) && ConvexShapesOverlap(_shape, other, otherPose);
    }

private:
    /// True when the other shape lies wholly beyond one of the box's sides: a few look-ups where the full test would
    /// walk both shapes, and most of what a box's bounds meet lies beside it.
    bool IsApartAlongSides(const btConvexShape& other, const Pose& otherPose) const {
        // Clearer than the full test could misjudge.
        constexpr float Clearance = 0.01f;  ///< m
        const Quaternion toOther = Inverse(otherPose.rotation);
        const auto reach = [&](Vector3 direction) {
            const btVector3 local = other.localGetSupportingVertex(ToBullet(toOther * direction));
            return otherPose.ToWorld(FromBullet(local));
        };
        const Vector3 extents = _bounds.Extents();
        for (int axis = 0; axis < 3; ++axis) {
            Vector3 side = Zero;
            side[axis] = 1.0f;
            // Compares the other shape's lowest coordinate on this axis, then its highest. With an
            // extent of 0.5, a sphere of radius 0.2 centred at 0.8 reaches down to 0.6, beyond
            // 0.51, and is apart; centred at 0.7 it is left to the full test.
            if (reach(-side)[axis] > extents[axis] + Clearance || reach(side)[axis] < -extents[axis] - Clearance)
                return true;
        }
        return false;
    }

    std::vector<Vector3> Outline() const override {
        std::vector<Vector3> points;
        for (int index = 0; index < _shape.getNumVertices(); ++index) {
            btVector3 vertex;
            _shape.getVertex(index, vertex);
            points.push_back(FromBullet(vertex));
        }
        return points;
    }
};

class Sphere : public ConvexShape<Sphere, btSphereShape> {
public:
    explicit Sphere(float radius) : ConvexShape(One * 2.0f * radius, radius) {}

    Vector3 NearestPoint(Vector3 point) const { return ClampLength(point, _shape.getRadius()); }
};

class Capsule : public ConvexShape<Capsule, btCapsuleShape> {
public:
    Capsule(float radius, float shaft) : ConvexShape(One * 2.0f * radius + Up * shaft, radius, shaft) {}

    Vector3 NearestPoint(Vector3 point) const {
        const Vector3 onShaft = Up * Clamp(point.y, -_shape.getHalfHeight(), _shape.getHalfHeight());
        return onShaft + ClampLength(point - onShaft, _shape.getRadius());
    }
};

class Hull : public ConvexShape<Hull, btConvexHullShape> {
public:
    explicit Hull(const std::vector<Vector3>& points) : ConvexShape(Zero) {
        // Starts at a real point, so there must be at least one; a box grown from the origin would
        // take in the origin even when the hull lies far from it.
        _bounds = {points.front(), Zero};
        for (Vector3 point : points) {
            _shape.addPoint(ToBullet(point), false);
            _bounds.Encapsulate(point);
        }
        _shape.optimizeConvexHull();
        _shape.setMargin(EdgeRounding);
        // Bullet computes this box with the margin of the moment, so it comes after `setMargin`;
        // `addPoint` was told not to do it for each point.
        _shape.recalcLocalAabb();
        _bounds = Padded(_bounds, EdgeRounding);
    }

    Vector3 NearestPoint(Vector3 point) const {
        const btSphereShape probe(0.0f);
        btGjkEpaSolver2::sResults result;
        const bool apart = btGjkEpaSolver2::Distance(&_shape, btTransform::getIdentity(), &probe, ToBullet(Pose{point}),
                                                     ToBullet(Up), result);
        // The solver measures to the core, which is the hull without its margin, and returns false
        // when the point lies within it.
        if (!apart) return point;
        const Vector3 onCore = FromBullet(result.witnesses[0]);
        // The surface lies 0.02 m outside the core: a point 0.01 m from the core comes back
        // unchanged, one 0.5 m away gives a point 0.02 m from it.
        return onCore + ClampLength(point - onCore, EdgeRounding);
    }

private:
    std::vector<Vector3> Outline() const override {
        std::vector<Vector3> points;
        for (int index = 0; index < _shape.getNumPoints(); ++index) {
            points.push_back(FromBullet(_shape.getScaledPoint(index)));
        }
        return points;
    }
};

}  // namespace

bool ConvexShapesOverlap(const btConvexShape& shape, const btConvexShape& other, const Pose& otherPose) {
    btGjkEpaSolver2::sResults cores;
    const bool apart =
        btGjkEpaSolver2::Distance(&shape, btTransform::getIdentity(), &other, ToBullet(otherPose), ToBullet(Up), cores);
    // The solver leaves margins out, so they are added here; a sphere's margin is its whole
    // radius. Radii of 0.5 and 0.3 with centres 0.7 apart overlap, as 0.7 is below 0.8. The
    // distance is not filled in when the solver returns false, so that case is tested first.
    return !apart || cores.distance <= shape.getMargin() + other.getMargin();
}

std::unique_ptr<Shape> MakeBox(Vector3 size) { return std::make_unique<Box>(glm::max(size, SmallestExtent)); }

std::unique_ptr<Shape> MakeSphere(float radius) { return std::make_unique<Sphere>(std::max(radius, SmallestExtent)); }

std::unique_ptr<Shape> MakeCapsule(float radius, float height) {
    const float shaft = height - 2.0f * radius;
    // A height of 1.8 with radius 0.3 leaves a shaft of 1.2. A height of 0.5 would leave -0.1, so
    // it becomes a ball of radius 0.3.
    if (shaft < SmallestExtent) return MakeSphere(radius);
    return std::make_unique<Capsule>(std::max(radius, SmallestExtent), shaft);
}

std::unique_ptr<Shape> MakeHull(const std::vector<Vector3>& points) { return std::make_unique<Hull>(points); }

}  // namespace Engine::Simulation
