#include "battle/units/movement/MotionVisuals.h"

#include "battle/units/movement/driving/Drivable.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/effects/ParticleSystem.h"

using namespace Engine;

namespace GameCore {

void TrackView::Run(float travel, Vector2 offsetPerTravel, float wheelDegrees) {
    travelled += travel;
    if (track) track->textureOffset = offsetPerTravel * travelled;
    for (const auto& wheel : wheels) wheel->Rotate(Right * wheelDegrees);
}

using BodyTrackAnimation = TrackAnimation;
REGISTER_TYPE(BodyTrackAnimation, Component);

void TrackAnimation::Describe(Fields<TrackAnimation>& fields) {
    fields.Required("rigidBody", &TrackAnimation::_rigidBody)
        .Add("trackL", &TrackAnimation::_trackL)
        .Add("trackR", &TrackAnimation::_trackR)
        .Add("wheelsL", &TrackAnimation::_wheelsL)
        .Add("wheelsR", &TrackAnimation::_wheelsR)
        .Add("speedKoef", &TrackAnimation::_speedKoef)
        .Add("wheelKoef", &TrackAnimation::_wheelKoef)
        .Add("wheelReverseAnimation", &TrackAnimation::_wheelReverseAnimation)
        .Add("trackTextureOffset", &TrackAnimation::_trackTextureOffset);
}

void TrackAnimation::OnCreated() {
    _left = {_trackL, _wheelsL};
    _right = {_trackR, _wheelsR};
}

void TrackAnimation::OnFrame() {
    constexpr float LeastSqrTurnRate = 0.1f;
    const Vector3 spin = _rigidBody->AngularVelocity();
    const Vector3 velocity = _rigidBody->Velocity();
    const bool isTurning = SqrLength(spin) > LeastSqrTurnRate;
    const float rate = isTurning ? spin.y : SqrLength(velocity) * Sign(Dot(GetTransform()->Forward(), velocity));
    Run(_left, rate);
    Run(_right, isTurning ? -rate : rate);
}

void TrackAnimation::Run(TrackView& side, float rate) const {
    const float step = rate * Time::Delta();
    side.Run(step * _speedKoef, _trackTextureOffset, step * (_wheelReverseAnimation ? -_wheelKoef : _wheelKoef));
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
        copy->GetTransform()->SetLocalPosition(copy->GetTransform()->LocalPosition() * Mirror);
        copy->direction *= Mirror;
        _effectsList.push_back(spray);
        _effectsList.push_back(copy);
    }
    _body = Get<Rigidbody>();
    _normalLevel = GetTransform()->LocalPosition().y;
}

void ShipSailWaterEffect::OnFrame() {
    if (!_body) return;
    const auto ship = GetTransform();
    const bool isAfloat = std::abs(ship->LocalPosition().y - _normalLevel) <= _levelRange;
    const bool active = isAfloat && Dot(ship->Forward(), Normalized(_body->Velocity())) > 0;
    if (std::exchange(_particlesActive, active) == active) return;
    for (const auto& effect : _effectsList) active ? effect->Play() : effect->Stop();
}

}  // namespace GameCore

namespace Vuroza::UnitComponents {
namespace {

using GameCore::Wheel;

float Mean(const std::vector<Wheel>& wheels, float (WheelCollider::*value)() const) {
    float mean = 0;
    for (const Wheel& wheel : wheels) mean += (wheel.wheelCollider.Get()->*value)() / static_cast<float>(wheels.size());
    return mean;
}

}  // namespace

void SteeringAnimation::TurnSettings::Describe(Fields<TurnSettings>& fields) {
    fields.Required("transformToTurn", &TurnSettings::Transform)
        .Add("rotateFromEulerLocal", &TurnSettings::RotateFromEuler)
        .Add("rotateToEulerLocal", &TurnSettings::RotateToEuler);
}

REGISTER_TYPE(SteeringAnimation, Component);

void SteeringAnimation::Describe(Fields<SteeringAnimation>& fields) {
    fields.Required("drivable", &SteeringAnimation::_drivable)
        .Add("transformsToTurn", &SteeringAnimation::_transformsToTurn);
}

void SteeringAnimation::OnFrame() {
    const float rightness = InverseLerp(-1, 1, _drivable->SteeringInput());
    for (const TurnSettings& turn : _transformsToTurn) {
        turn.Transform->SetLocalEulerAngles(Lerp(turn.RotateFromEuler, turn.RotateToEuler, rightness));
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
        .Add("trackTextureOffset", &TrackAnimation::_trackTextureOffset);
}

void TrackAnimation::OnCreated() {
    _left = {_leftTrack, _leftWheelsViews};
    _right = {_rightTrack, _rightWheelsViews};
    _averageRadius = Mean(_leftWheelsModels, &WheelCollider::Radius);
}

void TrackAnimation::OnFrame() {
    Run(_left, _leftWheelsModels);
    Run(_right, _rightWheelsModels);
}

void TrackAnimation::Run(GameCore::TrackView& side, const std::vector<Wheel>& models) const {
    const float turns = Mean(models, &WheelCollider::Rpm) / 60 * Time::Delta();
    side.Run(turns * 2 * Pi * _averageRadius, _trackTextureOffset, turns * 360);
}

}  // namespace Vuroza::UnitComponents
