/*
 * Steers vehicles into their targets, using two separate controls: the movement controller's
 * target for the route and the driving position for steering straight. The patrol follows its
 * pathway until the selector has a target, steers at it until it is gone, and then takes up the
 * pathway again. Once the pathway is finished the patrol switches the state machine to the search,
 * which picks enemies by team and needs no selector. Both loops hand over through
 * FollowInterruptionOrDeath when interrupted.
 */
#include "battle/ai/states/KamikazeStates.h"

#include "battle/ai/targeting/TargetingContracts.h"
#include "battle/units/Unit.h"
#include "battle/units/movement/PathfindingMovement.h"
#include "battle/units/movement/driving/VehicleDriving.h"
#include "battle/units/movement/pathways/PathwayFollower.h"
#include "engine/content/Fields.h"

using namespace Engine;
using namespace Template::StateMachine;
using namespace GameCore::UnitStates;
using namespace ::Vuroza::UnitComponents;

namespace GameCore {
namespace {

// The comparison is strict: at 7.9 m it steers straight, at exactly 8 m it still follows the
// route.
constexpr float RamDistance = 8;  ///< m within which it steers straight
// Wait between looks while outside RamDistance. The distance is not checked meanwhile: closing at
// 10 m/s from 12 m, the vehicle is 2 m away at the next look.
constexpr float SearchStepSec = 1;

}  // namespace

// The initialisers follow the member order of the class, where the selector stands before the
// driving, and not the parameter order.
KamikazePatrol_UnitState::KamikazePatrol_UnitState(Template::Tools::Runner runner, Ref<PathwayFollower> pathwayFollower,
                                                   MovementRef movementController, DrivingRef driving,
                                                   SelectorRef targetSelector)
    : InterruptableUnitStateBase(std::move(runner)),
      _pathwayFollower(std::move(pathwayFollower)),
      _movementController(std::move(movementController)),
      _targetSelector(std::move(targetSelector)),
      _driving(std::move(driving)) {}

// The end of the pathway is tested only at the top of a pass. If a target is present when the
// pathway ends, it is therefore rammed first and the switch to the search comes afterwards.
Routine KamikazePatrol_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    Log("Following patrol path.");
    const auto hasTarget = [this] { return _targetSelector && _targetSelector->CurrentTarget(); };
    while (true) {
        if (_pathwayFollower->IsPathFollowingFinished()) {
            Log("Patrol finished.");
            // The patrol keeps no team of its own, so it takes the one of the Unit found from the
            // movement controller's transform, or a default Team if there is none.
            const auto unit = _movementController->GetTransform()->Get<Unit>();
            taskContext.SetResult(StateMachineSwitch(std::make_shared<KamikazeSearchAndDestroy_UnitState>(
                CoroutineRunner, _movementController, _driving, unit ? unit->GetTeam() : Team())));
            co_return;
        }
        // Holds a shared pointer to the state, so the state lives as long as the condition does.
        // It joins the two reasons to leave the pathway, which the lines after the wait tell apart
        // again.
        const auto stop = [self = SharedFrom(this)] {
            return (self->_targetSelector && self->_targetSelector->CurrentTarget()) ||
                   self->CheckInterruptionOrDeath();
        };
        co_await AttackImpl::FollowPathway(_pathwayFollower, _movementController, stop);
        if (CheckInterruptionOrDeath()) break;
        // Neither interrupted nor a target: the pathway may have ended, which the top of the loop
        // checks.
        if (!hasTarget()) continue;

        Log("Patrol interrupted -- exploding enemy.");
        // The route target is dropped first; from here on only the driving position is updated.
        _movementController->SetTarget(nullptr);
        while (hasTarget()) {
            // Set anew each frame because the target moves. The selector is asked again too, so a
            // switch to another target is followed without leaving the loop. The loop condition
            // has just found a target, with no wait in between.
            if (_driving) _driving->SetTargetPosition(_targetSelector->CurrentTarget()->GetTransform()->Position());
            co_await NextFrame;
            // Tested after each frame's wait, since the target alone would keep this loop going
            // through an interruption.
            if (CheckInterruptionOrDeath()) {
                FollowInterruptionOrDeath(taskContext);
                co_return;
            }
        }
        Log("Target escaped or have been destroyed, returning to patrol.");
    }
    FollowInterruptionOrDeath(taskContext);
}

