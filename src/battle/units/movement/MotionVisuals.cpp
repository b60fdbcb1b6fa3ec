/*
 * Animates what moves on vehicles and ships from their physics, without driving them. Two track
 * animations share `RunTrack`: one estimates travel from the body's motion, the other measures it
 * from the wheel colliders' revolutions. The rest poses steered parts from the steering input and
 * switches a ship's spray on and off.
 */
#include "battle/units/movement/MotionVisuals.h"

#include "battle/units/movement/driving/Drivable.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/effects/ParticleSystem.h"

using namespace Engine;

namespace GameCore {

void RunTrack(const Ref<Renderer>& track, float& offset, float travel, Vector2 offsetPerTravel,
              const std::vector<Ref<Transform>>& wheels, float wheelDegrees) {
    // The sum is kept by the caller for each side, so the links slide on from where they were. A
    // side without a track renderer still turns its wheels.
    offset += travel;
    if (track) track->textureOffset = offsetPerTravel * offset;
    for (const auto& wheel : wheels) wheel->Rotate(Right * wheelDegrees);
}

using BodyTrackAnimation = TrackAnimation;
// The alias keeps this class's registered name apart from that of the other `TrackAnimation`, in
// `Vuroza::UnitComponents`.
REGISTER_TYPE(BodyTrackAnimation, Component);

void TrackAnimation::Describe(Fields<TrackAnimation>& fields) {
    fields.Required("rigidBody", &TrackAnimation::rigidBody)
        .Add("trackL", &TrackAnimation::trackL)
        .Add("trackR", &TrackAnimation::trackR)
        .Add("wheelsR", &TrackAnimation::wheelsR)
        .Add("wheelsL", &TrackAnimation::wheelsL)
        .Add("speedKoef", &TrackAnimation::speedKoef)
        .Add("wheelKoef", &TrackAnimation::wheelKoef)
        .Add("wheelReverseAnimation", &TrackAnimation::wheelReverseAnimation)
        .Add("trackTextureOffset", &TrackAnimation::trackTextureOffset);
}

void TrackAnimation::OnFrame() {
    constexpr float LeastSqrTurnRate = 0.1f;
    const Vector3 spin = rigidBody->AngularVelocity();
    const Vector3 velocity = rigidBody->Velocity();
    // The squared rate is compared, so turning starts at a rate of about 0.32. Slower spin counts
    // as driving.
    const bool isTurning = SqrLength(spin) > LeastSqrTurnRate;
    // Turning on the spot runs the tracks against each other; driving runs both with the square of the speed.
    const float rate = isTurning ? spin.y : SqrLength(velocity) * Sign(Dot(GetTransform()->Forward(), velocity));
    // Driving ahead at 3 with a frame of 0.02 s gives 9 * 0.02 = 0.18 for both sides. A spin of
    // 0.5 about y gives 0.01 on the left and -0.01 on the right.
    const float step = rate * Time::Delta();
    const float wheelStep = step * (wheelReverseAnimation ? -wheelKoef : wheelKoef);
    const float side = isTurning ? -1.0f : 1.0f;
    RunTrack(trackL, trackOffsetL, step * speedKoef, trackTextureOffset, wheelsL, wheelStep);
    RunTrack(trackR, trackOffsetR, side * step * speedKoef, trackTextureOffset, wheelsR, side * wheelStep);
}

REGISTER_TYPE(ShipSailWaterEffect, Component);

void ShipSailWaterEffect::Describe(Fields<ShipSailWaterEffect>& fields) {
    fields.Add("waterFXObjects", &ShipSailWaterEffect::_waterFXObjects)
        .Add("levelRange", &ShipSailWaterEffect::_levelRange);
}

void ShipSailWaterEffect::OnStarted() {
    constexpr Vector3 Mirror{-1, 1, 1};
    for (const auto& spray : _waterFXObjects) {
        const auto copy = Instantiate(spray, spray->GetTransform()->Parent());
        // Local x changes sign under the same parent: spray at (2, 0, 5) gets a twin at (-2, 0,
        // 5), and its direction is flipped likewise.
        copy->GetTransform()->SetLocalPosition(copy->GetTransform()->LocalPosition() * Mirror);
        copy->direction *= Mirror;
        _effectsList.push_back(spray);
        _effectsList.push_back(copy);
    }
    _body = Get<Rigidbody>();
    // Taken as the water line, so the ship has to start afloat at its usual height.
    _normalLevel = GetTransform()->LocalPosition().y;
}

void ShipSailWaterEffect::OnFrame() {
    if (!_body) return;
    const auto ship = GetTransform();
    const bool isAfloat = std::abs(ship->LocalPosition().y - _normalLevel) <= _levelRange;
    const bool active = isAfloat && Dot(ship->Forward(), Normalized(_body->Velocity())) > 0;
    // Play and stop are sent only when the state changes, not in each frame.
    if (std::exchange(_particlesActive, active) == active) return;
    for (const auto& effect : _effectsList) active ? effect->Play() : effect->Stop();
}

}  // namespace GameCore

