#pragma once

#include <optional>

#include "engine/scene/Component.h"

namespace Engine {

class Rigidbody;

namespace Simulation {
class Vehicle;
}

/// Where a wheel stands on something.
struct WheelHit {
    Vector3 point;
    Vector3 normal;
};

/// A sprung wheel of the `Rigidbody` above it. It is no solid: it only feels for the ground, on its object's layer.
///
/// Its object marks the hub of the loaded wheel at rest; the spring is fitted to the body's weight. The wheel rolls
/// along the body's z axis and takes no notice of scale.
class WheelCollider : public Component {
public:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };

    static void Describe(Fields<WheelCollider>& fields);

    explicit WheelCollider(float radius = 0.5f) : _radius(radius) {}

    float Radius() const { return _radius; }

    /// Adds to the body's.
    float Mass() const { return _mass; }

    /// N m; divided by the radius it is the force on the ground, as far as the grip goes.
    float MotorTorque() const { return _motorTorque; }
    void SetMotorTorque(float torque);
    float BrakeTorque() const { return _brakeTorque; }
    void SetBrakeTorque(float torque);

    /// Degrees to the right.
    float SteerAngle() const { return _steerAngle; }
    void SetSteerAngle(float angle) { _steerAngle = angle; }

    /// Scales the grip across the wheel.
    float SidewaysStiffness() const { return _sidewaysStiffness; }
    void SetSidewaysStiffness(float stiffness) { _sidewaysStiffness = stiffness; }

    /// Negative when rolling backwards.
    float Rpm() const { return _rpm; }

    bool IsGrounded() const { return _groundHit.has_value(); }
    const std::optional<WheelHit>& GroundHit() const { return _groundHit; }

    /// Of the hub as it is to be shown: sprung, steered and spinning.
    Pose WorldPose() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Simulation::Vehicle;

    void SetTorque(float& torque, float value);

    float _radius;                     ///< m
    float _mass = 20.0f;               ///< kg
    float _suspensionDistance = 0.4f;  ///< m, half of it on either side of the rest position
    float _damping = 0.7f;             ///< 1 just fails to bounce
    float _grip = 1.3f;                ///< the greatest force along or across the wheel for each newton of load
    float _sidewaysStiffness = 1.0f;

    float _motorTorque = 0.0f;
    float _brakeTorque = 0.0f;
    float _steerAngle = 0.0f;

    Ref<Rigidbody> _rigidbody;
    Vector3 _mount;             ///< m, the hub at rest in the body's unscaled space
    float _compression = 0.0f;  ///< m above that
    float _rpm = 0.0f;
    float _spin = 0.0f;  ///< degrees
    std::optional<WheelHit> _groundHit;
};

}  // namespace Engine
