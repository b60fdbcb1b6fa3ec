/*
 * Steers a vehicle towards one target point by writing its steering, thrust and brake inputs. The
 * shared base holds the target, measures the angle to it and probes a box at each end for
 * obstacles; from these the car and tank drivers choose a direction. The car's driver runs on the
 * physics step, the tank's on the frame, and both write the inputs anew each time. With the target
 * reached or none set they brake, though a tank may first turn to face a point.
 */
#include "battle/units/movement/driving/VehicleDriving.h"

#include "battle/units/movement/driving/VehicleBody.h"
#include "engine/content/Fields.h"
#include "toolkit/debug/Gizmos.h"
#include "toolkit/maths/MathUtils.h"

using namespace Engine;
using namespace GameCore;

namespace Vuroza::UnitComponents {

void VehicleDrivingSettings::Describe(Fields<VehicleDrivingSettings>& fields) {
    using Settings = VehicleDrivingSettings;
    fields.Add("destinationToleranceRadius", &Settings::_destinationToleranceRadius)
        .Add("reverseWhenAngleToTarget", &Settings::_reverseWhenAngleToTarget)
        .Add("reverseUntilAngleToTarget", &Settings::_reverseUntilAngleToTarget)
        .Add("useBumpers", &Settings::_useBumpers)
        .Add("frontBumperCenterOffset", &Settings::_frontBumperCenterOffset)
        .Add("frontBumperHalfExtents", &Settings::_frontBumperHalfExtents)
        .Add("rearBumperCenterOffset", &Settings::_rearBumperCenterOffset)
        .Add("rearBumperHalfExtents", &Settings::_rearBumperHalfExtents)
        .Add("bumperLayerMask", &Settings::_bumperLayerMask);
}

REGISTER_TYPE(VehicleDriving, Component);

void VehicleDriving::Describe(Fields<VehicleDriving>& fields) {
    fields.Add("settings", &VehicleDriving::_settings).Add("drawGizmos", &VehicleDriving::_drawGizmos);
}

bool VehicleDriving::IsDestinationReached() const {
    return !_targetPosition ||
           Distance(GetTransform()->Position(), *_targetPosition) < _settings.DestinationToleranceRadius();
}

float VehicleDriving::AngleTo(const std::optional<Vector3>& point) const {
    // Zero for a missing point is what makes IsFacingTarget true when there is nothing to face.
    if (!point) return 0;
    const auto vehicle = GetTransform();
    return MathUtils::SignedAngle(vehicle->Forward(), Normalized(*point - vehicle->Position()), Up);
}

bool VehicleDriving::IsFrontBlocked() const {
    return IsBlocked(_settings.FrontBumperCenterOffset(), _settings.FrontBumperHalfExtents());
}

bool VehicleDriving::IsRearBlocked() const {
    return IsBlocked(_settings.RearBumperCenterOffset(), _settings.RearBumperHalfExtents());
}

// With the bumpers switched off both ends count as clear, so the drivers no longer back away from
// obstacles.
bool VehicleDriving::IsBlocked(Vector3 centerOffset, Vector3 halfExtents) const {
    return _settings.UseBumpers() && VehicleDrivingImpls::HasBumperCollision(*GetTransform(), centerOffset, halfExtents,
                                                                             _settings.BumperLayerMask());
}

void VehicleDriving::OnLateFrame() {
    if (!_drawGizmos) return;
    if (_settings.UseBumpers()) {
        DrawBumper(_settings.FrontBumperCenterOffset(), _settings.FrontBumperHalfExtents());
        DrawBumper(_settings.RearBumperCenterOffset(), _settings.RearBumperHalfExtents());
    }
    if (!_targetPosition) return;
    Gizmos::SetColor({0, 1, 1});
    Gizmos::DrawLine(GetTransform()->Position() + Up * 0.5f, *_targetPosition);
    Gizmos::DrawSphere(*_targetPosition, _settings.DestinationToleranceRadius());
}

void VehicleDriving::DrawBumper(Vector3 centerOffset, Vector3 halfExtents) const {
    const auto vehicle = GetTransform();
    Gizmos::SetColor(IsBlocked(centerOffset, halfExtents) ? Color(1, 0, 0) : Color(0, 1, 0));
    Gizmos::DrawCube(PoseMatrix(vehicle->TransformPoint(centerOffset), vehicle->Rotation()), halfExtents * 2.0f);
}

REGISTER_TYPE(CarDriving, VehicleDriving);

void CarDriving::Describe(Fields<CarDriving>& fields) { fields.Required("car", &CarDriving::_car); }

void CarDriving::OnPhysicsStep() {
    constexpr float StandstillSpeed = 0.1f;  // m/s
    const float angle = AngleTo(TargetPosition());
    const float speed = _car->CurrentForwardSpeed();
    const bool isFrontBlocked = IsFrontBlocked();
    const bool isRearBlocked = IsRearBlocked();
    // Must run before the direction is read below, as it updates the reverse flag.
    ChooseDirection(std::abs(angle), isFrontBlocked, isRearBlocked);

    const bool hasArrived = IsDestinationReached();
    const float direction = _isDoingReverse ? -1 : 1;
    // Rolling forwards at 2 m/s when reverse is wanted gives -2, so the car brakes almost to a
    // standstill before thrust sets in.
    const bool rollsTheWrongWay = speed * direction <= -StandstillSpeed;
    const bool drives = !hasArrived && !(isFrontBlocked && isRearBlocked) && !rollsTheWrongWay;

    // Rolling backwards mirrors the steering, so the nose still swings towards the target: 15
    // degrees off with a 30 degree maximum gives 0.5, or -0.5 in reverse. Larger angles go past 1,
    // and SetSteeringWheels clamps them. After arrival the steering stays as it was.
    const float steering = hasArrived ? _car->SteeringInput() : Sign(speed) * angle / _car->MaxSteerAngle();
    _car->SetInput01({steering, drives ? direction * Throttle(std::abs(angle)) : 0});
    _car->SetBrake01(drives ? 0 : 1);
}

// Two thresholds keep the direction from flickering: with the defaults a car starts to reverse at
// 100 degrees and goes on until the target is within 30. If its rear is blocked meanwhile, it
// turns forwards until the angle falls below 100 or its front is blocked.
void CarDriving::ChooseDirection(float absAngle, bool isFrontBlocked, bool isRearBlocked) {
    const bool isTargetBehind = _isDoingReverse ? absAngle > _settings.ReverseUntilAngleToTarget()
                                                : absAngle >= _settings.ReverseWhenAngleToTarget();
    // Were it to reverse again as soon as its rear is clear, it would rock against the obstacle for ever.
    _isTurningForwards = isTargetBehind && !isFrontBlocked && (isRearBlocked || _isTurningForwards);
    // A blocked front outranks the angle. With both ends blocked the caller brakes, whatever is
    // chosen here.
    _isDoingReverse = isFrontBlocked || (isTargetBehind && !_isTurningForwards);
}

/// It eases off for a sharp turn close to the target.
float CarDriving::Throttle(float absAngle) const {
    constexpr float SharpAngle = 20;     // degrees
    constexpr float CloseDistance = 10;  // m
    constexpr float LeastThrottle = 0.5f;
    // The caller asks only while the target isn't reached, which implies that there is one to
    // dereference.
    if (absAngle <= SharpAngle || Distance(GetTransform()->Position(), *TargetPosition()) >= CloseDistance) return 1;
    // At 50 degrees, with the default of 100, the throttle is 0.75.
    return Lerp(1, LeastThrottle, absAngle / _settings.ReverseWhenAngleToTarget());
}

REGISTER_TYPE(TankDriving, VehicleDriving);

void TankDriving::Describe(Fields<TankDriving>& fields) {
    fields.Required("tank", &TankDriving::_tank)
        .Add("FaceDirectionToleranceDeg", &TankDriving::FaceDirectionToleranceDeg);
}

bool TankDriving::IsFacingTarget() const { return std::abs(AngleTo(FaceWorldPosition)) <= FaceDirectionToleranceDeg; }

void TankDriving::OnFrame() {
    const auto input = ChooseInput();
    _tank->SetInput01(input.value_or(Vector2()));
    _tank->SetBrake01(input ? 0 : 1);
}

std::optional<Vector2> TankDriving::ChooseInput() {
    const bool isFrontBlocked = IsFrontBlocked();
    const bool isBoxedIn = isFrontBlocked && IsRearBlocked();
    // Depends on the front bumper and not on the angle, as it does for a car; a target behind gets
    // its negative thrust from the cosine below.
    _isDoingReverse = isFrontBlocked && !(isBoxedIn && _isDoingReverse);
    if (isBoxedIn) return std::nullopt;
    if (IsDestinationReached()) return FacingInput();

    const float angle = AngleTo(TargetPosition()) * DegToRad;
    // Thrust gives way to steering as the angle grows: 30 degrees off gives 0.5 steering and 0.87
    // thrust, and 90 degrees turns on the spot.
    return Vector2(std::sin(angle), _isDoingReverse ? -std::cos(angle) : std::cos(angle));
}

std::optional<Vector2> TankDriving::FacingInput() const {
    constexpr float StandstillSpeed = 0.5f;  // m/s
    constexpr float LeastSteering = 0.3f;
    // Turning waits until the tank stands, and sideways sliding counts as motion too.
    if (IsFacingTarget() || Length(_tank->CurrentLocalVelocity()) > StandstillSpeed) return std::nullopt;

    const float angle = AngleTo(FaceWorldPosition);
    // Eases off near the goal: 45 degrees at 90 degrees a second gives 0.5, while 12 degrees would
    // give 0.13 and is raised to 0.3, so that the turn doesn't die away.
    return Vector2(Sign(angle) * Clamp(std::abs(angle) / _tank->MaxTurnSpeedDegPerSec(), LeastSteering, 1), 0);
}

}  // namespace Vuroza::UnitComponents
