/*
 * Tracks which fight targets stand in trigger zones and turns intruders into recommended targets.
 * Trigger callbacks keep a collider count per target in a zone; a guarded place joins two such
 * zones, and the feature watches it with one coroutine per detected target. When that coroutine
 * runs to its end, the target joins the hard trespasser list, which the recommendation reads, and
 * the selector is asked to choose again. Detection has to come first: a target that was not
 * reported to the feature is not watched, even when it stands in a zone.
 */
#include "battle/ai/fight_targets/GuardArea.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/DebugDraw.h"
#include "toolkit/debug/Gizmos.h"
#include "toolkit/extensions/Extensions.h"

using namespace Engine;

namespace Template::FightTargets {
namespace {

constexpr float InsideMarkRadius = 0.5f;  ///< m
constexpr int AttackAreaThreat = 10;
constexpr int WarningAreaThreat = 5;

// The target is looked up through the collider's parents, so several colliders of one body lead to
// the same target and share one count.
TargetRef TargetOf(const Ref<Collider>& collider) {
    return collider ? collider->GetInParents<IFightTarget>() : nullptr;
}

bool AnyInside(const TargetList& inside, const IFightTargetDetector& detector) {
    return std::ranges::any_of(detector.Targets(),
                               [&](const auto& seen) { return std::ranges::count(inside, seen) > 0; });
}

}  // namespace

REGISTER_TYPE(ObservableArea, Engine::Component);

void ObservableArea::Describe(Fields<ObservableArea>& fields) {
    fields.Add("drawGizmos", &ObservableArea::_drawGizmos).Add("gizmoColor", &ObservableArea::_gizmoColor);
}

TargetList ObservableArea::Targets() const {
    TargetList targets;
    for (const auto& [target, count] : _targetsAndCollisions) targets.push_back(target);
    return targets;
}

void ObservableArea::OnTriggerEnter(const Ref<Collider>& other) {
    const TargetRef target = TargetOf(other);
    if (!target) return;
    // A body with two colliders counts 1, 2, 1 and is then erased; the events are raised only at
    // the first entry and the last exit.
    if (int* count = _targetsAndCollisions.TryGet(target)) {
        ++*count;
        return;
    }
    _targetsAndCollisions.insert_or_assign(target, 1);
    EnterEvent.Raise(target);
}

void ObservableArea::OnTriggerExit(const Ref<Collider>& other) {
    const TargetRef target = TargetOf(other);
    int* count = target ? _targetsAndCollisions.TryGet(target) : nullptr;
    // An exit without a recorded entry is ignored, so a stored count stays at 1 or more.
    if (!count) return;
    if (*count > 1) {
        --*count;
        return;
    }
    // Erased before the event, so a listener that calls `HasInside` already gets false.
    _targetsAndCollisions.erase(target);
    ExitEvent.Raise(target);
}

void ObservableArea::OnLateFrame() {
    if (!_drawGizmos || !DebugDraw::IsEnabled()) return;
    GameCore::Gizmos::SetColor(_gizmoColor);
    for (const auto& [target, count] : _targetsAndCollisions) {
        if (target && !target->IsSceneObjectDestroyed()) {
            GameCore::Gizmos::DrawSphere(target->GetTransform()->Position(), InsideMarkRadius);
        }
    }
}

REGISTER_TYPE(GuardArea, Engine::Component);

void GuardArea::Describe(Fields<GuardArea>& fields) {
    fields.Add("warningArea", &GuardArea::_warningArea)
        .Add("attackArea", &GuardArea::_attackArea)
        .Add("unlimitedWarning", &GuardArea::_unlimitedWarning)
        .Add("warningTimeSec", &GuardArea::_warningTimeSec);
}

bool GuardArea::HasInside(const TargetRef& target) const {
    return (_warningArea && _warningArea->HasInside(target)) || (_attackArea && _attackArea->HasInside(target));
}

TargetList GuardArea::Targets() const {
    TargetList targets = _warningArea ? _warningArea->Targets() : TargetList{};
    if (_attackArea) std::ranges::copy(_attackArea->Targets(), std::back_inserter(targets));
    return targets;
}

bool ObservableAreaExtensions::HasVisibleTrespassers(const ObservableArea& area, const IFightTargetDetector& detector) {
    return !area.Empty() && AnyInside(area.Targets(), detector);
}

bool GuardAreaExtensions::HasVisibleTrespassers(const GuardArea& area, const IFightTargetDetector& detector) {
    const TargetList inside = area.Targets();
    return !inside.empty() && AnyInside(inside, detector);
}

REGISTER_TYPE(GuardAreaFeature, FightTargetSelector::FeatureBase);

void GuardAreaFeature::Describe(Fields<GuardAreaFeature>& fields) {
    fields.Add("guardArea", &GuardAreaFeature::_guardArea)
        .Add("UseWarningTime", &GuardAreaFeature::UseWarningTime)
        .Add("WarningTimeSec", &GuardAreaFeature::WarningTimeSec)
        .Add("forgetEnemyOnHisDeath", &GuardAreaFeature::_forgetEnemyOnHisDeath);
}

bool GuardAreaFeature::InAttackArea(const TargetRef& target) const {
    return _guardArea && _guardArea->AttackArea() && _guardArea->AttackArea()->HasInside(target);
}

// The attack zone is tested first, so a target in both zones scores 10, not 15. The trespasser
// list plays no part: a hard trespasser that has walked out of both zones scores 0 yet stays
// recommended.
int GuardAreaFeature::CalculateThreat(const TargetRef& fightTarget, const TargetRef&) {
    if (!_guardArea) return 0;
    if (InAttackArea(fightTarget)) return AttackAreaThreat;
    const auto warning = _guardArea->WarningArea();
    return warning && warning->HasInside(fightTarget) ? WarningAreaThreat : 0;
}

bool GuardAreaFeature::CheckAttackRecommended(const TargetRef& target, const TargetRef&) {
    return std::ranges::count(_hardTrespassers, target) > 0;
}

void GuardAreaFeature::OnTargetDetected(const TargetRef& target) {
    // A hard trespasser stays listed after it is lost, so it can be detected again and needs no
    // new watch.
    if (std::ranges::count(_hardTrespassers, target) > 0) return;
    if (_watchCoroutines.contains(target)) throw std::invalid_argument("The target is watched already");
    // The entry is made first, with an empty handle, so that `At` has a place for the started
    // routine.
    _watchCoroutines.Add(target, {});
    _watchCoroutines.At(target) = StartRoutine(Watch(target));
}

// Ends the watch and any warning in progress, but leaves a hard trespasser on its list.
void GuardAreaFeature::OnTargetLost(const TargetRef& target) { StopWatching(target); }

void GuardAreaFeature::StopWatching(const TargetRef& target) {
    if (const auto* watch = _watchCoroutines.TryGet(target)) {
        watch->Stop();
        _watchCoroutines.Remove(target);
    }
}

// With a warning time of 5 s, a target that enters the warning zone at 20 s and leaves at 23 s
// goes back to the first wait of the loop; if it returns at 30 s, its warning runs afresh until
// about 35 s.
Routine GuardAreaFeature::Watch(TargetRef target) {
    co_await Until([this] { return static_cast<bool>(_guardArea); });
    while (true) {
        co_await Until([this, target] { return _guardArea && _guardArea->HasInside(target); });
        if (InAttackArea(target)) break;
        const float warningStart = Time::Now();
        co_await Until([this, target, warningStart] {
            // With `UseWarningTime` off, time does not end this wait: the target has to reach the
            // attack zone or leave, or the guard area has to go.
            return (UseWarningTime && Template::Tools::Extensions::TimeHavePassed(warningStart, WarningTimeSec)) ||
                   InAttackArea(target) || !_guardArea || !_guardArea->HasInside(target);
        });
        // The wait ends for opposite reasons, so presence is tested again. Still inside means the
        // warning ran out or the attack zone was reached; otherwise the loop starts over.
        if (_guardArea && _guardArea->HasInside(target)) break;
    }
    MakeHardTrespasser(target);
}

void GuardAreaFeature::MakeHardTrespasser(const TargetRef& target) {
    _hardTrespassers.push_back(target);
    target->IsAliveChangedEvent.Subscribe(this, &GuardAreaFeature::OnTrespasserAliveChanged);
    UpdateRequestedEvent.Raise();
}

void GuardAreaFeature::RemoveHardTrespasser(const TargetRef& target) {
    std::erase(_hardTrespassers, target);
    Engine::Unsubscribe(target, &IFightTarget::IsAliveChangedEvent, this, &GuardAreaFeature::OnTrespasserAliveChanged);
    UpdateRequestedEvent.Raise();
}

void GuardAreaFeature::OnTrespasserAliveChanged(TargetRef target) {
    if (!_forgetEnemyOnHisDeath) return;
    // The watch entry has to go together with the list entry: if it stayed, the next detection of
    // this target would pass the list test and throw.
    StopWatching(target);
    RemoveHardTrespasser(target);
}

void GuardAreaFeature::Clear() {
    for (const auto& [target, watch] : _watchCoroutines.Entries()) watch.Stop();
    _watchCoroutines.Clear();
    // Works on a copy, because `RemoveHardTrespasser` erases from the member list during the loop.
    const TargetList trespassers = _hardTrespassers;
    for (const auto& target : trespassers) RemoveHardTrespasser(target);
}

}  // namespace Template::FightTargets
