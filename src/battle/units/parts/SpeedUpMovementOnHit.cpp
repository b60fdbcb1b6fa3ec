/*
 * Sets the movement controller's two base multipliers to configured values on a hit and back to 1
 * on disabling. Death and revival only toggle the component, so a revived unit moves at the plain
 * rate until it is hit again.
 */
#include "battle/units/parts/SpeedUpMovementOnHit.h"

#include "battle/units/Unit.h"
#include "battle/units/movement/flight/MovementController.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(SpeedUpMovementOnHit, Component);

void SpeedUpMovementOnHit::Describe(Fields<SpeedUpMovementOnHit>& fields) {
    using SpeedUp = SpeedUpMovementOnHit;
    fields.Add("unit", &SpeedUp::unit)
        .Add("movementController", &SpeedUp::movementController)
        .Add("speedMultiplier", &SpeedUp::speedMultiplier)
        .Add("rotationSpeedMultiplier", &SpeedUp::rotationSpeedMultiplier)
        .Add("onlyPlayer", &SpeedUp::onlyPlayer);
}

void SpeedUpMovementOnHit::OnEnabled() {
    if (!unit) unit = Get<Unit>();
    if (!movementController) movementController = Get<MovementController>();
    // Kept apart from `unit` so that `OnDisabled` unsubscribes from the very unit subscribed to
    // here, even if `unit` changes meanwhile.
    _subscribedTo = unit;
    if (unit) unit->OnUnitDamaged.Subscribe(this, &SpeedUpMovementOnHit::OnUnitDamaged);
}

void SpeedUpMovementOnHit::OnDisabled() {
    Engine::Unsubscribe(_subscribedTo, &Unit::OnUnitDamaged, this, &SpeedUpMovementOnHit::OnUnitDamaged);
    _subscribedTo = nullptr;
    if (!movementController) return;
    movementController->BaseSpeedMultiplier = 1;
    movementController->BaseRotationSpeedMultiplier = 1;
}

void SpeedUpMovementOnHit::OnUnitDamaged(Ref<Unit>, DamagePtr damage) {
    if (!movementController || (onlyPlayer && !(damage && damage->IsPlayer))) return;
    // Assigned, not multiplied: with a multiplier of 1.5, a second hit leaves 1.5 and not 2.25.
    movementController->BaseSpeedMultiplier = speedMultiplier;
    movementController->BaseRotationSpeedMultiplier = rotationSpeedMultiplier;
}

}  // namespace GameCore
