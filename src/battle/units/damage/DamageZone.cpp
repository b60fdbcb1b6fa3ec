/*
 * Zones rewrite the shared damage record of a hit while the unit is still working it out, so what
 * they write counts for that same hit. Unit calls Effect after its ricochet and penetration checks
 * and reads TotalDamage afterwards. A track also keeps a state, which goes from Normal to Damaged
 * by a hit, and through Repairing back to Normal by StartRepairing.
 */
#include "battle/units/damage/DamageZone.h"

#include "battle/cannon/effects/Effects.h"
#include "battle/units/damage/DamageData.h"
#include "engine/content/Fields.h"
#include "engine/physics/Contact.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(DamageZone, Component);
REGISTER_TYPE(DamageZoneMultiplier, DamageZone);
REGISTER_TYPE(DamageZoneCrit, DamageZone);
REGISTER_TYPE(DamageZoneCrane, DamageZone);
REGISTER_TYPE(DamageZoneTrack, DamageZone);
REGISTER_TYPE(DamageZoneWheel, DamageZone);

void DamageZoneMultiplier::Describe(Fields<DamageZoneMultiplier>& fields) {
    fields.Add("damageMultiplier", &DamageZoneMultiplier::damageMultiplier)
        .Add("onlyByPlayer", &DamageZoneMultiplier::onlyByPlayer);
}

// Replaces Multiplier instead of scaling it. The event comes after the write, so listeners already
// read the changed TotalDamage.
void DamageZoneMultiplier::Effect(const DamagePtr& damage) {
    if (onlyByPlayer && !damage->IsPlayer) return;
    damage->Multiplier = damageMultiplier;
    HitEvent.Raise(this, damage);
}

// Overrides an earlier critical roll. LastCollision must be set by now, which
// Unit::CalculateDamage does before it calls the zone.
void DamageZoneCrit::Effect(const DamagePtr& damage) {
    if (!damage->IsPlayer) return;
    damage->IsCritical = true;
    Effects::ShowEffect("CritHit", damage->LastCollision->point);
}

void DamageZoneCrane::Describe(Fields<DamageZoneCrane>& fields) {
    fields.Add("craneDamageMultiplier", &DamageZoneCrane::_craneDamageMultiplier);
}

// At the default multiplier of 0 the unit loses nothing, but the event is still raised.
void DamageZoneCrane::Effect(const DamagePtr& damage) {
    if (!damage->IsPlayer) return;
    damage->Multiplier = _craneDamageMultiplier;
    OnCraneDamaged.Raise(this, damage);
}

// A hit during a repair neither stops nor prolongs it, because only a Normal track changes state
// here.
void DamageZoneTrack::Effect(const DamagePtr& damage) {
    if (!damage->IsPlayer) return;
    damage->Multiplier = 1;
    if (_state == DamageZoneState::Normal) _state = DamageZoneState::Damaged;
    OnDamaged.Raise(this, damage);
}

// The state changes before the routine starts, so a second call during the repair is turned away
// and two repairs cannot overlap.
void DamageZoneTrack::StartRepairing(float duration) {
    if (_state != DamageZoneState::Damaged) return;
    _state = DamageZoneState::Repairing;
    StartRoutine(Repair(duration));
}

Routine DamageZoneTrack::Repair(float duration) {
    co_await Seconds(duration);
    _state = DamageZoneState::Normal;
}

}  // namespace GameCore
