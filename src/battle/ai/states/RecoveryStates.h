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

/// Halts the vehicle under its icon, waits while `IsHalted`, and then switches to a fresh state, or finishes on a
/// death.
class HaltUnitStateBase : public UnitStateBase {
public:
    HaltUnitStateBase(Template::Tools::Runner runner, Engine::Ref<::Vuroza::UnitComponents::IMoveTowardsTarget> driving,
                      NextStateFactory createNextState);

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

    virtual bool IsHalted() const = 0;
    virtual void ShowIco() = 0;
    virtual void HideIco() = 0;
    virtual std::string_view StartText() const = 0;
    virtual std::string_view EndText() const = 0;

private:
    Engine::Ref<::Vuroza::UnitComponents::IMoveTowardsTarget> _driving;
    NextStateFactory _createNextState;
};

/// Halts until no track is broken any more.
class Recover_UnitState : public HaltUnitStateBase {
public:
    Recover_UnitState(Template::Tools::Runner runner, Engine::Ref<RepairController> repairController,
                      Engine::Ref<::Vuroza::UnitComponents::IMoveTowardsTarget> driving,
                      NextStateFactory createNextState);

protected:
    bool IsHalted() const override;
    void ShowIco() override;
    void HideIco() override;
    std::string_view StartText() const override { return "Track hit, recovering..."; }
    std::string_view EndText() const override { return "Recovering finished."; }

private:
    Engine::Ref<RepairController> _repairController;
};

/// Halts until the stun is over.
class Stun_UnitState : public HaltUnitStateBase {
public:
    Stun_UnitState(Template::Tools::Runner runner, Engine::Ref<StunController> stunController,
                   Engine::Ref<::Vuroza::UnitComponents::IMoveTowardsTarget> driving, NextStateFactory createNextState);

protected:
    bool IsHalted() const override;
    void ShowIco() override;
    void HideIco() override;
    std::string_view StartText() const override { return "Track hit, stun..."; }
    std::string_view EndText() const override { return "Stun finished."; }

private:
    Engine::Ref<StunController> stunController;
};

}  // namespace GameCore
