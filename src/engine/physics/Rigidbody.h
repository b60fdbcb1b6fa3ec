#pragma once

#include <memory>
#include <optional>

#include "engine/scene/Component.h"

namespace Engine {

class ContentNode;

namespace Simulation {
class Body;
}

enum class ForceMode {
    Force,           ///< N or N m, during the next step
    Acceleration,    ///< the same, whatever the mass
    Impulse,         ///< N s or N m s, at once
    VelocityChange,  ///< the same, whatever the mass
};

/// A choice among the three axes. In content: the letters, such as `xz`.
struct Axes {
    bool x = false;
    bool y = false;
    bool z = false;

    static constexpr Axes All() { return {true, true, true}; }
    static Axes FromContent(const ContentNode& node);

    /// 0 for each chosen axis and 1 for the others.
    Vector3 Free() const { return {!x, !y, !z}; }

    bool operator==(const Axes&) const = default;
};

/// Makes one moving body of the colliders on and below its object.
///
/// Writing to the transform puts the body there. Rigid bodies under one outermost rigid body never meet each other.
/// Deactivation brings a body to rest.
class Rigidbody : public Component {
public:
    static void Describe(Fields<Rigidbody>& fields);

    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    float AngularDrag() const { return _angularDrag; }

    /// In the object's unscaled space. Until it is set it follows the solid colliders.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 center);

    /// A kinematic body feels no force and goes only where it is put. Switching it on stops the body.
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);

    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);

    /// Whether the transform glides between the steps, one step behind, in place of jumping with them.
    bool Interpolate() const { return _interpolate; }
    void SetInterpolate(bool interpolate) { _interpolate = interpolate; }

    /// A projectile is swept along its whole way as the ball inside its first collider, so it misses nothing however
    /// fast it flies. It neither pushes nor bounces: it halts where it touches, gets one contact a step, ahead of what
    /// it has hit, and if it is left as it is, flies on through that body.
    bool IsProjectile() const { return _projectile; }

    /// Along the world's axes.
    Axes FrozenPosition() const { return _freezePosition; }
    void SetFrozenPosition(Axes axes);

    /// About the object's axes.
    Axes FrozenRotation() const { return _freezeRotation; }
    void SetFrozenRotation(Axes axes);
    void SetFreezeRotation(bool freeze) { SetFrozenRotation(freeze ? Axes::All() : Axes{}); }

    /// The pose of the last step, which an interpolated transform lags. Setting it moves the transform too.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);

    /// Travels there during the next step, in place of following the velocity.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    /// m/s. A kinematic body keeps the value but does not follow it.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);

    /// Radians a second about the world's axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);

    /// Pushes the body's nearest point away from a spot `upwardsModifier` metres below `origin`. The force falls evenly
    /// to nothing at `radius`; a radius of 0 has no such limit.
    void AddExplosionForce(float force, Vector3 origin, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    /// A body that has lain still for two seconds costs nothing until something disturbs it.
    bool IsSleeping() const;

    /// The physics' own side.
    Simulation::Body& GetBody() const { return *_body; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;

private:
    friend class Simulation::Body;

    void RegroupColliders();

    float _mass = 1.0f;          ///< kg
    float _drag = 0.0f;          ///< 1/s
    float _angularDrag = 0.05f;  ///< 1/s
    std::optional<Vector3> _centerOfMass;
    bool _kinematic = false;
    bool _useGravity = true;
    bool _interpolate = true;
    bool _projectile = false;
    Axes _freezePosition;
    Axes _freezeRotation;
    std::unique_ptr<Simulation::Body> _body;
};

}  // namespace Engine
