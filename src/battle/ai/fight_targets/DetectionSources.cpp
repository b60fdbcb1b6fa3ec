/*
 * Provides two sources that tell a detector which targets exist for it. The first holds a given
 * set, polls it every frame and raises an event when a target's object has been switched on or
 * off. The second holds no list: it filters the global unit list by enmity to its owner, and
 * passes on the units' own enabled and disabled events through the same filter. In both, the list
 * is worked out afresh at each request, while the events only report changes.
 */
#include "battle/ai/fight_targets/DetectionSources.h"

#include "battle/units/Unit.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace Template::FightTargets {
namespace {

bool IsActive(const TargetRef& target) {
    return target && !target->IsSceneObjectDestroyed() && target->GetTransform()->GetObject()->IsActiveInHierarchy();
}

}  // namespace

REGISTER_TYPE(FightTargetDetection_PreDefined, FightTargetDetector::DetectionFeature);

void FightTargetDetection_PreDefined::Describe(Fields<FightTargetDetection_PreDefined>& fields) {
    fields.Add("possibleTargets", &FightTargetDetection_PreDefined::_possibleTargets);
}

TargetMap<FightTargetDetection_PreDefined::DetectionStatus>& FightTargetDetection_PreDefined::PossibleFightTargets() {
    // The flag is set before the list is filled, because SetPossibleTargets comes back through
    // this method; set afterwards, the two would call each other without end.
    if (!_built) {
        _built = true;
        TargetList targets;
        for (const auto& object : _possibleTargets) {
            if (const auto target = object ? object->Get<IFightTarget>() : nullptr) targets.push_back(target);
        }
        SetPossibleTargets(targets);
    }
    return _possibleFightTargets;
}

// Asks each object's present state and not the stored IsDetected, so a target switched off is
// already missing here before OnFrame raises its lost event.
TargetList FightTargetDetection_PreDefined::DetectedTargets() {
    TargetList detected;
    for (const auto& target : PossibleFightTargets().Keys()) {
        if (IsActive(target)) detected.push_back(target);
    }
    return detected;
}

void FightTargetDetection_PreDefined::SetPossibleTargets(const TargetList& targets) {
    for (const auto& target : targets) {
        // The check runs before each single registration, so a target that appears twice in the
        // list is registered once and does not throw.
        if (!PossibleFightTargets().contains(target)) RegisterPossibleTarget(target);
    }
}

void FightTargetDetection_PreDefined::RegisterPossibleTarget(const TargetRef& target) {
    const bool active = IsActive(target);
    // Stored with its present state, so that OnFrame does not report it a second time. An inactive
    // target is stored without an event and is reported once its object is switched on.
    PossibleFightTargets().Add(target, DetectionStatus(active));
    if (active) TargetDetectedEvent.Raise(target);
}

void FightTargetDetection_PreDefined::UnregisterPossibleTarget(const TargetRef& target) {
    const DetectionStatus* status = PossibleFightTargets().TryGet(target);
    if (!status) return;
    // Copied out first, since the status lives in the map entry that the next line removes. The
    // removal in turn precedes the event, because FightTargetDetector answers a lost event by
    // asking its sources again, and keeps a target that is still listed.
    const bool wasDetected = status->IsDetected;
    _possibleFightTargets.Remove(target);
    if (wasDetected) TargetLostEvent.Raise(target);
}

void FightTargetDetection_PreDefined::ClearPossibleTargets() {
    // A copy of the keys, as each step of the loop removes one from the map.
    auto targets = PossibleFightTargets().Keys();
    for (auto target = targets.rbegin(); target != targets.rend(); ++target) UnregisterPossibleTarget(*target);
}

void FightTargetDetection_PreDefined::OnFrame() {
    for (const auto& [target, entry] : PossibleFightTargets().Entries()) {
        // Looked up again for each target, as a handler called earlier in this loop may have
        // unregistered it.
        DetectionStatus* status = _possibleFightTargets.TryGet(target);
        if (!status) continue;
        const bool active = IsActive(target);
        if (status->IsDetected == active) continue;
        // Written before the event is raised: a handler may unregister the target, and the status
        // goes with its entry.
        status->IsDetected = active;
        if (active) {
            TargetDetectedEvent.Raise(target);
        } else {
            TargetLostEvent.Raise(target);
        }
    }
}

}  // namespace Template::FightTargets

namespace Velmora::FightTargetDetection {

using Template::FightTargets::IFightTarget;
using Template::FightTargets::TargetList;

REGISTER_TYPE(FightTargetDetection_CannonUnits, Template::FightTargets::FightTargetDetector::DetectionFeature);

void FightTargetDetection_CannonUnits::Describe(Fields<FightTargetDetection_CannonUnits>& fields) {
    fields.Add("owner", &FightTargetDetection_CannonUnits::_owner);
}

Ref<IFightTarget> FightTargetDetection_CannonUnits::OwnerFightTarget() {
    // A lookup that finds nothing leaves the cache empty, so it is tried again at the next call.
    if (!_ownerFightTargetCache && _owner) _ownerFightTargetCache = _owner->Get<IFightTarget>();
    return _ownerFightTargetCache;
}

bool FightTargetDetection_CannonUnits::IsEnemyOfOwner(const Ref<GameCore::Unit>& unit) {
    const auto owner = OwnerFightTarget();
    return unit && owner && unit->IsEnemy(*owner);
}

TargetList FightTargetDetection_CannonUnits::DetectedTargets() {
    TargetList targets;
    for (const auto& unit : *GameCore::Unit::List) {
        if (IsEnemyOfOwner(unit)) targets.emplace_back(unit);
    }
    return targets;
}

void FightTargetDetection_CannonUnits::OnEnabled() {
    GameCore::Unit::OnUnitEnabled->Subscribe(this, &FightTargetDetection_CannonUnits::OnUnitEnabled);
    GameCore::Unit::OnUnitDisabled->Subscribe(this, &FightTargetDetection_CannonUnits::OnUnitDisabled);
}

void FightTargetDetection_CannonUnits::OnDisabled() {
    GameCore::Unit::OnUnitEnabled->Unsubscribe(this, &FightTargetDetection_CannonUnits::OnUnitEnabled);
    GameCore::Unit::OnUnitDisabled->Unsubscribe(this, &FightTargetDetection_CannonUnits::OnUnitDisabled);
}

void FightTargetDetection_CannonUnits::OnUnitEnabled(Ref<GameCore::Unit> unit) {
    if (IsEnemyOfOwner(unit)) TargetDetectedEvent.Raise(unit);
}

void FightTargetDetection_CannonUnits::OnUnitDisabled(Ref<GameCore::Unit> unit) {
    if (IsEnemyOfOwner(unit)) TargetLostEvent.Raise(unit);
}

}  // namespace Velmora::FightTargetDetection
