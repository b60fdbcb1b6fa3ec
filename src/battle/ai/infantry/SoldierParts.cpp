/*
 * Runs three parts of a soldier: the walk after a target transform, the cycle of turning, aiming
 * and firing at a unit, and the sidestep from an oncoming vehicle. The walk is a routine that
 * lives while its component is enabled and picks up a changed target by itself, so callers only
 * set the target. The fight routines are awaited by the caller and check target and stop condition
 * in each frame of turning and aiming. The sidestep is driven by trigger callbacks and moves the
 * transform directly.
 */
#include "battle/ai/infantry/SoldierParts.h"

#include <stdexcept>

#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/units/Unit.h"
#include "battle/units/weapons/GunController.h"
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "toolkit/extensions/TransformExtensions.h"
#include "toolkit/routines/Waits.h"

using namespace Engine;
using namespace Vuroza::UnitComponents;

namespace GameCore {

REGISTER_TYPE(SoldierMovementController, Component);

void SoldierMovementController::Describe(Fields<SoldierMovementController>& fields) {
    fields.Required("movement", &SoldierMovementController::_movement)
        .Add("minDistanceToReachTarget", &SoldierMovementController::_minDistanceToReachTarget)
        .Add("target", &SoldierMovementController::_target);
}

bool SoldierMovementController::IsDestinationReached() const {
    // Strictly closer than the tolerance: with 0.5 m, 0.49 m counts as reached and 0.5 m does not.
    return _target && Distance(GetTransform()->Position(), _target->Position()) < _minDistanceToReachTarget;
}

bool SoldierMovementController::IsDestinationObstructed() const {
    throw std::logic_error(TypeName() + ".IsDestinationObstructed is not implemented");
}

void SoldierMovementController::Death() {
    // Clearing the target ends a running chase through its stop condition and leaves Move waiting;
    // the suspension holds the movement back even if a target is set later.
    _target = nullptr;
    _movement->Suspend(true);
}

void SoldierMovementController::OnEnabled() {
    // Stops a routine left from before, so that at most one Move drives the movement.
    _moveRoutine.Stop();
    _moveRoutine = StartRoutine(Move());
}

void SoldierMovementController::OnDisabled() {
    _target = nullptr;
    _moveRoutine.Stop();
}

Routine SoldierMovementController::Move() {
    while (true) {
        co_await Until([this] { return static_cast<bool>(_target); });
        // A copy to compare with: once the field differs from it, the chase ends and the loop
        // starts over with the new target, or waits if there is none.
        const Ref<Transform> target = _target;
        const int frame = Time::Frame();
        // Asks for half the tolerance, 0.25 m at the default 0.5 m, so that the soldier stops well
        // inside the radius IsDestinationReached tests and not on its edge.
        co_await _movement->ChaseUntilCondition(
            target, 0.5f * _minDistanceToReachTarget, [this, target] { return _target != target; }, 0.1f);
        // A suspended movement gives up at once: go on in the next frame, not round and round in this one.
        if (Time::Frame() == frame) co_await NextFrame;
    }
}

REGISTER_TYPE(SoldierFightController, Component);

void SoldierFightController::Describe(Fields<SoldierFightController>& fields) {
    fields.Add("animator", &SoldierFightController::_animator)
        .Add("gunController", &SoldierFightController::_gunController)
        .Add("shootSource", &SoldierFightController::_shootSource)
        .Add("useNonBulletDamage", &SoldierFightController::_useNonBulletDamage)
        .Add("nonBulletDamage", &SoldierFightController::_nonBulletDamage)
        .Add("nonBulletDamageDelaySec", &SoldierFightController::_nonBulletDamageDelaySec)
        .Add("aimTimeSec", &SoldierFightController::_aimTimeSec)
        .Add("shootAnimationTrigger", &SoldierFightController::_shootAnimationTrigger)
        .Add("aimAnimationTrigger", &SoldierFightController::_aimAnimationTrigger)
        .Add("shootDelaySec", &SoldierFightController::_shootDelaySec)
        .Add("dontShoot", &SoldierFightController::_dontShoot);
}

bool SoldierFightController::CheckCancelAimAndShot(const FightTargetRef& target, const StopCondition& stopCondition) {
    // The order matters: the target is tested before its transform and life are read, and an empty
    // condition is not called, so it never cancels.
    return !target || !target->GetTransform() || !target->IsAlive() || (stopCondition && stopCondition());
}

Routine SoldierFightController::ShootUntilDestroyed(FightTargetRef target, StopCondition stopCondition) {
    co_await Shoot(std::move(target), std::move(stopCondition), false);
}

Routine SoldierFightController::ShootOnce(FightTargetRef target, StopCondition stopCondition) {
    co_await Shoot(std::move(target), std::move(stopCondition), true);
}

Routine SoldierFightController::Shoot(FightTargetRef target, StopCondition stopCondition, bool once) {
    // Set before the null test, so that a call without a target also clears the previous one.
    _currentTarget = target;
    if (!target) co_return;
    SetAiming(true);
    do {
        const int frame = Time::Frame();
        co_await AimAndShootOnce(target, stopCondition);
        // A round that took no time would be repeated within the same frame, so repeated fire
        // gives up at least one frame for each round.
        if (!once && Time::Frame() == frame) co_await NextFrame;
    } while (!once && !CheckCancelAimAndShot(target, stopCondition));
    SetAiming(false);
    // Cleared only while it is still this target, so that one set through SetCurrentTarget in the
    // meantime stays.
    if (_currentTarget == target) _currentTarget = nullptr;
}

void SoldierFightController::SetAiming(bool aiming) const {
    if (_animator && !_aimAnimationTrigger.empty()) _animator->SetBool(_aimAnimationTrigger, aiming);
}

bool SoldierFightController::TurnTowards(const FightTargetRef& target) const {
    return Template::Tools::TransformExtensions::UpdateRotationTowardsTargetXZ(GetTransform(), target->GetTransform(),
                                                                               TurnSpeed, TurnTolerance);
}

Routine SoldierFightController::AimAndShootOnce(FightTargetRef target, StopCondition stopCondition) {
    const auto unitTarget = target.As<IUnitFightTarget>();
    if (!unitTarget) throw std::logic_error("A soldier shoots only at units");

    while (true) {
        // Comes before the turn, because TurnTowards reads the target's transform without a test
        // of its own.
        if (CheckCancelAimAndShot(target, stopCondition)) co_return;
        if (TurnTowards(target)) break;
        co_await NextFrame;
    }

    const float aimStart = Time::Now();
    // The shot waits until the aim time is over, the gun is present and ready, and firing is
    // allowed. _dontShoot therefore holds the soldier in its aim instead of cancelling: it keeps
    // turning with the target and can fire once the flag is cleared.
    while (Time::Now() - aimStart < _aimTimeSec || !_gunController || !_gunController->IsReady() || _dontShoot) {
        if (CheckCancelAimAndShot(target, stopCondition)) co_return;
        TurnTowards(target);
        co_await NextFrame;
    }

    // From here until the shot the stop condition is not asked again, so a started shoot animation
    // is followed by its shot.
    const Ref<Unit> unit = unitTarget->GetUnit();
    if (_animator && !_shootAnimationTrigger.empty()) _animator->SetTrigger(_shootAnimationTrigger);
    co_await Seconds(_shootDelaySec);
    // At the point where enemies aim, not at the origin, which lies on the ground.
    if (_shootSource && unit) _shootSource->LookAt(unit->TargetPoint()->Position());
    _gunController->Shot(unit);

    if (_useNonBulletDamage && unit) {
        co_await Template::Tools::WaitForSecondsOrCondition(_nonBulletDamageDelaySec, stopCondition);
        // The unit may have gone during the wait, so the reference is tested again before it is
        // hit.
        if (!unit) co_return;
        const auto damage = _gunController->GetDamageData().Clone();  // a fresh record for each hit
        // The copy keeps the gun's other damage values; only the base amount is replaced.
        damage->baseDamage = _nonBulletDamage;
        unit->TakeDamage(damage);
    }
}

REGISTER_TYPE(SoldierVehicleDetector, Component);

void SoldierVehicleDetector::Describe(Fields<SoldierVehicleDetector>& fields) {
    fields.Add("runAwaySpeed", &SoldierVehicleDetector::_runAwaySpeed);
}

int SoldierVehicleDetector::VehicleAreaLayer() {
    // Looked up by name once and then shared by all detectors; zero marks the layer as not yet
    // known.
    if (*_vehicleAreaLayer == 0) *_vehicleAreaLayer = std::max(0, Layers::FromName("Infantry_RunOver"));
    return *_vehicleAreaLayer;
}

void SoldierVehicleDetector::OnTriggerStay(const Ref<Collider>& other) {
    if (!other || other->GetObject()->Layer() != VehicleAreaLayer()) return;
    const auto& area = *other->GetTransform();
    if (const auto body = other->AttachedRigidbody()) {
        // The velocity is turned into the area's own axes, where z points forward. At 0.1 or less,
        // when the vehicle stands or backs away, the soldier stays put. An area without a
        // rigidbody skips this test and pushes regardless.
        if (area.InverseTransformDirection(body->Velocity()).z <= 0.1f) return;
    }
    // The side of the area's middle line on which the soldier stands, so that it leaves by the
    // shorter way; exactly on the line it goes right.
    const float side = area.InverseTransformPoint(GetTransform()->Position()).x >= 0 ? 1.0f : -1.0f;
    const auto transform = GetTransform();
    // One physics step's share of the speed: at 2 m/s, a step of 0.02 s would move the soldier 4
    // cm.
    transform->SetPosition(transform->Position() + area.Right() * side * _runAwaySpeed * Time::PhysicsStep);
}

}  // namespace GameCore
