#pragma once

#include <memory>
#include <vector>

#include "battle/ai/states/UnitStateMachine.h"
#include "battle/ai/tasks/FightTasks.h"
#include "battle/units/parts/UnitKinds.h"
#include "battle/units/statics/StaticUnit.h"
#include "missions/events/GameEvents.h"

// A dropship flies its route with troopers aboard and shoots on the way; at the drop points of its tasks it opens its
// door and lets the tasks' troopers out, one after the other. Each trooper raises a barricade at its building position
// and fights from behind it. At the route's end the dropship hunts.

namespace Engine {
class Animator;
}

namespace Template::CharacterMovement {
class CharacterMovementAnimation;
class CharacterMovementWithNavMesh;
}  // namespace Template::CharacterMovement

namespace Vuroza::UnitComponents {
class PathwayFollower;
}

namespace GameCore {
class DunmarTweener;
class SoldierMovementController;
class SoldierSettings;
namespace Infantry {
class SoldierDeathBehaviour;
}
}  // namespace GameCore

namespace Vuroza::Dropships {

class Dropship;
class Trooper;

/// A barricade that a trooper raises; it and its builder share their fate.
class TrooperFort : public GameCore::StaticUnit {
public:
    static void Describe(Engine::Fields<TrooperFort>& fields);

protected:
    /// Breaks apart and is gone 0.1 s later.
    void OnDied() override;

private:
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    Engine::Ref<Engine::Component> obstacle;
};

/// One drop: at which route point which trooper leaves, and where and what it builds.
class TrooperTaskSettings {
public:
    static void Describe(Engine::Fields<TrooperTaskSettings>& fields);

    const Engine::Ref<Engine::Transform>& DropPathwayPoint() const { return _dropPathwayPoint; }
    const Engine::Ref<Engine::Transform>& BuildingPosition() const { return _buildingPosition; }
    const Engine::Ref<Trooper>& GetTrooper() const { return _trooper; }
    float BuildTimeSec() const { return _buildTimeSec; }
    /// `fortTemplate`, or else the fort on the older `fortificationTemplate`.
    Engine::Ref<TrooperFort> FortificationTemplate();

private:
    Engine::Ref<Engine::Transform> _dropPathwayPoint;  ///< one of the dropship's route points
    Engine::Ref<Engine::Transform> _buildingPosition;
    Engine::Ref<Trooper> _trooper;
    Engine::Ref<Engine::SceneObject> _fortificationTemplate;  ///< the older form of `_fortTemplate`
    Engine::Ref<TrooperFort> _fortTemplate;
    float _buildTimeSec = 2;  ///< s
};

/// The troop carrier: a battle vehicle whose base state is the drop.
class Dropship : public GameCore::BattleVehicleUnitType, public GameCore::IDeathable {
public:
    static void Describe(Engine::Fields<Dropship>& fields);

    void RegisterPassenger(const Engine::Ref<Trooper>& trooper);
    /// Its first occurrence.
    void RemovePassenger(const Engine::Ref<Trooper>& trooper);
    /// The troopers aboard take the blow that killed it, and die of it whatever it was.
    void Death() override;

    const Engine::Ref<Engine::Transform>& PassengersRoot() const { return _passengersRoot; }
    const std::vector<Engine::Ref<Trooper>>& Passengers() const { return _passengers; }
    const Engine::Ref<Engine::Transform>& DismountPosition() const { return _dismountPosition; }
    const Engine::Ref<Engine::Transform>& DismountPositionInterior() const { return _dismountPositionInterior; }
    const Engine::Ref<GameCore::DunmarTweener>& DismountDoorTweener() const { return _dismountDoorTweener; }
    const Engine::Ref<::Vuroza::UnitComponents::PathwayFollower>& GetPathwayFollower() const {
        return _pathwayFollower;
    }
    std::vector<TrooperTaskSettings>& TrooperTasks() { return _trooperTasks; }

    int NextDropTaskIndex = 0;
    /// A route point reached whose drops are not all done; a fresh drop state takes it over after an interruption.
    Engine::Ref<Engine::Transform> PendingPathwayPoint;

private:
    Engine::Ref<Engine::Transform> _passengersRoot;
    std::vector<Engine::Ref<Trooper>> _passengers;
    Engine::Ref<Engine::Transform> _dismountPosition;
    Engine::Ref<Engine::Transform> _dismountPositionInterior;
    Engine::Ref<GameCore::DunmarTweener> _dismountDoorTweener;  ///< 0 closed, 1 open
    Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> _pathwayFollower;
    std::vector<TrooperTaskSettings> _trooperTasks;  ///< in route order
};

/// Makes the drop a dropship's base state.
class DropTroopers_StateInitializer : public Template::StateMachine::IStateInitializer {
public:
    static void Describe(Engine::Fields<DropTroopers_StateInitializer>& fields);

