/*
 * Reacts to a unit's damage events by clearing a movement flag for a configured time. A hit must
 * pass the filters on its dealer before the flag falls, `OnAttack` is raised and the timer starts;
 * the end of the timer sets the flag again. The subscription lasts from creation to destruction.
 */
#include "battle/units/parts/StunController.h"

#include "battle/cannon/hud/conditions/RepairingIco.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(StunConfig, DataAsset);

void StunConfig::Describe(Fields<StunConfig>& fields) {
    fields.Add("units", &StunConfig::units).Add("duration", &StunConfig::duration);
}

REGISTER_TYPE(StunController, Component);

void StunController::Describe(Fields<StunController>& fields) {
    fields.Add("config", &StunController::config)
        .Add("icon", &StunController::_icon)
        .Add("unitSelf", &StunController::unitSelf);
}

void StunController::OnCreated() {
    if (!unitSelf) unitSelf = Get<Unit>();
    if (unitSelf) unitSelf->OnUnitDamaged.Subscribe(this, &StunController::OnUnitDamaged);
}

void StunController::OnDestroyed() {
    Engine::Unsubscribe(unitSelf, &Unit::OnUnitDamaged, this, &StunController::OnUnitDamaged);
}

void StunController::OnUnitDamaged(Ref<Unit>, DamagePtr damage) {
    if (!damage || damage->IsPlayer || !config) return;
    const auto dealer = damage->DamageDealer.As<Unit>();
    if (!dealer || !config->ContainsUnit(dealer->CurrentUnitName())) return;
    canMove = false;
    OnAttack.Raise();
    // Removes the timer of an earlier stun, which would otherwise set `canMove` too soon. Any
    // other routine of this component stops with it.
    StopAllRoutines();
    StartRoutine(StunTimer());
}

Routine StunController::StunTimer() {
    co_await Seconds(Duration());
    canMove = true;
}

void StunController::Death() {
    SetEnabled(false);
    HideIco(false);
}

void StunController::Revive() { SetEnabled(true); }

}  // namespace GameCore
