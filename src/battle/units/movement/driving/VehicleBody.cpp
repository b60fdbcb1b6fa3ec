/*
 * Turns a vehicle's steering, thrust and brake inputs into torques on its wheel colliders. Each
 * physics step tries the brakes first and works out a driving force only when they stay off. That
 * force counters the slope and closes in on the wanted speed; a car spreads it evenly over its
 * wheels, while a turning tank mixes it with a steering force for each track. Setup has to come
 * first, because the mass summed there scales braking and acceleration alike.
 */
#include "battle/units/movement/driving/VehicleBody.h"

#include "battle/cannon/audio/AudioItem.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/configs/UnitConfigs.h"

using namespace Engine;
using GameCore::Wheel;

namespace Vuroza::UnitComponents {
namespace {

using namespace VehicleDrivingImpls;

constexpr float Step = Time::PhysicsStep;
constexpr size_t WheelsAnAxle = 2;

Vector3 MeanPosition(std::span<const Wheel> wheels) {
    Vector3 mean = Zero;
    for (const Wheel& wheel : wheels) mean += wheel.Position() / static_cast<float>(wheels.size());
    return mean;
}

}  // namespace

REGISTER_TYPE(VehicleBody, Component);

void VehicleBody::Describe(Fields<VehicleBody>& fields) {
    fields.Required("rigidbody", &VehicleBody::_rigidbody)
        .Add("config", &VehicleBody::_config)
        .Add("engineSound", &VehicleBody::_engineSound)
        .Add("maxSpeed", &VehicleBody::_maxSpeed)
        .Add("acceleration", &VehicleBody::_acceleration)
        .Add("brakeDeceleration", &VehicleBody::_brakeDeceleration)
        .Add("autoBrakeWhenNoThrust", &VehicleBody::_autoBrakeWhenNoThrust);
}

// Looked up on each call, so a changed config counts at once, unlike the acceleration and braking
// that SetUp copies.
float VehicleBody::MaxSpeed() const { return _config ? _config->movementSpeed : _maxSpeed; }

Vector3 VehicleBody::CurrentLocalVelocity() const {
    return GetTransform()->InverseTransformDirection(_rigidbody->Velocity());
}

// The wheels' masses are added because engine and brakes have to move them along with the body.
void VehicleBody::SetUp(const Wheels& wheels) {
    _vehicleMassWithWheels = _rigidbody->Mass();
    for (const Wheel& wheel : wheels) _vehicleMassWithWheels += wheel.wheelCollider->Mass();

    if (!_config) return;
    _acceleration = _config->movementAcceleration;
    _brakeDeceleration = _config->brakeDeceleration;
}

float VehicleBody::RotationSpeed(float own) const { return _config ? _config->rotationSpeed : own; }

// After true the caller must skip driving, which would overwrite the brakes. Thrust of -0.5 while
// rolling forwards at 3 m/s brakes; at 0.4 m/s it no longer counts as opposing, so the vehicle can
// change direction.
bool VehicleBody::TryBrake(const Wheels& wheels, bool isIdle) const {
    constexpr float LeastThrust = 0.1f;
    constexpr float LeastSpeed = 0.5f;  // m/s
    const float speed = CurrentForwardSpeed();
    const float thrust = ThrustInput();
    const bool opposesMotion =
        std::abs(thrust) > LeastThrust && std::abs(speed) > LeastSpeed && Sign(speed) != Sign(thrust);

    const bool brakes = opposesMotion || Brake01() > 0 || (isIdle && _autoBrakeWhenNoThrust);
    if (brakes) SetWheelsTorqueOrBrake(wheels, _brakeDeceleration * _vehicleMassWithWheels, false);
    return brakes;
}

float VehicleBody::ForwardForce(Vector3 frontAxle, Vector3 rearAxle) const {
    // The height of the unit vector from rear to front axle is the sine of the slope: positive
    // uphill, negative when the nose points down.
    const float climbSine = Normalized(frontAxle - rearAxle).y;
    const float holding = _rigidbody->Mass() * climbSine * Length(Physics::Gravity());

    const float limit = MaxSpeed();
    const float speed = CurrentForwardSpeed();
    // Clamping both speeds keeps thrust from pushing past the limit. With 15 m/s as the limit, 5
    // m/s² and a step of 0.02 s, 14.95 m/s gains 0.05 instead of 0.1, and 16 m/s gains nothing,
    // which leaves just the holding force.
    const float gain = Clamp(speed + ThrustInput() * _acceleration * Step, -limit, limit) - Clamp(speed, -limit, limit);
    return holding + gain / Step * _vehicleMassWithWheels;
}

// The threshold is squared: it stands for 0.1 m/s, or 0.1 rad/s, so turning on the spot is heard
// too. Asking IsPlaying first avoids a restart each step.
void VehicleBody::UpdateEngineSound() const {
    constexpr float LeastSqrSpeed = 0.01f;
    if (!_engineSound || !_engineSound->IsEnabled()) return;
    const bool isMoving =
        SqrLength(_rigidbody->Velocity()) > LeastSqrSpeed || SqrLength(_rigidbody->AngularVelocity()) > LeastSqrSpeed;
    if (isMoving && !_engineSound->IsPlaying()) _engineSound->Play(true);
    if (!isMoving && _engineSound->IsPlaying()) _engineSound->Stop(true);
}

REGISTER_TYPE(Car, VehicleBody);

void Car::Describe(Fields<Car>& fields) {
    fields.Required("wheels", &Car::_wheels)
        .Required("steeringWheels", &Car::_steeringWheels)
        .Add("maxSteerAngle", &Car::_maxSteerAngle)
        .Add("wheelTurnSpeed", &Car::_wheelTurnSpeed);
}

void Car::OnPhysicsStep() {
    // Steering comes before the brake check, so the wheels still turn while the car brakes.
    SetSteeringWheels(_steeringWheels, _maxSteerAngle * SteeringInput(), RotationSpeed(_wheelTurnSpeed),
                      _maxSteerAngle);
    if (!TryBrake(_wheels, ThrustInput() == 0)) {
        const auto frontAxle = std::span(_steeringWheels).first(std::min(WheelsAnAxle, _steeringWheels.size()));
        const auto rearAxle = std::span(_wheels).last(std::min(WheelsAnAxle, _wheels.size()));
        SetWheelsTorqueOrBrake(_wheels, ForwardForce(MeanPosition(frontAxle), MeanPosition(rearAxle)), true);
    }
    UpdateEngineSound();
}

void Car::OnLateFrame() {
    for (const Wheel& wheel : _wheels) wheel.Sync();
}

REGISTER_TYPE(Tank, VehicleBody);

void Tank::Describe(Fields<Tank>& fields) {
    fields.Required("leftWheels", &Tank::_leftWheels)
        .Required("rightWheels", &Tank::_rightWheels)
        .Add("turnDegPerSec", &Tank::_turnDegPerSec)
        .Add("minStiffness", &Tank::_minStiffness)
        .Add("maxStiffness", &Tank::_maxStiffness)
        .Add("showLog", &Tank::_showLog);
}

void Tank::OnCreated() {
    // The code below and DriveTracks take the first and last wheel of a side, which is undefined
    // for an empty list.
    if (_leftWheels.empty() || _rightWheels.empty()) {
        Log::Error("The tank {} needs wheels on both sides", GetObject()->Path());
        return SetEnabled(false);
    }
    _wheels = _leftWheels;
    _wheels.insert(_wheels.end(), _rightWheels.begin(), _rightWheels.end());
    SetUp(_wheels);
    // The lever arm with which a track turns the hull. SteeringForce divides by it, so it must not
    // be zero.
    _trackOffset = GetTransform()->InverseTransformPoint(_rightWheels[0].wheelCollider->GetTransform()->Position()).x;
}

void Tank::OnPhysicsStep() {
    if (!TryBrake(_wheels, ThrustInput() == 0 && SteeringInput() == 0)) DriveTracks();
    UpdateEngineSound();
    if (_showLog) LogWheels();
}

void Tank::DriveTracks() const {
    constexpr float LeastSteering = 0.05f;
    const Vector3 frontAxle = (_leftWheels.front().Position() + _rightWheels.front().Position()) / 2.0f;
    const Vector3 rearAxle = (_leftWheels.back().Position() + _rightWheels.back().Position()) / 2.0f;
    const float forward = ForwardForce(frontAxle, rearAxle);
    UpdateStiffness();
    if (std::abs(SteeringInput()) <= LeastSteering) return SetWheelsTorqueOrBrake(_wheels, forward, true);

    // Each track settles halfway between steering and its share of the thrust.
    const float steering = SteeringForce();
    // With 4000 N forward and 1000 N steering, the left track gets 1500 N and the right one 500 N.
    SetWheelsTorqueOrBrake(_leftWheels, Lerp(steering, forward / 2, 0.5f), true);
    SetWheelsTorqueOrBrake(_rightWheels, Lerp(-steering, forward / 2, 0.5f), true);
}

// Less sideways grip lets the wheels skid round in a turn. Steering alone gives the minimum,
// thrust alone or no input the maximum, and equal amounts the middle, 0.75 with the defaults.
void Tank::UpdateStiffness() const {
    const bool hasInput = SqrLength(Input01()) >= 1e-10f;
    const float straightness = hasInput ? std::atan2(std::abs(ThrustInput()), std::abs(SteeringInput())) / (Pi / 2) : 1;
    const float stiffness = Lerp(_minStiffness, _maxStiffness, straightness);
    for (const Wheel& wheel : _wheels) wheel.wheelCollider->SetSidewaysStiffness(stiffness);
}

// Limits the turn rate as ForwardForce limits the speed: half steering at 90 degrees a second
// allows 45, and from there on the force is zero. The sign comes from the steering side alone,
// since abs drops that of the track offset. It is halved because both tracks share the turn.
float Tank::SteeringForce() const {
    constexpr float InertiaPerMass = 0.25f;
    const float side = Sign(SteeringInput());
    const float rate = GetRigidbody()->AngularVelocity().y * RadToDeg;
    const float turnSpeed = MaxTurnSpeedDegPerSec();
    const float limit = std::abs(SteeringInput() * turnSpeed);
    const float gain = Clamp(rate + side * turnSpeed * Step, -limit, limit) - Clamp(rate, -limit, limit);
    return side * std::abs(VehicleMassWithWheels() * gain / Step * InertiaPerMass / _trackOffset) / 2;
}

void Tank::LogWheels() const {
    Log::Info("Current input: ({:.2f}, {:.2f})", SteeringInput(), ThrustInput());
    for (const Wheel& wheel : _wheels) {
        Log::Info("Wheel {0}: rpm {1}", wheel.wheelCollider->GetObject()->Name(), wheel.wheelCollider->Rpm());
    }
}

}  // namespace Vuroza::UnitComponents
