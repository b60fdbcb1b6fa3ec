/*
 * Gives scenery its health, its bar and a single way to die. A contact that carries damage goes
 * from OnContact to TakeDamage, then LoseHealth, and at zero health to Die, which calls the OnDied
 * hook. Kinds with rules of their own override TakeDamage but still use LoseHealth and Die.
 */
#include "battle/units/statics/StaticUnit.h"

#include "battle/cannon/hud/bars/HealthBar.h"
#include "battle/units/damage/DamageZone.h"
#include "battle/units/damage/Hits.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "game/configs/ColorCollection.h"
#include "game/profile/Player.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(StaticUnit, BaseUnit);

void StaticUnit::Describe(Fields<StaticUnit>& fields) {
    fields.Add("hpBarPoint", &StaticUnit::hpBarPoint)
        .Add("showHealthBar", &StaticUnit::showHealthBar)
        .Add("maxHealth", &StaticUnit::maxHealth)
        .Add("team", &StaticUnit::_team);
}

bool StaticUnit::IsFriendly() const { return !_team.IsEnemy(Player::Team()); }

// If no bar could be made, the member stays empty and the next call tries again.
const Ref<HealthBar>& StaticUnit::GetHPBar() {
    if (healthBar) return healthBar;
    healthBar = HealthBar::CreateBar<HealthBar>(hpBarPoint ? hpBarPoint : GetTransform());
    if (healthBar) healthBar->Set(MaxHP(), MaxHP(), HealthBarColorsType::Default);
    return healthBar;
}

const Ref<Rigidbody>& StaticUnit::RigidBody() {
    if (!rigidBody) rigidBody = Get<Rigidbody>();
    return rigidBody;
}

void StaticUnit::Set() {
    SetHP(MaxHP());
    BringToLife();
}

void StaticUnit::OnContact(const Contact& contact) {
    const DamagePtr damage = Hits::CarriedBy(contact.collider);
    if (!damage) return;
    // Copied, because the damage may outlive the contact passed in.
    damage->LastCollision = std::make_shared<Contact>(contact);
    Hits::RollCritical(*damage);
    // The zone comes before the health loss, so what it changes in the damage still counts.
    if (contact.ownCollider)
        if (const auto zone = contact.ownCollider->Get<DamageZone>()) zone->Effect(damage);
    TakeDamage(damage);
}

void StaticUnit::TakeDamage(const DamagePtr& damage) {
    if (IsDead()) return;
    LoseHealth(damage);
    AnnounceHit(damage);
    if (HP() <= 0) Die();
}

void StaticUnit::LoseHealth(const DamagePtr& damage) {
    SetHP(Hits::HPAfter(HP(), *damage));
    SetLastDamage(damage);
    // The order of the tests matters: GetHPBar creates the bar, so undamaged scenery, or scenery
    // that shows none, never takes one.
    if (IsDamaged() && showHealthBar && GetHPBar()) healthBar->UpdateBar(HP(), true);
}

void StaticUnit::HideHPBar() {
    if (healthBar) healthBar->GetObject()->SetActive(false);
}

void StaticUnit::Die() {
    // Several callers can reach this in one life, such as a burning barrel hit again; the parts
    // and OnDied must hear of it once.
    if (IsDead()) return;
    BaseUnit::Die();
    TellPartsOfDeath();
    OnDied();
}

}  // namespace GameCore
