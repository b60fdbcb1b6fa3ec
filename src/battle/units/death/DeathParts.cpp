/*
 * Handles what becomes of a unit's objects, parts and effects when it dies. One component switches
 * objects over and sinks its own object, another throws a part off as a rigid body, and the last
 * lets particle effects run out. The death call itself only starts the slow work: sinking and
 * flying go on in routines that wait first and tidy up at the end. The thrown part depends on a
 * pose recorded at start, which a revival needs in order to put it back.
 */
#include "battle/units/death/DeathParts.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/effects/ParticleSystem.h"
#include "toolkit/extensions/ExtensionMethods.h"
#include "toolkit/tweens/SimpleTween.h"

using namespace Engine;

namespace Vuroza::UnitComponents {

REGISTER_TYPE(SinkingDeathHandler, Component);

void DeathHandler::Describe(Fields<DeathHandler>& fields) {
    fields.Add("disableOnDeath", &DeathHandler::_disableOnDeath)
        .Add("enableOnDeath", &DeathHandler::_enableOnDeath)
        .Add("onDeath", &DeathHandler::_onDeath)
        .Add("onRevive", &DeathHandler::_onRevive)
        .Add("hideUnderground", &DeathHandler::_hideUnderground)
        .Add("hideDepth", &DeathHandler::_hideDepth)
        .Add("hideDelaySec", &DeathHandler::_hideDelaySec)
        .Add("hideTimeSec", &DeathHandler::_hideTimeSec)
        .Add("canRotate", &DeathHandler::_canRotate)
        .Add("minRotation", &DeathHandler::_minRotation)
        .Add("maxRotation", &DeathHandler::_maxRotation)
        .Operation("SwitchToDestroyed", &DeathHandler::SwitchToDestroyed)
        .Operation("SwitchToRevived", &DeathHandler::SwitchToRevived);
}

// An object in both lists ends up active here, because the second call wins. Revive keeps the same
// order, so there it ends up inactive.
void DeathHandler::Death() {
    ExtensionMethods::SetActive(_disableOnDeath, false);
    ExtensionMethods::SetActive(_enableOnDeath, true);
    _onDeath.Invoke();
    if (_hideUnderground) StartRoutine(Sink());
}

void DeathHandler::Revive() {
    ExtensionMethods::SetActive(_disableOnDeath, true);
    ExtensionMethods::SetActive(_enableOnDeath, false);
    _onRevive.Invoke();
}

Routine DeathHandler::Sink() {
    co_await Seconds(_hideDelaySec);
    // Physics would otherwise go on moving the body against the positions set below.
    if (const auto body = Get<Rigidbody>()) body->SetKinematic(true);

    const auto transform = GetTransform();
    // The pose is read after the delay, so the sinking starts from wherever the wreck has come to
    // rest by then.
    const Vector3 start = transform->Position();
    // With the up axis vertical, a wreck at height 10 with a depth of 3 ends at 7, and is at 8.5
    // when the progress is 0.5. A tilted wreck moves along its tilted axis.
    const Vector3 end = start - transform->Up() * _hideDepth;
    const Quaternion upright = transform->Rotation();
    // Each axis draws an angle and a sign of its own. The target is fixed once, before the tween,
    // so the wreck turns steadily towards it.
    const Quaternion keeled = Euler(transform->EulerAngles() + Vector3{RandomTilt(), RandomTilt(), RandomTilt()});
    co_await Template::Tools::SimpleTween::Tween(_hideTimeSec, [&](float progress) {
        transform->SetPosition(Lerp(start, end, progress));
        if (_canRotate) transform->SetRotation(Lerp(upright, keeled, progress));
    });
    GetObject()->SetActive(false);
}

float DeathHandler::RandomTilt() const {
    const auto angle = static_cast<float>(Random::Range(_minRotation, _maxRotation));
    return Random::Range(0, 100) > 50 ? angle : -angle;
}

}  // namespace Vuroza::UnitComponents

