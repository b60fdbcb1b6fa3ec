#include "battle/cannon/gun/CannonRotation.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float MinSpeed = 1;        ///< degrees/s
constexpr float EasingRate = 10;     ///< 1/s
constexpr float StillAngle = 1e-5f;  ///< degrees

void SetLock(bool& lock, bool value, const Event<bool>& changed) {
    if (std::exchange(lock, value) != value) changed.Raise(value);
}

}  // namespace

REGISTER_TYPE(CannonRotation, Component);

void CannonRotation::Describe(Fields<CannonRotation>& fields) {
    fields.Required("baseTransform", &CannonRotation::_baseTransform)
        .Required("barrelTransform", &CannonRotation::_barrelTransform)
        .Add("handleBase", &CannonRotation::_handleBase)
        .Add("handleBarrel", &CannonRotation::_handleBarrel)
        .Add("wheelLeft", &CannonRotation::_wheelLeft)
        .Add("wheelRight", &CannonRotation::_wheelRight)
        .Add("rotateWheelKoef", &CannonRotation::_rotateWheelKoef);
}

CannonRotation::Aim CannonRotation::Aim::Towards(const Aim& other, float share) const {
    return {Lerp(elevation, other.elevation, share), Lerp(traverse, other.traverse, share)};
}

void CannonRotation::Initialize(std::shared_ptr<const CannonRotationData> rotationData,
                                std::shared_ptr<const CannonRecoilData> recoilData, std::function<float()> distance,
                                std::function<bool()> zoom) {
    _rotationData = std::move(rotationData);
    _recoilData = std::move(recoilData);
    CurrentDistance = std::move(distance);
    InZoom = std::move(zoom);
    IsActive = true;
    SetRotationToDefault();
}

float CannonRotation::TurnSpeed() const {
    return std::max(MinSpeed, IsZoomed() ? _rotationData->TurnSpeedZoom() : _rotationData->TurnSpeed());
}

float CannonRotation::TiltSpeed() const {
    return std::max(MinSpeed, IsZoomed() ? _rotationData->TiltSpeedZoom() : _rotationData->TiltSpeed());
}

bool CannonRotation::IsMoving() const {
    return std::abs(_aim.traverse - _lastAim.traverse) >= StillAngle ||
           std::abs(_aim.elevation - _lastAim.elevation) >= StillAngle;
}

void CannonRotation::OnFrame() {
    OnMovingUpdate->Raise(IsMoving(), std::hypot(_turnMultiplier, _tiltMultiplier));
    _lastAim = _aim;
}

void CannonRotation::HorizontalMovement(float dir) {
    if (!AcceptsInput()) return;
    _turnMultiplier = dir;
    Turn(TurnSpeed() * dir * Time::Delta());
    _baseTransform->SetLocalRotation(_aim.BaseRotation());
}

void CannonRotation::VerticalMovement(float dir) {
    if (!AcceptsInput()) return;
    _tiltMultiplier = dir;
    Tilt(TiltSpeed() * dir * Time::Delta());
    _barrelTransform->SetLocalRotation(_aim.BarrelRotation());
}

bool CannonRotation::HorizontalMovementBySteeringWheelAngle(float deltaAngle) {
    if (!AcceptsInput()) return true;
    _turnMultiplier = 1;
    Turn(TurnSpeed() * deltaAngle / SteeringWheelKoef());
    return HorizontalLock();
}

bool CannonRotation::VerticalMovementBySteeringWheelAngle(float deltaAngle) {
    if (!AcceptsInput()) return true;
    _tiltMultiplier = 1;
    Tilt(TiltSpeed() * deltaAngle / SteeringWheelKoef());
    return VerticalLock();
}

void CannonRotation::Turn(float degrees) {
    _aim.traverse += degrees;
    CheckHorizontalAngleLimit();
    RotateWheels(degrees * _rotateWheelKoef);
    HandleHorizontal(degrees * SteeringWheelKoef() / TurnSpeed());
}

void CannonRotation::Tilt(float degrees) {
    _aim.elevation += degrees;
    CheckVerticalAngleLimit();
    HandleVertical(degrees * SteeringWheelKoef() / TiltSpeed());
}

void CannonRotation::CheckHorizontalAngleLimit() {
    if (!HorizontalAngleLimit()) return;
    SetLock(_leftLock, _aim.traverse <= -MaxLeftAngle(), *OnLeftLock);
    SetLock(_rightLock, _aim.traverse >= MaxRightAngle(), *OnRightLock);
    _aim.traverse = Clamp(_aim.traverse, -MaxLeftAngle(), MaxRightAngle());
}

void CannonRotation::CheckVerticalAngleLimit() {
    if (!VerticalAngleLimit()) return;
    SetLock(_topLock, _aim.elevation >= MaxTopAngle(), *OnTopLock);
    SetLock(_bottomLock, _aim.elevation <= MaxBottomAngle(), *OnBottomLock);
    _aim.elevation = Clamp(_aim.elevation, MaxBottomAngle(), MaxTopAngle());
}