namespace Vuroza::UnitComponents {
namespace {

using GameCore::Wheel;

// An empty list gives 0, since the division happens only inside the loop.
float Mean(const std::vector<Wheel>& wheels, float (WheelCollider::*value)() const) {
    float mean = 0;
    for (const Wheel& wheel : wheels) mean += (wheel.wheelCollider.Get()->*value)() / static_cast<float>(wheels.size());
    return mean;
}

}  // namespace

void SteeringAnimation::TurnSettings::Describe(Fields<TurnSettings>& fields) {
    fields.Required("transformToTurn", &TurnSettings::_transformToTurn)
        .Add("rotateFromEulerLocal", &TurnSettings::_rotateFromEulerLocal)
        .Add("rotateToEulerLocal", &TurnSettings::_rotateToEulerLocal);
}

REGISTER_TYPE(SteeringAnimation, Component);

void SteeringAnimation::Describe(Fields<SteeringAnimation>& fields) {
    fields.Required("drivable", &SteeringAnimation::_drivable)
        .Add("transformsToTurn", &SteeringAnimation::_transformsToTurn);
}

void SteeringAnimation::OnFrame() {
    // Maps -1, 0 and 1 to 0, 0.5 and 1. With a part set from -30 to 30 degrees, an input of 0.5
    // becomes 0.75 and turns it to 15. The angles are set outright, so no error builds up.
    const float rightness = InverseLerp(-1, 1, _drivable->SteeringInput());
    for (const TurnSettings& turn : _transformsToTurn) {
        turn.Transform()->SetLocalEulerAngles(Lerp(turn.RotateFromEuler(), turn.RotateToEuler(), rightness));
    }
}

REGISTER_TYPE(TrackAnimation, Component);

void TrackAnimation::Describe(Fields<TrackAnimation>& fields) {
    fields.Required("leftWheelsModels", &TrackAnimation::_leftWheelsModels)
        .Add("leftWheelsViews", &TrackAnimation::_leftWheelsViews)
        .Add("leftTrack", &TrackAnimation::_leftTrack)
        .Required("rightWheelsModels", &TrackAnimation::_rightWheelsModels)
        .Add("rightWheelsViews", &TrackAnimation::_rightWheelsViews)
        .Add("rightTrack", &TrackAnimation::_rightTrack)
        .Add("trackTextureOffset", &TrackAnimation::trackTextureOffset);
}

void TrackAnimation::OnCreated() {
    _averageRadius = Mean(_leftWheelsModels, &WheelCollider::Radius);
    // A radius of 0.5 m gives a circumference of 3.14 m and so about 114.6 degrees a metre.
    // Without left wheels the radius is 0, and so is the factor, which avoids dividing by it.
    _trackMovementToWheelAngle = _averageRadius > 0 ? 360 / (2 * Pi * _averageRadius) : 0;
}

void TrackAnimation::OnFrame() {
    const float left = Travel(_leftWheelsModels);
    GameCore::RunTrack(_leftTrack, _leftTrackTextureOffset, left, trackTextureOffset, _leftWheelsViews,
                       left * _trackMovementToWheelAngle);
    const float right = Travel(_rightWheelsModels);
    GameCore::RunTrack(_rightTrack, _rightTrackTextureOffset, right, trackTextureOffset, _rightWheelsViews,
                       right * _trackMovementToWheelAngle);
}

float TrackAnimation::Travel(const std::vector<Wheel>& models) const {
    // Revolutions a second times the circumference: 60 rpm at 0.5 m is 3.14 m/s, or 0.063 m in a
    // frame of 0.02 s, which turns the wheels 7.2 degrees. Both sides use the left wheels' radius.
    return Time::Delta() * (Mean(models, &WheelCollider::Rpm) / 60 * _averageRadius * 2 * Pi);
}

}  // namespace Vuroza::UnitComponents
