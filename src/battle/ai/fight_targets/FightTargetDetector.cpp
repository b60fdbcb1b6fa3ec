/*
 * Merges the targets of all detection sources into one map, each with a flag that says whether it
 * is seen, and derives the list of visible targets from it. Source events add and drop map
 * entries; events of visibility features and of the targets' life only flip the flag. Listeners
 * hear of a target when it enters or leaves the visible list, not when it merely becomes known.
 * Each change updates the map first, then the list, and raises the event last, so that a handler
 * reading Targets finds the new state.
 */
#include "battle/ai/fight_targets/FightTargetDetector.h"

#include "engine/content/Fields.h"
#include "engine/render/DebugDraw.h"
#include "toolkit/debug/Gizmos.h"

using namespace Engine;

namespace Template::FightTargets {
namespace {

const Color VisibleGizmo{1, 0.92157f, 0.01569f};
const Color HiddenGizmo{0.7f, 0.7f, 0};
constexpr float GizmoLift = 0.3f;  ///< m

}  // namespace

REGISTER_QUALIFIED_TYPE(Template::FightTargets::FightTargetDetectorBase, Engine::Component);
REGISTER_QUALIFIED_TYPE(Template::FightTargets::FightTargetSelectorBase, Engine::Component);
REGISTER_QUALIFIED_TYPE(Template::FightTargets::BeingTargetedDetectorBase, Engine::Component);
REGISTER_TYPE(FightTargetDetector::DetectionFeature, Engine::Component);
REGISTER_TYPE(FightTargetDetector::VisibilityFeature, Engine::Component);
REGISTER_TYPE(FightTargetDetector, FightTargetDetectorBase);

void FightTargetDetector::Describe(Fields<FightTargetDetector>& fields) {
    using Detector = FightTargetDetector;
    fields.Add("detectionFeaturesInitial", &Detector::_detectionFeaturesInitial)
        .Add("visibilityFeaturesInitial", &Detector::_visibilityFeaturesInitial)
        .Add("drawGizmos", &Detector::_drawGizmos)
        .Add("gizmoSize", &Detector::_gizmoSize);
}

void FightTargetDetector::OnCreated() {
    // Visibility first, so that the first detection pass asks the features.
    for (const auto& feature : _visibilityFeaturesInitial) {
        if (feature) AddFeature(Ref<IVisibilityFeature>(feature));
    }
    for (const auto& source : _detectionFeaturesInitial) {
        if (source) AddFeature(Ref<IDetectionFeature>(source));
    }
}

void FightTargetDetector::AddFeature(const Ref<IVisibilityFeature>& feature) {
    _visibilityFeatures.push_back(feature);
    // The feature learns the known targets before the detector subscribes to it, so changes it
    // raises while learning them are not heard here.
    feature->Set(AllDetectedTargets());
    SubscribeFeature(feature);
}

void FightTargetDetector::AddFeature(const Ref<IDetectionFeature>& source) {
    _detectionFeatures.push_back(source);
    // Subscribed before it is asked, as a source may raise events while it builds its list for the
    // first time. Targets that arrive both ways are caught by the map check in
    // OnTargetDetectedHandler.
    SubscribeSource(source);
    for (const auto& target : source->DetectedTargets()) OnTargetDetectedHandler(target);
}

void FightTargetDetector::RemoveFeature(const Ref<IDetectionFeature>& source) {
    // Taken out of the list before its targets are reported lost, so that AnySourceLists no longer
    // counts it. If two sources list the same target, removing one of them leaves the target in
    // place.
    if (std::erase(_detectionFeatures, source) == 0) return;
    Unsubscribe(source);
    for (const auto& target : source->DetectedTargets()) OnTargetLostHandler(target);
}

void FightTargetDetector::RemoveFeature(const Ref<IVisibilityFeature>& feature) {
    if (std::erase(_visibilityFeatures, feature) > 0) Unsubscribe(feature);
}

void FightTargetDetector::OnEnabled() {
    for (const auto& feature : _visibilityFeatures) SubscribeFeature(feature);
    for (const auto& source : _detectionFeatures) SubscribeSource(source);
    // Iterates over a copy, since the handler raises events whose listeners may add or remove
    // sources.
    const auto sources = _detectionFeatures;
    for (const auto& source : sources) {
        for (const auto& target : source->DetectedTargets()) OnTargetDetectedHandler(target);
    }
}

// Calls Drop directly, because the sources still list their targets and OnTargetLostHandler would
// therefore keep them. OnEnabled takes them in again from the sources.
void FightTargetDetector::OnDisabled() {
    for (const auto& source : _detectionFeatures) Unsubscribe(source);
    for (const auto& feature : _visibilityFeatures) Unsubscribe(feature);
    for (const auto& target : AllDetectedTargets()) {
        if (_targetsVisibility.contains(target)) Drop(target);
    }
}

void FightTargetDetector::SubscribeFeature(const Ref<IVisibilityFeature>& feature) {
    // Unsubscribing first keeps this to one subscription when a feature is added and the detector
    // is then enabled; otherwise each change would be handled twice.
    Unsubscribe(feature);
    feature->VisibilityChangedEvent.Subscribe(this, &FightTargetDetector::OnVisibilityUpdate);
}

void FightTargetDetector::SubscribeSource(const Ref<IDetectionFeature>& source) {
    Unsubscribe(source);
    source->TargetDetectedEvent.Subscribe(this, &FightTargetDetector::OnTargetDetectedHandler);
    source->TargetLostEvent.Subscribe(this, &FightTargetDetector::OnTargetLostHandler);
}

void FightTargetDetector::Unsubscribe(const Ref<IVisibilityFeature>& feature) {
    Engine::Unsubscribe(feature, &IVisibilityFeature::VisibilityChangedEvent, this,
                        &FightTargetDetector::OnVisibilityUpdate);
}

void FightTargetDetector::Unsubscribe(const Ref<IDetectionFeature>& source) {
    Engine::Unsubscribe(source, &IDetectionFeature::TargetDetectedEvent, this,
                        &FightTargetDetector::OnTargetDetectedHandler);
    Engine::Unsubscribe(source, &IDetectionFeature::TargetLostEvent, this, &FightTargetDetector::OnTargetLostHandler);
}

bool FightTargetDetector::AnySourceLists(const TargetRef& target) const {
    for (const auto& source : _detectionFeatures) {
        if (std::ranges::count(source->DetectedTargets(), target) > 0) return true;
    }
    return false;
}

// A target keeps the place where it first appears: sources listing A, B and B, C give A, B, C.
TargetList FightTargetDetector::AllDetectedTargets() const {
    TargetList all;
    for (const auto& source : _detectionFeatures) {
        for (const auto& target : source->DetectedTargets()) {
            if (std::ranges::count(all, target) == 0) all.push_back(target);
        }
    }
    return all;
}

void FightTargetDetector::OnTargetDetectedHandler(TargetRef target) {
    // Several sources may report the same target, and OnEnabled replays whole lists; only the
    // first report counts.
    if (_targetsVisibility.contains(target)) return;
    target->IsAliveChangedEvent.Subscribe(this, &FightTargetDetector::OnTargetAliveChanged);
    // Every feature is asked, since each one learns the target here.
    bool visible = true;
    const auto features = _visibilityFeatures;
    // The call stands left of the && so that an earlier no cannot skip it. With the answers no and
    // yes, the second feature is still asked and the result stays false. The target enters the map
    // only afterwards, so a change event raised by a feature meanwhile is ignored in
    // OnVisibilityUpdate.
    for (const auto& feature : features) visible = feature->OnTargetDetected(target) && visible;
    _targetsVisibility.Add(target, visible);
    RefreshTargets();
    if (visible) TargetDetectedEvent.Raise(target);
}

void FightTargetDetector::OnTargetLostHandler(TargetRef target) {
    // Relies on the source having stopped listing the target before it raises the event.
    if (AnySourceLists(target)) return;
    Drop(target);
}

void FightTargetDetector::Drop(const TargetRef& target) {
    Engine::Unsubscribe(target, &IFightTarget::IsAliveChangedEvent, this, &FightTargetDetector::OnTargetAliveChanged);
    const bool* visible = _targetsVisibility.TryGet(target);
    if (!visible) return;
    // Copied before Remove takes away the entry that the pointer refers to.
    const bool wasVisible = *visible;
    _targetsVisibility.Remove(target);
    RefreshTargets();
    const auto features = _visibilityFeatures;
    // The features are told once the target has left the map, so that a change they raise in
    // response finds no entry and does nothing.
    for (const auto& feature : features) feature->OnTargetLost(target);
    // A target that was known but hidden goes without an event, since listeners were last told
    // that it was lost, or never heard of it.
    if (wasVisible) TargetLostEvent.Raise(target);
}

// Treats a yes as one vote and a no as final. A yes makes every feature answer again: if another
// one still says no, a hidden target stays hidden without an event, and a visible one becomes
// hidden. With no features at all, a yes is enough.
void FightTargetDetector::OnVisibilityUpdate(TargetRef target, bool isVisible) {
    bool* stored = _targetsVisibility.TryGet(target);
    if (!stored) return;
    const bool old = *stored;
    bool now = false;
    if (isVisible) {
        now = std::ranges::all_of(_visibilityFeatures, [&](const auto& feature) { return feature->IsVisible(target); });
        if (now == old) return;
    } else if (!old) {
        return;
    }
    *stored = now;
    RefreshTargets();
    if (now) {
        TargetDetectedEvent.Raise(target);
    } else {
        TargetLostEvent.Raise(target);
    }
}

// A death counts as a no, which hides the target but keeps it in the map; a revival counts as a
// yes, so the features decide again.
void FightTargetDetector::OnTargetAliveChanged(TargetRef target) { OnVisibilityUpdate(target, target->IsAlive()); }

void FightTargetDetector::RefreshTargets() {
    _targets.clear();
    for (const auto& [target, visible] : _targetsVisibility.Entries()) {
        if (visible) _targets.push_back(target);
    }
}

void FightTargetDetector::OnLateFrame() {
    if (!_drawGizmos || !DebugDraw::IsEnabled()) return;
    const Vector3 from = GetTransform()->Position() + Up * GizmoLift;
    for (const auto& [target, visible] : _targetsVisibility.Entries()) {
        // A destroyed target can still be in the map, so it is skipped before its transform is
        // read.
        if (!target || target->IsSceneObjectDestroyed()) continue;
        const auto transform = target->GetTransform();
        GameCore::Gizmos::SetColor(visible ? VisibleGizmo : HiddenGizmo);
        GameCore::Gizmos::DrawLine(from, transform->Position() + Up * GizmoLift);
        GameCore::Gizmos::DrawCube(transform->LocalToWorld(), _gizmoSize);
    }
}

}  // namespace Template::FightTargets
