/*
 * Splits pathway behaviour into states, which run once started, and initializers, which hold the
 * described data and create them. A state copies the references and settings it is given, so an
 * initializer can create several, all working on the same components. Following a path needs only
 * the interruption handling of its base, while patrolling builds on the fighting base because it
 * halts for fights. Both leave the progress along the path to the shared follower and keep no
 * position of their own.
 */
#pragma once

#include "battle/ai/states/HuntingStates.h"

// States of units that drive an authored pathway, or wait.

namespace Vuroza::UnitComponents {
// A declaration is enough here, as the type is used only through `Ref`; code that calls the
// follower needs its full header.
class PathwayFollower;
}

namespace GameCore {

class IBattleVehicleUnitType;
class SquadBase;

/// Waits for an interruption or the unit's death.
class Idle_UnitState : public InterruptableUnitStateBase {
public:
    using InterruptableUnitStateBase::InterruptableUnitStateBase;

protected:
    // The previous state is ignored; idling is the same wherever the unit comes from.
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;
};

/// Drives the pathway to its end, shooting at whatever the selector picks on the way, and then idles.
class FollowPath_UnitState : public InterruptableUnitStateBase {
public:
    // `follower` must be set, since the routine asks it for the end of the path without a test.
    // The fight controller and the selector may be empty.
    FollowPath_UnitState(Template::Tools::Runner runner,
                         Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> follower,
                         UnitStates::MovementRef movementController, UnitStates::FightControllerRef fightController,
                         UnitStates::SelectorRef targetSelector);

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> _pathwayFollower;
    UnitStates::MovementRef _movementController;
    // Shooting needs this and `_targetSelector` together; with either one empty the unit only
    // drives.
    UnitStates::FightControllerRef _fightController;
    UnitStates::SelectorRef _targetSelector;
};

/// Drives the pathway and stops to fight whatever the selector picks; at the end it goes on with the next state, or
/// hunts.
class Patrol_UnitState : public FightingUnitStateBase {
public:
    Patrol_UnitState(Template::Tools::Runner runner, Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> follower,
                     UnitStates::MovementRef movementController, UnitStates::FightControllerRef fightController,
                     UnitStates::SelectorRef targetSelector, UnitStates::HuntersRef beingTargetedDetector, Team team,
                     std::optional<UnitStates::ManeuveringData> maneuveringData,
                     std::optional<UnitStates::AttackSettings> attackSettings,
                     std::shared_ptr<Template::StateMachine::IStateInitializer> nextStateInitializer);
    /// The parts and the team of the vehicle kind.
    Patrol_UnitState(Template::Tools::Runner runner, Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> follower,
                     const IBattleVehicleUnitType& vehicle, std::optional<UnitStates::ManeuveringData> maneuveringData,
                     std::optional<UnitStates::AttackSettings> attackSettings,
                     std::shared_ptr<Template::StateMachine::IStateInitializer> nextStateInitializer);

protected:
    // Each way out sets a result first: the next state or the hunt at the end of the path, or
    // whatever the interruption or the death calls for. A won fight is no way out; the patrol goes
    // on.
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    /// A unit without a shooter drives on whatever its selector sees.
    bool HasFight() const;

    // Kept across fights, so the drive resumes on the same follower.
    Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> _pathwayFollower;
    UnitStates::MovementRef _movementController;
    UnitStates::FightControllerRef _fightController;
    UnitStates::SelectorRef _targetSelector;
    UnitStates::HuntersRef _beingTargetedDetector;
    // Used only for the hunt after the path; the patrol's own fights are created without it.
    Team _team;
    // Goes, like `_attackSettings`, into each fight of the patrol and into the hunt after it; an
    // empty value is passed on as it is.
    std::optional<UnitStates::ManeuveringData> _maneuveringData;
    std::optional<UnitStates::AttackSettings> _attackSettings;
    // The component behind the runner, or null without a runner. It serves only to call
    // `_nextStateInitializer`.
    Engine::Ref<Engine::Component> _coroutineRunner;
    // Null means that the patrol ends in a `SearchAndDestroy_UnitState`.
    std::shared_ptr<Template::StateMachine::IStateInitializer> _nextStateInitializer;
};

class Idle_StateInitializer : public Template::StateMachine::IStateInitializer {
public:
    // Empty because an idle state needs nothing but the runner that `CreateInitialState` receives.
    static void Describe(Engine::Fields<Idle_StateInitializer>& fields) {}

    Template::StateMachine::StatePtr CreateInitialState(Engine::Ref<Engine::Component> runner) override;
};

class FollowPath_StateInitializer : public Template::StateMachine::IStateInitializer {
public:
    static void Describe(Engine::Fields<FollowPath_StateInitializer>& fields);

    Template::StateMachine::StatePtr CreateInitialState(Engine::Ref<Engine::Component> runner) override;
    void GetComponentsInEditor(Engine::Ref<Engine::Component> parent) override;

private:
    // The members are filled through `Describe` or by `GetComponentsInEditor`, and are then copied
    // into each state created.
    Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> _pathwayFollower;
    Engine::Ref<::Vuroza::UnitComponents::PathfindingMovementBase> _movementController;
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase> _targetSelector;
};

class Patrol_StateInitializer : public Template::StateMachine::IStateInitializer {
public:
    static void Describe(Engine::Fields<Patrol_StateInitializer>& fields);

    Template::StateMachine::StatePtr CreateInitialState(Engine::Ref<Engine::Component> runner) override;
    void GetComponentsInEditor(Engine::Ref<Engine::Component> parent) override;

    // Shares its name with the type, so members of this class must write the type with its
    // namespace. The returned reference is valid only as long as the initializer.
    const Engine::Ref<::Vuroza::UnitComponents::PathwayFollower>& PathwayFollower() const { return _pathwayFollower; }

private:
    // Only its team is read for the patrol, and it takes precedence over `_squad`.
    Engine::Ref<Unit> _unit;
    Engine::Ref<SquadBase> _squad;  ///< whose team counts when there is no unit
    Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> _pathwayFollower;
    Engine::Ref<::Vuroza::UnitComponents::PathfindingMovementBase> _movementController;
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase> _targetSelector;
    Engine::Ref<::Vuroza::UnitComponents::BeingTargetedDetectorBase> _beingTargetedDetector;
    std::optional<UnitStates::ManeuveringData> _maneuveringData;
    std::optional<UnitStates::AttackSettings> _attackSettings;
    // Shared by all patrols that this initializer creates, and asked for a state only when one of
    // them reaches the end of its path.
    std::shared_ptr<Template::StateMachine::IStateInitializer> _nextState;
};

}  // namespace GameCore
