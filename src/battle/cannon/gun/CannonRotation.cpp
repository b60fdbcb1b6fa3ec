/*
 * Keeps the wanted elevation and traverse in `_aim` and poses the base and barrel from it. Stick
 * and steering wheel calls pass `AcceptsInput`, change the aim, hold it within the limits and then
 * roll the wheels and hand wheels. `RotateTo` sets the aim outright and either snaps or tweens the
 * gun to it, while a recoil shifts the aim and plays a routine over it. `Initialize` must come
 * first, since speeds and limits are read from its records.
 */
#include "battle/cannon/gun/CannonRotation.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"

namespace GameCore {

using namespace Engine;

namespace {

// Speeds are divisors further down, so this floor also keeps a speed of zero in the record from
// causing a division by zero.
constexpr float MinSpeed = 1;        ///< degrees/s
constexpr float EasingRate = 10;     ///< 1/s
constexpr float StillAngle = 1e-5f;  ///< degrees

// Stores the value before comparing and raises the event only on a change, so a gun held against
// its limit reports it once.
void SetLock(bool& lock, bool value, const Event<bool>& changed) {
    if (std::exchange(lock, value) != value) changed.Raise(value);
}

}  // namespace

REGISTER_TYPE(CannonRotation, Component);

void CannonRotation::Describe(Fields<CannonRotation>& fields) {
    fields.Required("baseTransform", &CannonRotation::baseTransform)
        .Required("barrelTransform", &CannonRotation::barrelTransform)
        .Add("handleBase", &CannonRotation::handleBase)
        .Add("handleBarrel", &CannonRotation::handleBarrel)
        .Add("wheelLeft", &CannonRotation::wheelLeft)
        .Add("wheelRight", &CannonRotation::wheelRight)
        .Add("rotateWheelKoef", &CannonRotation::rotateWheelKoef);
}

CannonRotation::Aim CannonRotation::Aim::Towards(const Aim& other, float share) const {
    return {Lerp(elevation, other.elevation, share), Lerp(traverse, other.traverse, share)};
}

void CannonRotation::Initialize(std::shared_ptr<const CannonRotationData> rotationData,
                                std::shared_ptr<const CannonRecoilData> recoilData, std::function<float()> distance,
                                std::function<bool()> zoom) {
    RotationData = std::move(rotationData);
    RecoilData = std::move(recoilData);
    CurrentDistance = std::move(distance);
    InZoom = std::move(zoom);
    IsActive = true;
    // Comes last, because the default position and the limits are read from `RotationData`.
    SetRotationToDefault();
}

float CannonRotation::TurnSpeed() const {
    return std::max(MinSpeed, IsZoomed() ? RotationData->TurnSpeedZoom() : RotationData->TurnSpeed());
}

float CannonRotation::TiltSpeed() const {
    return std::max(MinSpeed, IsZoomed() ? RotationData->TiltSpeedZoom() : RotationData->TiltSpeed());
}

bool CannonRotation::IsMoving() const {
    return std::abs(_aim.traverse - _lastAim.traverse) >= StillAngle ||
           std::abs(_aim.elevation - _lastAim.elevation) >= StillAngle;
}

void CannonRotation::OnFrame() {
    OnMovingUpdate->Raise(IsMoving(), std::hypot(turnMultiplier, tiltMultiplier));
    // Saved after the event, or `IsMoving` would compare the aim with itself.
    _lastAim = _aim;
}

void CannonRotation::HorizontalMovement(float dir) {
    if (!AcceptsInput()) return;
    turnMultiplier = dir;
    Turn(TurnSpeed() * dir * Time::Delta());
    baseTransform->SetLocalRotation(_aim.BaseRotation());
}

void CannonRotation::VerticalMovement(float dir) {
    if (!AcceptsInput()) return;
    tiltMultiplier = dir;
    Tilt(TiltSpeed() * dir * Time::Delta());
    barrelTransform->SetLocalRotation(_aim.BarrelRotation());
}

bool CannonRotation::HorizontalMovementBySteeringWheelAngle(float deltaAngle) {
    if (!AcceptsInput()) return true;
    turnMultiplier = 1;
    // With a speed of 20 and a coefficient of 360, a wheel turn of 90 gives 20 * 90 / 360 = 5
    // degrees of traverse. `Turn` converts that back for the hand wheel: 5 * 360 / 20 = 90.
    Turn(TurnSpeed() * deltaAngle / SteeringWheelKoef());
    return HorizontalLock();
}

bool CannonRotation::VerticalMovementBySteeringWheelAngle(float deltaAngle) {
    if (!AcceptsInput()) return true;
    tiltMultiplier = 1;
    Tilt(TiltSpeed() * deltaAngle / SteeringWheelKoef());
    return VerticalLock();
}

void CannonRotation::Turn(float degrees) {
    _aim.traverse += degrees;
    // Refreshes the locks before any wheel moves: the step that reaches a limit already leaves the
    // wheels still, and the step that leaves it turns them again.
    CheckHorizontalAngleLimit();
    RotateWheels(degrees * rotateWheelKoef);
    HandleHorizontal(degrees * SteeringWheelKoef() / TurnSpeed());
}

void CannonRotation::Tilt(float degrees) {
    _aim.elevation += degrees;
    CheckVerticalAngleLimit();
    HandleVertical(degrees * SteeringWheelKoef() / TiltSpeed());
}

void CannonRotation::CheckHorizontalAngleLimit() {
    if (!HorizontalAngleLimit()) return;
    // The locks are judged before the clamp and equality counts, so they hold while the aim rests
    // on the limit. With a right limit of 80, an aim of 79.5 turned by 1 becomes 80.5, locks and
    // is cut back to 80.
    SetLock(leftLock, _aim.traverse <= -MaxLeftAngle(), *OnLeftLock);
    SetLock(rightLock, _aim.traverse >= MaxRightAngle(), *OnRightLock);
    _aim.traverse = Clamp(_aim.traverse, -MaxLeftAngle(), MaxRightAngle());
}

void CannonRotation::CheckVerticalAngleLimit() {
    if (!VerticalAngleLimit()) return;
    SetLock(topLock, _aim.elevation >= MaxTopAngle(), *OnTopLock);
    SetLock(bottomLock, _aim.elevation <= MaxBottomAngle(), *OnBottomLock);
    _aim.elevation = Clamp(_aim.elevation, MaxBottomAngle(), MaxTopAngle());
}

void CannonRotation::HandleHorizontal(float deltaAngle) {
    if (handleBase && !HorizontalLock()) handleBase->Rotate({0, 0, -deltaAngle});
}

void CannonRotation::HandleVertical(float deltaAngle) {
    if (handleBarrel && !VerticalLock()) handleBarrel->Rotate({0, 0, deltaAngle});
}

void CannonRotation::RotateWheels(float deltaAngle) {
    if (HorizontalLock()) return;
    if (wheelLeft) wheelLeft->Rotate({deltaAngle, 0, 0});
    if (wheelRight) wheelRight->Rotate({-deltaAngle, 0, 0});
}

void CannonRotation::Show(const Aim& aim) {
    baseTransform->SetLocalRotation(aim.BaseRotation());
    barrelTransform->SetLocalRotation(aim.BarrelRotation());
}

void CannonRotation::UpdateRotation() {
    if (IsAutoRotation()) return;
    // A share of the angle that is left, not a fixed step: a frame of 0.02 s covers 10 * 0.02 = a
    // fifth of it, so the gun slows as it arrives.
    const float share = EasingRate * Time::Delta();
    baseTransform->SetLocalRotation(Slerp(baseTransform->LocalRotation(), _aim.BaseRotation(), share));
    barrelTransform->SetLocalRotation(Slerp(barrelTransform->LocalRotation(), _aim.BarrelRotation(), share));
}

void CannonRotation::RotateTo(Vector2 target, bool immediately) {
    if (_isRecoil) return;
    // A turn still running would go on writing the transforms over the new pose.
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
    // Measured in the space of the base's parent, so the gun's present traverse does not affect
    // the result. A way of (3, 5, 4) has a level length of 5, which gives an elevation of 45 and a
    // traverse of about 36.9.
    const Vector3 way = baseTransform->Parent()->InverseTransformDirection(point - barrelTransform->Position());
    return Vector2(std::atan2(way.y, std::hypot(way.x, way.z)), std::atan2(way.x, way.z)) * RadToDeg;
}

void CannonRotation::AnimateToAim() {
    // The signed short way round: from 350 to 10 it is 20, not -340. At a speed of 10 and a
    // multiplier of 2 that takes 1 second.
    const float turn = DeltaAngle(baseTransform->LocalEulerAngles().y, _aim.traverse);
    const float pitch = DeltaAngle(barrelTransform->LocalEulerAngles().x, -_aim.elevation);
    const float turnTime = std::abs(turn) / (TurnSpeed() * RotationData->AutoSpeedMultiplier());
    const float tiltTime = std::abs(pitch) / (TiltSpeed() * RotationData->AutoSpeedMultiplier());

    // Everything starts at 0, but base and barrel take their own times, so one may arrive first.
    // Input stays off until the whole sequence has ended.
    const TweenSequence together(this);
    const auto spin = [&](const Ref<Transform>& wheel, Vector3 angles, float seconds) {
        if (wheel) together.Insert(0, TweenLocalRotateBy(wheel, angles, seconds).SetEase(Ease::Linear));
    };
    together.Insert(0, TweenLocalRotate(baseTransform, _aim.BaseRotation(), turnTime).SetEase(Ease::Linear));
    together.Insert(0, TweenLocalRotate(barrelTransform, _aim.BarrelRotation(), tiltTime).SetEase(Ease::Linear));
    spin(handleBase, {0, 0, -turn * SteeringWheelKoef() / TurnSpeed()}, turnTime);
    spin(handleBarrel, {0, 0, pitch * SteeringWheelKoef() / TiltSpeed()}, tiltTime);
    spin(wheelLeft, {turn * rotateWheelKoef, 0, 0}, turnTime);
    spin(wheelRight, {-turn * rotateWheelKoef, 0, 0}, turnTime);
    _autoRotation = together;
}

void CannonRotation::PlayRecoil() {
    if (!RecoilData) return;

    const Aim start = _aim;
    // Copied before the lasting offset is added, so the kick is measured from the aim before the
    // shot. The kicked aim is not held to the limits; the offset one is.
    Aim kicked = _aim;
    kicked.traverse += Random::Range(MaxLeftAngleRecoil(), MaxRightAngleRecoil());
    kicked.elevation += Random::Range(MaxBottomAngleRecoil(), MaxTopAngleRecoil());

    // Whole radians serve as well as any other spread of directions.
    const auto direction = static_cast<float>(Random::Range(0, 360));
    _aim.traverse += std::cos(direction) * RecoilOffsetAngle();
    _aim.elevation -= std::sin(direction) * RecoilOffsetAngle();
    CheckHorizontalAngleLimit();
    CheckVerticalAngleLimit();

    _isRecoil = BlockControlsWhileRecoiling();
    // A new shot drops the earlier recovery, otherwise two routines would pose the gun in the same
    // frame.
    _recovery.Stop();
    _recovery = StartRoutine(RecoilProcess(start, kicked));
}

/// The gun chases the kicked aim while that falls back, so it shows a quarter of the kick where the curve is at a half.
Routine CannonRotation::RecoilProcess(Aim start, Aim kicked) {
    for (float time = 0; time < 1;) {
        const float share = std::clamp(RecoilCurve().Evaluate(time), 0.0f, 1.0f);
        // If `_aim` equals `start` and the kick is 4 degrees, a share of 0.5 shows 0.5 * 0.5 * 4 =
        // 1 degree and a share of 1 shows none.
        Show(start.Towards(kicked.Towards(_aim, share), share));
        // `time` is a fraction of the duration. Without a duration the loop runs for a single
        // frame.
        time += RecoilDuration() > 0 ? Time::Delta() / RecoilDuration() : 1;
        co_await NextFrame;
    }
    // The curve need not end at 1, so the gun is put exactly on its aim, including input taken
    // meanwhile.
    Show(_aim);
    _isRecoil = false;
}

}  // namespace GameCore
