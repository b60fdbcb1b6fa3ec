#pragma once

#include "battle/ai/targeting/TargetingContracts.h"
#include "engine/content/Enum.h"
#include "engine/scene/Layers.h"

namespace GameCore {
class Unit;
}

namespace Vuroza::UnitComponents {

/// How often a detector refreshes its list.
enum class UpdateMode { Update = 0, Period = 1, OnDemand = 2 };
ENUM_NAMES(UpdateMode, Update, Period, OnDemand);

/// Refreshes the list of targets by itself, and tells who has come and who has gone.
class FightTargetDetectorBaseImpl : public FightTargetDetectorBase {
public:
    static void Describe(Engine::Fields<FightTargetDetectorBaseImpl>& fields);

    const std::vector<FightTargetRef>& TargetsInRange() const override { return _targetsInRange; }
    bool IsTargetInRange(const FightTargetRef& target) const override;
    /// Raises the arrivals, then the departures, each in list order.
    void UpdateTargets() override;

    /// Starts refreshing, unless the mode is `OnDemand`.
    void Run();

    UpdateMode Mode() const { return _updateMode; }
    void SetMode(UpdateMode mode) { _updateMode = mode; }

protected:
    void OnEnabled() override;
    void OnStarted() override;

    /// The candidates that pass the detector's tests, in order.
    virtual std::vector<FightTargetRef> GetTargetsInRange() const = 0;

private:
    Engine::Routine UpdatePeriodically();

    UpdateMode _updateMode = UpdateMode::Period;
    float _updatePeriodSec = 1;
    std::vector<FightTargetRef> _targetsInRange;
    std::vector<FightTargetRef> _actualTargetsCache;
    std::vector<FightTargetRef> _newTargetsCache;
    std::vector<FightTargetRef> _removedTargetsCache;
    bool _drawGizmos = false;
    bool _runWhenEnabled = true;
    bool _isStarted = false;
    Engine::RoutineHandle _routine;
};

/// Keeps the enemies within range, in its view cone and in its line of sight.
class FightTargetDetector_Visibility : public FightTargetDetectorBaseImpl {
public:
    static void Describe(Engine::Fields<FightTargetDetector_Visibility>& fields);

    float Range() const override { return _range; }
    void SetRange(float range) override { _range = range; }
    /// Listed, and in sight right now.
    bool IsTargetInRange(const FightTargetRef& target) const override;

    float FovConeAngle() const { return _fovConeAngle; }
    void SetFovConeAngle(float degrees) { _fovConeAngle = degrees; }
    Engine::Ref<Engine::Transform> FovConeSource() const { return _fovConeSource ? _fovConeSource : GetTransform(); }

    /// Equal counts as inside.
    bool CheckDistance(const Engine::Ref<Engine::Transform>& targetTransform) const;
    /// Not a friendly, neutral or spy team, and an enemy of the owner's.
    bool CheckTeam(const GameCore::IHaveTeam& haveTeam) const;
    bool CheckConeOfView(const Engine::Ref<Engine::Transform>& targetTransform) const;
    /// The ray rises a metre over its length, and stops half a metre short of the target.
    bool HaveLineOfSight(const FightTargetRef& target) const;

    bool CheckRange = true;

protected:
    virtual const GameCore::IHaveTeam* TeamOwner() const { return nullptr; }

private:
    float _range = 20;  ///< m
    std::vector<int> _friendlyTeams;
    bool _enableConeFieldOfView = false;
    float _fovConeAngle = 20;  ///< degrees, the whole opening
    Engine::Ref<Engine::Transform> _fovConeSource;
    bool _checkLineOfSight = false;
    Engine::Ref<Engine::Transform> _raycastFrom;
    Engine::LayerMask _lineOfSightLayerMask{0xFFEE7F72u};
};

/// A unit's eyes: the live enemy units that it can see.
class UnitTargetDetector : public FightTargetDetector_Visibility {
public:
    static void Describe(Engine::Fields<UnitTargetDetector>& fields);

protected:
    std::vector<FightTargetRef> GetTargetsInRange() const override;
    const GameCore::IHaveTeam* TeamOwner() const override;

private:
    Engine::Ref<GameCore::Unit> _owner;
};

}  // namespace Vuroza::UnitComponents
