/*
 * Decides when a unit or an object blows up, and what happens to it then. One kind explodes after
 * its unit has died, one after a countdown started by a trigger, and one on touching an enemy or,
 * if so set, on its own death. All of them adjust the shared damage pattern if needed, run the
 * common detonation and then switch objects off. Death arrives as a global event for every unit,
 * so the handlers first compare the unit with their own.
 */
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
    fields.Add("model", &ExplodingBehaviour::model)
        .Add("explodedModel", &ExplodingBehaviour::explodedModel)
        .Add("dontDisableSceneObject", &ExplodingBehaviour::_dontDisableSceneObject)
        .Add("delay", &ExplodingBehaviour::delay)
        .Add("percentDamage", &ExplodingBehaviour::percentDamage)
        .Add("allowDamageAsPlayer", &ExplodingBehaviour::allowDamageAsPlayer);
}

// Looked up at first use and then kept. While nothing is found, the next call searches again.
const Ref<BaseUnit>& ExplodingBehaviour::CurrentUnit() {
    if (!baseUnit) baseUnit = Get<BaseUnit>();
    return baseUnit;
}

void ExplodingBehaviour::OnEnabled() { BaseUnit::OnUnitDied->Subscribe(this, &ExplodingBehaviour::OnUnitDied); }

void ExplodingBehaviour::OnDisabled() { BaseUnit::OnUnitDied->UnsubscribeAll(this); }

void ExplodingBehaviour::OnUnitDied(const Ref<BaseUnit>& unit) {
    if (unit != CurrentUnit()) return;
    // A share of the unit's full health replaces the authored damage: 20 percent of 500 gives 100.
    // At 0 the authored value stays.
    if (percentDamage != 0) Damage()->baseDamage = percentDamage * (unit->MaxHP() / 100);
    StartRoutine(Explode(unit));
}

Routine ExplodingBehaviour::Explode(Ref<BaseUnit> unit) {
    // The routine holds its own reference to the unit, because it still needs the last damage
    // after the wait.
    co_await Seconds(delay);
    // The blast counts as the player's only if this is allowed and the killing damage was the
    // player's. Without a last damage, the flag of the pattern stays as it is.
    if (unit->LastDamage()) Damage()->IsPlayer = allowDamageAsPlayer && unit->LastDamage()->IsPlayer;
    Detonate();
    // With a wrecked model the object stays active whatever _dontDisableSceneObject says, since
    // that flag is read only when there is no such model.
    if (explodedModel) {
        explodedModel->SetActive(true);
        if (model) model->SetActive(false);
    } else if (!_dontDisableSceneObject) {
        GetObject()->SetActive(false);
    }
}

REGISTER_TYPE(SelfDetonation, ExplodingBaseBehaviour);

void SelfDetonation::Describe(Fields<SelfDetonation>& fields) {
    fields.Add("delay", &SelfDetonation::delay)
        .Add("instantKill", &SelfDetonation::instantKill)
        .Add("trigger", &SelfDetonation::trigger)
        .Add("forDisable", &SelfDetonation::forDisable)
        .Add("icoOffset", &SelfDetonation::icoOffset)
        .Operation("StartDetonation", &SelfDetonation::StartDetonation);
}

void SelfDetonation::OnCreated() {
    // The base call marks the damage as explosive, and would be lost in this override without it.
    ExplodingBaseBehaviour::OnCreated();
    ownerUnit = Get<BaseUnit>();
}

void SelfDetonation::OnEnabled() {
    if (trigger) trigger->OnSend.Subscribe(this, &SelfDetonation::StartDetonation);
}

void SelfDetonation::OnDisabled() {
    Unsubscribe(trigger, &SceneEventTrigger::OnSend, this, &SelfDetonation::StartDetonation);
}

void SelfDetonation::StartDetonation() { StartRoutine(Countdown()); }

Routine SelfDetonation::Countdown() {
    // The icon is made for the first countdown and used again by later ones.
    if (!alarmIco) alarmIco = CreateCountdownIcon(*this, icoOffset);
    co_await alarmIco->CountDown(delay);
    // The blast goes off before the owner is hurt and the objects are switched off, so it starts
    // from an object that is still in place.
    Detonate();
    HurtOwner();
    ExtensionMethods::SetActive(forDisable, false);
}

// The blast leaves out the body on its own object, so the owner's harm is dealt here. No share for
// distance is applied to it.
void SelfDetonation::HurtOwner() {
    if (!ownerUnit) return;
    if (instantKill) return ownerUnit->Die();

    const DamagePtr damage = Damage()->Clone();
    damage->ExplosionOrigin = GetTransform()->Position();
    ownerUnit->TakeDamage(damage);
}

REGISTER_TYPE(SelfDetonation_Contact, ExplodingBaseBehaviour);

void SelfDetonation_Contact::Describe(Fields<SelfDetonation_Contact>& fields) {
    fields.Required("contact", &SelfDetonation_Contact::contact)
        .Add("detonateWhenUnitDie", &SelfDetonation_Contact::detonateWhenUnitDie)
        .Add("forDisable", &SelfDetonation_Contact::forDisable)
        .Add("icoOffset", &SelfDetonation_Contact::icoOffset);
}

// Needs a unit on the same object, because OnTouched asks it for its team without a check.
void SelfDetonation_Contact::OnEnabled() {
    ownerUnit = Get<Unit>();
    if (!alarmIco) alarmIco = CreateCountdownIcon(*this, icoOffset);
    BaseUnit::OnUnitDied->Subscribe(this, &SelfDetonation_Contact::OnUnitDied);
    contact->OnContact.Subscribe(this, &SelfDetonation_Contact::OnTouched);
}

void SelfDetonation_Contact::OnDisabled() {
    BaseUnit::OnUnitDied->UnsubscribeAll(this);
    Unsubscribe(contact, &ContactDetector::OnContact, this, &SelfDetonation_Contact::OnTouched);
}

void SelfDetonation_Contact::OnTouched(const Ref<ContactDetector>&, const Ref<Collider>& other) {
    const auto unit = Unit::Owning(other);
    // The owner's own colliders and its allies may enter the trigger without setting it off.
    if (unit && unit != ownerUnit && ownerUnit->GetTeam().IsEnemy(unit->GetTeam())) Detonate(true);
}

void SelfDetonation_Contact::OnUnitDied(const Ref<BaseUnit>& unit) {
    if (!detonateWhenUnitDie || unit != ownerUnit) return;
    // Whoever killed the owner gets the credit for the blast: if the last hit was the player's, so
    // is the damage it does.
    if (unit->LastDamage()) Damage()->IsPlayer = unit->LastDamage()->IsPlayer;
    Detonate(false);
}

void SelfDetonation_Contact::Detonate(bool killOwner) {
    // The flag is set before anything else happens, because killing the owner below can raise its
    // death event, which leads back here through OnUnitDied. That second call then ends at once.
    if (std::exchange(isDetonated, true)) return;
    ExplodingBaseBehaviour::Detonate();
    // Only a touch has to kill the owner; after a death it is dead already.
    if (killOwner) ownerUnit->Die();
    ExtensionMethods::SetActive(forDisable, false);
}

}  // namespace GameCore
