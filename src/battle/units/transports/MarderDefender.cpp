/*
 * Takes a soldier from a seat in the carrier to a place in the squad's formation. On creation it
 * is seated and starts the riding state, which fights until a dismount is asked for, walks to the
 * door, steps outside and hands over to the formation state. The carrier's call and the riding
 * routine run side by side and meet in two flags: the call raises the request and waits, the
 * routine does the walking and reports that it has finished.
 */
#include "battle/units/transports/MarderDefender.h"

#include <stdexcept>

#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/ai/infantry/SoldierDeathBehaviour.h"
#include "battle/ai/infantry/SoldierSquad.h"
#include "battle/ai/infantry/TrooperStates.h"
#include "battle/ai/targeting/FightController.h"
#include "battle/units/Unit.h"
#include "battle/units/transports/Marder.h"
#include "battle/units/transports/Passengers.h"
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"

using namespace Engine;
using namespace Template::StateMachine;
using namespace GameCore::UnitStates;

namespace GameCore {

namespace {

constexpr float ExitMoveSec = 1.0f;
constexpr float ExitMoveSpeed01 = 0.8f;
constexpr float RideDeathCollidersDelaySec = 0.5f;
constexpr float FormationMinDistance = 0.5f;  ///< m
constexpr float FormationMoveSlack = 1.0f;    ///< m

}  // namespace

REGISTER_TYPE(MarderDefender, Soldier);

void MarderDefender::Describe(Fields<MarderDefender>& fields) {
    fields.Add("movementAnimation", &MarderDefender::_movementAnimation)
        .Add("targetSelector", &MarderDefender::_targetSelector)
        .Add("boardedMarder", &MarderDefender::_boardedMarder)
        .Add("squad", &MarderDefender::_squad);
}

const Ref<Animator>& MarderDefender::Animator() const { return Settings()->Animator(); }

void MarderDefender::OnCreated() {
    // The carrier may already be set from the content fields; passing it through SetBoarded is
    // what parents the defender to the passengers root, suspends its walk and registers it.
    SetBoarded(_boardedMarder);
    StateMachine()->Start(std::make_shared<RideMarder_UnitState>(this));
}

void MarderDefender::SetBoarded(const Ref<Marder>& marder) {
    const bool dead = Unit() && Unit()->IsDead();
    Ref<Transform> parent;
    // Leaving needs the old carrier before the field is overwritten below: it gives up the list
    // entry and supplies its own parent as the new one. With neither an old nor a new carrier,
    // parent stays null.
    if (!marder && _boardedMarder) {
        _boardedMarder->RemovePassenger(this);
        parent = _boardedMarder->GetTransform()->Parent();
    } else if (marder) {
        parent = marder->PassengersRoot();
    }
    // A defender that leaves because it died keeps its walk suspended.
    Passengers::Seat(GetTransform(), Movement(), parent, marder || dead);
    _boardedMarder = marder;
    if (marder) marder->RegisterPassenger(this);
}

Routine MarderDefender::Dismount(std::function<bool()> cancelOperation) {
    const auto riding = std::dynamic_pointer_cast<RideMarder_UnitState>(StateMachine()->CurrentState());
    if (!riding) throw std::logic_error("Trying to dismount but trooper is not in vehicle.");
    co_await riding->Dismount(std::move(cancelOperation));
}

RideMarder_UnitState::RideMarder_UnitState(const Ref<MarderDefender>& defender)
    : InterruptableUnitStateBase(defender), _defender(defender) {}

int RideMarder_UnitState::MoveSpeed01() {
    static const int id = Animator::StringToHash("MoveSpeed01");
    return id;
}

Routine RideMarder_UnitState::Dismount(std::function<bool()> cancelOperation) {
    if (!_defender->BoardedMarder()) co_return;
    // Only asks and waits; RoutineImpl does the walking. A cancel ends this wait alone and does
    // not take the request back.
    _dismountRequested = true;
    const auto self = SharedFrom(this);
    co_await Until([self, cancelOperation] {
        return self->CheckInterruptionOrDeath() || self->_dismountFinished || (cancelOperation && cancelOperation());
    });
}

Routine RideMarder_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    const auto self = SharedFrom(this);
    const auto defender = _defender;
    const SelectorRef selector = defender->TargetSelector();
    while (!_dismountRequested) {
        co_await Until([self, selector] {
            return self->CheckInterruptionOrDeath() || self->_dismountRequested ||
                   (selector && selector->CurrentTarget());
        });
        // An end is tested before the request, so a defender that dies as it is asked out follows
        // its death and not the walk.
        if (CheckInterruptionOrDeath()) co_return co_await FollowEnd(taskContext);
        if (_dismountRequested) break;
        co_await Riding::FightFromSeat(defender->FightController(), selector,
                                       [self] { return self->CheckInterruptionOrDeath() || self->_dismountRequested; });
        if (CheckInterruptionOrDeath()) co_return co_await FollowEnd(taskContext);
        // Gives up a frame before looking again, so a fight that returns at once with the target
        // still set does not loop within one frame.
        co_await NextFrame;
    }

