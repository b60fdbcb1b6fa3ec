/*
 * Gives the selector reasons to prefer a target: its distance, the time it has spent nearby, its
 * priority, and who is aiming at whom. Most answers are worked out when the selector asks, from
 * current positions and from the targets' own selectors and detectors, while time spent nearby is
 * gathered by a periodic routine. No feature here picks a target itself. They ask for a new choice
 * through `UpdateRequestedEvent`: on a timer, when a target has stayed near long enough, or when a
 * hunter comes or goes.
 */
#include "battle/ai/fight_targets/SelectionFeatures.h"

#include <cmath>
#include <stdexcept>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/DebugDraw.h"
#include "toolkit/debug/Gizmos.h"
#include "toolkit/extensions/Extensions.h"

using namespace Engine;
using GameCore::Gizmos::DrawSphere;
using GameCore::Gizmos::SetColor;

namespace Template::FightTargets {
namespace {

const Color MaxDistanceGizmo{1, 0.6f, 0};

// The flat distance drops z: an offset of (3, 4, 12) measures 5 with `over2d` and 13 without. The
// target is dereferenced unchecked, so it must not be null.
float DistanceBetween(const Ref<Transform>& from, const TargetRef& target, bool over2d) {
    Vector3 offset = target->GetTransform()->Position() - from->Position();
    if (over2d) offset.z = 0;
    return Length(offset);
}

bool ShowsGizmos(const Component& component, bool drawGizmos) {
    return drawGizmos && component.IsEnabled() && DebugDraw::IsEnabled();
}

}  // namespace

REGISTER_TYPE(DistanceFeature, FightTargetSelector::FeatureBase);

void DistanceFeature::Describe(Fields<DistanceFeature>& fields) {
    using Feature = DistanceFeature;
    fields.Add("ownerTransform", &Feature::_ownerTransform)
        .Add("calculateThreat", &Feature::_calculateThreat)
        .Add("baseThreat", &Feature::_baseThreat)
        .Add("RecommendAttackIfCloseEnough", &Feature::RecommendAttackIfCloseEnough)
        .Add("useDistance2d", &Feature::_useDistance2d)
        .Add("minAttackDistance", &Feature::_minAttackDistance)
        .Add("forbidAttackIfTooFar", &Feature::_forbidAttackIfTooFar)
        .Add("maxAttackDistance", &Feature::_maxAttackDistance)
        .Add("updatePeriodSec", &Feature::_updatePeriodSec)
        .Add("drawGizmos", &Feature::_drawGizmos);
}

// Falls back to the feature's own transform when no owner is set.
float DistanceFeature::DistanceTo(const TargetRef& target) const {
    return DistanceBetween(_ownerTransform ? _ownerTransform : GetTransform(), target, _useDistance2d);
}

int DistanceFeature::CalculateThreat(const TargetRef& fightTarget, const TargetRef&) {
    if (!_calculateThreat) return 0;
    // Halves go to the even neighbour.
    const int distance = static_cast<int>(std::nearbyint(DistanceTo(fightTarget)));
    // A nearer target scores higher, and one beyond the base threat scores 0 rather than less.
    // With a base of 20, a distance of 7.4 rounds to 7 and gives 13, while a distance of 25 gives
    // 0.
    return std::max(0, _baseThreat - distance);
}

// Two distances keep the answer from flickering at one border. With a minimum of 5 and a maximum
// of 10, a target is first recommended at 5 or nearer and is then remembered. It stays recommended
// at 8, is not at 11, and is again at 9 without having to come within 5.
bool DistanceFeature::CheckAttackRecommended(const TargetRef& target, const TargetRef&) {
    const float distance = DistanceTo(target);
    if (std::ranges::count(_enemies, target) > 0 && distance <= _maxAttackDistance) return true;
    if (!RecommendAttackIfCloseEnough || distance > _minAttackDistance) return false;
    // This query changes state: asking about a close target is what makes the feature remember it.
    _enemies.push_back(target);
    return true;
}

bool DistanceFeature::CheckAttackForbidden(const TargetRef& target, const TargetRef&) {
    return _forbidAttackIfTooFar && DistanceTo(target) > _maxAttackDistance;
}

void DistanceFeature::OnEnabled() {
    // Stops the earlier routine first, so that enabling again does not leave two timers running.
    _requestUpdate.Stop();
    _requestUpdate = StartRoutine(RequestUpdates());
}

void DistanceFeature::OnDisabled() { _requestUpdate.Stop(); }

// Movement raises no event here, so the selector is asked to choose again once per period and then
// reads the new distances. The first request comes after one full period, not at once.
Routine DistanceFeature::RequestUpdates() {
    while (true) {
        co_await Seconds(_updatePeriodSec);
        UpdateRequestedEvent.Raise();
    }
}

void DistanceFeature::OnLateFrame() {
    if (!ShowsGizmos(*this, _drawGizmos)) return;
    const Vector3 at = (_ownerTransform ? _ownerTransform : GetTransform())->Position();
    SetColor(Color::Red);
    DrawSphere(at, _minAttackDistance);
    SetColor(MaxDistanceGizmo);
    DrawSphere(at, _maxAttackDistance);
}

REGISTER_TYPE(ProximityFeature, FightTargetSelector::FeatureBase);

void ProximityFeature::Describe(Fields<ProximityFeature>& fields) {
    using Feature = ProximityFeature;
    fields.Add("ownerTransform", &Feature::_ownerTransform)
        .Add("useDistance2d", &Feature::_useDistance2d)
        .Add("updatePeriodSec", &Feature::_updatePeriodSec)
        .Add("ProximityDistance", &Feature::ProximityDistance)
        .Add("ProximityTimerSec", &Feature::ProximityTimerSec)
        .Add("forgetEnemyOnHisDeath", &Feature::_forgetEnemyOnHisDeath)
        .Add("drawGizmos", &Feature::_drawGizmos);
}

bool ProximityFeature::CheckAttackRecommended(const TargetRef& target, const TargetRef&) {
    // Reads only the stored result of `Pass`, so a target that has earned its place stays
    // recommended after it moves away.
    return std::ranges::count(_enemies, target) > 0;
}

void ProximityFeature::OnTargetDetected(const TargetRef& target) {
    // A known enemy has already served its time nearby, so it gets no new tracking entry.
    if (std::ranges::count(_enemies, target) == 0) _targetsAndProximityTracking.Add(target, {});
}

void ProximityFeature::Clear() {
    for (const auto& enemy : _enemies) {
        Engine::Unsubscribe(enemy, &IFightTarget::IsAliveChangedEvent, this, &ProximityFeature::OnEnemyAliveChanged);
    }
    _enemies.clear();
    _targetsAndProximityTracking.Clear();
}

void ProximityFeature::OnEnabled() {
    _requestUpdate.Stop();
    _requestUpdate = StartRoutine(TrackProximity());
}

// Stops only the timed checks; the enemies and the tracking entries are kept, so recommendations
// already earned still hold.
void ProximityFeature::OnDisabled() { _requestUpdate.Stop(); }

Routine ProximityFeature::TrackProximity() {
    while (true) {
        co_await Seconds(_updatePeriodSec);
        Pass();
    }
}

// Time nearby is measured between passes. With a timer of 3 s, a target first seen within range at
// 20 s becomes an enemy on a pass at about 23 s. One seen out of range at 22 s loses its progress
// and starts again on the next pass that finds it near.
void ProximityFeature::Pass() {
    const Ref<Transform> owner = _ownerTransform ? _ownerTransform : GetTransform();
    for (const auto& [target, entry] : _targetsAndProximityTracking.Entries()) {
        // The loop's own view of the entry is const, so changes are written through this pointer.
        ProximityTracking* tracking = _targetsAndProximityTracking.TryGet(target);
        if (!tracking || std::ranges::count(_enemies, target) > 0 || target->IsSceneObjectDestroyed()) continue;
        if (DistanceBetween(owner, target, _useDistance2d) > ProximityDistance) {
            // Clearing the flag is enough to reset the timer, because the enter time is written
            // anew on the next entry.
            tracking->IsInProximityRadius = false;
        } else if (!tracking->IsInProximityRadius) {
            tracking->IsInProximityRadius = true;
            tracking->ProximityEnterTime = Time::Now();
        } else if (Template::Tools::Extensions::TimeHavePassed(tracking->ProximityEnterTime, ProximityTimerSec)) {
            _enemies.push_back(target);
            target->IsAliveChangedEvent.Subscribe(this, &ProximityFeature::OnEnemyAliveChanged);
            UpdateRequestedEvent.Raise();
        }
    }
}

void ProximityFeature::OnEnemyAliveChanged(TargetRef target) {
    if (_forgetEnemyOnHisDeath) std::erase(_enemies, target);
}

void ProximityFeature::OnLateFrame() {
    if (!ShowsGizmos(*this, _drawGizmos)) return;
    SetColor(Color::Red);
    DrawSphere((_ownerTransform ? _ownerTransform : GetTransform())->Position(), ProximityDistance);
}

REGISTER_TYPE(PriorityFeature, FightTargetSelector::FeatureBase);

void PriorityFeature::Describe(Fields<PriorityFeature>& fields) {
    fields.Add("checkPriority", &PriorityFeature::_checkPriority)
        .Add("priorityMultiplier", &PriorityFeature::_priorityMultiplier);
}

int PriorityFeature::CalculateThreat(const TargetRef& fightTarget, const TargetRef&) {
    if (!_checkPriority) return 0;
    const auto withPriority = fightTarget.As<IFightTargetWithPriority>();
    // A target without a priority adds nothing. With a multiplier of 10, a priority of 3 adds 30,
    // which is weighed against the other features' threat in the same sum.
    return withPriority ? withPriority->Priority() * _priorityMultiplier : 0;
}

REGISTER_TYPE(CoverAlliesFeature, FightTargetSelector::FeatureBase);

void CoverAlliesFeature::Describe(Fields<CoverAlliesFeature>& fields) {
    fields.Add("ownerFightTarget", &CoverAlliesFeature::_ownerFightTarget)
        .Add("beingTargetedDetector", &CoverAlliesFeature::_beingTargetedDetector);
}

// Looks the component up on first use and keeps it for later calls. An unset object gives null and
// is accepted, while an object without the component throws.
TargetRef CoverAlliesFeature::Owner() {
    if (!_ownerFightTarget) return nullptr;
    if (!_owner) {
        _owner = _ownerFightTarget->Get<IFightTarget>();
        if (!_owner) {
            throw std::invalid_argument(
                fmt::format("На объекте {} нет компонента IFightTarget", _ownerFightTarget->Name()));
        }
    }
    return _owner;
}

// The detector's answer is final when one is set. Without it, the enemy's own selector is asked
// whether its current target is the owner, and an enemy that has no selector counts as not aiming.
bool CoverAlliesFeature::AimingAtUs(const TargetRef& enemy) {
    if (_beingTargetedDetector) return _beingTargetedDetector->IsBeingTargetedBy(enemy);
    const auto active = enemy.As<IActiveFightTarget>();
    const auto selector = active ? active->FightTargetSelector() : nullptr;
    const TargetRef owner = Owner();
    return selector && owner && selector->CurrentTarget() == owner;
}

bool CoverAlliesFeature::AimingAtAlly(const TargetRef& enemy) {
    if (AimingAtUs(enemy)) return false;
    const auto active = enemy.As<IActiveFightTarget>();
    const auto selector = active ? active->FightTargetSelector() : nullptr;
    // Any target other than the owner counts as an ally here; who it is does not get checked.
    return selector && IFightTargetSelectorExtensions::HasTarget(*selector);
}

bool CoverAlliesFeature::TargetedByAlly(const TargetRef& enemy) {
    const auto active = enemy.As<IActiveFightTarget>();
    const auto detector = active ? active->BeingTargetedDetector() : nullptr;
    if (!detector) return false;
    const TargetRef owner = Owner();
    // The owner's own aim must not count as help from others. With no owner set, any hunter that
    // is not null counts.
    return std::ranges::any_of(detector->BeingTargetedByEnemies(), [&](const auto& hunter) { return hunter != owner; });
}

// Ranks enemies by whom they threaten and whether someone else is already on them. From high to
// low: aiming at the owner and free 5, at another and free 4, at the owner but hunted 3, at
// another but hunted 2, idle and free 1, idle and hunted 0. A free enemy aiming at an ally thus
// comes before a hunted one aiming at the owner.
int CoverAlliesFeature::CalculateThreat(const TargetRef& fightTarget, const TargetRef&) {
    const bool atUs = AimingAtUs(fightTarget);
    const bool atAlly = AimingAtAlly(fightTarget);
    const bool hunted = TargetedByAlly(fightTarget);
    if (atUs) return hunted ? 3 : 5;
    if (atAlly) return hunted ? 2 : 4;
    return hunted ? 0 : 1;
}

REGISTER_TYPE(BeingTargetedFeature, FightTargetSelector::FeatureBase);

void BeingTargetedFeature::Describe(Fields<BeingTargetedFeature>& fields) {
    fields.Add("beingTargetedDetector", &BeingTargetedFeature::_beingTargetedDetector);
}

// The detector is optional; without one this feature makes no requests. A detector assigned after
// this call is not listened to until the feature is enabled again.
void BeingTargetedFeature::OnEnabled() {
    if (!_beingTargetedDetector) return;
    _beingTargetedDetector->HunterAddedEvent.Subscribe(this, &BeingTargetedFeature::OnHunterAdded);
    _beingTargetedDetector->HunterRemovedEvent.Subscribe(this, &BeingTargetedFeature::OnHunterRemoved);
}

// Mirrors the two subscriptions, so that enabling again does not make a handler run twice for one
// event.
void BeingTargetedFeature::OnDisabled() {
    Engine::Unsubscribe(_beingTargetedDetector, &IBeingTargetedDetector::HunterAddedEvent, this,
                        &BeingTargetedFeature::OnHunterAdded);
    Engine::Unsubscribe(_beingTargetedDetector, &IBeingTargetedDetector::HunterRemovedEvent, this,
                        &BeingTargetedFeature::OnHunterRemoved);
}

void BeingTargetedFeature::OnHunterAdded(Ref<IBeingTargetedDetector>, TargetRef hunter) {
    Log([&] { return "Is being targeted by <color=white>" + NameOf(hunter) + "</color>"; });
    // Who the hunter is does not affect the request; the name serves only the log.
    UpdateRequestedEvent.Raise();
}

void BeingTargetedFeature::OnHunterRemoved(Ref<IBeingTargetedDetector>, TargetRef hunter) {
    Log([&] { return "Is no more targeted by <color=white>" + NameOf(hunter) + "</color>"; });
    UpdateRequestedEvent.Raise();
}

}  // namespace Template::FightTargets
