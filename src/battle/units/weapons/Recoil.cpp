/*
 * Answers a gun's shots in two ways: by sliding a barrel and by pushing a rigidbody. The base
 * class listens to the gun's ShotEvent between OnEnabled and OnDisabled, and each subclass
 * supplies its own OnShot. For the barrel, OnShot just sets a target of 1, and OnFrame does the
 * moving over the following frames.
 */
#include "battle/units/weapons/Recoil.h"

#include "battle/units/weapons/GunController.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(ShotRecoil, Component);

void ShotRecoil::Describe(Fields<ShotRecoil>& fields) { fields.Required("gunController", &ShotRecoil::_gunController); }

void ShotRecoil::OnEnabled() { _gunController->ShotEvent.Subscribe(this, &ShotRecoil::OnShot); }

void ShotRecoil::OnDisabled() { Unsubscribe(_gunController, &GunController::ShotEvent, this, &ShotRecoil::OnShot); }

REGISTER_TYPE(ShotBarrelRecoil, ShotRecoil);

void ShotBarrelRecoil::Describe(Fields<ShotBarrelRecoil>& fields) {
    fields.Required("barrel", &ShotBarrelRecoil::_barrel)
        .Add("barrelRecoilOffset", &ShotBarrelRecoil::_barrelRecoilOffset)
        .Add("inMovementTimeSec", &ShotBarrelRecoil::_inMovementTimeSec)
        .Add("inMovementCurve", &ShotBarrelRecoil::_inMovementCurve)
        .Add("outMovementTimeSec", &ShotBarrelRecoil::_outMovementTimeSec)
        .Add("outMovementCurve", &ShotBarrelRecoil::_outMovementCurve);
}

void ShotBarrelRecoil::OnFrame() {
    if (_currentPosition01 != _targetPosition01) {
        const float seconds = IsMovingIn() ? _inMovementTimeSec : _outMovementTimeSec;
        // A time of zero makes the whole move in one frame and avoids a division by zero. At 0.05
        // s and a frame of 0.01 s the step is 0.2, so the barrel is fully back after five frames.
        const float step = seconds > 0 ? Time::Delta() / seconds : 1;
        SetCurrentPosition01(MoveTowards(_currentPosition01, _targetPosition01, step));
    }
    if (_currentPosition01 >= 1) _targetPosition01 = 0;
}

void ShotBarrelRecoil::SetCurrentPosition01(float position) {
    _currentPosition01 = position;
    // The new position is stored first, so the frame that reaches 1 no longer counts as moving in
    // and reads the out curve. Both curves should give the same value at 1, or the barrel jumps
    // there.
    const Curve& curve = IsMovingIn() ? _inMovementCurve : _outMovementCurve;
    _barrel->SetLocalPosition(Lerp(_startPosition, MaxRecoilPosition(), curve.Evaluate(position)));
}

REGISTER_TYPE(ShotPhysicsRecoil, ShotRecoil);

void ShotPhysicsRecoil::Describe(Fields<ShotPhysicsRecoil>& fields) {
    fields.Required("applyForceToRigidbody", &ShotPhysicsRecoil::_applyForceToRigidbody)
        .Required("recoilDirection", &ShotPhysicsRecoil::_recoilDirection)
        .Add("recoilForce", &ShotPhysicsRecoil::_recoilForce);
}

void ShotPhysicsRecoil::OnShot() {
    _applyForceToRigidbody->AddForceAtPosition(_recoilDirection->Forward() * _recoilForce, _recoilDirection->Position(),
                                               ForceMode::Impulse);
}

}  // namespace GameCore
