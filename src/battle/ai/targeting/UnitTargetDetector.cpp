/*
 * Finds the enemies that a unit can see and reports who came and who left. The base class compares
 * a fresh list with the last one and raises the events, either on demand or from a routine that
 * repeats by frame or by period. The middle class supplies the tests of team, distance, cone and
 * line of sight, and the last one applies them to the list of all units.
 */
#include "battle/ai/targeting/UnitTargetDetector.h"

#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "engine/physics/Physics.h"
#include "toolkit/extensions/TransformExtensions.h"

using namespace Engine;

namespace Vuroza::UnitComponents {
namespace {

bool Contains(const std::vector<FightTargetRef>& list, const FightTargetRef& target) {
    return std::ranges::find(list, target) != list.end();
}

}  // namespace

REGISTER_TYPE(FightTargetDetectorBaseImpl, FightTargetDetectorBase);

void FightTargetDetectorBaseImpl::Describe(Fields<FightTargetDetectorBaseImpl>& fields) {
    using Detector = FightTargetDetectorBaseImpl;
    fields.Add("updateMode", &Detector::_updateMode)
        .Add("updatePeriodSec", &Detector::_updatePeriodSec)
        .Add("drawGizmos", &Detector::_drawGizmos)
        .Add("runWhenEnabled", &Detector::_runWhenEnabled);
}

bool FightTargetDetectorBaseImpl::IsTargetInRange(const FightTargetRef& target) const {
    return Contains(_targetsInRange, target);
}

// Compares the old and the new list both ways: with A and B before and B and C now, C enters and A
// leaves.
void FightTargetDetectorBaseImpl::UpdateTargets() {
    _actualTargetsCache = GetTargetsInRange();
    _newTargetsCache.clear();
    for (const auto& target : _actualTargetsCache) {
        if (!Contains(_targetsInRange, target)) _newTargetsCache.push_back(target);
    }
    _removedTargetsCache.clear();
    for (const auto& target : _targetsInRange) {
        if (!Contains(_actualTargetsCache, target)) _removedTargetsCache.push_back(target);
    }
    // The swap comes before the events, so handlers that query the detector already get the new
    // list. The old storage is overwritten by the next refresh.
    std::swap(_targetsInRange, _actualTargetsCache);

    // A handler may refresh the detector again, so the events go out over copies.
    const auto entered = _newTargetsCache;
    const auto left = _removedTargetsCache;
    // All arrivals are told before any departure.
    for (const auto& target : entered) OnTargetEnterRange.Raise(target);
    for (const auto& target : left) OnTargetLeftRange.Raise(target);
}

void FightTargetDetectorBaseImpl::Run() {
    // In this mode nothing runs by itself, and the list changes only when UpdateTargets is called.
    if (_updateMode == UpdateMode::OnDemand) return;
    _routine.Stop();
    _routine = StartRoutine(UpdatePeriodically());
}

void FightTargetDetectorBaseImpl::OnEnabled() {
    // An enabling that comes before the start is skipped here, since OnStarted makes the first
    // run.
    if (_runWhenEnabled && _isStarted) Run();
}

void FightTargetDetectorBaseImpl::OnStarted() {
    if (!_runWhenEnabled) return;
    _isStarted = true;
    Run();
}

Routine FightTargetDetectorBaseImpl::UpdatePeriodically() {
    while (true) {
        UpdateTargets();
        // The mode is read anew after each refresh, so a change made during a wait takes effect
        // one refresh later, and a switch to OnDemand ends the loop.
        switch (_updateMode) {
            case UpdateMode::Update: co_await NextFrame; break;
            case UpdateMode::Period: co_await Seconds(_updatePeriodSec); break;
            case UpdateMode::OnDemand: co_return;
            default: throw std::logic_error("This update mode is not implemented");
        }
    }
}

REGISTER_TYPE(FightTargetDetector_Visibility, FightTargetDetectorBaseImpl);

void FightTargetDetector_Visibility::Describe(Fields<FightTargetDetector_Visibility>& fields) {
    using Detector = FightTargetDetector_Visibility;
    fields.Add("checkRange", &Detector::CheckRange)
        .Add("range", &Detector::_range)
        .Add("friendlyTeams", &Detector::_friendlyTeams)
        .Add("enableConeFieldOfView", &Detector::_enableConeFieldOfView)
        .Add("fovConeAngle", &Detector::_fovConeAngle)
        .Add("fovConeSource", &Detector::_fovConeSource)
        .Add("checkLineOfSight", &Detector::_checkLineOfSight)
        .Add("raycastFrom", &Detector::_raycastFrom)
        .Add("lineOfSightLayerMask", &Detector::_lineOfSightLayerMask);
}

// The list may be as old as the last refresh, but the line of sight is checked now: a target that
// has since gone behind cover fails here while TargetsInRange still lists it.
bool FightTargetDetector_Visibility::IsTargetInRange(const FightTargetRef& target) const {
    return FightTargetDetectorBaseImpl::IsTargetInRange(target) && HaveLineOfSight(target);
}

bool FightTargetDetector_Visibility::CheckDistance(const Ref<Transform>& targetTransform) const {
    return !CheckRange || Distance(GetTransform()->Position(), targetTransform->Position()) <= _range;
}

bool FightTargetDetector_Visibility::CheckTeam(const GameCore::IHaveTeam& haveTeam) const {
    const GameCore::Team team = haveTeam.GetTeam();
    if (std::ranges::count(_friendlyTeams, team.id) > 0) return false;
    // Without an owner hostility cannot be judged, and only the friendly list and the neutral and
    // spy marks keep a team out.
    if (const auto* owner = TeamOwner(); owner && !team.IsEnemy(owner->GetTeam())) return false;
    return !team.isNeutral && !team.isSpy;
}

bool FightTargetDetector_Visibility::CheckConeOfView(const Ref<Transform>& targetTransform) const {
    return !_enableConeFieldOfView ||
           Template::Tools::TransformExtensions::IsLookingAt(FovConeSource(), targetTransform, _fovConeAngle * 0.5f);
}

bool FightTargetDetector_Visibility::HaveLineOfSight(const FightTargetRef& target) const {
    if (!_checkLineOfSight) return true;
    // Thrown only when the check is switched on; a detector that does not check needs no source.
    if (!_raycastFrom) throw std::logic_error(GetObject()->Name() + " checks the line of sight with no raycastFrom");
    const Vector3 origin = _raycastFrom->Position();
    const Vector3 toTarget = target->GetTransform()->Position() - origin;
    // The ray is tilted to pass above the target's own position.
    const Ray ray(origin, toTarget + Up);
    // Any hit on the mask means hidden. The ray stops 0.5 short, so for a target 10 away it is 9.5
    // long, and what stands right at the target does not block it.
    return !Physics::Raycast(ray, Length(toTarget) - 0.5f, _lineOfSightLayerMask, Triggers::Ignore);
}

REGISTER_TYPE(UnitTargetDetector, FightTargetDetector_Visibility);

void UnitTargetDetector::Describe(Fields<UnitTargetDetector>& fields) {
    fields.Add("owner", &UnitTargetDetector::_owner);
}

std::vector<FightTargetRef> UnitTargetDetector::GetTargetsInRange() const {
    std::vector<FightTargetRef> targets;
    for (const auto& unit : *GameCore::Unit::List) {
        // The list may hold empty entries, so that test must come before the unit is used.
        if (!unit || unit == _owner || !unit->IsActive()) continue;
        if (!CheckTeam(*unit) || !CheckDistance(unit->GetTransform())) continue;
        // The raycast comes last, so it is spent only on units that have passed every other test.
        if (!CheckConeOfView(unit->GetTransform()) || !HaveLineOfSight(unit)) continue;
        targets.emplace_back(unit);
    }
    return targets;
}

// None when no owner is set, which CheckTeam allows for.
const GameCore::IHaveTeam* UnitTargetDetector::TeamOwner() const { return _owner ? _owner.Readable() : nullptr; }

}  // namespace Vuroza::UnitComponents
