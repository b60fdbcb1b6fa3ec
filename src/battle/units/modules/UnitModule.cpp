/*
 * Gives a unit's part its own hit points: a contact that carries damage passes the player filter,
 * lowers them, and calls the virtual `Die()` when they run out.
 */
#include "battle/units/modules/UnitModule.h"

#include "battle/units/damage/DamageData.h"
#include "battle/units/damage/Hits.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"

namespace GameCore::UnitModules {

using namespace Engine;

REGISTER_TYPE(UnitModule, Component);

void UnitModule::Describe(Fields<UnitModule>& fields) {
    fields.Add("maxHealth", &UnitModule::maxHealth).Add("onlyByPlayer", &UnitModule::_onlyByPlayer);
}

void UnitModule::OnContact(const Contact& contact) {
    const DamagePtr damage = Hits::CarriedBy(contact.collider);
    if (damage && (damage->IsPlayer || !_onlyByPlayer)) TakeDamage(damage);
}

void UnitModule::TakeDamage(const DamagePtr& damage) {
    // Further hits on a dead module end here, so they can't run an override of `Die()` again.
    if (_isDead) return;
    _hp = Hits::HPAfter(_hp, *damage);
    if (_hp <= 0) Die();
}

}  // namespace GameCore::UnitModules