namespace GameCore {

REGISTER_TYPE(PartFlyOnDeath, Component);

void PartFlyOnDeath::Describe(Fields<PartFlyOnDeath>& fields) {
    fields.Required("part", &PartFlyOnDeath::_part)
        .Add("PartMass", &PartFlyOnDeath::PartMass)
        .Add("CenterOfMass", &PartFlyOnDeath::CenterOfMass)
        .Add("ForceChance", &PartFlyOnDeath::ForceChance)
        .Add("MinRangeForce", &PartFlyOnDeath::MinRangeForce)
        .Add("Force", &PartFlyOnDeath::Force)
        .Add("TorqueForce", &PartFlyOnDeath::TorqueForce)
        .Add("FreezeDelaySec", &PartFlyOnDeath::FreezeDelaySec);
}

// Has to run before the first death, since Throw clears the parent, and Reattach and Revive rely
// on what is recorded here.
void PartFlyOnDeath::OnStarted() {
    const auto part = _part->GetTransform();
    _defaultPartParent = part->Parent();
    _defaultPartPosition = part->LocalPosition();
    _defaultPartRotation = part->LocalRotation();
}

void PartFlyOnDeath::Death() { _flight = StartRoutine(Fly()); }

Routine PartFlyOnDeath::Fly() {
    Throw();
    co_await Seconds(FreezeDelaySec);
    Reattach();
    // A part that had no parent has no unit to return to, so the object of this component is
    // removed instead.
    if (!_defaultPartParent) Destroy(GetObject());
}

void PartFlyOnDeath::Throw() {
    const float heading = Random::Range(0.0f, 360.0f);
    // The curve turns the random number into a share of Force. With the defaults, 0.5 gives a
    // share of 0.5 and an impulse of 12500 N s, which moves 100 kg at 125 m/s.
    const float force = Force * ForceChance.Evaluate(Random::Range(MinRangeForce, 1.0f));

    // Once detached, the part no longer follows the unit, and physics alone moves it.
    _part->GetTransform()->SetParent(nullptr);
    _partRigidbody = _part->Add<Rigidbody>();
    _partRigidbody->SetMass(PartMass);
    _partRigidbody->SetCenterOfMass(CenterOfMass);
    // Up plus forward points 45 degrees above the horizon, and the heading then turns that about
    // the vertical axis.
    const Vector3 direction = Euler(0, heading, 0) * Normalized(Up + Forward);
    _partRigidbody->AddForceAtPosition(direction * force, _partRigidbody->Position(), ForceMode::Impulse);
    _partRigidbody->AddTorque(Forward * TorqueForce);
}

// The body goes at once, so the part is plain geometry again by the time it hangs under its
// parent. Its local pose is left alone, and only Revive resets it.
void PartFlyOnDeath::Reattach() {
    DestroyNow(_partRigidbody);
    _part->GetTransform()->SetParent(_defaultPartParent);
}

void PartFlyOnDeath::Revive() {
    if (!_flight) return;
    // Stopping the routine keeps it from reattaching the part a second time later on. Clearing the
    // handle makes a further Revive without a new death do nothing.
    std::exchange(_flight, nullptr).Stop();
    Reattach();
    _part->GetTransform()->SetLocalPosition(_defaultPartPosition);
    _part->GetTransform()->SetLocalRotation(_defaultPartRotation);
}

REGISTER_TYPE(DisableParticleLoopingDeathHandler, Component);

void DisableParticleLoopingDeathHandler::Describe(Fields<DisableParticleLoopingDeathHandler>& fields) {
    fields.Required("particleSystems", &DisableParticleLoopingDeathHandler::_particleSystems);
}

void DisableParticleLoopingDeathHandler::Death() {
    for (const auto& particles : _particleSystems) {
        // Looping is off before the effect is played, so the run that follows comes to an end by
        // itself.
        particles->looping = false;
        particles->Play();
    }
}

}  // namespace GameCore
