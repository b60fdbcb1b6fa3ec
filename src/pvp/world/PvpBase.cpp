/*
 * Makes a side's base take part in the match: buildings answer targeting from their unit and
 * report their death as an event, while the shield cancels the player's damage. Both events carry
 * the damage, so a listener can see who dealt it.
 */
#include "pvp/world/PvpBase.h"

#include <stdexcept>

#include "battle/cannon/effects/Effects.h"
#include "battle/units/damage/DamageData.h"
#include "battle/units/statics/StaticUnit.h"
#include "engine/content/Fields.h"
#include "engine/physics/Contact.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PvpBase, Component);
REGISTER_TYPE(PvpBuilding, Component);
REGISTER_TYPE(DamageZonePvpBase, DamageZone);

void PvpBase::Describe(Fields<PvpBase>& fields) {
    fields.Add("buildings", &PvpBase::_buildings).Add("mainBuilding", &PvpBase::_mainBuilding);
}

void PvpBuilding::Describe(Fields<PvpBuilding>& fields) {
    fields.Required("unit", &PvpBuilding::_unit).Add("scoreForDestruction", &PvpBuilding::_scoreForDestruction);
}

// Only reports the death; the damage sent is whatever the unit recorded last, so that has to be in
// place before the call.
void PvpBuilding::Death() { DestroyedEvent.Raise(this, _unit->LastDamage()); }

int PvpBuilding::Priority() const { return _unit->Priority(); }
Team PvpBuilding::GetTeam() const { return _unit->GetTeam(); }
int PvpBuilding::TeamId() const { throw std::logic_error("PvpBuilding.TeamId is not implemented"); }
bool PvpBuilding::IsEnemy(const ::Template::FightTargets::IHaveTeam&) const {
    throw std::logic_error("PvpBuilding.IsEnemy is not implemented");
}
// A building whose unit is gone counts as not alive.
bool PvpBuilding::IsAlive() const { return _unit && !_unit->IsDead(); }
bool PvpBuilding::IsSceneObjectDestroyed() const {
    throw std::logic_error("PvpBuilding.IsSceneObjectDestroyed is not implemented");
}

void DamageZonePvpBase::Effect(const DamagePtr& damage) {
    if (!damage->IsPlayer) return;
    // Damage without a collision shows no spark but is refused all the same.
    if (damage->LastCollision) Effects::ShowEffect("ArmorHit", damage->LastCollision->point);
    // Set before the event, so listeners receive damage that is already cancelled.
    damage->Multiplier = 0;
    DamageDeniedEvent.Raise(this, damage);
}

}  // namespace GameCore
