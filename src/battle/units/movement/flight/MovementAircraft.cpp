/*
 * Steers an aircraft by one of two pairs of movement and rotation steps, chosen each frame by
 * whether it is on the ground. In the air the transform is moved directly and the kinematic body
 * only carries the velocity; on the ground the body is driven through its velocities. A new target
 * is probed for terrain beneath it, which decides between approach, touchdown and take-off.
 * Changes of state go through `SetIsOnGround`, which keeps the flag, the events and the body's
 * mode in step.
 */
#include "battle/units/movement/flight/MovementAircraft.h"

#include <stdexcept>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/configs/UnitConfigs.h"
#include "toolkit/maths/MathUtils.h"

using namespace Engine;

namespace GameCore {
namespace {

constexpr char NoToleranceRadius[] = "An aircraft has no tolerance radius";

// The ray starts 0.1 m up, so that a place lying right on the terrain still meets it from above.
// Terrain 0.4 m below is hit after 0.5 m of the 0.6 m; terrain 0.7 m below is out of reach. All
// hits are looked at because another collider may lie in between.
bool IsGrounded(const Transform& place) {
    constexpr float RayLift = 0.1f;    // m
    constexpr float MaxHeight = 0.5f;  // m
    const Ray ray(place.Position() + place.Up() * RayLift, -place.Up());
    const auto hits = Physics::RaycastAll(ray, RayLift + MaxHeight);
    return std::ranges::any_of(hits, [](const RaycastHit& hit) { return hit.collider->IsTerrain(); });
}

/// An aircraft without the config does not move that way.
float ValueOf(const Ref<UnitMovementConfig>& config, float UnitMovementConfig::* value) {
    return config ? config.Get()->*value : 0;
}

}  // namespace

REGISTER_TYPE(MovementAircraft, MovementController);

void MovementAircraft::Describe(Fields<MovementAircraft>& fields) {
    fields.Add("flyMovementConfig", &MovementAircraft::flyMovementConfig)
        .Add("landMovementConfig", &MovementAircraft::landMovementConfig)
        .Add("landForward", &MovementAircraft::landForward)
        .Add("movingAngle", &MovementAircraft::movingAngle);
}

float MovementAircraft::DestinationToleranceRadius() const { throw std::logic_error(NoToleranceRadius); }

void MovementAircraft::SetDestinationToleranceRadius(float) { throw std::logic_error(NoToleranceRadius); }

Vector3 MovementAircraft::CurrentForward() const {
    return (_isOnGround && landForward ? landForward : GetTransform())->Forward();
}

void MovementAircraft::SetIsOnGround(bool isOnGround) {
    // The flag starts as false, so an aircraft that begins in the air raises nothing, yet its body
    // is still made kinematic below.
    if (isOnGround != _isOnGround) (isOnGround ? OnLanded : OnTakeoff).Raise();
    _isOnGround = isOnGround;
    CurrentRigidbody()->SetKinematic(!isOnGround);
    CurrentRigidbody()->SetUseGravity(isOnGround);
}

Ref<Rigidbody> MovementAircraft::CurrentRigidbody() {
    if (!_rigidbody) _rigidbody = Get<Rigidbody>();
    return _rigidbody;
}

void MovementAircraft::OnCreated() {
    MovementController::OnCreated();
    TakeStartingState();
}

// The terrain may come later in the scene, and the aircraft may since have been set down on it.
void MovementAircraft::OnStarted() { TakeStartingState(); }

void MovementAircraft::TakeStartingState() {
    SetIsOnGround(IsGrounded(*GetTransform()));
    // Needs the flag that the call above sets. In the air it starts at its full configured speed
    // instead of gaining it from 0.
    currentSpeed = _isOnGround ? 0 : ValueOf(flyMovementConfig, &UnitMovementConfig::movementSpeed);
}

void MovementAircraft::OnFrame() {
    if (!Target()) return;
    if (Target() != _currentTarget) CheckTarget();
    if (_isOnGround) {
        LandMovement();
        LandRotation();
    } else {
        SkyMovement();
        SkyRotation();
    }
}

void MovementAircraft::CheckTarget() {
    _currentTarget = Target();
    const bool isTargetOnGround = IsGrounded(*_currentTarget);
    // This has to run before the return below, or targets in the air would go unrecorded during
    // flight. Given targets in the air, on the ground and on the ground again, the second starts
    // the approach and the third sets the aircraft down.
    const bool cameFromTheAir = std::exchange(_previousTargetWasInAir, !isTargetOnGround);
    if (isTargetOnGround == _isOnGround) return;

    if (isTargetOnGround && cameFromTheAir) {
        OnStartLanding.Raise();
    } else {
        SetIsOnGround(isTargetOnGround);
    }
}

void MovementAircraft::SkyMovement() {
    constexpr float Acceleration = 2;  // m/s²
    const float targetSpeed = ValueOf(flyMovementConfig, &UnitMovementConfig::movementSpeed) * SpeedMultiplier();
    currentSpeed = MoveTowards(currentSpeed, targetSpeed, Acceleration * Time::Delta());

    const auto aircraft = GetTransform();
    const Vector3 velocity = aircraft->Forward() * currentSpeed;
    aircraft->SetPosition(aircraft->Position() + velocity * Time::Delta());
    // The kinematic body only keeps this, so that a wreck falls in an arc.
    CurrentRigidbody()->SetVelocity(velocity);
}

void MovementAircraft::SkyRotation() {
    constexpr float MaxRollAFrame = 15;  // degrees
    const auto aircraft = GetTransform();
    const Vector3 toTarget = Target()->Position() - aircraft->Position();
    const float radiansASecond =
        ValueOf(flyMovementConfig, &UnitMovementConfig::rotationSpeed) * RotationSpeedMultiplier();
    const Vector3 forward = RotateTowards(aircraft->Forward(), toTarget, radiansASecond * RadToDeg * Time::Delta());

    const float bank = SignedAngle(toTarget, forward, Up);
    // The step is a share of the gap, so the roll eases out: 60 degrees off at 0.02 s gives 1.2
    // degrees. The cap counts in long frames: 90 degrees off at 0.25 s would give 22.5 and gets
    // 15.
    const float roll = std::min(Time::Delta() * std::abs(bank - currentScrewAngle), MaxRollAFrame);
    currentScrewAngle = MoveTowards(currentScrewAngle, bank, roll);
    // `LookRotation` yields no roll, so the stored bank is put back every frame, about the
    // aircraft's own nose.
    aircraft->SetRotation(LookRotation(forward) * AngleAxis(currentScrewAngle, Engine::Forward));
}

void MovementAircraft::LandMovement() {
    constexpr float StraightAngle = 20;  // degrees
    constexpr float SharpestTurnSpeedShare = 0.25f;
    constexpr float BrakingPerAcceleration = 2;

    const float speedStep = ValueOf(landMovementConfig, &UnitMovementConfig::movementAcceleration) * Time::Delta();
    const float angle = std::abs(HeadingError());
    if (angle >= movingAngle) {
        currentSpeed = MoveTowards(currentSpeed, 0, BrakingPerAcceleration * speedStep);
        return;
    }

    float targetSpeed = ValueOf(landMovementConfig, &UnitMovementConfig::movementSpeed) * SpeedMultiplier();
    // With a `movingAngle` of 90 and a target 45 degrees off, the share is Lerp(1, 0.25, 0.5) =
    // 0.625, so 10 m/s becomes 6.25.
    if (angle > StraightAngle) targetSpeed *= Lerp(1, SharpestTurnSpeedShare, angle / movingAngle);
    currentSpeed = MoveTowards(currentSpeed, targetSpeed, speedStep);
    CurrentRigidbody()->SetVelocity(CurrentForward() * currentSpeed);
}

void MovementAircraft::LandRotation() {
    const float speed = ValueOf(landMovementConfig, &UnitMovementConfig::rotationSpeed) * RotationSpeedMultiplier();
    CurrentRigidbody()->SetAngularVelocity(Up * MathUtils::ClampAbs(HeadingError(), speed * Time::PhysicsStep));
}

float MovementAircraft::HeadingError() const {
    return MathUtils::SignedAngle(CurrentForward(), Target()->Position() - GetTransform()->Position(), Up);
}

}  // namespace GameCore
