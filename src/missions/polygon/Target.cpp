/*
 * Runs a pop-up target through its cycle: `Activate` shows and enables it, death disables it and
 * starts a cooldown, and the end of the cooldown calls `Activate` again. While it is up, the hide
 * and rotate routines stop it on its rail and mark it dead until their animation is over. The
 * enabled state tells whether the target is in play, and the dead state covers the short absences
 * within that time.
 */
#include "missions/polygon/Target.h"

#include "engine/animation/Spline.h"
#include "engine/content/Fields.h"
#include "engine/core/Maths.h"
#include "engine/render/effects/ParticleSystem.h"
#include "missions/polygon/TargetPointerInstaller.h"
#include "ui/tweener/DunmarTweener.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(Target, StaticUnit);

void Target::Describe(Fields<Target>& fields) {
    fields.Add("targetType", &Target::_targetType)
        .Add("scores", &Target::_scores)
        .Add("deathTween", &Target::_deathTween)
        .Add("rotateTween", &Target::_rotateTween)
        .Add("vfx", &Target::vfx)
        .Add("targetPointerInstaller", &Target::targetPointerInstaller)
        .Required("pointerTransform", &Target::pointerTransform)
        .Required("splineFollower", &Target::splineFollower)
        .Add("cooldownTime", &Target::cooldownTime)
        .Add("hideDuration", &Target::hideDuration)
        .Add("isHaveLiveTime", &Target::isHaveLiveTime)
        .Add("lifeTime", &Target::lifeTime)
        .Add("isDestroyOnDeath", &Target::isDestroyOnDeath)
        .Add("targetMesh", &Target::targetMesh)
        .Add("destroyVFX", &Target::destroyVFX)
        .Operation("PlaySplineHideAnim", &Target::PlaySplineHideAnim)
        .Operation("PlaySplineRotateAnim", &Target::PlaySplineRotateAnim)
        .Operation("EndLifeTime", &Target::EndLifeTime);
}

void Target::OnStarted() {
    if (targetPointerInstaller) targetPointerInstaller->SetupTargetPointer(this);
}

void Target::OnEnabled() {
    StaticUnit::OnEnabled();
    if (vfx) vfx->Play();
    SetFollowing(true);
    if (isHaveLiveTime) StartRoutine(LifeTimeLoop());
    if (isDestroyOnDeath) {
        // Only a target that loses its mesh on death starts its rail afresh; the mesh that
        // `OnDied` switched off comes back here too.
        splineFollower->Restart();
        if (targetMesh) targetMesh->SetActive(true);
    }
}

void Target::OnDisabled() {
    SetFollowing(false);
    if (vfx) vfx->Stop();
    if (_deathTween) _deathTween->Play(true, 0);
}

void Target::Activate() {
    if (_deathTween) _deathTween->PlayReverse(true, 1);
    // From now on the controller's random choice passes this target over; later returns come from
    // `CooldownRoutine`.
    IsCanBeActivated = false;
    SetEnabled(true);
}

void Target::OnDied() {
    // Listeners hear of the death while the target is still enabled, before its hide animation
    // starts.
    OnTargetDie.Raise(this);
    SetEnabled(false);
    // This ends the periodic hiding and any turn in progress. It must come before the cooldown is
    // started, which it would otherwise stop too, and the target would never return.
    StopAllRoutines();
    StartRoutine(CooldownRoutine());
    if (isDestroyOnDeath) {
        if (destroyVFX) destroyVFX->Play();
        if (targetMesh) targetMesh->SetActive(false);
    }
}

void Target::TakeDamage(const DamagePtr& damage) {
    if (IsEnabled()) StaticUnit::TakeDamage(damage);
}

void Target::PlaySplineHideAnim() { StartRoutine(HideRoutine()); }

void Target::PlaySplineRotateAnim() { StartRoutine(RotateRoutine()); }

void Target::EndLifeTime() { StartRoutine(LifeTimeLoop()); }

void Target::SetFollowing(bool following) const {
    if (splineFollower) splineFollower->SetFollowing(following);
}

Routine Target::CooldownRoutine() {
    IsCooldown = true;
    co_await Seconds(cooldownTime);
    IsCooldown = false;
    Activate();
}

// The next count begins only once the hide is completely over. With a `lifeTime` of 5, a
// `hideDuration` of 2 and a 0.5 s tween, one round takes 5 + 0.5 + 2 + 0.5 = 8 s at normal game
// speed.
Routine Target::LifeTimeLoop() {
    for (;;) {
        co_await Seconds(lifeTime);
        co_await HideRoutine();
    }
}

Routine Target::HideRoutine() {
    SetFollowing(false);
    // It counts as dead from before the animation starts until it is fully up again, so the moving
    // target cannot be hit either.
    SetDead(true);
    if (_deathTween) {
        _deathTween->Play(true, 0);
        co_await RealSeconds(_deathTween->Duration());
    }
    co_await RealSeconds(hideDuration);
    if (_deathTween) {
        _deathTween->PlayReverse(true, 1);
        co_await RealSeconds(_deathTween->Duration());
    }
    SetDead(false);
    SetFollowing(true);
}

Routine Target::RotateRoutine() {
    SetFollowing(false);
    SetDead(true);
    if (_rotateTween) {
        // The tween's own progress remembers which way the target faces: at 0 it turns away,
        // otherwise it turns back. In both poses it can be hit again once the turn is over.
        if (Approximately(_rotateTween->Progress, 0))
            _rotateTween->Play(true, 0);
        else
            _rotateTween->PlayReverse(true, 1);
        co_await RealSeconds(_rotateTween->Duration());
    }
    SetDead(false);
    SetFollowing(true);
}

}  // namespace GameCore
