/*
 * Flies a camera rig from touch controls or keys, on unscaled time. DroneSetup builds the input,
 * hands it over through Init and then places the drone; before that, OnFrame returns at once. Each
 * frame turns first and moves second, so movement follows the new heading. The angles and speeds
 * live in fields between frames and the rotations are written from those angles, so a rotation set
 * straight on the transforms would be overwritten; SetPositionAndRotation updates both.
 */
#include "admin/testing/drone/DroneController.h"

#include "admin/testing/drone/Touchpad.h"
#include "battle/cannon/gun/CannonController.h"
#include "engine/canvas/controls/Joystick.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"

using namespace Engine;

namespace Velmora::Admin {

REGISTER_TYPE(DroneController, Component);
REGISTER_TYPE(DroneSetup, Component);

namespace {

constexpr float HeightAboveGun = 2.0f;  ///< m
constexpr float ReleasedInput = 0.1f;   ///< a stick pushed no further counts as let go

// A vector too short to have a usable direction gives zero, which avoids a division by almost
// nothing.
Vector3 NormalizedOrZero(Vector3 direction) {
    const float length = glm::length(direction);
    return length > 1e-5f ? direction / length : Vector3();
}

}  // namespace

DroneInput::DroneInput(Ref<UI::Touchpad> lookJoystick, Ref<Joystick> movementJoystick, Ref<Joystick> altitudeJoystick)
    : _lookJoystick(std::move(lookJoystick)),
      _movementJoystick(std::move(movementJoystick)),
      _altitudeJoystick(std::move(altitudeJoystick)) {}

// A control that is not assigned reads as zero input, here and in AltitudeDirection, so the drone
// can do without it.
Vector2 DroneInput::LookDelta() const { return _lookJoystick ? _lookJoystick->Delta() : Vector2(); }

Vector2 DroneInput::MovementDirection() const {
    if (_movementJoystick) {
        const Vector2 direction = _movementJoystick->Direction();
        // This compares a squared length, so 1e-10 is the same limit as the 1e-5 used for the keys
        // below.
        if (glm::dot(direction, direction) >= 1e-10f) return direction;
    }
    const Vector2 keys = Input::KeyAxes();
    const float length = glm::length(keys);
    return length > 1e-5f ? keys / length : Vector2();
}

Vector2 DroneInput::AltitudeDirection() const { return _altitudeJoystick ? _altitudeJoystick->Direction() : Vector2(); }

void DroneController::Describe(Fields<DroneController>& fields) {
    fields.Required("camera", &DroneController::_camera)
        .Add("lookSensitivity", &DroneController::lookSensitivity)
        .Add("verticalLookLimit", &DroneController::verticalLookLimit)
        .Add("invertY", &DroneController::invertY)
        .Add("rotationSmoothTime", &DroneController::rotationSmoothTime)
        .Add("maxSpeed", &DroneController::maxSpeed)
        .Add("acceleration", &DroneController::acceleration)
        .Add("deceleration", &DroneController::deceleration)
        .Add("verticalSpeed", &DroneController::verticalSpeed)
        .Add("useAcceleration", &DroneController::useAcceleration)
        .Add("moveTowardsLook", &DroneController::moveTowardsLook);
}

float DroneController::DeltaTime() { return Time::UnscaledDelta(); }

void DroneController::OnFrame() {
    if (!input) return;
    const float dt = DeltaTime();
    Rotate(dt);
    if (moveTowardsLook) {
        MoveTowardsLookDirection(dt);
    } else {
        MoveOnPlane(dt);
    }
}

void DroneController::Rotate(float dt) {
    // Smoothing happens twice: first the look input, then each angle as it follows its target.
    // Every SmoothDamp call keeps its own velocity field from frame to frame, and sharing one
    // would mix the motions. The velocity ending in X belongs to the pitch, the one ending in Y to
    // the yaw.
    rotationInputSmooth = SmoothDamp(rotationInputSmooth, input->LookDelta() * lookSensitivity, rotationInputVelocity,
                                     rotationSmoothTime, dt);
    // A negative pitch looks up, so a positive look y raises the view unless invertY is set.
    const float pitchInput = invertY ? rotationInputSmooth.y : -rotationInputSmooth.y;
    // The target is clamped so that the view eases towards the limit: at -80 with an input of -10
    // it aims for -85, not -90.
    const float pitchTarget = std::clamp(verticalRotation + pitchInput, -verticalLookLimit, verticalLookLimit);
    verticalRotation = SmoothDamp(verticalRotation, pitchTarget, rotationVelocityX, rotationSmoothTime, dt);
    // DeltaAngle takes the shorter way round, so an input of 10 adds 10, while one of 200 would
    // turn by -160. The yaw itself is not wrapped here and may pass 360.
    const float yawTarget =
        horizontalRotation + DeltaAngle(horizontalRotation, horizontalRotation + rotationInputSmooth.x);
    horizontalRotation = SmoothDamp(horizontalRotation, yawTarget, rotationVelocityY, rotationSmoothTime, dt);
    ApplyRotation();
}

void DroneController::ApplyRotation() {
    // With the pitch on the camera alone, the drone's own Right stays level, and MoveOnPlane
    // strafes along it without gaining or losing height.
    _camera->SetLocalRotation(Euler(verticalRotation, 0.0f, 0.0f));
    GetTransform()->SetRotation(Euler(0.0f, horizontalRotation, 0.0f));
}

// Forward, sideways and vertical speeds are kept apart, each with its own ramp, so one can slow
// down while another builds up. Without acceleration they jump to their targets: a forward push of
// 0.5 gives 7.5 m/s at the default maxSpeed.
void DroneController::MoveOnPlane(float dt) {
    const Vector2 move = input->MovementDirection();
    const float altitude = input->AltitudeDirection().y;
    const float forwardTarget = move.y * maxSpeed;
    const float strafeTarget = move.x * maxSpeed;
    const float verticalTarget = altitude * verticalSpeed;
    if (useAcceleration) {
        currentForwardSpeed = Ramp(currentForwardSpeed, forwardTarget, move.y, dt);
        currentStrafeSpeed = Ramp(currentStrafeSpeed, strafeTarget, move.x, dt);
        currentVerticalSpeed = Ramp(currentVerticalSpeed, verticalTarget, altitude, dt);
    } else {
        currentForwardSpeed = forwardTarget;
        currentStrafeSpeed = strafeTarget;
        currentVerticalSpeed = verticalTarget;
    }
    const Ref<Transform> drone = GetTransform();
    const Vector3 levelForward = NormalizedOrZero({drone->Forward().x, 0.0f, drone->Forward().z});
    const Vector3 step =
        levelForward * currentForwardSpeed + drone->Right() * currentStrafeSpeed + Up * currentVerticalSpeed;
    drone->SetPosition(drone->Position() + step * dt);
}

// Here one speed serves both stick axes, along a direction taken from the tilted camera. Pushing
// forward while looking down therefore also loses height, and the altitude control adds to that.
void DroneController::MoveTowardsLookDirection(float dt) {
    const Vector2 move = input->MovementDirection();
    const float altitude = input->AltitudeDirection().y;
    Vector3 direction = NormalizedOrZero(_camera->Forward() * move.y + _camera->Right() * move.x);
    const float magnitude = glm::length(move);
    // Remembered only while the stick is clearly pushed, so its last small movements on the way
    // back to centre don't change the course for coasting.
    if (magnitude > ReleasedInput) lastMoveDirection = direction;

    const float forwardTarget = magnitude * maxSpeed;
    const float verticalTarget = altitude * verticalSpeed;
    if (useAcceleration) {
        currentForwardSpeed = Ramp(currentForwardSpeed, forwardTarget, magnitude, dt);
        currentVerticalSpeed = Ramp(currentVerticalSpeed, verticalTarget, altitude, dt);
    } else {
        currentForwardSpeed = forwardTarget;
        currentVerticalSpeed = verticalTarget;
    }
    // Let go, it coasts the way it last flew while it slows down.
    if (magnitude <= ReleasedInput && currentForwardSpeed > 0.0f) direction = lastMoveDirection;
    const Ref<Transform> drone = GetTransform();
    drone->SetPosition(drone->Position() + (direction * currentForwardSpeed + Up * currentVerticalSpeed) * dt);
}

// With the default rates and dt = 0.1, going from 10 towards 15 under a full push adds 1 and gives
// 11. Going from 5 towards -15 is a reversal, so it brakes by 2 and gives 3.
float DroneController::Ramp(float current, float target, float inputValue, float dt) const {
    const bool sameWay = (target >= 0.0f) == (current >= 0.0f);
    const float rate = std::abs(inputValue) > ReleasedInput && sameWay ? acceleration : deceleration;
    const float step = rate * dt;
    // Lands exactly on the target instead of swinging around it. A released drone thus reaches a
    // speed of exactly 0, which ends the coasting in MoveTowardsLookDirection.
    if (std::abs(target - current) <= step) return target;
    return current + (target > current ? step : -step);
}

void DroneController::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    GetTransform()->SetPosition(position);
    const Vector3 angles = EulerAngles(rotation);
    // Euler angles read back in 0..360: one above 180 is a pitch above the horizon.
    const float pitch = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
    // As -10, a pitch read back as 350 passes the clamp unchanged; left at 350 it would become 85
    // and look steeply down. Roll is dropped, since only x and y of the angles are used.
    verticalRotation = std::clamp(pitch, -verticalLookLimit, verticalLookLimit);
    horizontalRotation = angles.y;
    // Written at once, because OnFrame does not touch the rotation while there is no input.
    ApplyRotation();
}

void DroneSetup::Describe(Fields<DroneSetup>& fields) {
    fields.Required("drone", &DroneSetup::_drone)
        .Add("lookJoystick", &DroneSetup::_lookJoystick)
        .Add("movementJoystick", &DroneSetup::_movementJoystick)
        .Add("altitudeJoystick", &DroneSetup::_altitudeJoystick);
}

void DroneSetup::OnCreated() {
    _drone->Init(std::make_shared<DroneInput>(_lookJoystick, _movementJoystick, _altitudeJoystick));
    // The search includes inactive objects, so a gun that is switched off still gives the starting
    // place. With no gun in the scene the drone stays where it is, already able to fly.
    if (const auto cannon = Scenes::Find<GameCore::CannonController>(Inactive::Include)) {
        const Ref<Transform> gun = cannon->GetTransform();
        _drone->SetPositionAndRotation(gun->Position() + Up * HeightAboveGun, gun->Rotation());
    }
}

}  // namespace Velmora::Admin
