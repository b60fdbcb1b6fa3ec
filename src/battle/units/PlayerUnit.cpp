/*
 * Runs the player's unit through damage, death and revival, and keeps its health bar in step.
 * Contacts and plain amounts both end in TakeDamage, which lowers the HP, updates the bar,
 * announces the hit and, at 0 HP or less, the death. Set must come first, as it supplies the
 * maximum that Revive and the bar rely on.
 */
#include "battle/units/PlayerUnit.h"

#include "battle/cannon/hud/bars/HealthBar.h"
#include "battle/cannon/records/CannonStats.h"
#include "battle/units/damage/Hits.h"
#include "battle/units/weapons/ShellingBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "game/configs/ColorCollection.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PlayerUnit, BaseUnit);

void PlayerUnit::Describe(Fields<PlayerUnit>& fields) {
    fields.Add("size", &PlayerUnit::_size)
        .Add("targetPoint", &PlayerUnit::_targetPoint)
        .Add("shellingBehaviour", &PlayerUnit::_shellingBehaviour)
        .Add("team", &PlayerUnit::_team)
        .Add("isAlwaysShowHPBar", &PlayerUnit::_isAlwaysShowHPBar)
        .Add("dontUseHPBar", &PlayerUnit::_dontUseHPBar)
        .Add("hpBarPoint", &PlayerUnit::_hpBarPoint)
        .Add("barType", &PlayerUnit::_barType);
}

void PlayerUnit::Set(const CannonArmorData& data) {
    // The total is read once, so health modifiers added later have no effect until Set is called
    // again. The maximum goes first because the HP is filled from it.
    SetMaxHP(data.TotalHP());
    SetHP(MaxHP());
    if (!_dontUseHPBar && _isAlwaysShowHPBar) UpdateHPBar();
}

void PlayerUnit::OnContact(const Contact& contact) {
    const DamagePtr damage = Hits::CarriedBy(contact.collider);
    if (!damage) return;
    Hits::RollCritical(*damage);
    // The contact is copied so that the damage can keep it after this call.
    damage->LastCollision = std::make_shared<Contact>(contact);
    TakeDamage(damage);
}

void PlayerUnit::TakeDamage(const DamagePtr& damage) {
    if (IsDead()) return;
    SetHP(Hits::HPAfter(HP(), *damage));
    if (!_dontUseHPBar && (IsDamaged() || _isAlwaysShowHPBar)) UpdateHPBar();
    AnnounceHit(damage);
    DamagedEvent.Raise(this, damage);
    if (HP() > 0) return;

    // Die sets the dead flag before the two events below, so their listeners see a dead unit and
    // further damage from them is ignored.
    Die();
    DeathEvent.Raise(this, damage);
    IsAliveChangedEvent.Raise(this);
}

// Takes the same path as a hit, but without a critical roll or a recorded contact.
void PlayerUnit::ApplyDamage(int amount) {
    const auto damage = std::make_shared<DamageData>();
    damage->baseDamage = amount;
    TakeDamage(damage);
}

void PlayerUnit::Revive() {
    BringToLife();
    SetHP(MaxHP());
    IsAliveChangedEvent.Raise(this);
}

void PlayerUnit::UpdateHPBar() {
    if (GetHPBar()) _hpBar->UpdateBar(HP(), true);
}

Ref<UnitHealthBar> PlayerUnit::GetHPBar() {
    // The bar is made on first need and then reused; if none could be made, the next call tries
    // again.
    if (_hpBar) return _hpBar;
    _hpBar = HealthBar::CreateBar<UnitHealthBar>(_hpBarPoint ? _hpBarPoint : GetTransform());
    if (_hpBar) _hpBar->Set(MaxHP(), MaxHP(), _barType);
    return _hpBar;
}

void PlayerUnit::SetHideHpBar(bool hide) {
    if (_hpBarPoint) _hpBarPoint->GetObject()->SetActive(!hide);
}

Ref<Transform> PlayerUnit::TargetPoint() const { return _targetPoint ? _targetPoint : GetTransform(); }

// Team 0 is nobody's enemy, yet a unit that is itself in team 0 still counts team 1 as hostile.
bool PlayerUnit::IsEnemy(const ::Template::FightTargets::IHaveTeam& another) const {
    return another.TeamId() != 0 && another.TeamId() != TeamId();
}

}  // namespace GameCore
