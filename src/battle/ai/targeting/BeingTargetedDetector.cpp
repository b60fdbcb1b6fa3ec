/*
 * Keeps the list of units that currently aim at the owner and raises an event when one joins or
 * leaves it. While enabled, it subscribes to the target selector of each unit that may hunt, and
 * both the first look and later changes go through `OnFightTargetChanged`. Units leave through
 * `ForgetUnit` when they die, are disabled, or the detector itself is disabled.
 */
#include "battle/ai/targeting/BeingTargetedDetector.h"

#include "battle/units/Unit.h"
#include "engine/content/Fields.h"

using namespace Engine;
using namespace GameCore;

namespace Vuroza::UnitComponents {
namespace {

bool MayHunt(const Unit& unit) { return !unit.GetTeam().isNeutral && !unit.GetTeam().isSpy; }

}  // namespace

REGISTER_TYPE(BeingTargetedDetector, BeingTargetedDetectorBase);

void BeingTargetedDetector::Describe(Fields<BeingTargetedDetector>& fields) {
    using Detector = BeingTargetedDetector;
    fields.Add("ownerUnit", &Detector::_ownerUnit)
        .Add("ignoreUnits", &Detector::ignoreUnits)
        .Add("drawGizmos", &Detector::_drawGizmos)
        .Add("showLog", &Detector::_showLog);
}

// A set `_ownerUnit` wins; otherwise the target on this object is looked up and cached. A lookup
// that finds nothing is repeated on the next call.
FightTargetRef BeingTargetedDetector::Owner() const {
    if (_ownerUnit) return _ownerUnit;
    if (!_owner) _owner = Get<IFightTarget_Ihw>();
    return _owner;
}

void BeingTargetedDetector::OnEnabled() {
    Unit::OnUnitEnabled->Subscribe(this, &BeingTargetedDetector::ObserveUnit);
    Unit::OnUnitDisabled->Subscribe(this, &BeingTargetedDetector::ForgetUnit);
    BaseUnit::OnUnitDied->Subscribe(this, &BeingTargetedDetector::OnUnitDied);
    // Iterates over a copy, so the loop holds even if a handler of the raised events changes the
    // unit list.
    const auto units = *Unit::List;
    for (const auto& unit : units) {
        if (unit && unit->IsActive() && MayHunt(*unit)) ObserveUnit(unit);
    }
}

void BeingTargetedDetector::OnDisabled() {
    Unit::OnUnitEnabled->Unsubscribe(this, &BeingTargetedDetector::ObserveUnit);
    Unit::OnUnitDisabled->Unsubscribe(this, &BeingTargetedDetector::ForgetUnit);
    BaseUnit::OnUnitDied->Unsubscribe(this, &BeingTargetedDetector::OnUnitDied);
    // A copy again, because `ForgetUnit` erases from the cache during the loop.
    const auto observed = _observedUnitsCache;
    for (const auto& [unit, selector] : observed) ForgetUnit(unit);
}

void BeingTargetedDetector::ObserveUnit(Ref<Unit> unit) {
    if (!unit || unit == _ownerUnit || !MayHunt(*unit)) return;
    const auto selector = unit->GetFightTargetSelector();
    if (!selector) return;
    // The entry must exist before the call below, which finds the hunter by its selector. That
    // call reports a target the unit already had, for which no change event would come.
    _observedUnitsCache.emplace_back(unit, selector);
    selector->TargetChangedEvent.Subscribe(this, &BeingTargetedDetector::OnFightTargetChanged);
    OnFightTargetChanged(selector, selector->CurrentTarget());
}

void BeingTargetedDetector::ForgetUnit(Ref<Unit> unit) {
    const auto found = std::ranges::find(_observedUnitsCache, unit, [](const auto& entry) { return entry.first; });
    // A unit that dies and is then disabled arrives here twice; the second call finds nothing and
    // ends.
    if (found == _observedUnitsCache.end()) return;
    const auto selector = found->second;
    Engine::Unsubscribe(selector, &IFightTargetSelector::TargetChangedEvent, this,
                        &BeingTargetedDetector::OnFightTargetChanged);
    // Reporting no target takes the unit off the hunter list and raises the removal event. It has
    // to happen before the entry is erased, or the hunter could not be found.
    OnFightTargetChanged(selector, nullptr);
    std::erase_if(_observedUnitsCache, [&](const auto& entry) { return entry.first == unit; });
}

void BeingTargetedDetector::OnUnitDied(Ref<BaseUnit> baseUnit) {
    if (const auto unit = baseUnit.As<Unit>()) ForgetUnit(unit);
}

void BeingTargetedDetector::OnFightTargetChanged(Ref<IFightTargetSelector> sender, FightTargetRef newTarget) {
    const auto found = std::ranges::find(_observedUnitsCache, sender, [](const auto& entry) { return entry.second; });
    if (found == _observedUnitsCache.end()) return;
    const FightTargetRef hunter = found->first;

    // The test for a target comes first, since an empty target would otherwise equal an absent
    // owner.
    const bool aimsAtOwner = newTarget && newTarget == Owner() && std::ranges::count(ignoreUnits, found->first) == 0;
    // Events follow only real changes: a hunter that reports the owner twice is added once, and
    // one that was never listed is not removed. The list is updated before the event, so handlers
    // see the new state.
    const auto listed = std::ranges::find(_beingTargetedByEnemies, hunter);
    if (!aimsAtOwner) {
        if (listed == _beingTargetedByEnemies.end()) return;
        _beingTargetedByEnemies.erase(listed);
        HunterRemovedEvent.Raise(this, hunter);
    } else if (listed == _beingTargetedByEnemies.end()) {
        _beingTargetedByEnemies.push_back(hunter);
        HunterAddedEvent.Raise(this, hunter);
    }
}

}  // namespace Vuroza::UnitComponents
