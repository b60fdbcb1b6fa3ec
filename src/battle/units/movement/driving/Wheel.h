#pragma once

#include <span>

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Engine {
class WheelCollider;
}

namespace GameCore {

/// A physical wheel and the model that shows it.
struct Wheel {
    static void Describe(Engine::Fields<Wheel>& fields);

    /// Puts the model where the wheel is.
    void Sync() const;

    /// Where it touches the ground; in the air, its hub.
    Engine::Vector3 Position() const;

    Engine::Ref<Engine::WheelCollider> wheelCollider;
    Engine::Ref<Engine::Transform> wheelTransform;  ///< may be none
    bool isLeverSync = false;  ///< the model hangs on a lever: it spins, but neither steers nor moves sideways
};

}  // namespace GameCore

/// What cars and tanks both do with their wheels and bumpers.
namespace Vuroza::UnitComponents::VehicleDrivingImpls {

/// Shares a force, in newtons on the ground, among the wheels' motors or else their brakes, and releases the other.
void SetWheelsTorqueOrBrake(std::span<const GameCore::Wheel> wheels, float targetForce, bool torqueElseBrake);

/// One physics step towards `angle`; `rotationSpeed` is the share of the way that a second would take them.
void SetSteeringWheels(std::span<const GameCore::Wheel> steeringWheels, float angle, float rotationSpeed,
                       float maxSteerAngle);

/// Whether something solid is in a box that is fixed to the vehicle.
bool HasBumperCollision(const Engine::Transform& vehicle, Engine::Vector3 centerOffset, Engine::Vector3 halfExtents,
                        Engine::LayerMask layerMask);

}  // namespace Vuroza::UnitComponents::VehicleDrivingImpls
