/*
 * Drives a unit along its pathway with coroutine states and chooses what follows. An initializer
 * turns its described fields into a state, whose `RoutineImpl` waits on predicates that combine
 * the state's own goal with the interruption and death flags, and ends by setting a result on the
 * `StateContext`. A finished pathway leads from following to idling, and from patrolling to the
 * configured next state or a hunt. After a drive or a fight the flags are tested first, because
 * the wait may have ended for them and not for the goal.
 */
#include "battle/ai/states/PathStates.h"

#include "battle/ai/infantry/Squad.h"
#include "battle/ai/targeting/TargetingContracts.h"
#include "battle/units/Unit.h"
#include "battle/units/movement/PathfindingMovement.h"
#include "battle/units/movement/pathways/PathwayFollower.h"
#include "battle/units/parts/UnitKinds.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"

using namespace Engine;
using namespace Template::StateMachine;
using namespace GameCore::UnitStates;
using namespace ::Vuroza::UnitComponents;

namespace GameCore {

Routine Idle_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    // Idling has no goal of its own, so only the flags end this wait. One of them is therefore set
    // when `FollowInterruptionOrDeath` runs, which throws with neither.
    co_await Until([this] { return CheckInterruptionOrDeath(); });
    FollowInterruptionOrDeath(taskContext);
}

FollowPath_UnitState::FollowPath_UnitState(Template::Tools::Runner runner, Ref<PathwayFollower> follower,
                                           MovementRef movementController, FightControllerRef fightController,
                                           SelectorRef targetSelector)
    : InterruptableUnitStateBase(std::move(runner)),
      _pathwayFollower(std::move(follower)),
      _movementController(std::move(movementController)),
      _fightController(std::move(fightController)),
      _targetSelector(std::move(targetSelector)) {}

// Shooting runs as a second routine beside the drive. On an interruption or a death it is stopped
// by hand before the result is set; on a finished path it ends through its own `stop` and is
// awaited before the switch to idling.
Routine FollowPath_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    Log("Following path.");
    // Stays empty when the selector or the fight controller is absent: the unit then drives
    // without shooting, and the calls below work on the empty handle.
    RoutineHandle shooting;
    if (_targetSelector && _fightController) {
        // The predicate goes to a separately started routine, so it holds the state by shared
        // pointer and not by a bare `this`.
        const auto stop = [self = SharedFrom(this)] {
            return self->_pathwayFollower->IsPathFollowingFinished() || self->CheckInterruptionOrDeath();
        };
        shooting = StartCoroutine(AttackImpl::ShootWhileMoving(_targetSelector, _fightController, stop));
    }
    if (!_pathwayFollower->IsPathFollowingFinished()) {
        co_await AttackImpl::FollowPathway(_pathwayFollower, _movementController, InterruptionOrDeath());
        if (CheckInterruptionOrDeath()) {
            shooting.Stop();
            FollowInterruptionOrDeath(taskContext);
            co_return;
        }
    }
    // Shooting stops once its predicate sees the finished path, which may be later than the
    // drive's own end. Waiting here keeps it from running on beside the next state.
    if (shooting.IsRunning()) co_await shooting;
    Log("Path finished.");
    taskContext.SetResult(StateMachineSwitch(std::make_shared<Idle_UnitState>(CoroutineRunner)));
}

// The base gets a copy of `runner`, not a move, because `_coroutineRunner` still reads it further
// down the list.
Patrol_UnitState::Patrol_UnitState(Template::Tools::Runner runner, Ref<PathwayFollower> follower,
                                   MovementRef movementController, FightControllerRef fightController,
                                   SelectorRef targetSelector, HuntersRef beingTargetedDetector, Team team,
                                   std::optional<ManeuveringData> maneuveringData,
                                   std::optional<AttackSettings> attackSettings,
                                   std::shared_ptr<IStateInitializer> nextStateInitializer)
    : FightingUnitStateBase(runner),
      _pathwayFollower(std::move(follower)),
      _movementController(std::move(movementController)),
      _fightController(std::move(fightController)),
      _targetSelector(std::move(targetSelector)),
      _beingTargetedDetector(std::move(beingTargetedDetector)),
      _team(team),
      _maneuveringData(std::move(maneuveringData)),
      _attackSettings(std::move(attackSettings)),
      _coroutineRunner(runner ? runner->GetComponent() : nullptr),
      _nextStateInitializer(std::move(nextStateInitializer)) {}

// Reads the parts and the team from `vehicle` once and delegates; the reference itself is not
// kept.
Patrol_UnitState::Patrol_UnitState(Template::Tools::Runner runner, Ref<PathwayFollower> follower,
                                   const IBattleVehicleUnitType& vehicle,
                                   std::optional<ManeuveringData> maneuveringData,
                                   std::optional<AttackSettings> attackSettings,
                                   std::shared_ptr<IStateInitializer> nextStateInitializer)
    : Patrol_UnitState(std::move(runner), std::move(follower), vehicle.MovementController(), vehicle.FightController(),
                       vehicle.TargetSelector(), vehicle.BeingTargetedDetector(), TeamOf(vehicle),
                       std::move(maneuveringData), std::move(attackSettings), std::move(nextStateInitializer)) {}

// The first two tests also guard the call on the selector, so a missing part simply means no
// fight.
bool Patrol_UnitState::HasFight() const {
    return _fightController && _targetSelector && _targetSelector->CurrentTarget();
}

