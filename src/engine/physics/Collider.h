#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Enum.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

namespace Engine {

class Model;
class Rigidbody;

namespace Simulation {
class Fixture;
class Shape;
}  // namespace Simulation

/// A solid or a trigger volume, on its object's layer and at its object's scale.
///
/// It is a part of the nearest `Rigidbody` on or above its object. Without one it is static, which it may be moved all
/// the same. A trigger stops nothing: it reports the colliders inside it, the terrain aside, if either has a rigid
/// body.
class Collider : public Component {
public:
    static void Describe(Fields<Collider>& fields);

    Collider();
    ~Collider() override;

    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);

    /// What it is made of at a point, for the effects of a hit: its own `material`, or else that of the mesh on its
    /// object, or the terrain's layer there. May be empty.
    virtual std::string MaterialAt(Vector3 point) const;
    virtual bool IsTerrain() const { return false; }

    Ref<Rigidbody> AttachedRigidbody() const;

    /// Along the world's axes. This and the rest also work while the collider is disabled.
    Bounds GetBounds() const;
    Vector3 ClosestPointOnBounds(Vector3 point) const { return GetBounds().ClosestPoint(point); }

    bool IsConvex() const;

    /// Three world-space corners, clockwise from outside, for each triangle of the surface that may touch `region`.
    std::vector<Vector3> Triangles(const Bounds& region) const;

    /// The physics' own side.
    Simulation::Fixture& GetFixture() const { return *_fixture; }

protected:
    void OnEnabled() final;
    void OnDisabled() final;
    void OnParentChanged() final;

private:
    friend class Simulation::Fixture;

    /// None if there is nothing to collide with.
    virtual std::unique_ptr<Simulation::Shape> MakeShape(Vector3 scale) const = 0;
    virtual Vector3 ShapeCenter() const { return Zero; }
    virtual Quaternion ShapeRotation() const { return Identity; }

    bool _trigger = false;
    std::string _material;
    std::unique_ptr<Simulation::Fixture> _fixture;
};

class BoxCollider : public Collider {
public:
    static void Describe(Fields<BoxCollider>& fields);

    explicit BoxCollider(Vector3 size = One, Vector3 center = Zero) : _size(size), _center(center) {}

    Vector3 Size() const { return _size; }
    Vector3 Center() const { return _center; }

private:
    std::unique_ptr<Simulation::Shape> MakeShape(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return _center; }

    Vector3 _size;    ///< m
    Vector3 _center;  ///< m
};

/// Grows with the largest of its object's scales.
class SphereCollider : public Collider {
public:
    static void Describe(Fields<SphereCollider>& fields);

    explicit SphereCollider(float radius = 0.5f, Vector3 center = Zero) : _radius(radius), _center(center) {}

    float Radius() const { return _radius; }
    Vector3 Center() const { return _center; }

private:
    std::unique_ptr<Simulation::Shape> MakeShape(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return _center; }

    float _radius;    ///< m
    Vector3 _center;  ///< m
};

class CapsuleCollider : public Collider {
public:
    enum class Axis { X, Y, Z };

    static void Describe(Fields<CapsuleCollider>& fields);

    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Vector3 center = Zero, Axis axis = Axis::Y)
        : _radius(radius), _height(height), _center(center), _axis(axis) {}

private:
    std::unique_ptr<Simulation::Shape> MakeShape(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return _center; }
    Quaternion ShapeRotation() const override;

    float _radius;    ///< m
    float _height;    ///< m, with the caps
    Vector3 _center;  ///< m
    Axis _axis;
};
ENUM_NAMES(CapsuleCollider::Axis, X, Y, Z);

/// The triangles of a model, or the hull around them.
class MeshCollider : public Collider {
public:
    static void Describe(Fields<MeshCollider>& fields);

private:
    std::unique_ptr<Simulation::Shape> MakeShape(Vector3 scale) const override;

    std::shared_ptr<const Model> _model;  ///< by default the one that the object shows
    std::optional<bool> _convex;          ///< by default on a rigid body, which needs a hull to fall or be pushed
};

/// The ground of the `Terrain` on the same object, out to the horizon. Like that, it ignores the object's pose.
class TerrainCollider : public Collider {
public:
    std::string MaterialAt(Vector3 point) const override;
    bool IsTerrain() const override { return true; }

private:
    std::unique_ptr<Simulation::Shape> MakeShape(Vector3 scale) const override;
};

}  // namespace Engine
