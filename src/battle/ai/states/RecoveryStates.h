#pragma once

#include "battle/ai/states/UnitStateMachine.h"

// Short states that halt a vehicle after a track hit or a stun, and then hand over to a fresh state. They cannot be
// interrupted: further hits request nothing while they last.

namespace Vuroza::UnitComponents {
class IMoveTowardsTarget;
}

namespace GameCore {

class RepairController;
class StunController;

using NextStateFactory = std::function<UnitStatePtr()>;

/// Halts until no track is broken any more.
class Recover_UnitState : public UnitStateBase {
public:
    Recover_UnitState(Template::Tools::Runner runner, Engine::Ref<RepairController> repairController,
                      Engine::Ref<::Vuroza::UnitComponents::IMoveTowardsTarget> driving,
                      NextStateFactory createNextState);

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    Engine::Ref<RepairController> _repairController;
    NextStateFactory _createNextState;
    Engine::Ref<::Vuroza::UnitComponents::IMoveTowardsTarget> _driving;
};

/// Halts until the stun is over.
class Stun_UnitState : public UnitStateBase {
public:
    Stun_UnitState(Template::Tools::Runner runner, Engine::Ref<StunController> stunController,
                   Engine::Ref<::Vuroza::UnitComponents::IMoveTowardsTarget> driving, NextStateFactory createNextState);

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    Engine::Ref<StunController> stunController;
    NextStateFactory createNextState;
    Engine::Ref<::Vuroza::UnitComponents::IMoveTowardsTarget> driving;
};

}  // namespace GameCore
