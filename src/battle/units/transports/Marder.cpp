/*
 * Drives an armoured carrier along its pathway and settles what becomes of the defenders inside
 * it. The initializer builds the drop state, whose routine alternates between driving and fighting
 * until the follower reports the drop point or the pathway ends. At the drop point each defender's
 * dismount is awaited in turn, then the squad's object is switched on and a patrol state takes
 * over. The state keeps no passenger list of its own: it reads the carrier's, which the defenders
 * change as they board and leave.
 */
#include "battle/units/transports/Marder.h"

#include "battle/ai/infantry/SoldierSquad.h"
#include "battle/ai/states/HuntingStates.h"
#include "battle/ai/states/PathStates.h"
#include "battle/ai/targeting/FightController.h"
#include "battle/units/Unit.h"
#include "battle/units/movement/pathways/PathwayFollower.h"
#include "battle/units/transports/MarderDefender.h"
#include "battle/units/transports/Passengers.h"
#include "engine/content/Fields.h"

using namespace Engine;
using namespace Template::StateMachine;
using namespace GameCore::UnitStates;
using ::Vuroza::UnitComponents::PathwayFollower;

namespace GameCore {

REGISTER_TYPE(Marder, BattleVehicleUnitType);

void Marder::Describe(Fields<Marder>& fields) {
    fields.Required("passengersRoot", &Marder::_passengersRoot)
        .Required("dismountPosition", &Marder::_dismountPosition)
        .Required("dismountPositionInterior", &Marder::_dismountPositionInterior)
        .Add("dropInfantryPoint", &Marder::_dropInfantryPoint)
        .Required("pathwayFollower", &Marder::_pathwayFollower)
        .Add("attackSettings", &Marder::_attackSettings)
        .Add("squad", &Marder::_squad);
}

void Marder::RegisterPassenger(const Ref<MarderDefender>& defender) { _passengers.push_back(defender); }

// Erases the first matching entry and does nothing for a defender that is not listed, so it may
// still be called after Death has cleared the list.
void Marder::RemovePassenger(const Ref<MarderDefender>& defender) {
    if (const auto found = std::ranges::find(_passengers, defender); found != _passengers.end())
        _passengers.erase(found);
}

void Marder::Death() {
    // A squad that is inactive or has no state machine has no state to end; Drop is what switches
    // its object on.
    if (_squad && _squad->IsActiveAndEnabled() && _squad->StateMachine()) {
        if (const auto state = _squad->StateMachine()->CurrentState()) state->RequestDeath();
    }
    // The units are gathered into a vector of their own, because a defender that dies aboard
    // leaves through RemovePassenger, which would change _passengers under a loop over it.
    std::vector<Ref<GameCore::Unit>> aboard;
    for (const auto& defender : _passengers) aboard.push_back(defender ? defender->Unit() : nullptr);
    Passengers::KillAboard(aboard, Unit() ? Unit()->LastDamage() : nullptr);
    _passengers.clear();
}

REGISTER_TYPE(DropInfantry_StateInitializer, IStateInitializer);

void DropInfantry_StateInitializer::Describe(Fields<DropInfantry_StateInitializer>& fields) {
    fields.Required("marder", &DropInfantry_StateInitializer::_marder)
        .Add("squad", &DropInfantry_StateInitializer::_squad)
        .Add("nextState", &DropInfantry_StateInitializer::_nextState);
}

StatePtr DropInfantry_StateInitializer::CreateInitialState(Ref<Component>) {
    return std::make_shared<DropInfantry_UnitState>(_marder, _squad, _nextState);
}

DropInfantry_UnitState::DropInfantry_UnitState(Ref<Marder> marder, Ref<SoldierSquad> squad,
                                               std::shared_ptr<IStateInitializer> nextStateInitializer)
    : InterruptableUnitStateBase(marder),
      _squad(std::move(squad)),
      _marder(marder),
      _coroutineRunner(marder),
      _nextStateInitializer(std::move(nextStateInitializer)) {}

Ref<PathwayFollower> DropInfantry_UnitState::PathwayFollower() const { return _marder->PathwayFollower(); }
MovementRef DropInfantry_UnitState::MovementController() const { return _marder->MovementController(); }
FightControllerRef DropInfantry_UnitState::FightController() const { return _marder->FightController(); }
SelectorRef DropInfantry_UnitState::TargetSelector() const { return _marder->TargetSelector(); }

bool DropInfantry_UnitState::NeedToShoot() const {
    // A missing selector counts as no target, so such a carrier does not stop to fight.
    const auto selector = TargetSelector();
    return selector && selector->CurrentTarget();
}

void DropInfantry_UnitState::Unsubscribe() {
    Engine::Unsubscribe(PathwayFollower(), &PathwayFollower::OnPointReached, this,
                        &DropInfantry_UnitState::OnPathwayPointReached);
}

void DropInfantry_UnitState::Cancel() {
    InterruptableUnitStateBase::Cancel();
    Unsubscribe();
}

Routine DropInfantry_UnitState::Drop() {
    // Walks over a copy: a finished dismount calls SetBoarded(nullptr), which erases the defender
    // from the carrier's own list and would invalidate the iterators.
    for (const auto& defender : std::vector(_marder->Passengers())) {
        if (defender) co_await defender->Dismount(InterruptionOrDeath());
    }
    _lastReachedPathwayPoint = nullptr;
    Unsubscribe();
    // The squad wakes only now, and starts its own base state.
    if (_squad) _squad->GetObject()->SetActive(true);
}

Routine DropInfantry_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    const auto self = SharedFrom(this);
    const auto follower = PathwayFollower();
    Log("Following marder path.");
    // From here on a reached point lands in _lastReachedPathwayPoint; Cancel, Drop and the end of
    // the pathway take the subscription back.
    follower->OnPointReached.Subscribe(this, &DropInfantry_UnitState::OnPathwayPointReached);

