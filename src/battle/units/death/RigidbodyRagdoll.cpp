/*
 * Turns a jointed figure limp or still by changing its rigid bodies and colliders together, and
 * can throw it with a blast. Going limp may leave the colliders for a later moment, which a
 * routine then handles; its handle is kept so that a newer call can cancel it. A second component
 * calls for stillness a set time after it is enabled.
 */
#include "battle/units/death/RigidbodyRagdoll.h"

#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(RigidbodyRagdoll, Component);

void RigidbodyRagdoll::Describe(Fields<RigidbodyRagdoll>& fields) {
    fields.Add("forceTargetBody", &RigidbodyRagdoll::_forceTargetBody)
        .Add("upwardsModifier", &RigidbodyRagdoll::_upwardsModifier)
        .Add("forceMultiplier", &RigidbodyRagdoll::_forceMultiplier);
}

void RigidbodyRagdoll::SetOn(std::optional<float> enableColliderDelaySec) {
    // The bodies go limp at once, and a delay holds back only the colliders. It does not switch
    // them off: they stay as they were, which is off after SetOff.
    SetLimp(true);
    // Drops the timer of an earlier call, so that the colliders follow the latest request alone.
    _delayedCollidersEnable.Stop();
    // A delay of 0 still counts as a delay and goes through the routine; only an absent value
    // enables the colliders within this call.
    if (enableColliderDelaySec) {
        _delayedCollidersEnable = StartRoutine(EnableCollidersAfter(*enableColliderDelaySec));
    } else {
        SetCollidersEnabled(true);
    }
}

void RigidbodyRagdoll::SetOff() {
    SetLimp(false);
    SetCollidersEnabled(false);
    // A pending timer would otherwise switch the colliders of a still figure back on.
    _delayedCollidersEnable.Stop();
}

Routine RigidbodyRagdoll::EnableCollidersAfter(float delaySec) {
    co_await Seconds(delaySec);
    SetCollidersEnabled(true);
}

void RigidbodyRagdoll::SetLimp(bool limp) {
    for (const auto& body : GetAllInChildren<Rigidbody>()) {
        body->SetKinematic(!limp);
        body->SetUseGravity(limp);
    }
}

void RigidbodyRagdoll::SetCollidersEnabled(bool enabled) {
    for (const auto& collider : GetAllInChildren<Collider>()) collider->SetEnabled(enabled);
}

// Call SetOn first, because a kinematic body does not react to forces.
void RigidbodyRagdoll::AddExplosionForce(Vector3 origin, float force, float explosionRange) {
    if (!_forceTargetBody) return;
    // At the default multiplier, a force of 10 becomes an impulse of 500.
    const float impulse = force * _forceMultiplier;
    _forceTargetBody->AddExplosionForce(impulse, origin, explosionRange, _upwardsModifier, ForceMode::Impulse);
    // The direction has length 1, so the spin is equally strong at any distance, unlike a push
    // that fades with range. Its axis is the line from the blast to this object.
    _forceTargetBody->AddTorque(Normalized(GetTransform()->Position() - origin) * impulse, ForceMode::Impulse);
}

REGISTER_TYPE(RagdollDisabler, Component);

void RagdollDisabler::Describe(Fields<RagdollDisabler>& fields) {
    fields.Add("delay", &RagdollDisabler::delay).Required("ragdoll", &RagdollDisabler::ragdoll);
}

void RagdollDisabler::OnEnabled() { StartRoutine(DisableLater()); }

Routine RagdollDisabler::DisableLater() {
    co_await Seconds(delay);
    ragdoll->SetOff();
}

}  // namespace GameCore
