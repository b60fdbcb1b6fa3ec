/*
 * Carries a dead soldier from standing figure to hidden object. One coroutine switches off the
 * listed scene objects and the animator, turns the ragdoll on and pushes it if the damage came
 * from an explosion, then waits, turns the ragdoll off and slides the object down until it is
 * deactivated. Ragdoll, animator, owner and settings may each be unset; the steps that need them
 * are then skipped or fall back to defaults.
 */
#include "battle/ai/infantry/SoldierDeathBehaviour.h"

#include "battle/units/Unit.h"
#include "battle/units/death/RigidbodyRagdoll.h"
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace GameCore::Infantry {

REGISTER_TYPE(SoldierDeathAnimationSettings, DataAsset);

void SoldierDeathAnimationSettings::Describe(Fields<SoldierDeathAnimationSettings>& fields) {
    fields.Add("sinkAfterTimeSec", &SoldierDeathAnimationSettings::_sinkAfterTimeSec)
        .Add("sinkTimeSec", &SoldierDeathAnimationSettings::_sinkTimeSec);
}

REGISTER_TYPE(SoldierDeathBehaviour, Component);

void SoldierDeathBehaviour::Describe(Fields<SoldierDeathBehaviour>& fields) {
    fields.Add("owner", &SoldierDeathBehaviour::_owner)
        .Add("animator", &SoldierDeathBehaviour::_animator)
        .Add("deathAnimationSettings", &SoldierDeathBehaviour::_deathAnimationSettings)
        .Add("ragdoll", &SoldierDeathBehaviour::_ragdoll)
        .Add("disableSceneObjects", &SoldierDeathBehaviour::_disableSceneObjects);
}

void SoldierDeathBehaviour::OnCreated() {
    if (_ragdoll) _ragdoll->SetOff();
}

Routine SoldierDeathBehaviour::Death(float collidersEnableDelay, DamagePtr damageData) {
    for (const auto& object : _disableSceneObjects) {
        if (object) object->SetActive(false);
    }
    // Off before the ragdoll comes on, so that animation and physics do not both drive the body.
    if (_animator) _animator->SetEnabled(false);
    // With neither an argument nor an owner this passes null, and Throw then stops once the
    // ragdoll is on.
    Throw(collidersEnableDelay, damageData ? damageData : _owner ? _owner->LastDamage() : nullptr);
    co_await Sink();
}

void SoldierDeathBehaviour::Throw(float collidersEnableDelay, const DamagePtr& damage) {
    if (_ragdoll) _ragdoll->SetOn(collidersEnableDelay);
    if (!damage || !damage->ExplosionOrigin) return;
    Lift();
    if (_ragdoll) _ragdoll->AddExplosionForce(*damage->ExplosionOrigin, damage->ExplosionForce, damage->ExplosionRange);
}

void SoldierDeathBehaviour::Lift() {
    const auto lifted = _owner ? _owner->GetTransform() : GetTransform();
    lifted->SetPosition(lifted->Position() + Up * BlastLift);
}

Routine SoldierDeathBehaviour::Sink() {
    const float sinkAfter = _deathAnimationSettings ? _deathAnimationSettings->SinkAfterTimeSec() : 3.0f;
    const float sinkTime = _deathAnimationSettings ? _deathAnimationSettings->SinkTimeSec() : 3.0f;
    co_await Seconds(sinkAfter);
    if (_ragdoll) _ragdoll->SetOff();
    const auto transform = GetTransform();
    // Read after the wait, so the slide starts from wherever the object is by then.
    const Vector3 from = transform->Position();
    const Vector3 to = from - Up * SinkDepth;
    const float start = Time::Now();
    while (true) {
        // The share of sinkTime that has passed, capped at 1: with 3 s, 1.5 s after the start
        // gives 0.5 and a depth of 1 m. A time of zero or less gives 1 at once, which avoids the
        // division and puts the body at full depth in one step.
        const float progress = sinkTime > 0 ? std::clamp((Time::Now() - start) / sinkTime, 0.0f, 1.0f) : 1.0f;
        transform->SetPosition(Lerp(from, to, progress));
        // Tested after the position is set, so the last step lands on the full depth.
        if (progress >= 1) break;
        co_await NextFrame;
    }
    GetObject()->SetActive(false);
}

}  // namespace GameCore::Infantry