    /// The state runs on the dropship, whatever runner is given.
    Template::StateMachine::StatePtr CreateInitialState(Engine::Ref<Engine::Component> runner) override;

private:
    Engine::Ref<Dropship> _dropship;
    std::shared_ptr<Template::StateMachine::IStateInitializer> _nextState;  ///< after the route; none hunts
};

/// Flies the route, shooting, and carries out the drop tasks strictly in their order at their points.
class DropTroopers_UnitState : public GameCore::InterruptableUnitStateBase {
public:
    DropTroopers_UnitState(Engine::Ref<Dropship> dropship,
                           std::shared_ptr<Template::StateMachine::IStateInitializer> nextStateInitializer);

    void Cancel() override;
    void FollowInterruptionOrDeath(const Template::StateMachine::StateContext& taskContext) override;

    Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> PathwayFollower() const;
    GameCore::UnitStates::MovementRef MovementController() const;
    GameCore::UnitStates::FightControllerRef FightController() const;
    GameCore::UnitStates::SelectorRef TargetSelector() const;

    /// Lets the task's trooper out, if it is still aboard.
    Engine::Routine DropTrooper(TrooperTaskSettings trooperTask);

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    void OnPointReached(const Engine::Ref<Engine::Transform>& point);
    void ForgetPoint();
    /// Plays the door's tween to `open` when it stands at the other end, and waits for it.
    Engine::Routine MoveDoor(bool open);
    Engine::Routine DropAtReachedPoint();

    Engine::Ref<Dropship> _dropship;
    Engine::Ref<Dropship> _coroutineRunner;
    std::shared_ptr<Template::StateMachine::IStateInitializer> _nextStateInitializer;
    Engine::Ref<Engine::Transform> _lastReachedPathwayPoint;
    Engine::RoutineHandle _shootWhileMoving;
};

/// A soldier who rides a dropship, fights from his seat, and once dropped raises a barricade and fights from it.
class Trooper : public GameCore::UnitTypeBase, public GameCore::IDeathable {
public:
    static void Describe(Engine::Fields<Trooper>& fields);

    Engine::Ref<GameCore::Unit> Unit() const override;
    const Engine::Ref<Engine::Animator>& Animator() const;
    const Engine::Ref<Template::CharacterMovement::CharacterMovementWithNavMesh>& Movement() const;
    const Engine::Ref<GameCore::SoldierMovementController>& MovementController() const;
    const Engine::Ref<::Vuroza::UnitComponents::BeingTargetedDetectorBase>& BeingTargetedDetector() const;
    const Engine::Ref<::Vuroza::UnitComponents::FightControllerBase>& FightController() const;
    const Engine::Ref<GameCore::Infantry::SoldierDeathBehaviour>& DeathHandler() const;
    const Engine::Ref<Template::CharacterMovement::CharacterMovementAnimation>& MovementAnimation() const {
        return _movementAnimation;
    }
    const Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase>& TargetSelector() const {
        return _targetSelector;
    }
    /// Made on first use, running on this component.
    const std::shared_ptr<Template::StateMachine::StateMachine>& StateMachine();
    const Engine::Ref<Dropship>& BoardedDropship() const { return _boardedDropship; }

    /// Boards the dropship, or with none leaves the one it is in for the ground beside it.
    void SetBoarded(const Engine::Ref<Dropship>& dropship);
    /// Runs the riding state's dismount; throws unless the trooper rides.
    Engine::Routine Dismount(TrooperTaskSettings taskAfterDismount, std::function<bool()> cancelOperation);
    void NotifyBuildBarricadeFinished();

    void Death() override;

    Engine::Event<Engine::Ref<Trooper>> DeathEvent;
    Engine::Event<Engine::Ref<Trooper>> BarricadeBuildingFinishedEvent;

protected:
    void OnCreated() override;

private:
    Engine::Ref<GameCore::SoldierSettings> _soldierSettigns;
    Engine::Ref<Template::CharacterMovement::CharacterMovementAnimation> _movementAnimation;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase> _targetSelector;
    std::shared_ptr<Template::StateMachine::StateMachine> _stateMachine;
    Engine::Ref<Dropship> _boardedDropship;
};

/// Sends once, when its trooper's barricade first stands.
class BarricadeBuildingFinishedTrigger : public GameCore::GameTrigger {
public:
    static void Describe(Engine::Fields<BarricadeBuildingFinishedTrigger>& fields);

    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnBuildingFinished(const Engine::Ref<Trooper>& trooper);

    Engine::Ref<Trooper> trooper;
};

}  // namespace Vuroza::Dropships
