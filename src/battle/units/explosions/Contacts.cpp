/*
 * Deals with units that touch or come near each other. A collision with a damageable body shows a
 * hit effect and, if fast enough, hurts both sides after a short wait. Separately, a range check
 * runs each frame over the list of units, keeps those enemies that are close, and raises events as
 * they enter and leave. Deaths and switched-off units reach that list through global unit events,
 * to which it listens only while enabled.
 */
#include "battle/units/explosions/Contacts.h"

#include "battle/cannon/effects/Effects.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float MinRammingSpeed = 0.5f;  ///< m/s
constexpr float RammingDelay = 0.2f;     ///< s

}  // namespace

REGISTER_TYPE(ContactDetector, Component);
REGISTER_TYPE(CollisionDamage, Component);

void CollisionDamage::Describe(Fields<CollisionDamage>& fields) {
    fields.Required("damageData", &CollisionDamage::damageData);
}

void CollisionDamage::OnCreated() {
    currentUnit = Get<Unit>();
    currentRigidbody = Get<Rigidbody>();
}

void CollisionDamage::OnContact(const Contact& contact) {
    // Scenery without a rigid body gives no target, so driving into it has no effect here.
    const auto other = contact.rigidbody ? contact.rigidbody->Get<IDamageable>() : nullptr;
    if (!other) return;
    Effects::ShowEffect("ArmorHit", contact.point, LookRotation(contact.normal));

    // Only this object's own speed counts: at 0.5 m/s it does damage, at 0.4 it just shows the
    // effect. An object without a rigid body has no speed to test and passes.
    if (!currentRigidbody || Length(currentRigidbody->Velocity()) >= MinRammingSpeed) StartRoutine(HurtBoth(other));
}

Routine CollisionDamage::HurtBoth(Ref<IDamageable> other) {
    co_await Seconds(RammingDelay);
    for (const auto& victim : {other, currentUnit.As<IDamageable>()}) {
        // Either side may have died during the wait, so this is asked now and not at the contact.
        // Each victim gets its own clone, so changes to one do not reach the other.
        if (victim && !victim->IsDead()) victim->TakeDamage(damageData.Clone());
    }
}

REGISTER_TYPE(EnemyInRange, Component);

void EnemyInRange::Describe(Fields<EnemyInRange>& fields) { fields.Required("range", &EnemyInRange::range); }

void EnemyInRange::OnCreated() {
    currentUnit = GetInParents<Unit>();
    if (!currentUnit) Log::Error("Unit component not found for EnemyInRange module");
}

void EnemyInRange::OnEnabled() {
    BaseUnit::OnUnitDied->Subscribe(this, &EnemyInRange::Forget);
    Unit::OnUnitDisabled->Subscribe(this, &EnemyInRange::Forget);
}

void EnemyInRange::OnDisabled() {
    BaseUnit::OnUnitDied->UnsubscribeAll(this);
    Unit::OnUnitDisabled->UnsubscribeAll(this);
}

void EnemyInRange::OnFrame() {
    if (!currentUnit) return;
    // Walks a copy, because the handlers of the events raised in Track may change the list of
    // units during the loop.
    for (const auto& unit : std::vector(Unit::List->rbegin(), Unit::List->rend())) {
        if (unit->IsActive() && currentUnit->GetTeam().IsEnemy(unit->GetTeam())) Track(unit);
    }
}

void EnemyInRange::Track(const Ref<Unit>& enemy) {
    // Measured to the enemy's edge: with a range of 10, an enemy of radial size 3 whose centre is
    // 12 away counts as 9 and is inside. Exactly 10 is still inside.
    const float distance =
        Distance(GetTransform()->Position(), enemy->GetTransform()->Position()) - enemy->RadialSize();
    if (distance > static_cast<float>(range)) {
        // Only an enemy that was in the list raises the exit, so one that stays far away raises
        // nothing.
        if (std::erase(_unitsInside, enemy) > 0) OnUnitExit.Raise(enemy);
    } else if (std::find(_unitsInside.begin(), _unitsInside.end(), enemy) == _unitsInside.end()) {
        // Added before the event, so a handler already finds the enemy in UnitsInside.
        _unitsInside.push_back(enemy);
        OnUnitEnter.Raise(enemy);
    }
}

// Removes the unit silently. A unit that was never inside is simply not found.
void EnemyInRange::Forget(const Ref<BaseUnit>& unit) { std::erase(_unitsInside, unit); }

}  // namespace GameCore
