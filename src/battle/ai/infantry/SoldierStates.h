#pragma once

#include "battle/ai/states/UnitStateMachine.h"
#include "battle/ai/targeting/TargetingContracts.h"

namespace GameCore {

class Soldier;
class SoldierSquad;

/// Marks the states of a soldier; they are unit states through `UnitStateBase`.
class ISoldierState {
public:
    virtual ~ISoldierState() = default;
};

/// A state of one soldier, run on the soldier's own machine.
class SoldierState : public UnitStateBase, public ISoldierState {
public:
    explicit SoldierState(const Engine::Ref<Soldier>& soldier);

    Engine::Ref<Soldier> GetSoldier() const { return _soldier; }
    Engine::Ref<SoldierSquad> Squad() const;

protected:
    /// Switches to the death state; throws unless death was asked for.
    virtual void FollowDeath(const Template::StateMachine::StateContext& taskContext);

private:
    Engine::Ref<Soldier> _soldier;
};

class InterruptableSoldierState : public SoldierState, public Template::StateMachine::IInterruptableState {
public:
    using SoldierState::SoldierState;

    void RequestInterruption(SwitchInstruction switchInstruction) override;

    bool IsInterruptionRequested = false;
    SwitchInstruction InterruptionSwitchInstruction;

protected:
    /// Leaves what the request builds now; throws without a request.
    virtual void FollowInterruption(const Template::StateMachine::StateContext& taskContext);
    bool IsInterruptionOrDeath() const { return IsInterruptionRequested || IsDeath; }
};

/// Plays the soldier's fall and finishes its machine.
class Death_SoldierState : public SoldierState {
public:
    using SoldierState::SoldierState;

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;
};

/// Keeps to a position, a marker of the formation or a cover, and shoots at the squad's target while it is there.
class FollowFormationAndShoot_SoldierState : public InterruptableSoldierState {
public:
    FollowFormationAndShoot_SoldierState(const Engine::Ref<Soldier>& soldier,
                                         const Engine::Ref<Engine::Transform>& formationPosition, float minDistance);

    const Engine::Ref<Engine::Transform>& FormationPosition() const { return _formationPosition; }

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

    /// m beyond the minimum distance that the soldier may stray from its position before it walks back
    float _moveSlack = 0.1f;

private:
    bool NeedToMove() const;
    bool NeedToMoveOrShoot() const;
    ::Vuroza::UnitComponents::FightTargetRef SquadTarget() const;

    Engine::Ref<Engine::Transform> _formationPosition;
    float _minDistance;  ///< m
};

}  // namespace GameCore
