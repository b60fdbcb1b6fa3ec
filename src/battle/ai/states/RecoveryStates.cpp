/*
 * Holds a vehicle still until its trouble is over and then switches to a newly built state. The
 * base runs the whole sequence of clearing the drive target, showing the icon, waiting and hiding
 * the icon, while the derived states supply the halt condition and the icon calls from their
 * controller. Only a death cuts the wait short.
 */
#include "battle/ai/states/RecoveryStates.h"

#include "battle/units/movement/driving/VehicleDriving.h"
#include "battle/units/parts/RepairController.h"
#include "battle/units/parts/StunController.h"

using namespace Engine;
using namespace Template::StateMachine;

namespace GameCore {

HaltUnitStateBase::HaltUnitStateBase(Template::Tools::Runner runner,
                                     Ref<::Vuroza::UnitComponents::IMoveTowardsTarget> driving,
                                     NextStateFactory createNextState)
    : UnitStateBase(std::move(runner)), _driving(std::move(driving)), _createNextState(std::move(createNextState)) {}

Routine HaltUnitStateBase::RoutineImpl(StateContext taskContext, StatePtr) {
    Log(StartText());
    if (_driving) _driving->SetTargetPosition(std::nullopt);
    ShowIco();
    // Both conditions are tested again during the wait, so a death ends it even while the halt
    // lasts.
    co_await While([this] { return IsHalted() && !IsDeath; });
    // Hidden before the death test, so that the icon disappears on both ways out.
    HideIco();
    if (IsDeath) {
        taskContext.SetResult(StateMachineFinish());
        co_return;
    }
    Log(EndText());
    // The factory is called only after the halt, so the next state is built from the situation at
    // that time. It must be set, as calling an empty `std::function` throws.
    taskContext.SetResult(StateMachineSwitch(_createNextState()));
}

Recover_UnitState::Recover_UnitState(Template::Tools::Runner runner, Ref<RepairController> repairController,
                                     Ref<::Vuroza::UnitComponents::IMoveTowardsTarget> driving,
                                     NextStateFactory createNextState)
    : HaltUnitStateBase(std::move(runner), std::move(driving), std::move(createNextState)),
      _repairController(std::move(repairController)) {}

// Without a controller nothing counts as damaged, so the wait ends at once and the next state
// follows.
bool Recover_UnitState::IsHalted() const { return _repairController && _repairController->HasDamagedZones(); }

void Recover_UnitState::ShowIco() {
    if (_repairController) _repairController->ShowIco(true);
}

void Recover_UnitState::HideIco() {
    if (_repairController) _repairController->HideIco(true);
}

Stun_UnitState::Stun_UnitState(Template::Tools::Runner runner, Ref<StunController> stunController,
                               Ref<::Vuroza::UnitComponents::IMoveTowardsTarget> driving,
                               NextStateFactory createNextState)
    : HaltUnitStateBase(std::move(runner), std::move(driving), std::move(createNextState)),
      stunController(std::move(stunController)) {}

// The stun lasts as long as the controller denies movement; with no controller there is no halt.
bool Stun_UnitState::IsHalted() const { return stunController && !stunController->CanMoving(); }

void Stun_UnitState::ShowIco() {
    if (stunController) stunController->ShowIco(true);
}

void Stun_UnitState::HideIco() {
    if (stunController) stunController->HideIco(true);
}

}  // namespace GameCore
