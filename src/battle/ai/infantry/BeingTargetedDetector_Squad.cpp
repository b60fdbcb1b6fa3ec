/*
 * Merges the hunters of a squad's members into one list and passes each change on in the squad's
 * name. Members come in through ObserveSquadUnit, from OnEnabled or the squad's own event, and go
 * out through ForgetSquadUnit, on removal, on death or when OnEnabled finds them unfit. Both
 * replay the member's present hunters through the two handlers that also serve its later events,
 * so the list and the raised events change together.
 */
#include "battle/ai/infantry/BeingTargetedDetector_Squad.h"

#include <algorithm>

#include "battle/ai/infantry/Squad.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"

using namespace Engine;
using namespace Vuroza::UnitComponents;

namespace GameCore {

REGISTER_TYPE(BeingTargetedDetector_Squad, BeingTargetedDetectorBase);

void BeingTargetedDetector_Squad::Describe(Fields<BeingTargetedDetector_Squad>& fields) {
    fields.Required("squad", &BeingTargetedDetector_Squad::_squad)
        .Add("drawGizmos", &BeingTargetedDetector_Squad::_drawGizmos)
        .Add("showLog", &BeingTargetedDetector_Squad::_showLog);
}

Ref<ISquad> BeingTargetedDetector_Squad::Squad() const { return _squad; }

FightTargetRef BeingTargetedDetector_Squad::Owner() const { return _squad; }

void BeingTargetedDetector_Squad::OnCreated() {
    _squad->OnUnitAdded.Subscribe(this, &BeingTargetedDetector_Squad::ObserveSquadUnit);
    _squad->OnUnitRemoved.Subscribe(this, &BeingTargetedDetector_Squad::ForgetSquadUnit);
}

void BeingTargetedDetector_Squad::OnEnabled() {
    // The event belongs to the class, not to one unit, so deaths outside the squad arrive here
    // too; OnUnitDied filters them out.
    BaseUnit::OnUnitDied->Subscribe(this, &BeingTargetedDetector_Squad::OnUnitDied);
    for (const auto& unit : _squad->Units()) {
        // A null entry also takes the else branch, where ForgetSquadUnit returns at once.
        if (unit && unit->GetObject()->IsActiveInHierarchy() && unit->IsAlive()) {
            ObserveSquadUnit(unit);
        } else {
            ForgetSquadUnit(unit);
        }
    }
}

void BeingTargetedDetector_Squad::OnDisabled() {
    BaseUnit::OnUnitDied->Unsubscribe(this, &BeingTargetedDetector_Squad::OnUnitDied);
}

void BeingTargetedDetector_Squad::ObserveSquadUnit(const Ref<Unit>& unit) {
    const auto detector = unit ? unit->GetBeingTargetedDetector() : nullptr;
    if (!detector) return;
    _observedUnits.push_back(unit);
    detector->HunterAddedEvent.Subscribe(this, &BeingTargetedDetector_Squad::OnSquadMemberHunterAdded);
    detector->HunterRemovedEvent.Subscribe(this, &BeingTargetedDetector_Squad::OnSquadMemberHunterRemoved);
    // Iterates over a copy, since listeners to the raised event may change the member's own list.
    // A unit that joins with two hunters raises two events here.
    for (const auto& hunter : std::vector(detector->BeingTargetedByEnemies()))
        OnSquadMemberHunterAdded(detector, hunter);
}

void BeingTargetedDetector_Squad::ForgetSquadUnit(const Ref<Unit>& unit) {
    const auto detector = unit ? unit->GetBeingTargetedDetector() : nullptr;
    if (!detector) return;
    detector->HunterAddedEvent.Unsubscribe(this, &BeingTargetedDetector_Squad::OnSquadMemberHunterAdded);
    detector->HunterRemovedEvent.Unsubscribe(this, &BeingTargetedDetector_Squad::OnSquadMemberHunterRemoved);
    for (const auto& hunter : std::vector(detector->BeingTargetedByEnemies()))
        OnSquadMemberHunterRemoved(detector, hunter);
    if (const auto found = std::ranges::find(_observedUnits, unit); found != _observedUnits.end())
        _observedUnits.erase(found);
}

void BeingTargetedDetector_Squad::OnSquadMemberHunterAdded(const DetectorRef&, const FightTargetRef& newHunter) {
    // Duplicates are kept on purpose of the count: a hunter noticed by two members has two
    // entries, and when one member loses it, one entry remains.
    _beingTargetedByEnemies.push_back(newHunter);
    HunterAddedEvent.Raise(this, newHunter);
}

void BeingTargetedDetector_Squad::OnSquadMemberHunterRemoved(const DetectorRef&, const FightTargetRef& removedHunter) {
    // Takes out a single entry, the first match, and changes the list before the event, so
    // listeners already see the new state. An unknown hunter raises nothing.
    const auto found = std::ranges::find(_beingTargetedByEnemies, removedHunter);
    if (found == _beingTargetedByEnemies.end()) return;
    _beingTargetedByEnemies.erase(found);
    HunterRemovedEvent.Raise(this, removedHunter);
}

void BeingTargetedDetector_Squad::OnUnitDied(const Ref<BaseUnit>& baseUnit) {
    const auto unit = baseUnit.As<Unit>();
    // The cast gives null for other kinds of unit, and the search passes over units that aren't
    // observed.
    if (unit && std::ranges::find(_observedUnits, unit) != _observedUnits.end()) ForgetSquadUnit(unit);
}

}  // namespace GameCore
