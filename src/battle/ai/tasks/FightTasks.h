#pragma once

#include <optional>

#include "battle/ai/targeting/FightController.h"
#include "engine/navigation/Navigation.h"
#include "toolkit/tasks/Task.h"
#include "toolkit/tasks/TaskYieldInstruction.h"

// How units fight: stand and shoot at whatever their selector picks, or drive between points near the target while
// enemies aim at them. Each shoots until the selector has nothing left, and tells what was destroyed and what escaped.

namespace Engine {
class NavigationAgent;
}

namespace GameCore {
class Unit;
struct Team;
}  // namespace GameCore

namespace Vuroza::UnitComponents {
class IBeingTargetedDetector;
class IPathfindingMovement;
class PathwayFollower;
class TankDriving;
}  // namespace Vuroza::UnitComponents

namespace GameCore::UnitStates {

using ::Vuroza::UnitComponents::FightTargetRef;
using ::Vuroza::UnitComponents::StopCondition;
using FightControllerRef = Engine::Ref<::Vuroza::UnitComponents::IFightController>;
using SelectorRef = Engine::Ref<::Vuroza::UnitComponents::IFightTargetSelector>;
using HuntersRef = Engine::Ref<::Vuroza::UnitComponents::IBeingTargetedDetector>;
using MovementRef = Engine::Ref<::Vuroza::UnitComponents::IPathfindingMovement>;

/// What a fight destroyed, and what it let go. No target is in both, nor twice in one.
class FightResult {
public:
    FightResult() = default;
    FightResult(const std::vector<FightTargetRef>& destroyed, const std::vector<FightTargetRef>& escaped);

    const std::vector<FightTargetRef>& DestroyedTargets() const { return _destroyedTargets; }
    const std::vector<FightTargetRef>& EscapedTargets() const { return _escapedTargets; }

    void Merge(const FightResult& other);

private:
    std::vector<FightTargetRef> _destroyedTargets;
    std::vector<FightTargetRef> _escapedTargets;
};

/// Whether the hull turns to the target while it shoots.
class AttackSettings {
public:
    static void Describe(Engine::Fields<AttackSettings>& fields);

    bool EnableFaceTarget() const { return _enableFaceTarget; }
    float FromDeg() const { return _fromDeg; }
    float ToDeg() const { return _toDeg; }
    const Engine::Ref<::Vuroza::UnitComponents::TankDriving>& TankDriving() const { return _tankDriving; }
    /// The smaller end of the window, degrees.
    float FacingToleranceDeg() const;

    bool _enableFaceTarget = false;
    float _fromDeg = -20;
    float _toDeg = 20;
    Engine::Ref<::Vuroza::UnitComponents::TankDriving> _tankDriving;
};

/// How a unit drives about while it is aimed at.
class ManeuveringData {
public:
    static void Describe(Engine::Fields<ManeuveringData>& fields);

    /// None without an agent.
    std::optional<Engine::NavigationFilter> NavMeshFilter() const;

    bool enableManeuvering = true;
    float range = 5;                 ///< m from the unit
    float nextPointTime = 5;         ///< s of driving to one point at most
    float assaultTime = 1;           ///< s of standing and firing after each drive
    float minDistanceToTarget = 15;  ///< m
    float maxDistanceToTarget = 25;  ///< m
    Engine::Ref<Engine::NavigationAgent> NavigationAgent;

private:
    mutable std::optional<Engine::NavigationFilter> _filter;
};

/// The fight routines that take an explicit stop condition.
namespace AttackImpl {

/// Shoots at the selector's targets until it has none or the condition holds; never moves the unit. Facing needs a
/// runner for its routine.
Template::Tools::Task<FightResult> AttackStationary(FightControllerRef fightController, SelectorRef targetSelector,
                                                    StopCondition stopCondition,
                                                    Template::Tools::Runner coroutineRunner,
                                                    std::optional<AttackSettings> attackSettings);
/// Shoots at whatever the selector picks while the unit drives. It records nothing.
Engine::Routine ShootWhileMoving(SelectorRef targetSelector, FightControllerRef fightController,
                                 StopCondition stopCondition);
/// Turns the hull to the target's aim point. Throws unless the settings face targets.
Engine::Routine FaceTarget(AttackSettings attackSettings, SelectorRef targetSelector, StopCondition stopCondition);
/// Passes the pathway's points to the movement until the pathway ends or the condition holds; then the unit halts.
Engine::Routine FollowPathway(Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> pathwayFollower,
                              MovementRef movementController, StopCondition stopCondition,
                              Engine::Ref<Engine::Transform> overrideOwnerTransform = nullptr);
/// The first of the nearest active units that regard the team as an enemy; none if there is none.
Engine::Ref<Unit> GetNearestEnemyOnField(const Engine::Ref<Engine::Transform>& transform, const Team& team);

}  // namespace AttackImpl

/// Stands and shoots.
class [[deprecated(
    "Use AttackImpl.AttackStationary because stopCondition is considered to be a better way.")]] AttackStationary
    : public Template::Tools::TaskYieldInstruction<FightResult> {
public:
    AttackStationary(Template::Tools::Runner runner, MovementRef movementController, FightControllerRef fightController,
                     SelectorRef targetSelector, std::optional<AttackSettings> attackSettings);

protected:
    Engine::Routine TaskImpl() override;

private:
    Engine::Routine Facing();

    MovementRef _movementController;
    FightControllerRef _fightController;
    SelectorRef _targetSelector;
    std::optional<AttackSettings> _attackSettings;
};

/// Drives between random points near the target, holding fire on the way, and fires while it stands.
class AttackManeuvering : public Template::Tools::TaskYieldInstruction<FightResult> {
public:
    AttackManeuvering(Template::Tools::Runner runner, MovementRef movementController,
                      FightControllerRef fightController, SelectorRef targetSelector, ManeuveringData maneuveringData);

protected:
    Engine::Routine TaskImpl() override;
    void CancelImpl() override;

private:
    void CreateManeuverTarget();
    void ReleaseManeuverTarget();
    Engine::Routine ManeuverAndStop();
    Engine::Vector3 CalculateManeuverDestination() const;

    MovementRef _movementController;
    FightControllerRef _fightController;
    SelectorRef _targetSelector;
    ManeuveringData _maneuveringData;
    Engine::Ref<Engine::Transform> _maneuverTarget;
};

/// Stands and shoots while nobody aims at the unit, and manoeuvres while somebody does.
class AttackStationaryOrManeuver : public Template::Tools::TaskYieldInstruction<FightResult> {
public:
    AttackStationaryOrManeuver(Template::Tools::Runner runner, MovementRef movementController,
                               FightControllerRef fightController, SelectorRef targetSelector,
                               HuntersRef beingTargetedDetector, ManeuveringData maneuveringData,
                               std::optional<AttackSettings> attackSettings);

protected:
    Engine::Routine TaskImpl() override;
    void CancelImpl() override;

private:
    MovementRef _movementController;
    FightControllerRef _fightController;
    SelectorRef _targetSelector;
    HuntersRef _beingTargetedDetector;
    ManeuveringData _maneuveringData;
    std::optional<AttackSettings> _attackSettings;
    std::shared_ptr<Template::Tools::TaskYieldInstructionBase> _running;
};

}  // namespace GameCore::UnitStates