KamikazeSearchAndDestroy_UnitState::KamikazeSearchAndDestroy_UnitState(Template::Tools::Runner runner,
                                                                       MovementRef movementController,
                                                                       DrivingRef driving, Team team)
    : InterruptableUnitStateBase(std::move(runner)),
      _movementController(std::move(movementController)),
      _driving(std::move(driving)),
      _team(team) {}

// Interruption is tested once per pass, so far from an enemy it can be noticed up to SearchStepSec
// late, and close by in the next frame.
Routine KamikazeSearchAndDestroy_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    Log("Searching for enemies.");
    while (!CheckInterruptionOrDeath()) {
        const auto own = _movementController->GetTransform();
        const auto enemy = AttackImpl::GetNearestEnemyOnField(own, _team);
        const Ref<Transform> destination = enemy ? enemy->GetTransform() : nullptr;
        // Only a changed destination is logged and set. When the last enemy is gone the
        // destination is null, which differs from the old one and so clears it.
        if (destination != _movementController->Target()) {
            Log(fmt::format("Moving to nearest enemy {}.", enemy ? enemy->GetObject()->Name() : ""));
            _movementController->SetTarget(destination);
        }
        // Close by it steers straight at the enemy every frame; the route keeps its target too.
        if (enemy && Distance(own->Position(), destination->Position()) < RamDistance) {
            if (_driving) _driving->SetTargetPosition(destination->Position());
            // A frame's wait instead of a second keeps the steering position close to the enemy's
            // real one.
            co_await NextFrame;
        } else {
            co_await Seconds(SearchStepSec);
        }
    }
    FollowInterruptionOrDeath(taskContext);
}

REGISTER_TYPE(KamikazePatrol_StateInitializer, IStateInitializer);

void KamikazePatrol_StateInitializer::Describe(Fields<KamikazePatrol_StateInitializer>& fields) {
    using Initializer = KamikazePatrol_StateInitializer;
    fields.Add("pathwayFollower", &Initializer::_pathwayFollower)
        .Add("movementController", &Initializer::_movementController)
        .Add("driving", &Initializer::_driving)
        .Add("targetSelector", &Initializer::_targetSelector);
}

StatePtr KamikazePatrol_StateInitializer::CreateInitialState(Ref<Component> runner) {
    return std::make_shared<KamikazePatrol_UnitState>(runner, _pathwayFollower, _movementController, _driving,
                                                      _targetSelector);
}

// Overwrites all four references with what is found by type from the parent.
void KamikazePatrol_StateInitializer::GetComponentsInEditor(Ref<Component> parent) {
    _pathwayFollower = parent->Get<PathwayFollower>();
    _movementController = parent->Get<PathfindingMovementBase>();
    _driving = parent->Get<MoveTowardsTargetBase>();
    _targetSelector = parent->Get<FightTargetSelectorBase>();
}

REGISTER_TYPE(KamikazeSearchAndDestroy_StateInitializer, IStateInitializer);

void KamikazeSearchAndDestroy_StateInitializer::Describe(Fields<KamikazeSearchAndDestroy_StateInitializer>& fields) {
    using Initializer = KamikazeSearchAndDestroy_StateInitializer;
    fields.Add("unit", &Initializer::_unit)
        .Add("movementController", &Initializer::_movementController)
        .Add("driving", &Initializer::_driving);
}

// The unit serves only to give the team, which is read at creation; with no unit it is a default
// Team.
StatePtr KamikazeSearchAndDestroy_StateInitializer::CreateInitialState(Ref<Component> runner) {
    return std::make_shared<KamikazeSearchAndDestroy_UnitState>(runner, _movementController, _driving,
                                                                _unit ? _unit->GetTeam() : Team());
}

void KamikazeSearchAndDestroy_StateInitializer::GetComponentsInEditor(Ref<Component> parent) {
    _unit = parent->Get<Unit>();
    _movementController = parent->Get<PathfindingMovementBase>();
    _driving = parent->Get<MoveTowardsTargetBase>();
}

}  // namespace GameCore