// Each round tests for the finish, then drives until the path ends, a target turns up or a flag is
// set. For example, a target picked halfway ends the drive with the path unfinished, the fight
// runs, and the next round drives on with the same follower.
Routine Patrol_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    Log("Following patrol path.");
    while (true) {
        if (_pathwayFollower->IsPathFollowingFinished()) {
            Log("Patrol finished.");
            // The next state is built only now, at the end of the path. An initializer wants the
            // component, while the hunt takes the runner, so the state keeps both. The hunt
            // inherits the patrol's parts, team and settings.
            const StatePtr next = _nextStateInitializer
                                      ? _nextStateInitializer->CreateInitialState(_coroutineRunner)
                                      : std::make_shared<SearchAndDestroy_UnitState>(
                                            CoroutineRunner, _movementController, _fightController, _targetSelector,
                                            _beingTargetedDetector, _team, _maneuveringData, _attackSettings);
            taskContext.SetResult(StateMachineSwitch(next));
            co_return;
        }

        const auto stop = [self = SharedFrom(this)] { return self->HasFight() || self->CheckInterruptionOrDeath(); };
        co_await AttackImpl::FollowPathway(_pathwayFollower, _movementController, stop);
        if (CheckInterruptionOrDeath()) {
            FollowInterruptionOrDeath(taskContext);
            co_return;
        }
        // Either the path has ended or the target was lost again before the drive returned. The
        // top of the loop settles both: it finishes or drives on.
        if (!HasFight()) continue;

        Log("Patrol interrupted -- fighting enemy.");
        const int startedAt = Time::Frame();
        co_await Fight(CreateFight(CoroutineRunner, _movementController, _fightController, _targetSelector,
                                   _beingTargetedDetector, _maneuveringData, _attackSettings));
        // The flags may have been set during the fight, so they are tested before the drive
        // resumes.
        if (CheckInterruptionOrDeath()) {
            FollowInterruptionOrDeath(taskContext);
            co_return;
        }
        Log("Fight finished, returning to patrol.");
        // A fight that starts and ends in frame 500 has let no frame pass. With the target still
        // selected, the loop could then go round again and again inside that frame without
        // yielding, so it waits for the next one.
        if (Time::Frame() == startedAt) co_await NextFrame;
    }
}

Template::StateMachine::StatePtr Idle_StateInitializer::CreateInitialState(Ref<Component> runner) {
    return std::make_shared<Idle_UnitState>(runner);
}

REGISTER_TYPE(Idle_StateInitializer, IStateInitializer);
REGISTER_TYPE(FollowPath_StateInitializer, IStateInitializer);

void FollowPath_StateInitializer::Describe(Fields<FollowPath_StateInitializer>& fields) {
    using Initializer = FollowPath_StateInitializer;
    fields.Add("pathwayFollower", &Initializer::_pathwayFollower)
        .Add("movementController", &Initializer::_movementController)
        .Add("fightController", &Initializer::_fightController)
        .Add("targetSelector", &Initializer::_targetSelector);
}

// Each call makes a new state that works on the same components as earlier ones.
StatePtr FollowPath_StateInitializer::CreateInitialState(Ref<Component> runner) {
    return std::make_shared<FollowPath_UnitState>(runner, _pathwayFollower, _movementController, _fightController,
                                                  _targetSelector);
}

// Overwrites what the members held with what `parent` has. The state copes without a selector or a
// fight controller, but it uses the follower untested, so that one must be found.
void FollowPath_StateInitializer::GetComponentsInEditor(Ref<Component> parent) {
    _pathwayFollower = parent->Get<PathwayFollower>();
    _movementController = parent->Get<PathfindingMovementBase>();
    _fightController = parent->Get<FightControllerBase>();
    _targetSelector = parent->Get<FightTargetSelectorBase>();
}

REGISTER_TYPE(Patrol_StateInitializer, IStateInitializer);

// The maneuvering data, the attack settings and the next state are filled through these fields
// alone; `GetComponentsInEditor` leaves them as they are.
void Patrol_StateInitializer::Describe(Fields<Patrol_StateInitializer>& fields) {
    using Initializer = Patrol_StateInitializer;
    fields.Add("unit", &Initializer::_unit)
        .Add("squad", &Initializer::_squad)
        .Add("pathwayFollower", &Initializer::_pathwayFollower)
        .Add("movementController", &Initializer::_movementController)
        .Add("fightController", &Initializer::_fightController)
        .Add("targetSelector", &Initializer::_targetSelector)
        .Add("beingTargetedDetector", &Initializer::_beingTargetedDetector)
        .Add("maneuveringData", &Initializer::_maneuveringData)
        .Add("attackSettings", &Initializer::_attackSettings)
        .Add("nextState", &Initializer::_nextState);
}

// The team is settled here, at creation: the unit's if there is a unit, else the squad's, else a
// default `Team`. With both set, the squad's team is ignored.
StatePtr Patrol_StateInitializer::CreateInitialState(Ref<Component> runner) {
    return std::make_shared<Patrol_UnitState>(runner, _pathwayFollower, _movementController, _fightController,
                                              _targetSelector, _beingTargetedDetector,
                                              _unit    ? _unit->GetTeam()
                                              : _squad ? _squad->GetTeam()
                                                       : Team(),
                                              _maneuveringData, _attackSettings, _nextState);
}

void Patrol_StateInitializer::GetComponentsInEditor(Ref<Component> parent) {
    _unit = parent->Get<Unit>();
    _squad = parent->Get<SquadBase>();
    // The full name is needed because the class has a method called `PathwayFollower`, which hides
    // the type inside its members.
    _pathwayFollower = parent->Get<::Vuroza::UnitComponents::PathwayFollower>();
    _movementController = parent->Get<PathfindingMovementBase>();
    _fightController = parent->Get<FightControllerBase>();
    _targetSelector = parent->Get<FightTargetSelectorBase>();
    _beingTargetedDetector = parent->Get<BeingTargetedDetectorBase>();
}

}  // namespace GameCore
