/*
 * Drives one soldier through keeping its place, shooting and dying. A running state is not cut off
 * from outside: a death or interruption flag is set on it, its routine leaves its loops at the
 * next check and puts the next instruction into the context. An interruption brings a function
 * that builds that instruction, while death leads to a state that plays the fall and then finishes
 * the machine. Death wins when both flags are set.
 */
#include "battle/ai/infantry/SoldierStates.h"

#include <stdexcept>

#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/ai/infantry/Soldier.h"
#include "battle/ai/infantry/SoldierDeathBehaviour.h"
#include "battle/ai/infantry/SoldierSquad.h"
#include "battle/ai/targeting/FightController.h"
#include "engine/core/Time.h"

using namespace Engine;
using namespace Template::StateMachine;
using namespace Vuroza::UnitComponents;

namespace GameCore {

SoldierState::SoldierState(const Ref<Soldier>& soldier) : UnitStateBase(soldier), _soldier(soldier) {}

Ref<SoldierSquad> SoldierState::Squad() const { return _soldier ? _soldier->Squad() : nullptr; }

void SoldierState::FollowDeath(const StateContext& taskContext) {
    if (!IsDeath) throw std::logic_error("FollowDeath without a death");
    taskContext.SetResult(StateMachineSwitch(std::make_shared<Death_SoldierState>(_soldier)));
}

void InterruptableSoldierState::RequestInterruption(SwitchInstruction switchInstruction) {
    // Stored before the flag is raised, so a raised flag means there is a function to call. A
    // later request replaces an earlier one that has not been followed yet.
    InterruptionSwitchInstruction = std::move(switchInstruction);
    IsInterruptionRequested = true;
}

void InterruptableSoldierState::FollowInterruption(const StateContext& taskContext) {
    if (!IsInterruptionRequested) throw std::logic_error("FollowInterruption without an interruption");
    taskContext.SetResult(InterruptionSwitchInstruction());
}

Routine Death_SoldierState::RoutineImpl(StateContext taskContext, StatePtr) {
    if (const auto soldier = GetSoldier(); soldier && soldier->DeathHandler()) {
        // With null the handler falls back on the owner's last damage. The wait covers the fall
        // and the sinking, so the machine does not finish before them; a soldier without a handler
        // finishes at once.
        co_await soldier->DeathHandler()->Death(0, nullptr);
    }
    taskContext.SetResult(StateMachineFinish());
}

FollowFormationAndShoot_SoldierState::FollowFormationAndShoot_SoldierState(const Ref<Soldier>& soldier,
                                                                           const Ref<Transform>& formationPosition,
                                                                           float minDistance)
    : InterruptableSoldierState(soldier), _formationPosition(formationPosition), _minDistance(minDistance) {}

bool FollowFormationAndShoot_SoldierState::NeedToMove() const {
    // The slack keeps the soldier from stepping to and fro at the edge: with a minimum of 0.5 m
    // the walk is asked to come within 0.5 m, but a new one starts only beyond 0.6 m.
    return _formationPosition &&
           !GetSoldier()->Movement()->CheckIsCloseEnough(_formationPosition->Position(), _minDistance + _moveSlack);
}

FightTargetRef FollowFormationAndShoot_SoldierState::SquadTarget() const {
    const auto squad = Squad();
    return squad && squad->FightController() ? squad->FightController()->CurrentTarget() : nullptr;
}

bool FollowFormationAndShoot_SoldierState::NeedToMoveOrShoot() const {
    // Without a formation position neither distance nor a target ends the wait, only an
    // interruption or death.
    return IsInterruptionOrDeath() || (_formationPosition && (NeedToMove() || SquadTarget()));
}

Routine FollowFormationAndShoot_SoldierState::RoutineImpl(StateContext taskContext, StatePtr) {
    // Captured by the conditions below, so that the state stays alive as long as a wait may call
    // them.
    const auto self = SharedFrom(this);
    const auto soldier = GetSoldier();
    while (!IsInterruptionOrDeath()) {
        const int frame = Time::Frame();
        co_await soldier->Movement()->ChaseUntilTargetReached(_formationPosition, _minDistance, 0.1f,
                                                              [self] { return self->IsInterruptionOrDeath(); });
        if (IsInterruptionOrDeath()) break;
        co_await Until([self] { return self->NeedToMoveOrShoot(); });
        // Fires shot by shot, asking for the squad's target anew each time and so following its
        // choice. When the marker moves away, the stop condition breaks off the aiming and the
        // outer loop walks again.
        while (!IsInterruptionOrDeath() && !NeedToMove()) {
            const int shotFrame = Time::Frame();
            co_await soldier->FightController()->ShootOnce(
                SquadTarget(), [self] { return self->IsInterruptionOrDeath() || self->NeedToMove(); });
            // Without a target the shot ends at once: look again in the next frame.
            if (Time::Frame() == shotFrame) co_await NextFrame;
        }
        // The walk may end at once where its measure of arrival differs from this state's: never spin in one frame.
        if (Time::Frame() == frame) co_await NextFrame;
    }
    // The loop is left only with a flag set, so without a death there is an interruption to
    // follow.
    if (IsDeath) {
        FollowDeath(taskContext);
    } else {
        FollowInterruption(taskContext);
    }
}

}  // namespace GameCore
