/*
 * Counts down the player's kills to unlock the gliding bomb and hands the run itself to the bomb's
 * controller. Deaths arrive through an event shared by all units, and each change of the count
 * passes through one setter that keeps availability in step. Once a run has ended, the count
 * starts again from its full value.
 */
#include "battle/cannon/abilities/SpecialAbilityGlidingBomb.h"

#include "battle/cannon/abilities/GlidingBombController.h"
#include "battle/cannon/abilities/UISpecialAbilities.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/UnitData.h"
#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

namespace {

bool IsInfantry(const BaseUnit& unit) {
    // A unit without a data provider is not taken for infantry, so its death counts.
    const auto provider = unit.Get<UnitDataProvider>();
    return provider && (provider->Name == UnitName::Soldier_Rifle || provider->Name == UnitName::Soldier_AT);
}

}  // namespace

REGISTER_TYPE(SpecialAbilityGlidingBomb, SpecialAbilityBase);

void SpecialAbilityGlidingBomb::Describe(Fields<SpecialAbilityGlidingBomb>& fields) {
    fields.Required("glidingBombController", &SpecialAbilityGlidingBomb::_glidingBombController)
        .Required("activateAbilityButtonTemplate", &SpecialAbilityGlidingBomb::_activateAbilityButtonTemplate)
        .Add("unlocksAfterKills", &SpecialAbilityGlidingBomb::_unlocksAfterKills);
}

void SpecialAbilityGlidingBomb::OnCreated() {
    _killsToUnlock = _unlocksAfterKills;
    // With a threshold of 0 the ability is available from the start.
    SetIsAvailable(_killsToUnlock == 0);
}

void SpecialAbilityGlidingBomb::OnEnabled() {
    BaseUnit::OnUnitDied->Subscribe(this, &SpecialAbilityGlidingBomb::OnUnitDied);
}

void SpecialAbilityGlidingBomb::OnDisabled() { BaseUnit::OnUnitDied->UnsubscribeAll(this); }

void SpecialAbilityGlidingBomb::OnUnitDied(const Ref<BaseUnit>& unit) {
    const DamagePtr& damage = unit->LastDamage();
    if (!damage || !damage->IsPlayer || IsInfantry(*unit)) return;
    // Kills made while the ability is ready leave the count at 0 and are not saved up for the next
    // unlock.
    SetKillsToUnlock(std::max(_killsToUnlock - 1, 0));
}

void SpecialAbilityGlidingBomb::SetKillsToUnlock(int kills) {
    if (kills == _killsToUnlock) return;
    _killsToUnlock = kills;
    // Availability must change before the event is raised, because the button's handler reads it
    // to choose its colour.
    SetIsAvailable(kills == 0);
    KillsToUnlockChangedEvent.Raise();
}

Routine SpecialAbilityGlidingBomb::Run(StopCondition stopCondition) {
    co_await _glidingBombController->Run(std::move(stopCondition));
    SetKillsToUnlock(UnlockAfterKills());
}

}  // namespace GameCore
