/*
 * Flies pooled rockets from launch through optional homing to the explosion and back to the pool.
 * `Launch` undoes what the last `Impact` left behind, the physics step then steers, and a contact
 * or the end of the lifetime finishes the flight. `isDestroyed` separates flying from burnt out:
 * once it is set, steering, the lifetime check and further explosions are off. The air strike
 * variant changes where the homing point comes from and adds a smoke object.
 */
#include "battle/cannon/bullets/Rocket.h"

#include "battle/cannon/bullets/Flight.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/effects/ParticleSystem.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float SmokeFadeTime = 2;  ///< s

}  // namespace

void HomingData::Describe(Fields<HomingData>& fields) {
    fields.Add("speed", &HomingData::speed)
        .Add("rotationSpeed", &HomingData::rotationSpeed)
        .Add("distance", &HomingData::distance)
        .Add("targetOffset", &HomingData::targetOffset);
}

Vector3 HomingData::TargetPosition() {
    // The scatter is drawn once and stored; a new draw on each physics step would make the rocket
    // jitter. With a `targetOffset` of 2 the point lies up to 2 m off on each axis, so up to about
    // 3.5 m away in all.
    if (!targetPosition && Target) {
        Vector3 scatter;
        for (int axis = 0; axis < Vector3::length(); ++axis) scatter[axis] = Random::Range(-targetOffset, targetOffset);
        targetPosition = Target->Position() + scatter;
    }
    return targetPosition.value_or(Zero);
}

REGISTER_TYPE(RocketExplosionBehaviour, ExplodingBaseBehaviour);
REGISTER_TYPE(Rocket, Component);

void Rocket::Describe(Fields<Rocket>& fields) {
    fields.Required("rocketModel", &Rocket::rocketModel)
        .Required("explosionBehaviour", &Rocket::explosionBehaviour)
        .Add("bulletType", &Rocket::bulletType)
        .Add("lifeTime", &Rocket::_lifeTime)
        .Add("trailParticleSystems", &Rocket::trailParticleSystems);
}

Ref<Rocket> Rocket::GetTemplate(std::string_view name) {
    return PoolableTemplateProvider::Instance()->GetTemplate<Rocket>(name);
}

Ref<Rigidbody> Rocket::RigidBody() const { return Get<Rigidbody>(); }

Ref<Collider> Rocket::CurrentCollider() const { return Get<Collider>(); }

void Rocket::Launch(DamagePtr damageData, DamagePtr aoeDamageData, int aoeRange, Vector3 velocity,
                    std::optional<HomingData> homingData) {
    // Activation comes first, since `OnEnabled` starts the lifetime from zero. The lines below
    // bring back the model, collider and free rotation that `Impact` switched off on the previous
    // flight.
    GetObject()->SetActive(true);
    rocketModel->SetActive(true);
    _damage = std::move(damageData);
    isDestroyed = false;
    explosionBehaviour->SetDamage(std::move(aoeDamageData));
    explosionBehaviour->SetRange(static_cast<float>(aoeRange));
    CurrentCollider()->SetEnabled(true);
    RigidBody()->SetFreezeRotation(false);
    RigidBody()->SetVelocity(velocity);
    for (const auto& trail : trailParticleSystems) trail->Play();
    Homing = std::move(homingData);
}

void Rocket::OnEnabled() { currentlifeTime = 0; }

void Rocket::OnFrame() {
    currentlifeTime += Time::Delta();
    // After a hit `HideLater` does the hiding, so a lifetime that runs out while the smoke fades
    // must not cut it short.
    if (currentlifeTime > _lifeTime && !isDestroyed) Hide();
}

