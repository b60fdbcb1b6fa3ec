/*
 * Ties a unit to an owner and a score, and passes the unit's death on to its own listeners. Set
 * starts the listening; death or destruction ends it.
 */
#include "pvp/world/PvpCreep.h"

#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "pvp/match/PvpPlayer.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PvpCreep, Component);

void PvpCreep::Describe(Fields<PvpCreep>& fields) {
    fields.Add("unit", &PvpCreep::_unit).Add("scoreForDestruction", &PvpCreep::_scoreForDestruction);
}

void PvpCreep::Set(const Ref<GameCore::Unit>& unit, int scoreForDestruction, const Ref<PvpPlayer>& owner) {
    // A second Set lets go of the earlier unit, whose death would otherwise still be reported.
    if (_unit) _unit->DeathEvent.Unsubscribe(this, &PvpCreep::OnUnitDied);
    _unit = unit;
    _unit->DeathEvent.Subscribe(this, &PvpCreep::OnUnitDied);
    Owner = owner;
    _scoreForDestruction = scoreForDestruction;
}

void PvpCreep::OnUnitDied(const Ref<GameCore::Unit>& unit, const DamagePtr& damage) {
    unit->DeathEvent.Unsubscribe(this, &PvpCreep::OnUnitDied);
    DeathEvent.Raise(this, damage);
}

void PvpCreep::OnDestroyed() { Unsubscribe(_unit, &GameCore::Unit::DeathEvent, this, &PvpCreep::OnUnitDied); }

}  // namespace GameCore
