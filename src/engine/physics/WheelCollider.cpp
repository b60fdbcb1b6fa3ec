/*
 * Attaches a wheel to the rigid body above it and registers it with that body's vehicle while
 * enabled. The pose is worked out from the chassis, the suspension and the spin, or taken from the
 * wheel's own transform without a rigid body.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/simulation/Body.h"

namespace Engine {

REGISTER_TYPE(WheelCollider, Component);

void WheelCollider::Describe(Fields<WheelCollider>& fields) {
    fields.Add("radius", &WheelCollider::_radius)
        .Add("mass", &WheelCollider::_mass)
        .Add("suspensionDistance", &WheelCollider::_suspensionDistance)
        .Add("damping", &WheelCollider::_damping)
        .Add("grip", &WheelCollider::_grip)
        .Add("sidewaysStiffness", &WheelCollider::_sidewaysStiffness);
}

void WheelCollider::SetMotorTorque(float torque) { SetTorque(_motorTorque, torque); }

// The sign is dropped, so -300 brakes like 300.
void WheelCollider::SetBrakeTorque(float torque) { SetTorque(_brakeTorque, std::abs(torque)); }

void WheelCollider::SetTorque(float& torque, float value) {
    if (!std::isfinite(value)) return Log::Error("The wheel {} was given no finite torque.", GetObject()->Path());
    // The value is kept even without a rigid body; a sleeping one is woken if the torque changed.
    if (std::exchange(torque, value) != value && _rigidbody) _rigidbody->GetBody().Wake();
}

WheelCollider::Pose WheelCollider::WorldPose() const {
    if (!_rigidbody) return {GetTransform()->Position(), GetTransform()->Rotation()};
    const Ref<Transform> chassis = _rigidbody->GetTransform();
    return {chassis->Position() + chassis->Rotation() * (_mount + Up * _compression),
            chassis->Rotation() * Euler(_spin, _steerAngle, 0.0f)};
}

void WheelCollider::OnEnabled() {
    _rigidbody = GetInParents<Rigidbody>();
    if (!_rigidbody) return Log::Error("The wheel {} has no rigid body above it.", GetObject()->Path());

    const Ref<Transform> chassis = _rigidbody->GetTransform();
    // Measured once, in the chassis's axes, so moving the wheel's object later does not shift the
    // mount.
    _mount = chassis->InverseTransformDirection(GetTransform()->Position() - chassis->Position());
    _rigidbody->GetBody().GetVehicle().Add(*this);
}

void WheelCollider::OnDisabled() {
    // Also passes over a wheel that found no rigid body when it was enabled.
    if (Rigidbody* rigidbody = _rigidbody.Readable()) rigidbody->GetBody().GetVehicle().Remove(*this);
    _rigidbody = nullptr;
    _groundHit.reset();
    _rpm = 0.0f;
}

}  // namespace Engine
