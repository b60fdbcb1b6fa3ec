/*
 * Handles the death of large structures. A bridge filters the damage it accepts, then drops each
 * unit in its zone through a routine per unit. A building swaps its intact models for a wreck,
 * sinks the wreck's parts with tweens and hides its health bar when they are done.
 */
#include "battle/units/statics/Structures.h"

#include "battle/units/Unit.h"
#include "battle/units/death/DeathHandler.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/tween/TransformTweens.h"
#include "missions/events/ZoneCollider.h"
#include "toolkit/extensions/ExtensionMethods.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float FallTime = 5;  ///< s until a dropped unit is switched off

// With its colliders off the unit falls through whatever is below it. One without a rigid body
// stays where it is until it is switched off.
void LetFall(const Unit& unit) {
    for (const auto& collider : unit.GetAllInChildren<Collider>()) collider->SetEnabled(false);
    for (const auto& wheel : unit.GetAllInChildren<WheelCollider>()) wheel->SetEnabled(false);

    const auto body = unit.Get<Rigidbody>();
    if (!body) return;
    body->SetUseGravity(true);
    body->SetKinematic(false);
    // Tips the unit about its own x and z axes, with no turn about y. VelocityChange leaves mass
    // out, so a heavy tank tumbles as fast as a light car.
    const Vector3 spin{Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f)};
    body->AddRelativeTorque(spin, ForceMode::VelocityChange);
}

}  // namespace

REGISTER_TYPE(Bridge, StaticUnit);

void Bridge::Describe(Fields<Bridge>& fields) {
    fields.Add("zone", &Bridge::zone)
        .Add("onlyPlayerHit", &Bridge::onlyPlayerHit)
        .Add("fromExplosion", &Bridge::fromExplosion);
}

void Bridge::TakeDamage(const DamagePtr& damage) {
    if (IsDead() || (onlyPlayerHit && !damage->IsPlayer)) return;
    // Applies to the player's blasts too, since the two filters are independent.
    if (!fromExplosion && damage->CurrentDamageType == DamageType::Explosive) return;
    LoseHealth(damage);
    if (HP() <= 0) Die();
}

void Bridge::OnDied() {
    if (!zone) return;
    // Loops over a copy, because dying units may change the zone's list.
    for (const auto& unit : std::vector(zone->UnitsInside())) StartRoutine(Drop(unit));
}

// The unit is taken by value so that the routine holds its own reference across the wait.
Routine Bridge::Drop(Ref<Unit> unit) {
    // A unit that is already dead isn't killed again, but it still falls.
    if (!unit->IsDead()) {
        unit->BaseDie();
        unit->TellPartsOfDeath([](const Ref<IDeathable>& part) { return static_cast<bool>(part.As<DeathHandler>()); });
    }
    LetFall(*unit);
    co_await Seconds(FallTime);
    // The unit may have been destroyed during the wait.
    if (unit) unit->GetObject()->SetActive(false);
}

REGISTER_TYPE(Building, StaticUnit);

void Building::Describe(Fields<Building>& fields) {
    fields.Add("models", &Building::models)
        .Add("wrecked", &Building::wrecked)
        .Add("wreckedModels", &Building::wreckedModels)
        .Add("deathEasing", &Building::deathEasing)
        .Add("fallingInterval", &Building::fallingInterval)
        .Add("fallingDuration", &Building::fallingDuration)
        .Add("fallingHeight", &Building::fallingHeight);
}

void Building::OnDied() {
    ExtensionMethods::SetActive(models, false);
    if (wrecked) wrecked->SetActive(true);

    const TweenSequence collapse(this);
    for (const auto& part : wreckedModels) {
        const Tween fall = TweenMoveBy(part->GetTransform(), Down * fallingHeight, fallingDuration);
        // Every part is inserted at the same time, so they fall together. With an interval of 0.5
        // and a duration of 2, they start at 0.5 s and the bar goes at 2.5 s.
        collapse.Insert(fallingInterval, fall.SetEase(deathEasing));
    }
    collapse.OnComplete(this, &Building::HideHPBar);
}

}  // namespace GameCore
