/*
 * Places visible wheels where their colliders are, and offers the operations that vehicles share:
 * driving or braking a group of wheels, steering them, and testing a box for obstacles. A force is
 * given for the whole group and split evenly.
 */
#include "battle/units/movement/driving/Wheel.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"

using namespace Engine;

namespace GameCore {

void Wheel::Describe(Fields<Wheel>& fields) {
    fields.Required("wheelCollider", &Wheel::wheelCollider)
        .Add("wheelTransform", &Wheel::wheelTransform)
        .Add("isLeverSync", &Wheel::isLeverSync);
}

void Wheel::Sync() const {
    constexpr float DegreesASecondPerRpm = 6;
    if (!wheelTransform || !wheelCollider) return;
    const auto [position, rotation] = wheelCollider->WorldPose();
    if (!isLeverSync) return wheelTransform->SetPose(position, rotation);

    // Saved before the move overwrites it, so that the wheel keeps its own sideways place.
    const float x = wheelTransform->LocalPosition().x;
    wheelTransform->SetPosition(position);
    const Vector3 local = wheelTransform->LocalPosition();
    wheelTransform->SetLocalPosition({x, local.y, local.z});
    // One rpm is 360 degrees in 60 seconds, so 100 rpm over 0.02 s turns the wheel by 12 degrees.
    wheelTransform->Rotate(Right * wheelCollider->Rpm() * DegreesASecondPerRpm * Time::Delta());
}

Vector3 Wheel::Position() const {
    // On the ground the contact point counts, so a slope measured between axles follows the
    // terrain.
    if (const auto& hit = wheelCollider->GroundHit()) return hit->point;
    return wheelTransform ? wheelTransform->Position() : wheelCollider->WorldPose().position;
}

}  // namespace GameCore

namespace Vuroza::UnitComponents::VehicleDrivingImpls {

using GameCore::Wheel;

void SetWheelsTorqueOrBrake(std::span<const Wheel> wheels, float targetForce, bool torqueElseBrake) {
    for (const Wheel& wheel : wheels) {
        // 6000 N over 6 wheels of 0.5 m radius makes 500 Nm for each.
        const float torque = targetForce / static_cast<float>(wheels.size()) * wheel.wheelCollider->Radius();
        // Both torques are written each time, so that none lingers from the other mode.
        wheel.wheelCollider->SetMotorTorque(torqueElseBrake ? torque : 0);
        wheel.wheelCollider->SetBrakeTorque(torqueElseBrake ? 0 : torque);
    }
}

void SetSteeringWheels(std::span<const Wheel> steeringWheels, float angle, float rotationSpeed, float maxSteerAngle) {
    const float target = Clamp(angle, -maxSteerAngle, maxSteerAngle);
    for (const Wheel& wheel : steeringWheels) {
        WheelCollider& collider = *wheel.wheelCollider;
        // Covers a fraction of the remaining angle: at speed 5 and a step of 0.02 s, the way from
        // 0 to 30 starts with 3 degrees, then 2.7.
        collider.SetSteerAngle(LerpAngle(collider.SteerAngle(), target, Time::PhysicsStep * rotationSpeed));
    }
}

bool HasBumperCollision(const Transform& vehicle, Vector3 centerOffset, Vector3 halfExtents, LayerMask layerMask) {
    const Vector3 center = vehicle.TransformPoint(centerOffset);
    return !Physics::OverlapBox(center, halfExtents, vehicle.Rotation(), layerMask, Triggers::Ignore).empty();
}

}  // namespace Vuroza::UnitComponents::VehicleDrivingImpls
