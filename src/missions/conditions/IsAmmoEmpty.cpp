/*
 * Ends the condition in two stages: first the gun reports that it has run out, then a shell of the
 * player is destroyed, and that starts a wait before SetDone(true). The flag isEmpty links the two
 * events, so shells that go before the gun is empty change nothing.
 */
#include "missions/conditions/IsAmmoEmpty.h"

#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/units/damage/DamageData.h"
#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(IsAmmoEmpty, Condition);

void IsAmmoEmpty::Describe(Fields<IsAmmoEmpty>& fields) {
    fields.Add("ammoBoxCount", &IsAmmoEmpty::ammoBoxCount)
        .Add("ammoCount", &IsAmmoEmpty::ammoCount)
        .Add("delay", &IsAmmoEmpty::delay)
        .Add("disableRestart", &IsAmmoEmpty::disableRestart);
}

void IsAmmoEmpty::OnEnabled() {
    CannonFire::OnAmmunitionEmpty->Subscribe(this, &IsAmmoEmpty::OnAmmunitionEmpty);
    PhysicsBullet::OnDestroyed->Subscribe(this, &IsAmmoEmpty::OnShellGone);
}

void IsAmmoEmpty::OnDisabled() {
    CannonFire::OnAmmunitionEmpty->Unsubscribe(this, &IsAmmoEmpty::OnAmmunitionEmpty);
    PhysicsBullet::OnDestroyed->Unsubscribe(this, &IsAmmoEmpty::OnShellGone);
}

void IsAmmoEmpty::Restart() {
    Condition::Restart();
    isEmpty = false;
    // A wait may still be running from before the restart. Left alone, it would set the condition
    // done again in the resumed battle.
    StopAllRoutines();
}

void IsAmmoEmpty::OnShellGone(const std::shared_ptr<DamageData>& damage) {
    if (isEmpty && damage && damage->IsPlayer) StartRoutine(FinishAfterDelay());
}

Routine IsAmmoEmpty::FinishAfterDelay() {
    co_await Seconds(delay);
    SetDone(true);
}

}  // namespace GameCore
