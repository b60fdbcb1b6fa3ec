/*
 * Damage zones that act as armour, changing the multiplier of a hit that lands on them. Plain
 * armour cancels the player's hits, and a controller on the unit flashes its armour zones when the
 * unit reports failed damage on one of them. A plate instead has hit points of its own: Init fills
 * them, hits wear them down and deform the mesh, and at zero, or when the unit dies, it vanishes
 * and throws its wreckage. Revive undoes that for another life.
 */
#include "battle/units/damage/ArmorZones.h"

#include "battle/cannon/effects/Effects.h"
#include "battle/units/Unit.h"
#include "battle/units/damage/Hits.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "toolkit/tweens/SimpleTween.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(DamageZoneArmor, DamageZone);

void DamageZoneArmor::Describe(Fields<DamageZoneArmor>& fields) {
    fields.Add("mRenderer", &DamageZoneArmor::mRenderer)
        .Add("highlightCurve", &DamageZoneArmor::highlightCurve)
        .Add("highlightTime", &DamageZoneArmor::highlightTime)
        .Add("baseColor", &DamageZoneArmor::baseColor)
        .Add("showAlways", &DamageZoneArmor::showAlways);
}

void DamageZoneArmor::OnEnabled() {
    if (!mRenderer) mRenderer = Get<Renderer>();
    if (mRenderer) mRenderer->SetEnabled(showAlways);
}

void DamageZoneArmor::Effect(const DamagePtr& damage) {
    // Other damage passes with its multiplier unchanged and without the effect.
    if (!damage->IsPlayer) return;
    Effects::ShowEffect("ArmorHit", damage->LastCollision->point);
    damage->Multiplier = 0;
}

void DamageZoneArmor::PlayHighlight() {
    // A new hit during a flash restarts it; two routines running together would both write the
    // colour and the enabled state.
    _highlight.Stop();
    if (mRenderer && IsActiveAndEnabled()) _highlight = StartRoutine(Highlight());
}

Routine DamageZoneArmor::Highlight() {
    mRenderer->SetEnabled(true);
    co_await ::Template::Tools::SimpleTween::Tween(highlightTime, [this](float progress) {
        // The curve scales the base alpha rather than replacing it: a base of 0.8 with a curve
        // value of 0.5 gives 0.4.
        mRenderer->color = baseColor.WithAlpha(baseColor.a * highlightCurve.Evaluate(progress));
    });
    // Brings back the resting look, whatever value the curve ended on.
    mRenderer->SetEnabled(showAlways);
    mRenderer->color = baseColor;
}

REGISTER_TYPE(DamageZoneController, Component);

void DamageZoneController::Describe(Fields<DamageZoneController>& fields) {
    fields.Add("armors", &DamageZoneController::_armors);
}

void DamageZoneController::OnEnabled() {
    // The search runs only while the list is empty, so zones assigned in the data take precedence
    // over it.
    if (_armors.empty()) _armors = GetAllInChildren<DamageZoneArmor>();
    Unit::OnDamageFailed->Subscribe(this, &DamageZoneController::OnDamageFailed);
}

void DamageZoneController::OnDisabled() { Unit::OnDamageFailed->UnsubscribeAll(this); }

void DamageZoneController::OnDamageFailed(const Ref<Unit>& unit, const DamagePtr&, const Ref<DamageZone>& zone) {
    // The event is shared by all units, so reports about other objects are dropped here, as are
    // hits on zones that are not plain armour.
    if (unit->GetObject() != GetObject() || !zone.As<DamageZoneArmor>()) return;
    for (const auto& armor : _armors) armor->PlayHighlight();
}

REGISTER_TYPE(DamageZoneArmorPlate, DamageZone);

void DamageZoneArmorPlate::Describe(Fields<DamageZoneArmorPlate>& fields) {
    fields.Add("onlyByPlayer", &DamageZoneArmorPlate::onlyByPlayer)
        .Add("damageMultiplier", &DamageZoneArmorPlate::damageMultiplier)
        .Add("meshRenderer", &DamageZoneArmorPlate::meshRenderer)
        .Add("wreckage", &DamageZoneArmorPlate::wreckage)
        .Add("forceDirection", &DamageZoneArmorPlate::forceDirection)
        .Add("minForce", &DamageZoneArmorPlate::minForce)
        .Add("maxForce", &DamageZoneArmorPlate::maxForce);
}

