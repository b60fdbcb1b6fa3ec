/*
 * Declares two states and the initializers that build them from component references. The patrol
 * leads into the search when its pathway is finished, handing on its movement controller and
 * driving; the search never leads back. Both states run as one coroutine that gives up control
 * only on interruption or death, or, for the patrol, at the end of the pathway.
 */
#pragma once

#include "battle/ai/states/UnitStateMachine.h"
#include "battle/ai/tasks/FightTasks.h"
#include "battle/units/Team.h"

// States of vehicles that ram their target instead of shooting; the blast is the unit's own, on contact.

namespace Vuroza::UnitComponents {
// The states steer through this interface, while the initializers hold references to
// MoveTowardsTargetBase.
class IMoveTowardsTarget;
class MoveTowardsTargetBase;
class PathfindingMovementBase;
class FightTargetSelectorBase;
class PathwayFollower;
}  // namespace Vuroza::UnitComponents

namespace GameCore {

using DrivingRef = Engine::Ref<::Vuroza::UnitComponents::IMoveTowardsTarget>;

/// Drives its pathway, and steers straight at whatever the selector picks. At the pathway's end it hunts.
class KamikazePatrol_UnitState : public InterruptableUnitStateBase {
public:
    KamikazePatrol_UnitState(Template::Tools::Runner runner,
                             Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> pathwayFollower,
                             UnitStates::MovementRef movementController, DrivingRef driving,
                             UnitStates::SelectorRef targetSelector);

protected:
    // The previous state is not used, so a patrol runs the same way whatever came before it.
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    // Must be set, as must the movement controller: the routine uses both without a null check.
    Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> _pathwayFollower;
    UnitStates::MovementRef _movementController;
    // May be null; the patrol then never breaks off to ram and only follows its pathway.
    UnitStates::SelectorRef _targetSelector;
    // May be null; no steering position is given then, though the loop still waits for the target
    // to go.
    DrivingRef _driving;
};

/// Heads for the nearest enemy, choosing again each second, and within 8 m steers straight at it.
class KamikazeSearchAndDestroy_UnitState : public InterruptableUnitStateBase {
public:
    // Takes no selector: the nearest enemy is worked out from the team and the movement
    // controller's transform.
    KamikazeSearchAndDestroy_UnitState(Template::Tools::Runner runner, UnitStates::MovementRef movementController,
                                       DrivingRef driving, Team team);

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    // Must be set. Its present target is also the memory of the last choice, against which each
    // new one is compared.
    UnitStates::MovementRef _movementController;
    DrivingRef _driving;
    // Fixed at construction; it decides who counts as an enemy in the search.
    Team _team;
};

// Holds no unit, because the patrol looks up the team itself when it switches to the search.
class KamikazePatrol_StateInitializer : public Template::StateMachine::IStateInitializer {
public:
    static void Describe(Engine::Fields<KamikazePatrol_StateInitializer>& fields);

    Template::StateMachine::StatePtr CreateInitialState(Engine::Ref<Engine::Component> runner) override;
    void GetComponentsInEditor(Engine::Ref<Engine::Component> parent) override;

private:
    Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> _pathwayFollower;
    Engine::Ref<::Vuroza::UnitComponents::PathfindingMovementBase> _movementController;
    Engine::Ref<::Vuroza::UnitComponents::MoveTowardsTargetBase> _driving;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase> _targetSelector;
};

class KamikazeSearchAndDestroy_StateInitializer : public Template::StateMachine::IStateInitializer {
public:
    static void Describe(Engine::Fields<KamikazeSearchAndDestroy_StateInitializer>& fields);

    Template::StateMachine::StatePtr CreateInitialState(Engine::Ref<Engine::Component> runner) override;
    void GetComponentsInEditor(Engine::Ref<Engine::Component> parent) override;

private:
    // Needed only for its team when the state is created.
    Engine::Ref<Unit> _unit;
    Engine::Ref<::Vuroza::UnitComponents::PathfindingMovementBase> _movementController;
    Engine::Ref<::Vuroza::UnitComponents::MoveTowardsTargetBase> _driving;
};

}  // namespace GameCore
