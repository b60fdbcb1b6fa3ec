/*
 * Picks one target out of those the detector shows, and raises an event when the choice changes. A
 * routine makes a choice, then sleeps until CheckBetterTargetRequired is set; detector events,
 * forced targets and Clear set that flag and leave the choosing to the routine. A living forced
 * target wins outright. Otherwise the features filter the detected targets by recommending and
 * forbidding, and the highest sum of their threats wins.
 */
#include "battle/ai/fight_targets/FightTargetSelector.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/DebugDraw.h"
#include "toolkit/debug/Gizmos.h"

using namespace Engine;

namespace Template::FightTargets {
namespace {

constexpr float GizmoLift = 0.1f;       ///< m
constexpr float BoxCentreLift = 1.05f;  ///< m

bool IsPresentAndAlive(const TargetRef& target) {
    // The order matters: null and destroyed targets must be ruled out before the transform is
    // read.
    return target && !target->IsSceneObjectDestroyed() && target->GetTransform()->GetObject()->IsActiveInHierarchy() &&
           target->IsAlive();
}

}  // namespace

std::string NameOf(const TargetRef& target) {
    // Accepts null and destroyed targets, so that a log line can be written for a target that is
    // already gone.
    return target && !target->IsSceneObjectDestroyed() ? target->GetTransform()->GetObject()->Name() : "None";
}

REGISTER_TYPE(FightTargetSelector::FeatureBase, Engine::Component);

void FightTargetSelector::FeatureBase::Describe(Fields<FeatureBase>& fields) {
    fields.Add("showLog", &FeatureBase::_showLog);
}

void FightTargetSelector::FeatureBase::WriteLog(const std::string& text) const {
    Engine::Log::Info("[{}] {}", GetObject()->Name(), text);
}

REGISTER_QUALIFIED_TYPE(Template::FightTargets::FightTargetSelector, FightTargetSelectorBase);

void FightTargetSelector::Describe(Fields<FightTargetSelector>& fields) {
    using Selector = FightTargetSelector;
    fields.Add("Detector", &Selector::Detector)
        .Add("features", &Selector::_features)
        .Add("drawGizmos", &Selector::_drawGizmos)
        .Add("showLog", &Selector::_showLog)
        .Add("gizmoSize", &Selector::_gizmoSize);
}

void FightTargetSelector::WriteLog(const std::string& text) const {
    Engine::Log::Info("[{}] {}", GetObject()->Name(), text);
}

void FightTargetSelector::SetCurrentTarget(const TargetRef& target) {
    // Choosing the same target again raises nothing, so listeners hear only real changes. Null is
    // a valid value and means that there is no target.
    if (target == _currentTargetCache) return;
    _currentTargetCache = target;
    TargetChangedEvent.Raise(this, target);
}

// Takes effect when the routine next chooses, not within this call. Passing null ends the forcing
// and returns to the normal choice.
void FightTargetSelector::ForceTarget(const TargetRef& target) {
    _forcedTarget = target;
    CheckBetterTargetRequired = true;
}

void FightTargetSelector::Clear() {
    for (const auto& feature : _features) feature->Clear();
    _forcedTarget = nullptr;
    // Listeners are told at once that there is no target; the request that follows then lets the
    // routine choose anew from what the detector still shows.
    SetCurrentTarget(nullptr);
    CheckBetterTargetRequired = true;
}

void FightTargetSelector::OnEnabled() {
    if (Detector) {
        Detector->TargetDetectedEvent.Subscribe(this, &FightTargetSelector::OnTargetDetectedHandler);
        Detector->TargetLostEvent.Subscribe(this, &FightTargetSelector::OnTargetLost);
    }
    for (const auto& feature : _features) {
        feature->UpdateRequestedEvent.Subscribe(this, &FightTargetSelector::OnUpdateRequested);
    }
    if (Detector) {
        // The detector raises events only for changes, so targets that were visible before this
        // point are passed on by hand. The list is copied, as the detector rebuilds its own
        // whenever a target changes.
        const TargetList targets = Detector->Targets();
        for (const auto& target : targets) OnTargetDetected(target);
    }
    // Any earlier routine is stopped so that only one makes choices. The new one starts last,
    // after the features have been told of the targets they will be asked about.
    _mainRoutine.Stop();
    _mainRoutine = StartRoutine(SelectionRoutine());
}

void FightTargetSelector::OnDisabled() {
    Engine::Unsubscribe(Detector, &IFightTargetDetector::TargetDetectedEvent, this,
                        &FightTargetSelector::OnTargetDetectedHandler);
    Engine::Unsubscribe(Detector, &IFightTargetDetector::TargetLostEvent, this, &FightTargetSelector::OnTargetLost);
    for (const auto& feature : _features) {
        Engine::Unsubscribe(feature, &IFeature::UpdateRequestedEvent, this, &FightTargetSelector::OnUpdateRequested);
    }
    // Tells the features that each visible target is lost, which balances the replay in OnEnabled;
    // without it they would hear of the same targets twice.
    if (Detector) {
        const TargetList targets = Detector->Targets();
        for (const auto& target : targets) OnTargetLost(target);
    }
    // Stopped before the target is cleared, so that the routine cannot choose another one
    // afterwards. A forced target is kept and applies again once the selector is enabled.
    _mainRoutine.Stop();
    _mainRoutine = {};
    SetCurrentTarget(nullptr);
}

void FightTargetSelector::OnTargetDetected(TargetRef newTarget) {
    Log([&] { return "New target in range <color=white>" + NameOf(newTarget) + "</color>"; });
    for (const auto& feature : _features) feature->OnTargetDetected(newTarget);
    CheckBetterTargetRequired = true;
}

void FightTargetSelector::OnTargetLost(TargetRef target) {
    Log([&] { return "Target <color=white>" + NameOf(target) + "</color> removed."; });
    for (const auto& feature : _features) feature->OnTargetLost(target);
    CheckBetterTargetRequired = true;
}

Routine FightTargetSelector::SelectionRoutine() {
    while (true) {
        SetCurrentTarget(SelectBestTarget());
        if (CurrentTarget())
            Log([&] { return "Selected target <color=white>" + NameOf(CurrentTarget()) + "</color>."; });
        // Cleared just before the wait, so that each choice costs at least a frame.
        CheckBetterTargetRequired = false;
        // Requests only set a flag, so ten targets detected during one wait lead to a single new
        // choice.
        co_await Until([this] { return CheckBetterTargetRequired; });
    }
}

TargetRef FightTargetSelector::SelectBestTarget() {
    if (_forcedTarget) {
        // Whoever forces a target takes it as it is: it need not be detected, seen or even switched on.
        if (!_forcedTarget->IsSceneObjectDestroyed() && _forcedTarget->IsAlive()) {
            Log([&] { return "Using forced target <color=white>" + NameOf(_forcedTarget) + "</color>."; });
            return _forcedTarget;
        }
        Log([&] {
            return "Forced target <color=white>" + NameOf(_forcedTarget) +
                   "</color> is destroyed, picking another target.";
        });
        // Forgotten for good, so a forced target that dies and is later revived has to be forced
        // again.
        _forcedTarget = nullptr;
    }
    // Without a detector, only a forced target can be selected.
    if (!Detector) return nullptr;

    TargetList candidates;
    const TargetList detected = Detector->Targets();
    for (const auto& target : detected) {
        if (CheckTargetIsEffective(target)) candidates.push_back(target);
    }
    if (_showLog) LogCandidates(candidates);

    TargetRef best;
    int bestThreat = 0;
    for (const auto& candidate : candidates) {
        const int threat = CalculateThreat(candidate);
        // The first candidate is taken whatever its threat, so a lone candidate with -5 is still
        // chosen; the starting 0 is not a lower limit. The strict comparison leaves ties to the
        // earlier one: of the threats 2, 7, 7 the second wins.
        if (!best || threat > bestThreat) {
            best = candidate;
            bestThreat = threat;
        }
    }
    return best;
}

void FightTargetSelector::LogCandidates(const TargetList& candidates) {
    std::vector<std::pair<int, TargetRef>> scored;
    for (const auto& candidate : candidates) scored.emplace_back(CalculateThreat(candidate), candidate);
    // The stable sort keeps equal threats in the detector's order, so the first name listed is the
    // one that SelectBestTarget picks, provided that the features give the same threats when asked
    // again.
    std::ranges::stable_sort(scored, std::greater<>{}, [](const auto& entry) { return entry.first; });
    std::string list;
    for (const auto& [threat, candidate] : scored) {
        if (!list.empty()) list += ", ";
        list += fmt::format("<color=white>{}</color>({})", NameOf(candidate), threat);
    }
    WriteLog("Selecting best target from " + list);
}

bool FightTargetSelector::CheckTargetIsEffective(const TargetRef& target) {
    // Asks the detector again although the candidates came from it, because the caller walks a
    // copy of its list, which may have changed since.
    if (!IsPresentAndAlive(target) || !Detector || !Detector->IsDetected(target)) return false;
    // The first feature that recommends ends the asking: a recommendation may change a feature's own state.
    const TargetRef current = CurrentTarget();
    const bool recommended = std::ranges::any_of(
        _features, [&](const auto& feature) { return feature->CheckAttackRecommended(target, current); });
    // At least one feature must recommend the target and none may forbid it, so a single veto
    // outweighs any number of recommendations. Without features nothing is recommended, and only a
    // forced target can be selected.
    if (!recommended) return false;
    return std::ranges::none_of(_features,
                                [&](const auto& feature) { return feature->CheckAttackForbidden(target, current); });
}

int FightTargetSelector::CalculateThreat(const TargetRef& enemy) {
    int threat = 0;
    // The threats are summed over all features, so a negative one lowers the total: 5, 3 and -2
    // give 6. Each feature also receives the current target, and can weigh the candidate against
    // it.
    for (const auto& feature : _features) threat += feature->CalculateThreat(enemy, CurrentTarget());
    return threat;
}

void FightTargetSelector::OnLateFrame() {
    const TargetRef target = CurrentTarget();
    if (!_drawGizmos || !IsEnabled() || !DebugDraw::IsEnabled() || !target || target->IsSceneObjectDestroyed()) return;
    using namespace GameCore::Gizmos;
    const auto transform = target->GetTransform();
    SetColor(Color::Red);
    // Works out a point to the left, above and ahead of the target along its own axes. With a size
    // of 1, 2, 1 it lies 1 to the left, 2 up and 1 forward.
    const Vector3 end = transform->Position() + transform->Up() * _gizmoSize.y - transform->Right() * _gizmoSize.x +
                        transform->Forward() * _gizmoSize.z;
    DrawLine(GetTransform()->Position() + Up * GizmoLift, end);
    // The translation is multiplied on the right, so the lift follows the target's own up axis and
    // scale and not the world's.
    const Matrix4 box = transform->LocalToWorld() * glm::translate(Matrix4(1.0f), Vector3(0, BoxCentreLift, 0));
    DrawCube(box, _gizmoSize + Vector3(0.1f));
    DrawCube(box, _gizmoSize + Vector3(0.2f));
}

}  // namespace Template::FightTargets