void DamageZoneArmorPlate::OnEnabled() { BaseUnit::OnUnitDied->Subscribe(this, &DamageZoneArmorPlate::OnUnitDied); }

void DamageZoneArmorPlate::OnDisabled() { BaseUnit::OnUnitDied->UnsubscribeAll(this); }

void DamageZoneArmorPlate::OnStarted() {
    _unit = GetInParents<BaseUnit>();
    if (wreckage) wreckage->SetActive(false);
}

void DamageZoneArmorPlate::OnUnitDied(const Ref<BaseUnit>& unit) {
    // The death event is shared too; only the plate's own unit takes the plate down with it.
    if (unit == _unit) Die();
}

void DamageZoneArmorPlate::Init(const UnitPartsData& parts) {
    // The fraction is dropped: 99.9 becomes 99.
    _maxHP = TruncateToInt(parts.ArmorPlateHp);
    SetHP(_maxHP);
}

void DamageZoneArmorPlate::SetHP(int hp) {
    _hp = hp;
    // Wear runs from 0 when whole to 1 when spent: 75 of 100 points give 0.25 and a blend weight
    // of 25. A maximum of 0 counts as no wear, which avoids dividing by zero.
    const float wear = _maxHP > 0 ? 1 - static_cast<float>(_hp) / static_cast<float>(_maxHP) : 0;
    if (meshRenderer) meshRenderer->SetBlendShapeWeight(0, wear * 100);
}

void DamageZoneArmorPlate::Effect(const DamagePtr& damage) {
    Effects::ShowEffect("ArmorHit", damage->LastCollision->point);
    // The plate takes the damage as it arrived; the multiplier for what follows is set only
    // afterwards. It is set even for hits that onlyByPlayer keeps from wearing the plate.
    if (damage->IsPlayer || !onlyByPlayer) TakeDamage(damage);
    damage->Multiplier = damageMultiplier;
}

void DamageZoneArmorPlate::TakeDamage(const DamagePtr& damage) {
    if (_isDead) return;
    SetHP(Hits::HPAfter(_hp, *damage));
    if (_hp <= 0) Die();
}

void DamageZoneArmorPlate::Die() {
    // Both lost hit points and the unit's death lead here, so the flag keeps the wreckage from
    // being thrown twice.
    if (_isDead) return;
    _isDead = true;
    GetObject()->SetActive(false);
    if (wreckage) ThrowWreckage();
}

void DamageZoneArmorPlate::ThrowWreckage() {
    const auto piece = wreckage->GetTransform();
    // Moves the piece beside the unit in the hierarchy, so that it no longer follows the unit's
    // movement.
    piece->SetParent(_unit ? _unit->GetTransform()->Parent() : nullptr);
    // After a revival the wreckage no longer rides on the unit.
    piece->SetPose(GetTransform()->Position(), GetTransform()->Rotation());
    wreckage->SetActive(true);
    if (const auto body = wreckage->Get<Rigidbody>()) {
        const float force = Random::Range(minForce, maxForce);
        // The direction is given in the body's own frame and turned into world space here. Its
        // length counts too: a direction of length 2 with a drawn force of 5 gives 10.
        body->AddForceAtPosition(body->Rotation() * forceDirection * force, body->Position());
    }
    Effects::ShowEffect("CritHit", piece->Position());
}

void DamageZoneArmorPlate::Revive() {
    // Must be cleared for the plate to take damage and break again.
    _isDead = false;
    GetObject()->SetActive(true);
    // Refills the points and also resets the mesh deformation.
    SetHP(_maxHP);
    if (!wreckage) return;
    wreckage->SetActive(false);
    // The parent changed by ThrowWreckage is not restored, so the pose is copied from the plate.
    wreckage->GetTransform()->SetPose(GetTransform()->Position(), GetTransform()->Rotation());
    // A kinematic body ignores forces, and the next throw relies on one.
    if (const auto body = wreckage->Get<Rigidbody>()) body->SetKinematic(false);
}

}  // namespace GameCore
