#pragma once

#include <vector>

#include "battle/ai/states/UnitStateMachine.h"
#include "engine/scene/Component.h"
#include "missions/events/GameEvents.h"

namespace GameCore {

class SoldierSquad;

/// Where the soldiers of a squad take cover, one position each, in the order of the squad's list.
class SquadPositionDefinition : public Engine::Component {
public:
    static void Describe(Engine::Fields<SquadPositionDefinition>& fields);

    const std::vector<Engine::Ref<Engine::Transform>>& Positions() const { return _positions; }

private:
    std::vector<Engine::Ref<Engine::Transform>> _positions;
};

/// Marks the states of a squad; they are unit states through `UnitStateBase`.
class ISoldierSquadState {
public:
    virtual ~ISoldierSquadState() = default;
};

/// A state of a whole squad, run on its `UnitStateMachine`.
class SoldierSquadState : public UnitStateBase, public ISoldierSquadState {
public:
    explicit SoldierSquadState(const Engine::Ref<SoldierSquad>& squad);

    Engine::Ref<SoldierSquad> Squad;

protected:
    /// Finishes the machine; throws unless death was asked for.
    virtual void FollowDeath(const Template::StateMachine::StateContext& taskContext);
};

class InterruptableSoldierSquadState : public SoldierSquadState, public Template::StateMachine::IInterruptableState {
public:
    using SoldierSquadState::SoldierSquadState;

    void RequestInterruption(SwitchInstruction switchInstruction) override;
    bool IsStopped() const { return IsInterruptionRequested || IsDeath; }

    bool IsInterruptionRequested = false;
    SwitchInstruction InterruptionSwitchInstruction;

protected:
    /// Leaves what the request builds now; throws without a request.
    virtual void FollowInterruption(const Template::StateMachine::StateContext& taskContext);
    /// Fights whatever the squad's selector picks, from where the soldiers stand, until the state is stopped; then
    /// follows the death or the interruption.
    Engine::Routine FightUntilStopped(Template::StateMachine::StateContext taskContext);
};

/// Sends each living soldier to a cover and fights from there; the squad's anchor stands.
class TakeCover_SoldierSquadState : public InterruptableSoldierSquadState {
public:
    TakeCover_SoldierSquadState(const Engine::Ref<SoldierSquad>& squad,
                                const Engine::Ref<SquadPositionDefinition>& squadPosition);

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    Engine::Ref<SquadPositionDefinition> _squadPosition;
};

/// Makes taking cover a squad's first state.
class TakeCover_StateInitializer : public Template::StateMachine::IStateInitializer {
public:
    static void Describe(Engine::Fields<TakeCover_StateInitializer>& fields);

    Template::StateMachine::StatePtr CreateInitialState(Engine::Ref<Engine::Component> runner) override;

private:
    Engine::Ref<SoldierSquad> _squad;
    Engine::Ref<SquadPositionDefinition> _squadPosition;
};

/// Tells a squad to take cover at a set of positions, and goes on at once.
class InfantryTakeCoverAction : public GameAction {
public:
    static void Describe(Engine::Fields<InfantryTakeCoverAction>& fields);

private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;

    Engine::Ref<SoldierSquad> _squad;
    Engine::Ref<SquadPositionDefinition> _squadPosition;
};

}  // namespace GameCore
