#pragma once

#include <vector>

#include "battle/units/movement/driving/Drivable.h"
#include "battle/units/movement/driving/Wheel.h"

namespace Engine {
class Rigidbody;
}

namespace GameCore {
class AudioItem;
class UnitMovementConfig;
}  // namespace GameCore

namespace Vuroza::UnitComponents {

using Wheels = std::vector<GameCore::Wheel>;

/// The engine and the brakes of a car or a tank: each physics step it turns the controls into torques on the wheels.
class VehicleBody : public Drivable {
public:
    static void Describe(Engine::Fields<VehicleBody>& fields);

    const Engine::Ref<Engine::Rigidbody>& GetRigidbody() const { return _rigidbody; }

    /// m/s
    float MaxSpeed() const;
    Engine::Vector3 CurrentLocalVelocity() const;
    /// Negative while it rolls backwards.
    float CurrentForwardSpeed() const { return CurrentLocalVelocity().z; }

protected:
    /// Weighs the vehicle and takes over the config's acceleration and braking.
    void SetUp(const Wheels& wheels);
    /// The config's `rotationSpeed`, read as it is now, so that a change of a shared config turns every vehicle that
    /// drives by it; `own` without a config.
    float RotationSpeed(float own) const;

    /// Applies the brakes if the controls call for them, which thrust against the motion does too.
    bool TryBrake(const Wheels& wheels, bool isIdle) const;

    /// N: what holds the vehicle on the slope between its axles, and speeds it up as the thrust says.
    float ForwardForce(Engine::Vector3 frontAxle, Engine::Vector3 rearAxle) const;

    void UpdateEngineSound() const;

    float VehicleMassWithWheels() const { return _vehicleMassWithWheels; }

private:
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<GameCore::UnitMovementConfig> _config;  ///< if set, it overrides the speeds
    Engine::Ref<GameCore::AudioItem> _engineSound;
    float _maxSpeed = 15;          ///< m/s
    float _acceleration = 5;       ///< m/s²
    float _brakeDeceleration = 6;  ///< m/s²
    bool _autoBrakeWhenNoThrust = false;

    float _vehicleMassWithWheels = 0;  ///< kg
};

/// A vehicle that steers with its front wheels.
class Car : public VehicleBody {
public:
    static void Describe(Engine::Fields<Car>& fields);

    /// Degrees.
    float MaxSteerAngle() const { return _maxSteerAngle; }

protected:
    void OnCreated() override { SetUp(_wheels); }

private:
    void OnPhysicsStep() override;
    void OnLateFrame() override;

    Wheels _wheels;             ///< all of them; the last two are the rear axle
    Wheels _steeringWheels;     ///< the first two are the front axle
    float _maxSteerAngle = 30;  ///< degrees
    float _wheelTurnSpeed = 5;  ///< 1/s
};

/// A vehicle that steers by driving its two tracks differently, and can turn on the spot.
class Tank : public VehicleBody {
public:
    static void Describe(Engine::Fields<Tank>& fields);

    /// The left ones, then the right ones.
    const Wheels& GetWheels() const { return _wheels; }
    float MaxTurnSpeedDegPerSec() const { return RotationSpeed(_turnDegPerSec); }

protected:
    void OnCreated() override;

private:
    void OnPhysicsStep() override;

    void DriveTracks() const;
    void UpdateStiffness() const;
    /// N on the left track; the right one gets the opposite.
    float SteeringForce() const;
    void LogWheels() const;

    Wheels _leftWheels;  ///< front first
    Wheels _rightWheels;
    float _turnDegPerSec = 90;
    float _minStiffness = 0.5f;  ///< of the wheels' sideways grip, while turning on the spot
    float _maxStiffness = 1;     ///< while driving straight
    bool _showLog = false;

    Wheels _wheels;
    float _trackOffset = 0;  ///< m from the middle of the hull
};

}  // namespace Vuroza::UnitComponents