void CannonRotation::HandleHorizontal(float deltaAngle) {
    if (_handleBase && !HorizontalLock()) _handleBase->Rotate({0, 0, -deltaAngle});
}

void CannonRotation::HandleVertical(float deltaAngle) {
    if (_handleBarrel && !VerticalLock()) _handleBarrel->Rotate({0, 0, deltaAngle});
}

void CannonRotation::RotateWheels(float deltaAngle) {
    if (HorizontalLock()) return;
    if (_wheelLeft) _wheelLeft->Rotate({deltaAngle, 0, 0});
    if (_wheelRight) _wheelRight->Rotate({-deltaAngle, 0, 0});
}

void CannonRotation::Show(const Aim& aim) {
    _baseTransform->SetLocalRotation(aim.BaseRotation());
    _barrelTransform->SetLocalRotation(aim.BarrelRotation());
}

void CannonRotation::UpdateRotation() {
    if (IsAutoRotation()) return;
    const float share = EasingRate * Time::Delta();
    _baseTransform->SetLocalRotation(Slerp(_baseTransform->LocalRotation(), _aim.BaseRotation(), share));
    _barrelTransform->SetLocalRotation(Slerp(_barrelTransform->LocalRotation(), _aim.BarrelRotation(), share));
}

void CannonRotation::RotateTo(Vector2 target, bool immediately) {
    if (_isRecoil) return;
    _autoRotation.Kill();
    _aim = {.elevation = target.x, .traverse = target.y};
    CheckHorizontalAngleLimit();
    CheckVerticalAngleLimit();
    if (immediately) {
        Show(_aim);
    } else {
        AnimateToAim();
    }
}

Vector2 CannonRotation::AnglesTo(Vector3 point) const {
    const Vector3 way = _baseTransform->Parent()->InverseTransformDirection(point - _barrelTransform->Position());
    return Vector2(std::atan2(way.y, std::hypot(way.x, way.z)), std::atan2(way.x, way.z)) * RadToDeg;
}

void CannonRotation::AnimateToAim() {
    const float turn = DeltaAngle(_baseTransform->LocalEulerAngles().y, _aim.traverse);
    const float pitch = DeltaAngle(_barrelTransform->LocalEulerAngles().x, -_aim.elevation);
    const float turnTime = std::abs(turn) / (TurnSpeed() * _rotationData->AutoSpeedMultiplier());
    const float tiltTime = std::abs(pitch) / (TiltSpeed() * _rotationData->AutoSpeedMultiplier());

    const TweenSequence together(this);
    const auto spin = [&](const Ref<Transform>& wheel, Vector3 angles, float seconds) {
        if (wheel) together.Insert(0, TweenLocalRotateBy(wheel, angles, seconds).SetEase(Ease::Linear));
    };
    together.Insert(0, TweenLocalRotate(_baseTransform, _aim.BaseRotation(), turnTime).SetEase(Ease::Linear));
    together.Insert(0, TweenLocalRotate(_barrelTransform, _aim.BarrelRotation(), tiltTime).SetEase(Ease::Linear));
    spin(_handleBase, {0, 0, -turn * SteeringWheelKoef() / TurnSpeed()}, turnTime);
    spin(_handleBarrel, {0, 0, pitch * SteeringWheelKoef() / TiltSpeed()}, tiltTime);
    spin(_wheelLeft, {turn * _rotateWheelKoef, 0, 0}, turnTime);
    spin(_wheelRight, {-turn * _rotateWheelKoef, 0, 0}, turnTime);
    _autoRotation = together;
}

void CannonRotation::PlayRecoil() {
    if (!_recoilData) return;
    const CannonRecoilData& recoil = *_recoilData;

    const Aim start = _aim;
    Aim kicked = _aim;
    kicked.traverse += Random::Range(recoil.TotalMaxLeftAngleRecoil(), recoil.TotalMaxRightAngleRecoil());
    kicked.elevation += Random::Range(recoil.TotalMaxBottomAngleRecoil(), recoil.TotalMaxTopAngleRecoil());

    // Whole radians serve as well as any other spread of directions.
    const auto direction = static_cast<float>(Random::Range(0, 360));
    _aim.traverse += std::cos(direction) * recoil.recoilOffsetAngle;
    _aim.elevation -= std::sin(direction) * recoil.recoilOffsetAngle;
    CheckHorizontalAngleLimit();
    CheckVerticalAngleLimit();

    _isRecoil = recoil.blockControlsWhileRecoiling;
    _recovery.Stop();
    _recovery = StartRoutine(RecoilProcess(start, kicked));
}

/// The gun chases the kicked aim while that falls back, so it shows a quarter of the kick where the curve is at a half.
Routine CannonRotation::RecoilProcess(Aim start, Aim kicked) {
    for (float time = 0; time < 1;) {
        const float share = _recoilData->recoilCurve.Evaluate(time);
        Show(start.Towards(kicked.Towards(_aim, share), share));
        time += _recoilData->recoilDuration > 0 ? Time::Delta() / _recoilData->recoilDuration : 1;
        co_await NextFrame;
    }
    Show(_aim);
    _isRecoil = false;
}

}  // namespace GameCore
