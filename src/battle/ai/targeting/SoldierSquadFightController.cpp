/*
 * Keeps one target for a whole squad in a routine that only waits, clearing it when the target
 * dies or the squad does.
 */
#include "battle/ai/targeting/SoldierSquadFightController.h"

#include <stdexcept>

#include "engine/content/Fields.h"

using namespace Engine;
using namespace Vuroza::UnitComponents;

namespace GameCore {

REGISTER_TYPE(SoldierSquadFightController, Component);

void SoldierSquadFightController::Describe(Fields<SoldierSquadFightController>& fields) {
    fields.Add("dontShoot", &SoldierSquadFightController::_dontShoot)
        .Add("drawGizmos", &SoldierSquadFightController::_drawGizmos);
}

Routine SoldierSquadFightController::ShootUntilDestroyed(FightTargetRef target, StopCondition) {
    _currentTarget = target;
    if (!target) co_return;
    // A newer call or Death changes the field, which ends this wait too; the captured copy is what
    // it is compared with.
    co_await Until([this, target] { return _currentTarget != target || !target || !target->IsAlive(); });
    // A call that was replaced must not wipe its successor's target.
    if (_currentTarget == target) _currentTarget = nullptr;
}

Routine SoldierSquadFightController::ShootOnce(FightTargetRef, StopCondition) {
    throw std::logic_error("SoldierSquadFightController.ShootOnce is not implemented");
    co_return;
}

}  // namespace GameCore
