#pragma once

#include <vector>

#include "battle/ai/fight_targets/TargetMap.h"
#include "battle/ai/targeting/GeneralTargeting.h"

namespace Template::FightTargets {

/// Keeps the targets that its object knows of and sees. Sources say which targets exist for it (a target is detected
/// while any source lists it); visibility features say whether a detected one can be seen (all of them must agree,
/// and one that says no hides it at once, as does a death). `Targets` are the detected ones that are seen, in the
/// order of the detector's map, which decides ties between equal choices.
class FightTargetDetector : public FightTargetDetectorBase {
public:
    /// Says which targets exist for the detector.
    class IDetectionFeature {
    public:
        virtual ~IDetectionFeature() = default;

        /// Read afresh each time.
        virtual TargetList DetectedTargets() = 0;

        Engine::Event<TargetRef> TargetDetectedEvent;
        Engine::Event<TargetRef> TargetLostEvent;
    };
    class DetectionFeature : public Engine::Component, public IDetectionFeature {};

    /// Says whether a detected target can be seen. It learns the targets from the detector, and tells of changes.
    class IVisibilityFeature {
    public:
        virtual ~IVisibilityFeature() = default;

        virtual void Set(const TargetList& detectedTargets) = 0;
        /// Learns the target, and says whether it is visible now.
        virtual bool OnTargetDetected(const TargetRef& target) = 0;
        virtual void OnTargetLost(const TargetRef& target) = 0;
        virtual bool IsVisible(const TargetRef& target) = 0;

        Engine::Event<TargetRef, bool> VisibilityChangedEvent;
    };
    class VisibilityFeature : public Engine::Component, public IVisibilityFeature {};

    static void Describe(Engine::Fields<FightTargetDetector>& fields);

    void AddFeature(const Engine::Ref<IVisibilityFeature>& feature);
    void AddFeature(const Engine::Ref<IDetectionFeature>& feature);
    void RemoveFeature(const Engine::Ref<IDetectionFeature>& feature);
    void RemoveFeature(const Engine::Ref<IVisibilityFeature>& feature);

    const TargetList& Targets() const override { return _targets; }
    /// Every target in the map, seen or not, with whether it is seen.
    std::vector<std::pair<TargetRef, bool>> KnownTargets() const { return _targetsVisibility.Entries(); }

    bool DrawGizmos() const { return _drawGizmos; }
    void SetDrawGizmos(bool draw) { _drawGizmos = draw; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    void OnTargetDetectedHandler(TargetRef target);
    void OnTargetLostHandler(TargetRef target);
    void OnVisibilityUpdate(TargetRef target, bool isVisible);
    void OnTargetAliveChanged(TargetRef target);

    void SubscribeFeature(const Engine::Ref<IVisibilityFeature>& feature);
    void SubscribeSource(const Engine::Ref<IDetectionFeature>& source);
    void Unsubscribe(const Engine::Ref<IVisibilityFeature>& feature);
    void Unsubscribe(const Engine::Ref<IDetectionFeature>& source);
    bool AnySourceLists(const TargetRef& target) const;
    /// The distinct union of the sources' targets, in source order.
    TargetList AllDetectedTargets() const;
    /// Takes the target out of the map, and tells who must know.
    void Drop(const TargetRef& target);
    void RefreshTargets();

    std::vector<Engine::Ref<DetectionFeature>> _detectionFeaturesInitial;
    std::vector<Engine::Ref<IDetectionFeature>> _detectionFeatures;
    std::vector<Engine::Ref<VisibilityFeature>> _visibilityFeaturesInitial;
    std::vector<Engine::Ref<IVisibilityFeature>> _visibilityFeatures;
    TargetMap<bool> _targetsVisibility;
    TargetList _targets;  ///< the visible ones of the map, in its order
    bool _drawGizmos = false;
    Engine::Vector3 _gizmoSize{1, 1, 1};  ///< m
};

}  // namespace Template::FightTargets
