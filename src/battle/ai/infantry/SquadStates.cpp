/*
 * Runs a squad's fight as a state that lasts until it is interrupted or the squad dies. Taking
 * cover first hands out the positions, then enters the shared fight loop, which waits for a
 * target, runs one attack at a time and finally reports one result to the state machine. Requests
 * only set flags and store an instruction; the loop notices them at its waits and does the leaving
 * itself. The state can be entered as a machine's first one through the initializer, while the
 * game action passes its request to the squad.
 */
#include "battle/ai/infantry/SquadStates.h"

#include <stdexcept>

#include "battle/ai/infantry/Soldier.h"
#include "battle/ai/infantry/SoldierSquad.h"
#include "battle/ai/infantry/SquadMovement.h"
#include "battle/ai/targeting/FightController.h"
#include "battle/ai/tasks/FightTasks.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "toolkit/routines/Waits.h"

using namespace Engine;
using namespace Template::StateMachine;

namespace GameCore {

REGISTER_TYPE(SquadPositionDefinition, Component);

void SquadPositionDefinition::Describe(Fields<SquadPositionDefinition>& fields) {
    fields.Add("positions", &SquadPositionDefinition::_positions);
}

SoldierSquadState::SoldierSquadState(const Ref<SoldierSquad>& squad) : UnitStateBase(squad), Squad(squad) {}

void SoldierSquadState::FollowDeath(const StateContext& taskContext) {
    if (!IsDeath) throw std::logic_error("FollowDeath without a death");
    taskContext.SetResult(StateMachineFinish());
}

void InterruptableSoldierSquadState::RequestInterruption(SwitchInstruction switchInstruction) {
    // Stored before the flag is raised, so whoever sees the flag finds the instruction. A further
    // request replaces one not yet followed.
    InterruptionSwitchInstruction = std::move(switchInstruction);
    IsInterruptionRequested = true;
}

void InterruptableSoldierSquadState::FollowInterruption(const StateContext& taskContext) {
    if (!IsInterruptionRequested) throw std::logic_error("FollowInterruption without an interruption");
    // The instruction is called only here, so the next state is built when this one leaves, not
    // when the request was made.
    taskContext.SetResult(InterruptionSwitchInstruction());
}

Routine InterruptableSoldierSquadState::FightUntilStopped(StateContext taskContext) {
    // Holds the state alive while the routine is suspended; the wait conditions share this
    // reference.
    const auto self = SharedFrom(this);
    while (!IsStopped()) {
        // Asked for again in each round, so a selector the squad has changed is picked up for the
        // next attack. The wait also covers a missing fight controller, which the attack needs.
        const auto selector = Squad->TargetSelector();
        co_await Until([self, selector] {
            return self->IsStopped() || (selector && selector->CurrentTarget() && self->Squad->FightController());
        });
        if (IsStopped()) break;
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
        const auto attack = std::make_shared<UnitStates::AttackStationary>(
            CoroutineRunner, Squad->MovementController(), Squad->FightController(), selector, std::nullopt);
#pragma clang diagnostic pop
        attack->Run();
        // An attack that completes by itself leads back to waiting for a target; only a stop
        // leaves the loop.
        co_await Until([self, attack] { return self->IsStopped() || attack->IsCompleted(); });
        // The fight ends with the state: it must not go on shooting from a state that has handed over.
        attack->Cancel();
    }

    // Death wins when both were asked for: the machine finishes and the stored instruction is
    // never called.
    if (IsInterruptionRequested && !IsDeath) {
        FollowInterruption(taskContext);
    } else {
        FollowDeath(taskContext);
    }
}

TakeCover_SoldierSquadState::TakeCover_SoldierSquadState(const Ref<SoldierSquad>& squad,
                                                         const Ref<SquadPositionDefinition>& squadPosition)
    : InterruptableSoldierSquadState(squad), _squadPosition(squadPosition) {}

Routine TakeCover_SoldierSquadState::RoutineImpl(StateContext taskContext, StatePtr) {
    const auto& positions = _squadPosition->Positions();
    int index = 0;
    // Soldiers for whom there is no position keep theirs in the formation.
    for (const auto& soldier : Squad->AliveSoldiers()) {
        // Positions are dealt out by count among the living, not by index in the squad's list: if
        // the second of three soldiers has fallen, the third gets position 1.
        if (index >= std::ssize(positions)) break;
        soldier->RequestTakeCover(positions[index++]);
    }
    co_await FightUntilStopped(taskContext);
}

REGISTER_TYPE(TakeCover_StateInitializer, IStateInitializer);

void TakeCover_StateInitializer::Describe(Fields<TakeCover_StateInitializer>& fields) {
    fields.Required("squad", &TakeCover_StateInitializer::_squad)
        .Required("squadPosition", &TakeCover_StateInitializer::_squadPosition);
}

// The runner is not used; the state gets the configured squad, which is a required field.
StatePtr TakeCover_StateInitializer::CreateInitialState(Ref<Component>) {
    return std::make_shared<TakeCover_SoldierSquadState>(_squad, _squadPosition);
}

REGISTER_TYPE(InfantryTakeCoverAction, GameAction);

void InfantryTakeCoverAction::Describe(Fields<InfantryTakeCoverAction>& fields) {
    fields.Add("squad", &InfantryTakeCoverAction::_squad)
        .Add("squadPosition", &InfantryTakeCoverAction::_squadPosition);
}

Routine InfantryTakeCoverAction::ActionHandler(EventArgsPtr) {
    if (!_squad || !_squadPosition) {
        Log::Error("Action is not configured.");
    } else {
        _squad->RequestTakeCover(_squadPosition);
    }
    // The function is no coroutine, so the request has been made by the time it returns, and the
    // empty routine leaves nothing to wait for. A missing field is logged and not thrown.
    return {};
}

}  // namespace GameCore
