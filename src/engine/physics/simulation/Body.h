#pragma once

#include "engine/physics/simulation/BodyTrees.h"
#include "engine/physics/simulation/Fixture.h"
#include "engine/physics/simulation/Vehicle.h"
#include "engine/scene/Layers.h"

class btCompoundShape;
class btRigidBody;

namespace Engine {
enum class ForceMode;
}

namespace Engine::Simulation {

/// The working side of a `Rigidbody`, or of one static collider: fixtures that move as one.
///
/// Bullet moves only the simulated ones, which are neither static, kinematic nor projectiles; the others are mere
/// obstacles to it. Any change of a body's make-up takes it out of Bullet's world until the next `Refresh`.
class Body : public TransformWatcher {
public:
    /// None for a static body.
    explicit Body(Rigidbody* owner);
    ~Body() override;

    void Enable(Transform& transform);
    void Disable();
    void Add(Fixture& fixture);
    void Remove(Fixture& fixture);
    void Invalidate();
    void NoteFixtureMoved();

    /// Takes over what was written to the transform, and rebuilds what is invalid.
    void Refresh();

    Rigidbody* Owner() const { return _owner; }
    const std::vector<Fixture*>& Fixtures() const { return _fixtures; }
    Vehicle& GetVehicle() { return _vehicle; }
    btRigidBody& Bullet() const { return *_bullet; }

    /// Rises in order of enabling; 0 while disabled.
    int Id() const { return _id; }
    int Depth() const { return _depth; }  ///< how many rigid bodies it hangs under
    bool IsEnabled() const { return _transform != nullptr; }
    bool IsSimulated() const { return _simulated; }
    bool IsProjectile() const { return _projectile; }
    bool IsAsleep() const;
    bool HasTriggers() const { return _hasTriggers; }
    LayerMask Layers() const { return _layers; }      ///< of all its fixtures
    LayerMask Partners() const { return _partners; }  ///< the layers that any of them meets
    BodyTrees::Place& PlaceInTrees() { return _treePlace; }

    /// False if they are parts of one thing, or none of their layers meet.
    bool MayMeet(const Body& other) const { return _family != other._family && (_partners & other._layers) != 0; }
    /// The same for what can collide: triggers left out.
    bool MayCollide(const Body& other) const {
        return _family != other._family && (_solidPartners & other._solidLayers) != 0;
    }
    bool IsKinOf(const Body& other) const { return _family == other._family; }

    const Pose& GetPose() const { return _pose; }
    Pose ShownPose() const { return PoseOf(*_transform); }
    Vector3 LocalCenterOfMass() const { return _centerOfMass; }
    Vector3 CenterOfMass() const { return _pose.ToWorld(_centerOfMass); }
    float Mass() const { return _mass; }  ///< kg, with the wheels
    glm::mat3 InverseInertia() const;     ///< in world space
    Vector3 VelocityAt(Vector3 point) const { return velocity + Cross(angularVelocity, point - CenterOfMass()); }

    /// Just the centre of mass if it has no solid fixture.
    Bounds SolidBounds() const;

    void Teleport(Transform& transform, const Pose& pose);
    void MoveTo(Vector3 position);
    void TurnTo(Quaternion rotation);
    void Push(Vector3 force, Vector3 torque, ForceMode mode);
    void Halt();
    void Wake();

    /// Notes that it touches another body in this step; true if it did not before.
    bool BeginsTouching(const Body& other);

    /// A step runs these two round Bullet's own, and then the projectiles fly.
    void BeginStep();
    void EndStep();

    /// Where a projectile would be after this step, and how its velocity would change on the way.
    struct Flight {
        Pose end;
        Vector3 velocityChange;
    };
    Flight PlanFlight();
    void Land(const Pose& pose);

    /// Writes the transform: 0 is the pose before the last step and 1 the one after it.
    void Show(float blend);

    Vector3 velocity;         ///< m/s
    Vector3 angularVelocity;  ///< radians a second

private:
    struct Touch {
        int bodyId;
        int age;  ///< steps
    };

    void OnTransformChanged() override { MarkChanged(); }
    void MarkChanged();
    void AdoptTransform();
    void Withdraw();
    void Rebuild();
    void FindFamily();
    void FitMass();
    void PlaceFixtures();
    void AnnounceBounds();
    void PlaceInBullet();
    void AgeTouches();
    Vector3 TakeVelocityChange();
    void Accelerate();
    void Travel();
    void StopAtWalls(Vector3 lastCenter);

    Rigidbody* _owner;
    Transform* _transform = nullptr;  ///< while enabled
    std::vector<Fixture*> _fixtures;
    Vehicle _vehicle{*this};
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _bullet;

    int _id = 0;
    int _family = 0;  ///< names the outermost rigid body
    int _depth = 0;
    LayerMask _layers;
    LayerMask _partners;
    LayerMask _solidLayers;  ///< of the fixtures that are no triggers
    LayerMask _solidPartners;
    bool _simulated = false;
    bool _projectile = false;
    bool _hasTriggers = false;

    bool _changed = false;
    bool _invalid = false;
    bool _fixturesMoved = false;
    bool _inBullet = false;
    bool _moving = false;  ///< on the space's list of bodies that steps move
    BodyTrees::Place _treePlace;

    float _mass = 1.0f;       ///< kg
    Vector3 _centerOfMass;    ///< m, in the object's space
    Vector3 _inverseInertia;  ///< about the object's axes
    float _thickness = 0.0f;  ///< m, half the smallest side of its solids
    Bounds _bounds;
    Bounds _announcedBounds;

    Pose _pose;
    Pose _lastPose;  ///< before the last step
    Pose _shown;     ///< the transform as it was left
    Pose _written;   ///< what was asked of it then
    std::optional<Vector3> _targetPosition;
    std::optional<Quaternion> _targetRotation;
    Vector3 _acceleration;         ///< m/s², for the next step
    Vector3 _angularAcceleration;  ///< radians a second squared
    std::vector<Touch> _touches;
};

}  // namespace Engine::Simulation