    const auto marder = defender->BoardedMarder();
    co_await Riding::WalkToDoor(defender->GetTransform(), marder->DismountPositionInterior(),
                                defender->MovementAnimation(), defender->Animator(), MoveSpeed01(), ExitMoveSpeed01,
                                ExitMoveSec, InterruptionOrDeath());
    if (CheckInterruptionOrDeath()) co_return co_await FollowEnd(taskContext);

    const auto outside = marder->DismountPosition();
    // The defender is placed outside while still boarded; SetBoarded then changes the parent with
    // the world pose kept and lets the walk resume from the new spot.
    defender->GetTransform()->SetPosition(outside->Position());
    defender->GetTransform()->SetRotation(outside->Rotation());
    defender->SetBoarded(nullptr);
    // Releases the carrier's wait. By now this defender has left the passenger list, and the next
    // one can be asked out.
    _dismountFinished = true;
    const auto marker = defender->Squad()->GetFormationPosition(defender);
    taskContext.SetResult(StateMachineSwitch(
        std::make_shared<FollowFormationAndShoot_MarderDefenderState>(defender, marker, FormationMinDistance)));
}

Routine RideMarder_UnitState::FollowEnd(StateContext taskContext) {
    if (!IsDeath) {
        FollowInterruptionOrDeath(taskContext);
        co_return;
    }
    // Leaves the hull before the death is played, so the body hangs under the carrier's parent and
    // not under the carrier.
    _defender->SetBoarded(nullptr);
    if (const auto death = _defender->DeathHandler()) co_await death->Death(RideDeathCollidersDelaySec, nullptr);
    taskContext.SetResult(StateMachineFinish());
}

FollowFormationAndShoot_MarderDefenderState::FollowFormationAndShoot_MarderDefenderState(
    const Ref<Soldier>& soldier, const Ref<Transform>& formationPosition, float minDistance)
    : FollowFormationAndShoot_SoldierState(soldier, formationPosition, minDistance) {
    // Set in the body because an inherited member cannot stand in the initializer list. With a
    // distance of 0.5 m, the defender walks back once it is more than 1.5 m away.
    _moveSlack = FormationMoveSlack;
}

Routine DefendTarget_SoldierSquadState::RoutineImpl(StateContext taskContext, StatePtr) {
    // Unlike taking cover it sends nobody anywhere: the defenders keep to their markers.
    co_await FightUntilStopped(taskContext);
}

REGISTER_TYPE(DefendTarget_StateInitializer, IStateInitializer);

void DefendTarget_StateInitializer::Describe(Fields<DefendTarget_StateInitializer>& fields) {
    fields.Required("squad", &DefendTarget_StateInitializer::_squad);
}

StatePtr DefendTarget_StateInitializer::CreateInitialState(Ref<Component>) {
    return std::make_shared<DefendTarget_SoldierSquadState>(_squad);
}

}  // namespace GameCore
