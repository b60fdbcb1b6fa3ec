#pragma once

#include <functional>

#include "battle/ai/infantry/Soldier.h"
#include "battle/ai/infantry/SoldierStates.h"
#include "battle/ai/infantry/SquadStates.h"

// The soldiers that ride the armoured carrier: they fight from their seats, leave by its door when it drops them, and
// then keep to their places in the defending squad's formation, which fights from where it stands.

namespace Template::CharacterMovement {
class CharacterMovementAnimation;
}

namespace Vuroza::UnitComponents {
class FightTargetSelectorBase;
}

namespace GameCore {

class Marder;

/// A soldier of the carrier's defending squad. The squad does not enrol it: it names its squad itself, and starts its
/// own behaviour aboard.
class MarderDefender : public Soldier {
public:
    static void Describe(Engine::Fields<MarderDefender>& fields);

    Engine::Ref<SoldierSquad> Squad() const override { return _squad; }
    const Engine::Ref<Engine::Animator>& Animator() const;
    const Engine::Ref<Template::CharacterMovement::CharacterMovementAnimation>& MovementAnimation() const {
        return _movementAnimation;
    }
    const Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase>& TargetSelector() const {
        return _targetSelector;
    }
    const Engine::Ref<Marder>& BoardedMarder() const { return _boardedMarder; }

    /// Boards the carrier, or with none leaves the one it is in for the ground beside it.
    void SetBoarded(const Engine::Ref<Marder>& marder);
    /// Runs the riding state's dismount; throws unless the defender rides.
    Engine::Routine Dismount(std::function<bool()> cancelOperation);

protected:
    void OnCreated() override;

private:
    Engine::Ref<Template::CharacterMovement::CharacterMovementAnimation> _movementAnimation;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase> _targetSelector;
    Engine::Ref<Marder> _boardedMarder;
    Engine::Ref<SoldierSquad> _squad;
};

/// The defender's first state: it fights from its seat until the carrier asks it out, then walks out of the door.
class RideMarder_UnitState : public InterruptableUnitStateBase {
public:
    explicit RideMarder_UnitState(const Engine::Ref<MarderDefender>& defender);

    /// Ends at once for a defender that is not aboard.
    Engine::Routine Dismount(std::function<bool()> cancelOperation);
    bool CheckInterruption() const { return CheckInterruptionOrDeath(); }

    static int MoveSpeed01();

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    /// A death goes before an interruption: the defender leaves the hull and falls.
    Engine::Routine FollowEnd(Template::StateMachine::StateContext taskContext);

    Engine::Ref<MarderDefender> _defender;
    bool _dismountFinished = false;
    bool _dismountRequested = false;
};

/// Keeps to the defender's marker of the formation, walking back only once it strays more than 1 m past its distance,
/// and shoots at the squad's target in between.
class FollowFormationAndShoot_MarderDefenderState : public FollowFormationAndShoot_SoldierState {
public:
    FollowFormationAndShoot_MarderDefenderState(const Engine::Ref<Soldier>& soldier,
                                                const Engine::Ref<Engine::Transform>& formationPosition,
                                                float minDistance);
};

/// The defending squad fights whatever its selector picks, from where its soldiers stand.
class DefendTarget_SoldierSquadState : public InterruptableSoldierSquadState {
public:
    using InterruptableSoldierSquadState::InterruptableSoldierSquadState;

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;
};

/// Makes defending a squad's first state.
class DefendTarget_StateInitializer : public Template::StateMachine::IStateInitializer {
public:
    static void Describe(Engine::Fields<DefendTarget_StateInitializer>& fields);

    Template::StateMachine::StatePtr CreateInitialState(Engine::Ref<Engine::Component> runner) override;

private:
    Engine::Ref<SoldierSquad> _squad;
};

}  // namespace GameCore
