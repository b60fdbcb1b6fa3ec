#pragma once

#include "battle/ai/fight_targets/FightTargetSelector.h"
#include "engine/core/Color.h"
#include "engine/core/OrderedMap.h"

namespace Template::FightTargets {

/// A trigger zone that keeps the targets inside it. A target with several colliders enters with its first and
/// leaves with its last.
class ObservableArea : public Engine::Component {
public:
    static void Describe(Engine::Fields<ObservableArea>& fields);

    TargetList Targets() const;
    bool HasInside(const TargetRef& target) const { return _targetsAndCollisions.contains(target); }
    bool Empty() const { return _targetsAndCollisions.empty(); }

    void OnTriggerEnter(const Engine::Ref<Engine::Collider>& other) override;
    void OnTriggerExit(const Engine::Ref<Engine::Collider>& other) override;

    Engine::Event<TargetRef> EnterEvent;
    Engine::Event<TargetRef> ExitEvent;

protected:
    void OnLateFrame() override;

private:
    Engine::OrderedMap<TargetRef, int> _targetsAndCollisions;
    bool _drawGizmos = false;
    Engine::Color _gizmoColor{0.5f, 0, 0.5f, 0.5f};
};

/// A guarded place: a warning zone round an attack zone.
class GuardArea : public Engine::Component {
public:
    static void Describe(Engine::Fields<GuardArea>& fields);

    Engine::Ref<ObservableArea> WarningArea() const { return _warningArea; }
    Engine::Ref<ObservableArea> AttackArea() const { return _attackArea; }
    bool UnlimitedWarning() const { return _unlimitedWarning; }
    float WarningTimeSec() const { return _warningTimeSec; }

    /// Inside either zone.
    bool HasInside(const TargetRef& target) const;
    /// Those in the warning zone, then those in the attack zone: a target in both is listed twice.
    TargetList Targets() const;

private:
    Engine::Ref<ObservableArea> _warningArea;
    Engine::Ref<ObservableArea> _attackArea;
    bool _unlimitedWarning = false;
    float _warningTimeSec = 5;  ///< s
};

namespace ObservableAreaExtensions {
/// Whether any of the detector's targets is inside.
bool HasVisibleTrespassers(const ObservableArea& area, const IFightTargetDetector& detector);
}  // namespace ObservableAreaExtensions

namespace GuardAreaExtensions {
/// Whether any of the detector's targets is inside either zone.
bool HasVisibleTrespassers(const GuardArea& area, const IFightTargetDetector& detector);
}  // namespace GuardAreaExtensions

/// Recommends a trespasser: a target that stepped into the attack zone, or stayed in the guarded place for the
/// warning time when that is on. It scores 10 in the attack zone and 5 in the warning zone.
class GuardAreaFeature : public FightTargetSelector::FeatureBase {
public:
    static void Describe(Engine::Fields<GuardAreaFeature>& fields);

    Engine::Ref<GuardArea> GetGuardArea() const { return _guardArea; }
    void SetGuardArea(const Engine::Ref<GuardArea>& area) { _guardArea = area; }
    const TargetList& HardTrespassers() const { return _hardTrespassers; }

    int CalculateThreat(const TargetRef& fightTarget, const TargetRef& currentTarget) override;
    bool CheckAttackRecommended(const TargetRef& target, const TargetRef& currentTarget) override;
    /// Throws `std::invalid_argument` for a target it watches already.
    void OnTargetDetected(const TargetRef& target) override;
    void OnTargetLost(const TargetRef& target) override;
    void Clear() override;

    bool UseWarningTime = false;
    float WarningTimeSec = 5;  ///< s

private:
    Engine::Routine Watch(TargetRef target);
    bool InAttackArea(const TargetRef& target) const;
    void MakeHardTrespasser(const TargetRef& target);
    void RemoveHardTrespasser(const TargetRef& target);
    void StopWatching(const TargetRef& target);
    void OnTrespasserAliveChanged(TargetRef target);

    Engine::Ref<GuardArea> _guardArea;
    bool _forgetEnemyOnHisDeath = true;
    TargetMap<Engine::RoutineHandle> _watchCoroutines;
    TargetList _hardTrespassers;
};

}  // namespace Template::FightTargets
