/*
 * Turns collider contacts into one enter and one exit report per unit. Contacts and the disabling
 * of units change `_unitsInside` first, and Report() then raises the event for units that pass
 * NeedSend(), so a handler already sees the new list.
 */
#include "missions/events/ZoneCollider.h"

#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "game/GameTagsAndLayers.h"

namespace GameCore {

using namespace Engine;

namespace {

Ref<Unit> UnitOf(const Ref<Collider>& collider) {
    return collider->GetObject()->Layer() == GameTagsAndLayers::UNIT_BODY_LAYER ? Unit::Owning(collider) : nullptr;
}

bool Holds(const std::vector<Ref<Unit>>& units, const Ref<Unit>& unit) {
    return std::find(units.begin(), units.end(), unit) != units.end();
}

}  // namespace

REGISTER_TYPE(ZoneCollider, Component);

void ZoneCollider::Describe(Fields<ZoneCollider>& fields) {
    fields.Add("checkType", &ZoneCollider::_checkType)
        .Add("team", &ZoneCollider::_team)
        .Add("units", &ZoneCollider::_units);
}

void ZoneCollider::OnEnabled() { Unit::OnUnitDisabled->Subscribe(this, &ZoneCollider::Remove); }

void ZoneCollider::OnDisabled() {
    Unit::OnUnitDisabled->UnsubscribeAll(this);
    // Walks a copy, since a handler may cause changes to `_unitsInside` during the loop. The null
    // test skips units that no longer exist.
    for (const auto& unit : std::vector(_unitsInside)) {
        if (unit) Report(unit, ColliderInteractionType::OnExit);
    }
    _unitsInside.clear();
}

void ZoneCollider::OnTriggerEnter(const Ref<Collider>& other) {
    const auto unit = UnitOf(other);
    // A second body collider of a unit already inside adds no entry and no report.
    if (!unit || Holds(_unitsInside, unit)) return;
    _unitsInside.push_back(unit);
    Report(unit, ColliderInteractionType::OnEnter);
}

void ZoneCollider::OnTriggerExit(const Ref<Collider>& other) {
    if (const auto unit = UnitOf(other)) Remove(unit);
}

void ZoneCollider::Remove(const Ref<Unit>& unit) {
    // Leaving and being disabled both end here; whichever comes second erases nothing and stays
    // silent.
    if (std::erase(_unitsInside, unit) > 0) Report(unit, ColliderInteractionType::OnExit);
}

bool ZoneCollider::NeedSend(const Ref<Unit>& unit) const {
    if (_checkType == CheckType::ConcreteUnits) return Holds(_units, unit);
    return _checkType == CheckType::AllUnits || unit->GetTeam() == _team;
}

void ZoneCollider::Report(const Ref<Unit>& unit, ColliderInteractionType type) const {
    if (NeedSend(unit)) OnTriggerInteraction.Raise(std::make_shared<OnColliderEventArgs>(unit, type));
}

}  // namespace GameCore
