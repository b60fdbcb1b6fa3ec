#include "battle/ai/states/RecoveryStates.h"

#include "battle/units/movement/driving/VehicleDriving.h"
#include "battle/units/parts/RepairAndStun.h"

using namespace Engine;
using namespace Template::StateMachine;

namespace GameCore {

Recover_UnitState::Recover_UnitState(Template::Tools::Runner runner, Ref<RepairController> repairController,
                                     Ref<::Vuroza::UnitComponents::IMoveTowardsTarget> driving,
                                     NextStateFactory createNextState)
    : UnitStateBase(std::move(runner)),
      _repairController(std::move(repairController)),
      _createNextState(std::move(createNextState)),
      _driving(std::move(driving)) {}

Routine Recover_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    Log("Track hit, recovering...");
    if (_driving) _driving->SetTargetPosition(std::nullopt);
    co_await While([this] { return _repairController && _repairController->HasDamagedZones() && !IsDeath; });
    if (IsDeath) {
        taskContext.SetResult(StateMachineFinish());
        co_return;
    }
    Log("Recovering finished.");
    taskContext.SetResult(StateMachineSwitch(_createNextState()));
}

Stun_UnitState::Stun_UnitState(Template::Tools::Runner runner, Ref<StunController> stunController,
                               Ref<::Vuroza::UnitComponents::IMoveTowardsTarget> driving,
                               NextStateFactory createNextState)
    : UnitStateBase(std::move(runner)),
      stunController(std::move(stunController)),
      createNextState(std::move(createNextState)),
      driving(std::move(driving)) {}

Routine Stun_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    Log("Track hit, stun...");
    if (driving) driving->SetTargetPosition(std::nullopt);
    co_await While([this] { return stunController && !stunController->CanMoving() && !IsDeath; });
    if (IsDeath) {
        taskContext.SetResult(StateMachineFinish());
        co_return;
    }
    Log("Stun finished.");
    taskContext.SetResult(StateMachineSwitch(createNextState()));
}

}  // namespace GameCore
