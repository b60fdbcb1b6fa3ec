/*
 * Carries a shell through its life, from the shot to its return to the pool. Shot in the derived
 * template calls BeginShot, the family's Set and TakeOff; a contact or an expired lifetime then
 * leads to Destroy. That returns the shell at once or, with UseDelayedHide, conceals it and
 * returns it after a delay. The damage record is shared by pointer, so what the flight writes into
 * it is seen by whoever else holds it.
 */
#include "battle/cannon/bullets/BaseBullet.h"

#include "battle/cannon/bullets/BulletTrail.h"
#include "battle/cannon/bullets/Flight.h"
#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitData.h"
#include "battle/units/explosions/ExplodingBaseBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/GameTagsAndLayers.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float StopDecalDelay = 1;  ///< s

// A hit on another physics shell shows no collision effect. A contact without a rigidbody does.
bool CanApplyCollisionEffect(const Contact& contact) {
    return !contact.rigidbody || !contact.rigidbody->Get<PhysicsBullet>();
}

/// The fire that a killing hit has left on a ship must not go down with it.
Routine DelayedStopDecal(Ref<Unit> unit) {
    co_await Seconds(StopDecalDelay);
    // The unit may be gone after the wait, so it is checked again before use.
    const auto provider = unit ? unit->Get<UnitDataProvider>() : nullptr;
    if (!provider || !EnumName(provider->Name).starts_with("Ship")) co_return;

    const auto children = unit->GetTransform()->Children();
    // Only the last child is looked at; if it has no particle system, nothing is stopped.
    if (const auto particles = children.empty() ? nullptr : children.back()->Get<ParticleSystem>()) {
        particles->Stop();
        particles->GetObject()->SetActive(false);
    }
}

}  // namespace

REGISTER_TYPE(BulletBase, Component);

void BulletBase::Describe(Fields<BulletBase>& fields) {
    fields.Add("bulletType", &BulletBase::_bulletType)
        .Add("trail", &BulletBase::_trail)
        .Add("model", &BulletBase::_model)
        .Add("lifeTime", &BulletBase::_lifeTime)
        .Add("UseDelayedHide", &BulletBase::UseDelayedHide)
        .Add("returnToPoolDelaySec", &BulletBase::_returnToPoolDelaySec)
        .Add("onBulletHit", &BulletBase::_onBulletHit)
        .Add("revertOnBulletHit", &BulletBase::_revertOnBulletHit);
}

Ref<Rigidbody> BulletBase::RigidBody() const {
    if (!_rigidBody) _rigidBody = Get<Rigidbody>();
    return _rigidBody;
}

Ref<Collider> BulletBase::CurrentCollider() const { return Get<Collider>(); }

Ref<ExplodingBaseBehaviour> BulletBase::ExplodingBehaviour() const { return Get<ExplodingBaseBehaviour>(); }

void BulletBase::BeginShot(DamagePtr damageData) {
    _damage = std::move(damageData);
    // Activation leads to OnEnabled, which zeroes the lifetime, so a reused shell starts with its
    // full time.
    GetObject()->SetActive(true);
    if (UseDelayedHide) Reveal();
    // The caller has placed the shell before the shot. RecordFlight measures the flight distance
    // from here.
    _startPosition = GetTransform()->Position();
}

// Undoes Conceal and, through _revertOnBulletHit, the changes of the hit bindings, since the same
// instance is used for shot after shot.
void BulletBase::Reveal() {
    isDestroyed = false;
    if (_model) _model->SetActive(true);
    CurrentCollider()->SetEnabled(true);
    RigidBody()->SetKinematic(false);
    RigidBody()->SetVelocity(Zero);
    RigidBody()->SetFreezeRotation(false);
    _revertOnBulletHit.Invoke();
}

void BulletBase::Conceal() {
    isDestroyed = true;
    CurrentCollider()->SetEnabled(false);
    RigidBody()->SetKinematic(true);
    RigidBody()->SetFreezeRotation(true);
    if (_model) _model->SetActive(false);
}

void BulletBase::OnEnabled() { currentlifeTime = 0; }

void BulletBase::OnFrame() {
    // A concealed shell is still active while it waits. Without this check its lifetime could run
    // out and destroy it a second time.
    if (isDestroyed) return;
    currentlifeTime += Time::Delta();
    if (currentlifeTime > _lifeTime) Destroy();
}

void BulletBase::OnPhysicsStep() { Flight::FaceVelocity(*RigidBody()); }

void BulletBase::Destroy() {
    // Cleared before any delay, so a wait on IsFlying, as in BombingBallistic::LaunchAndWait, ends
    // at the hit and not at the return to the pool.
    _isFlying = false;
    _onBulletHit.Invoke();
    if (!UseDelayedHide) return ReturnToPool();

    Conceal();
    StartRoutine(DelayedReturnToPool());
}

Routine BulletBase::DelayedReturnToPool() {
    co_await Seconds(_returnToPoolDelaySec);
    ReturnToPool();
}

// The shell is stopped, cleared and deactivated before HandBack offers it to the next taker.
// DestroyedEvent comes last, so its handlers see a shell that is already back in the pool.
void BulletBase::ReturnToPool() {
    RigidBody()->SetVelocity(Zero);
    if (_trail) _trail->Clear();
    GetObject()->SetActive(false);
    GetObject()->SetLayer(GameTagsAndLayers::BULLET_LAYER);
    HandBack();
    DestroyedEvent.Raise(this);
}

void BulletBase::OnContact(const Contact& contact) {
    // A touch with the dealer's own object does not end the flight, so a shell can leave the one
    // that fired it.
    if (_damage->DamageDealer && _damage->DamageDealer->GetObject() == contact.object) return;

    Flight::ShowAtContact(*RigidBody());
    // Recorded before both events, so that their handlers find the distance and the falloff
    // already in the damage record.
    RecordFlight(contact);
    AnnounceCollision(contact);
    CollisionEvent.Raise(this, contact);
    Destroy();
    if (bulletType() != BulletType::TestKillBullet) ApplyImpact(contact);
}

void BulletBase::RecordFlight(const Contact& contact) {
    _damage->FlightDistance = Distance(_startPosition, contact.point);
    // Without falloff data, the multiplier stays as it came with the record.
    if (FalloffDamage) {
        _damage->FalloffMultiplier = FalloffDamage->GetDamageMultiplier(_damage->OptimalRange, _damage->FlightDistance);
    }
}

void BulletBase::ApplyImpact(const Contact& contact) {
    if (CanApplyCollisionEffect(contact)) Effects::CollisionEffect(contact, bulletType());

    const auto unit = contact.object->Get<Unit>();
    // A unit at 50 HP hit for 60 passes the test. The shell itself runs the routine, so it must
    // still be active: the immediate return in Destroy has deactivated it by now, while a delayed
    // hide has not.
    if (unit && unit->HP() <= _damage->TotalDamage() && GetObject()->IsActiveInHierarchy()) {
        StartRoutine(DelayedStopDecal(unit));
    }

    // A direct hit is left to the unit's own pipeline.
    const bool isDirectHit = contact.rigidbody && contact.object->HasTag(GameTagsAndLayers::UNIT_TAG);
    // Both a rigidbody and the unit tag make a direct hit. Ground, or a body without the tag, sets
    // off the explosion.
    if (const auto explosion = ExplodingBehaviour(); explosion && !isDirectHit) explosion->Detonate();
}

}  // namespace GameCore
