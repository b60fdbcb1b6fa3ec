#include "battle/units/explosions/UnitExplosions.h"

#include "battle/units/Unit.h"
#include "battle/units/explosions/Contacts.h"
#include "battle/units/modules/AlarmIco.h"
#include "engine/content/Fields.h"
#include "missions/events/GameEvents.h"
#include "toolkit/extensions/ExtensionMethods.h"

namespace GameCore {

using namespace Engine;

namespace {

Ref<UI::AlarmIco> CreateCountdownIcon(const Component& bomb, Vector3 offset) {
    const auto unit = bomb.Get<Unit>();
    return UI::AlarmIco::Create(unit ? unit->HUDPoint() : bomb.GetTransform(), offset, "DetonationCountdownIco");
}

}  // namespace

REGISTER_TYPE(ExplodingBehaviour, ExplodingBaseBehaviour);

void ExplodingBehaviour::Describe(Fields<ExplodingBehaviour>& fields) {
    fields.Add("model", &ExplodingBehaviour::_model)
        .Add("explodedModel", &ExplodingBehaviour::_explodedModel)
        .Add("dontDisableSceneObject", &ExplodingBehaviour::_dontDisableSceneObject)
        .Add("delay", &ExplodingBehaviour::_delay)
        .Add("percentDamage", &ExplodingBehaviour::_percentDamage)
        .Add("allowDamageAsPlayer", &ExplodingBehaviour::_allowDamageAsPlayer);
}

void ExplodingBehaviour::OnEnabled() { BaseUnit::OnUnitDied->Subscribe(this, &ExplodingBehaviour::OnUnitDied); }

void ExplodingBehaviour::OnDisabled() { BaseUnit::OnUnitDied->UnsubscribeAll(this); }

void ExplodingBehaviour::OnUnitDied(const Ref<BaseUnit>& unit) {
    if (unit->GetObject() != GetObject()) return;
    if (_percentDamage != 0) Damage()->baseDamage = _percentDamage * (unit->MaxHP() / 100);
    StartRoutine(Explode(unit));
}

Routine ExplodingBehaviour::Explode(Ref<BaseUnit> unit) {
    co_await Seconds(_delay);
    if (unit->LastDamage()) Damage()->IsPlayer = _allowDamageAsPlayer && unit->LastDamage()->IsPlayer;
    Detonate();
    if (_explodedModel) {
        _explodedModel->SetActive(true);
        if (_model) _model->SetActive(false);
    } else if (!_dontDisableSceneObject) {
        GetObject()->SetActive(false);
    }
}

REGISTER_TYPE(SelfDetonation, ExplodingBaseBehaviour);

void SelfDetonation::Describe(Fields<SelfDetonation>& fields) {
    fields.Add("delay", &SelfDetonation::_delay)
        .Add("instantKill", &SelfDetonation::_instantKill)
        .Add("trigger", &SelfDetonation::_trigger)
        .Add("forDisable", &SelfDetonation::_forDisable)
        .Add("icoOffset", &SelfDetonation::_icoOffset)
        .Operation("StartDetonation", &SelfDetonation::StartDetonation);
}

void SelfDetonation::OnEnabled() {
    if (_trigger) _trigger->OnSend.Subscribe(this, &SelfDetonation::StartDetonation);
}

void SelfDetonation::OnDisabled() {
    Unsubscribe(_trigger, &SceneEventTrigger::OnSend, this, &SelfDetonation::StartDetonation);
}

void SelfDetonation::StartDetonation() { StartRoutine(Countdown()); }

Routine SelfDetonation::Countdown() {
    if (!_alarmIco) _alarmIco = CreateCountdownIcon(*this, _icoOffset);
    co_await _alarmIco->CountDown(_delay);
    Detonate();
    HurtOwner();
    ExtensionMethods::SetActive(_forDisable, false);
}

void SelfDetonation::HurtOwner() {
    const auto owner = Get<BaseUnit>();
    if (!owner) return;
    if (_instantKill) return owner->Die();

    const DamagePtr damage = Damage()->Clone();
    damage->ExplosionOrigin = GetTransform()->Position();
    owner->TakeDamage(damage);
}

REGISTER_TYPE(SelfDetonation_Contact, ExplodingBaseBehaviour);

void SelfDetonation_Contact::Describe(Fields<SelfDetonation_Contact>& fields) {
    fields.Required("contact", &SelfDetonation_Contact::_contact)
        .Add("detonateWhenUnitDie", &SelfDetonation_Contact::_detonateWhenUnitDie)
        .Add("forDisable", &SelfDetonation_Contact::_forDisable)
        .Add("icoOffset", &SelfDetonation_Contact::_icoOffset);
}

void SelfDetonation_Contact::OnEnabled() {
    _ownerUnit = Get<Unit>();
    if (!_alarmIco) _alarmIco = CreateCountdownIcon(*this, _icoOffset);
    BaseUnit::OnUnitDied->Subscribe(this, &SelfDetonation_Contact::OnUnitDied);
    _contact->OnContact.Subscribe(this, &SelfDetonation_Contact::OnTouched);
}

void SelfDetonation_Contact::OnDisabled() {
    BaseUnit::OnUnitDied->UnsubscribeAll(this);
    Unsubscribe(_contact, &ContactDetector::OnContact, this, &SelfDetonation_Contact::OnTouched);
}

void SelfDetonation_Contact::OnTouched(const Ref<ContactDetector>&, const Ref<Collider>& other) {
    const auto unit = Unit::Owning(other);
    if (unit && unit != _ownerUnit && _ownerUnit->GetTeam().IsEnemy(unit->GetTeam())) Detonate(true);
}

void SelfDetonation_Contact::OnUnitDied(const Ref<BaseUnit>& unit) {
    if (!_detonateWhenUnitDie || unit != _ownerUnit) return;
    if (unit->LastDamage()) Damage()->IsPlayer = unit->LastDamage()->IsPlayer;
    Detonate(false);
}

void SelfDetonation_Contact::Detonate(bool killOwner) {
    if (std::exchange(_isDetonated, true)) return;
    ExplodingBaseBehaviour::Detonate();
    if (killOwner) _ownerUnit->Die();
    ExtensionMethods::SetActive(_forDisable, false);
}

}  // namespace GameCore
