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
    fields.Add("mRenderer", &DamageZoneArmor::_mRenderer)
        .Add("highlightCurve", &DamageZoneArmor::_highlightCurve)
        .Add("highlightTime", &DamageZoneArmor::_highlightTime)
        .Add("baseColor", &DamageZoneArmor::_baseColor)
        .Add("showAlways", &DamageZoneArmor::_showAlways);
}

void DamageZoneArmor::OnEnabled() {
    if (!_mRenderer) _mRenderer = Get<Renderer>();
    if (_mRenderer) _mRenderer->SetEnabled(_showAlways);
}

void DamageZoneArmor::Effect(const DamagePtr& damage) {
    if (!damage->IsPlayer) return;
    Effects::ShowEffect("ArmorHit", damage->LastCollision->point);
    damage->Multiplier = 0;
}

void DamageZoneArmor::PlayHighlight() {
    _highlight.Stop();
    if (_mRenderer && IsActiveAndEnabled()) _highlight = StartRoutine(Highlight());
}

Routine DamageZoneArmor::Highlight() {
    _mRenderer->SetEnabled(true);
    co_await ::Template::Tools::SimpleTween::Tween(_highlightTime, [this](float progress) {
        _mRenderer->color = _baseColor.WithAlpha(_baseColor.a * _highlightCurve.Evaluate(progress));
    });
    _mRenderer->SetEnabled(_showAlways);
    _mRenderer->color = _baseColor;
}

REGISTER_TYPE(DamageZoneController, Component);

void DamageZoneController::Describe(Fields<DamageZoneController>& fields) {
    fields.Add("armors", &DamageZoneController::_armors);
}

void DamageZoneController::OnEnabled() {
    if (_armors.empty()) _armors = GetAllInChildren<DamageZoneArmor>();
    Unit::OnDamageFailed->Subscribe(this, &DamageZoneController::OnDamageFailed);
}

void DamageZoneController::OnDisabled() { Unit::OnDamageFailed->UnsubscribeAll(this); }

void DamageZoneController::OnDamageFailed(const Ref<Unit>& unit, const DamagePtr&, const Ref<DamageZone>& zone) {
    if (unit->GetObject() != GetObject() || !zone.As<DamageZoneArmor>()) return;
    for (const auto& armor : _armors) armor->PlayHighlight();
}

REGISTER_TYPE(DamageZoneArmorPlate, DamageZone);

void DamageZoneArmorPlate::Describe(Fields<DamageZoneArmorPlate>& fields) {
    fields.Add("onlyByPlayer", &DamageZoneArmorPlate::_onlyByPlayer)
        .Add("damageMultiplier", &DamageZoneArmorPlate::_damageMultiplier)
        .Add("meshRenderer", &DamageZoneArmorPlate::_meshRenderer)
        .Add("wreckage", &DamageZoneArmorPlate::_wreckage)
        .Add("forceDirection", &DamageZoneArmorPlate::_forceDirection)
        .Add("minForce", &DamageZoneArmorPlate::_minForce)
        .Add("maxForce", &DamageZoneArmorPlate::_maxForce);
}

void DamageZoneArmorPlate::OnEnabled() { BaseUnit::OnUnitDied->Subscribe(this, &DamageZoneArmorPlate::OnUnitDied); }

void DamageZoneArmorPlate::OnDisabled() { BaseUnit::OnUnitDied->UnsubscribeAll(this); }

void DamageZoneArmorPlate::OnStarted() {
    _unit = GetInParents<BaseUnit>();
    if (_wreckage) _wreckage->SetActive(false);
}

void DamageZoneArmorPlate::OnUnitDied(const Ref<BaseUnit>& unit) {
    if (unit == _unit) Die();
}

void DamageZoneArmorPlate::Init(const UnitPartsData& parts) {
    _maxHP = TruncateToInt(parts.ArmorPlateHp);
    SetHP(_maxHP);
}

void DamageZoneArmorPlate::SetHP(int hp) {
    _hp = hp;
    const float wear = _maxHP > 0 ? 1 - static_cast<float>(_hp) / static_cast<float>(_maxHP) : 0;
    if (_meshRenderer) _meshRenderer->SetBlendShapeWeight(0, wear * 100);
}

void DamageZoneArmorPlate::Effect(const DamagePtr& damage) {
    Effects::ShowEffect("ArmorHit", damage->LastCollision->point);
    if (damage->IsPlayer || !_onlyByPlayer) TakeDamage(damage);
    damage->Multiplier = _damageMultiplier;
}

void DamageZoneArmorPlate::TakeDamage(const DamagePtr& damage) {
    if (_isDead) return;
    SetHP(Hits::HPAfter(_hp, *damage));
    if (_hp <= 0) Die();
}

void DamageZoneArmorPlate::Die() {
    if (_isDead) return;
    _isDead = true;
    GetObject()->SetActive(false);
    if (_wreckage) ThrowWreckage();
}

void DamageZoneArmorPlate::ThrowWreckage() {
    const auto wreckage = _wreckage->GetTransform();
    wreckage->SetParent(_unit ? _unit->GetTransform()->Parent() : nullptr);
    // After a revival the wreckage no longer rides on the unit.
    wreckage->SetPose(GetTransform()->Position(), GetTransform()->Rotation());
    _wreckage->SetActive(true);
    if (const auto body = _wreckage->Get<Rigidbody>()) {
        const float force = Random::Range(_minForce, _maxForce);
        body->AddForceAtPosition(body->Rotation() * _forceDirection * force, body->Position());
    }
    Effects::ShowEffect("CritHit", wreckage->Position());
}

void DamageZoneArmorPlate::Revive() {
    _isDead = false;
    GetObject()->SetActive(true);
    SetHP(_maxHP);
    if (!_wreckage) return;
    _wreckage->SetActive(false);
    _wreckage->GetTransform()->SetPose(GetTransform()->Position(), GetTransform()->Rotation());
    if (const auto body = _wreckage->Get<Rigidbody>()) body->SetKinematic(false);
}

}  // namespace GameCore
