/*
 * Barrels take damage through TakeDamage and end in Die, at once for a shell or after Burn for a
 * blast; OnDied then leaves a mark on the ground. Mines inherit all of that and add a trigger,
 * through which a vehicle kills them outright and a projectile hurts them like any barrel. The
 * flag delayedDeathState separates burning from whole, and Set clears it for the next life.
 */
#include "battle/units/statics/Explosives.h"

#include "battle/cannon/effects/Effects.h"
#include "battle/units/Unit.h"
#include "battle/units/damage/Hits.h"
#include "battle/units/explosions/ExplodingBaseBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/GameTagsAndLayers.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float GroundReach = 2;    ///< m
constexpr float DecalLift = 0.01f;  ///< m

}  // namespace

REGISTER_TYPE(Barrel, StaticUnit);

void Barrel::Describe(Fields<Barrel>& fields) {
    fields.Add("delay", &Barrel::delay).Add("effects", &Barrel::effects).Add("decalEffect", &Barrel::decalEffect);
}

// maxHealth has to be stored before Set, which fills the health up to it. Fractions are cut off,
// so 99.9 hp gives 99.
void Barrel::SetData(const UnitData& data) {
    maxHealth = TruncateToInt(data.hp);
    for (const auto& explosion : GetAllInChildren<ExplodingBaseBehaviour>()) {
        explosion->Damage()->baseDamage = TruncateToInt(data.damage);
    }
    Set();
}

void Barrel::Set() {
    StaticUnit::Set();
    delayedDeathState = false;
    for (const auto& flames : effects) flames->GetObject()->SetActive(false);
}

void Barrel::TakeDamage(const DamagePtr& damage) {
    const bool isBlast = damage->CurrentDamageType == DamageType::Explosive;
    // A blast on a burning barrel is ignored, or each one would start another Burn. A shell still
    // gets through and ends the wait early; the Die that Burn reaches later finds it dead and
    // returns.
    if (IsDead() || (isBlast && delayedDeathState)) return;
    LoseHealth(damage);
    if (HP() > 0) return;

    if (isBlast) {
        StartRoutine(Burn());
    } else {
        Die();
    }
}

Routine Barrel::Burn() {
    delayedDeathState = true;
    for (const auto& flames : effects) flames->GetObject()->SetActive(true);
    co_await Seconds(delay);
    Die();
}

void Barrel::OnDied() {
    if (decalEffect.empty()) return;
    // The ray follows the barrel's own down axis, so a tilted barrel looks for ground at a slant.
    // With none within reach there is no decal.
    const Ray down(GetTransform()->Position(), -GetTransform()->Up());
    if (const auto ground = Physics::Raycast(down, GroundReach, GameTagsAndLayers::ALL_LAYERS_WITHOUT_IGNORE_SENSORS)) {
        Effects::ShowEffect(decalEffect, ground->point + ground->normal * DecalLift, LookRotation(ground->normal));
    }
}

REGISTER_TYPE(Mine, Barrel);

void Mine::Describe(Fields<Mine>& fields) {
    fields.Add("isTriggeredFriendlyOnly", &Mine::isTriggeredFriendlyOnly).Add("initiatorRB", &Mine::_initiatorRB);
}

void Mine::OnTriggerEnter(const Ref<Collider>& other) {
    const auto body = other->AttachedRigidbody();
    // The body is known to exist by the second test, so a mine with no initiator excludes nobody.
    if (!body || body == _initiatorRB) return;

    if (IsSetOffBy(*body)) {
        // Skips health altogether, so a mine that is driven over never burns first.
        Die();
    } else if (const DamagePtr damage = Hits::CarriedBy(body)) {
        Hits::RollCritical(*damage);
        TakeDamage(damage);
    }
}

bool Mine::IsSetOffBy(const Rigidbody& body) const {
    if (!body.GetObject()->HasTag(GameTagsAndLayers::UNIT_TAG)) return false;
    const auto unit = body.Get<Unit>();
    return !isTriggeredFriendlyOnly || (unit && unit->IsFriendly());
}

}  // namespace GameCore
