#pragma once

#include "battle/ai/fight_targets/FightTargetSelector.h"

namespace Template::FightTargets {

/// Engages a target that comes within the minimum distance and recommends it until it is beyond the maximum; it may
/// score nearer targets higher, and forbid those too far. It asks for a new choice every period while active.
class DistanceFeature : public FightTargetSelector::FeatureBase {
public:
    static void Describe(Engine::Fields<DistanceFeature>& fields);

    float MinAttackDistance() const { return _minAttackDistance; }
    void SetMinAttackDistance(float distance) { _minAttackDistance = distance; }
    float MaxAttackDistance() const { return _maxAttackDistance; }
    void SetMaxAttackDistance(float distance) { _maxAttackDistance = distance; }

    /// The base threat less the distance, rounded, and never below 0; 0 unless it scores.
    int CalculateThreat(const TargetRef& fightTarget, const TargetRef& currentTarget) override;
    bool CheckAttackRecommended(const TargetRef& target, const TargetRef& currentTarget) override;
    bool CheckAttackForbidden(const TargetRef& target, const TargetRef& currentTarget) override;
    void OnTargetDetected(const TargetRef&) override {}
    void OnTargetLost(const TargetRef&) override {}
    /// Engagements last for the component's life.
    void Clear() override {}

    bool RecommendAttackIfCloseEnough = false;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    float DistanceTo(const TargetRef& target) const;
    Engine::Routine RequestUpdates();

    Engine::Ref<Engine::Transform> _ownerTransform;
    bool _calculateThreat = false;
    int _baseThreat = 100;
    bool _useDistance2d = false;    ///< over x and y only
    float _minAttackDistance = 15;  ///< m, where it engages
    bool _forbidAttackIfTooFar = false;
    float _maxAttackDistance = 25;  ///< m, where it lets go
    float _updatePeriodSec = 0.5f;  ///< s
    Engine::RoutineHandle _requestUpdate;
    bool _drawGizmos = false;
    TargetList _enemies;  ///< engaged, in order
};

/// Recommends a target that has stayed within its radius for a while, sampled at each pass.
class ProximityFeature : public FightTargetSelector::FeatureBase {
public:
    struct ProximityTracking {
        bool IsInProximityRadius = false;
        float ProximityEnterTime = 0;  ///< s of scaled game time
    };

    static void Describe(Engine::Fields<ProximityFeature>& fields);

    int CalculateThreat(const TargetRef&, const TargetRef&) override { return 0; }
    bool CheckAttackRecommended(const TargetRef& target, const TargetRef& currentTarget) override;
    /// Throws `std::invalid_argument` for a target it watches already.
    void OnTargetDetected(const TargetRef& target) override;
    void OnTargetLost(const TargetRef& target) override { _targetsAndProximityTracking.Remove(target); }
    void Clear() override;

    float ProximityDistance = 4;  ///< m
    float ProximityTimerSec = 4;  ///< s

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    Engine::Routine TrackProximity();
    void Pass();
    void OnEnemyAliveChanged(TargetRef target);

    Engine::Ref<Engine::Transform> _ownerTransform;
    bool _useDistance2d = false;
    float _updatePeriodSec = 0.3f;  ///< s
    bool _forgetEnemyOnHisDeath = true;
    bool _drawGizmos = false;
    TargetMap<ProximityTracking> _targetsAndProximityTracking;
    TargetList _enemies;
    Engine::RoutineHandle _requestUpdate;
};

/// Scores a target by its own priority.
class PriorityFeature : public FightTargetSelector::FeatureBase {
public:
    /// A target that knows how much it matters.
    class IFightTargetWithPriority : public IFightTarget {
    public:
        virtual int Priority() const = 0;
    };

    static void Describe(Engine::Fields<PriorityFeature>& fields);

    int CalculateThreat(const TargetRef& fightTarget, const TargetRef& currentTarget) override;
    bool CheckAttackRecommended(const TargetRef&, const TargetRef&) override { return false; }
    void OnTargetDetected(const TargetRef&) override {}
    void OnTargetLost(const TargetRef&) override {}
    void Clear() override {}

private:
    bool _checkPriority = false;
    int _priorityMultiplier = 1000;
};

/// Scores a target by whom it aims at and who aims at it: 5 for one that aims at the owner and that no ally hunts,
/// down to 0 for one that aims at nobody and is hunted already.
class CoverAlliesFeature : public FightTargetSelector::FeatureBase {
public:
    static void Describe(Engine::Fields<CoverAlliesFeature>& fields);

    int CalculateThreat(const TargetRef& fightTarget, const TargetRef& currentTarget) override;
    bool CheckAttackRecommended(const TargetRef&, const TargetRef&) override { return false; }
    void OnTargetDetected(const TargetRef&) override {}
    void OnTargetLost(const TargetRef&) override {}
    void Clear() override {}

protected:
    /// Throws `std::invalid_argument` if `ownerFightTarget` has no fight target.
    TargetRef Owner();
    bool AimingAtUs(const TargetRef& enemy);
    bool AimingAtAlly(const TargetRef& enemy);
    bool TargetedByAlly(const TargetRef& enemy);

private:
    Engine::Ref<Engine::SceneObject> _ownerFightTarget;
    TargetRef _owner;
    Engine::Ref<BeingTargetedDetectorBase> _beingTargetedDetector;
};

/// Asks for a new choice whenever somebody begins or stops aiming at the owner. It adds nothing to the choice itself.
class BeingTargetedFeature : public FightTargetSelector::FeatureBase {
public:
    static void Describe(Engine::Fields<BeingTargetedFeature>& fields);

    int CalculateThreat(const TargetRef&, const TargetRef&) override { return 0; }
    bool CheckAttackRecommended(const TargetRef&, const TargetRef&) override { return false; }
    void OnTargetDetected(const TargetRef&) override {}
    void OnTargetLost(const TargetRef&) override {}
    void Clear() override {}

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnHunterAdded(Engine::Ref<IBeingTargetedDetector> sender, TargetRef hunter);
    void OnHunterRemoved(Engine::Ref<IBeingTargetedDetector> sender, TargetRef hunter);

    Engine::Ref<BeingTargetedDetectorBase> _beingTargetedDetector;
};

}  // namespace Template::FightTargets
