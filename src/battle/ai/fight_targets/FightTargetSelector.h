#pragma once

#include <string>

#include "battle/ai/fight_targets/TargetMap.h"
#include "battle/ai/targeting/GeneralTargeting.h"

namespace Template::FightTargets {

/// Picks one of its detector's targets by its features: a target is eligible when one feature recommends it and none
/// forbids it, and the eligible target with the highest summed threat wins, the earlier one in the detector's order
/// among equals. It chooses again only when asked: by the detector's news, by a feature, or by a forced target. The
/// plain `FightTargetSelector` is the game's own threat-based one.
class FightTargetSelector : public FightTargetSelectorBase {
public:
    /// What a feature adds to the choice. `currentTarget` is the selector's at the time of the call.
    class IFeature {
    public:
        virtual ~IFeature() = default;

        virtual int CalculateThreat(const TargetRef& fightTarget, const TargetRef& currentTarget) = 0;
        virtual bool CheckAttackRecommended(const TargetRef& target, const TargetRef& currentTarget) = 0;
        virtual bool CheckAttackForbidden(const TargetRef& target, const TargetRef& currentTarget) { return false; }
        virtual void OnTargetDetected(const TargetRef& target) = 0;
        virtual void OnTargetLost(const TargetRef& target) = 0;
        virtual void Clear() = 0;

        /// Asks the selector to choose again.
        Engine::Event<> UpdateRequestedEvent;
    };

    class FeatureBase : public Engine::Component, public IFeature {
    public:
        static void Describe(Engine::Fields<FeatureBase>& fields);

    protected:
        /// Only while its `showLog` is on; the text is made only then.
        template <class MakeText>
        void Log(MakeText makeText) const {
            if (_showLog) WriteLog(makeText());
        }

    private:
        void WriteLog(const std::string& text) const;

        bool _showLog = false;
    };

    static void Describe(Engine::Fields<FightTargetSelector>& fields);

    TargetRef CurrentTarget() const override { return _currentTargetCache; }
    /// Wins over every test while it lives; none lets it go.
    void ForceTarget(const TargetRef& target) override;
    /// Clears every feature, the forced target and the current one, and chooses again.
    void Clear();

    const std::vector<Engine::Ref<FeatureBase>>& Features() const { return _features; }
    /// The first feature of that kind, or none.
    template <class T>
    Engine::Ref<T> Feature() const {
        for (const auto& feature : _features) {
            if (const auto found = feature.template As<T>()) return found;
        }
        return nullptr;
    }

    Engine::Ref<FightTargetDetectorBase> Detector;
    bool CheckBetterTargetRequired = false;  ///< the request to choose again

protected:
    void SetCurrentTarget(const TargetRef& target);
    virtual void OnTargetDetected(TargetRef newTarget);
    virtual int CalculateThreat(const TargetRef& enemy);
    bool CheckTargetIsEffective(const TargetRef& target);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    Engine::Routine SelectionRoutine();
    TargetRef SelectBestTarget();
    void OnTargetDetectedHandler(TargetRef target) { OnTargetDetected(target); }
    void OnTargetLost(TargetRef target);
    void OnUpdateRequested() { CheckBetterTargetRequired = true; }
    void LogCandidates(const TargetList& candidates);
    template <class MakeText>
    void Log(MakeText makeText) const {
        if (_showLog) WriteLog(makeText());
    }
    void WriteLog(const std::string& text) const;

    std::vector<Engine::Ref<FeatureBase>> _features;
    TargetRef _currentTargetCache;
    Engine::RoutineHandle _mainRoutine;
    TargetRef _forcedTarget;
    bool _drawGizmos = false;
    bool _showLog = false;
    Engine::Vector3 _gizmoSize{1, 1, 1};  ///< m
};

/// The name of a target's object, for logs.
std::string NameOf(const TargetRef& target);

}  // namespace Template::FightTargets
