#pragma once

#include <string>

#include "battle/ai/targeting/FightController.h"
#include "battle/units/UnitInterfaces.h"
#include "battle/units/movement/PathfindingMovement.h"
#include "engine/core/Static.h"

namespace Engine {
class Animator;
}

namespace GameCore {
class GunController;
}

namespace Template::CharacterMovement {
class CharacterMovementWithNavMesh;
}

// What a soldier walks, aims and dodges with.

namespace GameCore {

/// Sends a soldier, or a squad's anchor, after its `Target`, which may move, and stays with it.
class SoldierMovementController : public ::Vuroza::UnitComponents::PathfindingMovementBase, public IDeathable {
public:
    static void Describe(Engine::Fields<SoldierMovementController>& fields);

    Engine::Ref<Engine::Transform> Target() const override { return _target; }
    void SetTarget(const Engine::Ref<Engine::Transform>& target) override { _target = target; }
    /// By the straight line; false without a target.
    bool IsDestinationReached() const override;
    /// Throws: a soldier knows of no obstruction.
    bool IsDestinationObstructed() const override;
    float DestinationToleranceRadius() const override { return _minDistanceToReachTarget; }
    void SetDestinationToleranceRadius(float radius) override { _minDistanceToReachTarget = radius; }

    void Death() override;

    const Engine::Ref<Template::CharacterMovement::CharacterMovementWithNavMesh>& Movement() const { return _movement; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Routine Move();

    Engine::Ref<Template::CharacterMovement::CharacterMovementWithNavMesh> _movement;
    Engine::RoutineHandle _moveRoutine;
    float _minDistanceToReachTarget = 0.5f;  ///< m
    Engine::Ref<Engine::Transform> _target;
};

/// Turns the soldier to its target, aims a while and fires its gun; a soldier shoots only at units.
class SoldierFightController : public ::Vuroza::UnitComponents::FightControllerBase {
public:
    using FightTargetRef = ::Vuroza::UnitComponents::FightTargetRef;
    using StopCondition = ::Vuroza::UnitComponents::StopCondition;

    static void Describe(Engine::Fields<SoldierFightController>& fields);

    bool DontShoot() const override { return _dontShoot; }
    void SetDontShoot(bool dontShoot) override { _dontShoot = dontShoot; }
    FightTargetRef CurrentTarget() const override { return _currentTarget; }
    void SetCurrentTarget(const FightTargetRef& target) { _currentTarget = target; }

    Engine::Routine ShootUntilDestroyed(FightTargetRef target, StopCondition stopCondition) override;
    Engine::Routine ShootOnce(FightTargetRef target, StopCondition stopCondition) override;
    void Reset() override {}

    /// The target is gone or dead, or the condition holds.
    static bool CheckCancelAimAndShot(const FightTargetRef& target, const StopCondition& stopCondition);

private:
    static constexpr float TurnSpeed = 360;    ///< degrees a second
    static constexpr float TurnTolerance = 3;  ///< degrees

    Engine::Routine Shoot(FightTargetRef target, StopCondition stopCondition, bool once);
    Engine::Routine AimAndShootOnce(FightTargetRef target, StopCondition stopCondition);
    /// One frame's turn; true once it faces the target.
    bool TurnTowards(const FightTargetRef& target) const;
    void SetAiming(bool aiming) const;

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<GunController> _gunController;
    Engine::Ref<Engine::Transform> _shootSource;
    bool _useNonBulletDamage = false;
    int _nonBulletDamage = 1;
    float _nonBulletDamageDelaySec = 1;
    float _aimTimeSec = 1;
    std::string _shootAnimationTrigger = "Shoot";
    std::string _aimAnimationTrigger = "IsAiming";
    float _shootDelaySec = 0.5f;
    bool _dontShoot = false;
    FightTargetRef _currentTarget;
};

/// Steps a soldier aside, out of the way of a vehicle that drives at it. Its object carries the soldier's collider,
/// which meets the triggers on the layer "Infantry_RunOver" that ride ahead of vehicles.
class SoldierVehicleDetector : public Engine::Component {
public:
    static void Describe(Engine::Fields<SoldierVehicleDetector>& fields);

    void OnTriggerStay(const Engine::Ref<Engine::Collider>& other) override;

private:
    static int VehicleAreaLayer();

    static inline Engine::Static<int> _vehicleAreaLayer;
    float _runAwaySpeed = 2;  ///< m/s
};

}  // namespace GameCore
