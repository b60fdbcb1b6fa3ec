#pragma once

#include "engine/physics/simulation/Shape.h"
#include "engine/scene/Component.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Engine::Simulation {

class Body;

inline Pose PoseOf(const Transform& transform) { return {transform.Position(), transform.Rotation()}; }

/// The working side of a `Collider`: its shape, placed on a body. Changes are noted, and made good by `Refresh`.
class Fixture : public TransformWatcher {
public:
    explicit Fixture(Collider& owner);
    ~Fixture() override;

    void Enable();
    void Disable();
    void MarkChanged();

    /// Leaves its body; the next refresh looks for the right one.
    void Detach();
    void DropShape();
    void Refresh();

    /// Follows its body to this pose.
    void Place(const Pose& bodyPose);

    Collider& Owner() const { return _owner; }
    Body* GetBody() const { return _body; }
    Rigidbody* KnownRigidbody() const;

    /// Rises in order of enabling; 0 while disabled.
    int Id() const { return _id; }
    int Layer() const { return _layer; }
    bool IsTrigger() const { return _trigger; }

    /// By the collision matrix.
    bool Meets(const Fixture& other) const;

    /// Made or remade on demand, also while disabled; may be none.
    const Shape* CurrentShape();
    Pose ShownPose() const;

    /// These need the fixture to be on a body.
    Shape& GetShape() const { return *_shape; }
    const Pose& LocalPose() const { return _local; }
    const Pose& WorldPose() const { return _world; }
    const Bounds& WorldBounds() const { return _bounds; }

    /// Where it was when the last step ended.
    const Pose& LastStepPose() const;

    /// In world space.
    std::optional<SurfaceHit> Cast(const Ray& ray, float radius, float maxDistance) const;
    bool Overlaps(const btConvexShape& shape, const Pose& pose) const;
    bool Overlaps(const Fixture& other) const;

private:
    void OnTransformChanged() override { MarkChanged(); }
    void Attach();

    Collider& _owner;
    Transform* _transform = nullptr;  ///< while enabled
    Body* _body = nullptr;
    std::unique_ptr<Body> _staticBody;  ///< its own, when there is no rigid body above it
    std::unique_ptr<Shape> _shape;
    Vector3 _shapeScale;
    bool _shapeIsOnRigidbody = false;

    int _id = 0;
    int _layer = 0;
    bool _trigger = false;
    bool _changed = false;

    Pose _local;  ///< in its body's object's space
    Pose _world;
    Bounds _bounds;
    Pose _lastStepPose;
    int _movedInStep = -1;
    bool _placed = false;
};

}  // namespace Engine::Simulation