void Rocket::OnPhysicsStep() {
    if (isDestroyed) return;

    Rigidbody& body = *RigidBody();
    const std::optional<Vector3> point = Homing ? HomingPoint() : std::nullopt;
    // Without a point to home on, the velocity is left to the physics and the nose merely follows
    // it.
    if (!point) return Flight::FaceVelocity(body);

    // The new rotation is taken from the return value because the body itself turns only during
    // the coming step. Velocity is then rebuilt from it at a fixed speed, so the rocket flies
    // where its nose points and drops whatever speed it had before homing.
    const Quaternion rotation = Flight::TurnTowards(body, *point - body.Position(), Homing->rotationSpeed);
    body.SetVelocity(rotation * Forward * Homing->speed);
}

bool Rocket::IsWithinHomingDistance(Vector3 point) const {
    // Strictly less, so a `distance` of 0 turns homing off altogether.
    return Distance(point, RigidBody()->Position()) < Homing->distance;
}

std::optional<Vector3> Rocket::HomingPoint() {
    // Range is measured to the target itself, not to the scattered point. That point is therefore
    // first drawn when the target comes within range, and from where the target is at that moment.
    if (!Homing->Target || !IsWithinHomingDistance(Homing->Target->Position())) return std::nullopt;
    return Homing->TargetPosition();
}

void Rocket::OnContact(const Contact& contact) {
    if (!isDestroyed) {
        // The transform has to be moved before `Detonate`, or the explosion would start a step
        // behind the hit.
        Flight::ShowAtContact(*RigidBody());
        explosionBehaviour->Detonate();
        Effects::CollisionEffect(contact, bulletType);
    }
    Impact();
}

void Rocket::Impact() {
    isDestroyed = true;
    CurrentCollider()->SetEnabled(false);
    // The body stays active while the smoke fades, so it is kept from turning and moving on.
    RigidBody()->SetFreezeRotation(true);
    RigidBody()->SetVelocity(Zero);
    rocketModel->SetActive(false);
    for (const auto& trail : trailParticleSystems) trail->Stop();
    StartRoutine(HideLater());
}

Routine Rocket::HideLater() {
    co_await Seconds(SmokeFadeTime);
    Hide();
}

void Rocket::Hide() {
    RigidBody()->SetVelocity(Zero);
    GetObject()->SetActive(false);
    Pool->Return(this);
}

REGISTER_TYPE(AirStrikeRocket, Rocket);

void AirStrikeRocket::Describe(Fields<AirStrikeRocket>& fields) { fields.Required("smoke", &AirStrikeRocket::_smoke); }

Ref<AirStrikeRocket> AirStrikeRocket::GetRocketTemplate(std::string_view name) {
    return PoolableTemplateProvider::Instance()->GetTemplate<AirStrikeRocket>(name);
}

void AirStrikeRocket::Launch(DamagePtr damageData, DamagePtr aoeDamageData, int aoeRange, Vector3 velocity,
                             std::optional<HomingData> homingData) {
    // The flags are set on the records before the pointers are moved into the base launch;
    // afterwards they can't be reached through these parameters.
    damageData->CanShowInUI = false;
    aoeDamageData->CanShowInUI = false;
    Rocket::Launch(std::move(damageData), std::move(aoeDamageData), aoeRange, velocity, std::move(homingData));
}

void AirStrikeRocket::OnEnabled() {
    Rocket::OnEnabled();
    _smoke->SetActive(true);
}

// Reads the unit's aiming point afresh on each step and adds no scatter, so a moving unit is
// followed, unlike in the base class, which keeps its first point.
std::optional<Vector3> AirStrikeRocket::HomingPoint() {
    if (!Homing->UnitTarget) return std::nullopt;
    const Vector3 point = Homing->UnitTarget->TargetPoint()->Position();
    return IsWithinHomingDistance(point) ? std::optional(point) : std::nullopt;
}

void AirStrikeRocket::Impact() {
    Rocket::Impact();
    _smoke->SetActive(false);
}

void AirStrikeRocket::Hide() {
    Rocket::Hide();
    AirStrikePool->Return(this);
}

}  // namespace GameCore