    while (!follower->IsPathFollowingFinished()) {
        co_await AttackImpl::FollowPathway(follower, MovementController(), [self] {
            return self->CheckInterruptionOrDeath() || self->_lastReachedPathwayPoint || self->NeedToShoot();
        });
        if (CheckInterruptionOrDeath()) {
            FollowInterruptionOrDeath(taskContext);
            co_return;
        }
        // The fight comes before the point is looked at. A point reached in the same moment stays
        // stored, so the drop is delayed by the fight and not lost.
        if (NeedToShoot()) {
            co_await AttackImpl::AttackStationary(FightController(), TargetSelector(), InterruptionOrDeath(),
                                                  CoroutineRunner, _marder->AttackSettings());
            if (CheckInterruptionOrDeath()) {
                FollowInterruptionOrDeath(taskContext);
                co_return;
            }
        }
        if (!_lastReachedPathwayPoint) continue;
        // A point other than the drop point must be cleared, or the next drive would meet its stop
        // condition at once. With points A, B, C and the drop at B, A is cleared and passed, and B
        // leads to Drop. With no drop point set, each reached point is passed.
        if (_lastReachedPathwayPoint != _marder->DropInfantryPoint()) {
            _lastReachedPathwayPoint = nullptr;
            continue;
        }
        co_await Drop();
        if (CheckInterruptionOrDeath()) {
            FollowInterruptionOrDeath(taskContext);
        } else {
            taskContext.SetResult(StateMachineSwitch(std::make_shared<Patrol_UnitState>(
                CoroutineRunner, follower, *_marder, std::nullopt, _marder->AttackSettings(), _nextStateInitializer)));
        }
        co_return;
    }

    // Reached only when the pathway ends without a drop; nothing here asks the defenders out, so
    // they stay seated.
    Unsubscribe();
    const StatePtr next = _nextStateInitializer
                              ? _nextStateInitializer->CreateInitialState(_coroutineRunner)
                              : std::make_shared<SearchAndDestroy_UnitState>(CoroutineRunner, *_marder, std::nullopt,
                                                                             _marder->AttackSettings());
    taskContext.SetResult(StateMachineSwitch(next));
    Log("Marder mission finished.");
}

}  // namespace GameCore
