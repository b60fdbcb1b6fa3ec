/*
 * Runs a unit's life from taking its stats through damage to death and revival, and tells the rest
 * of the battle through events. Stats go through ApplyData, either from a mission record or, for a
 * customized unit, from its own fields on each activation. TakeDamage lowers the hit points,
 * remembers the hit and calls Die at zero; Die reads that remembered hit to decide on a reward.
 * Enabling and disabling keep the shared List in step before they raise their events. Friendliness
 * and bar colour are worked out from the teams.
 */
#include "battle/units/Unit.h"

#include <stdexcept>

#include "battle/ai/targeting/TargetingContracts.h"
#include "battle/cannon/hud/bars/HealthBar.h"
#include "battle/cannon/hud/pointers/UnitPointerInstaller.h"
#include "battle/units/damage/Hits.h"
#include "battle/units/explosions/ExplodingBaseBehaviour.h"
#include "battle/units/parts/RepairController.h"
#include "battle/units/weapons/GunController.h"
#include "battle/units/weapons/ShellingBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/configs/ColorCollection.h"
#include "game/economy/RewardManager.h"
#include "game/profile/Player.h"

namespace GameCore {

using namespace Engine;
using namespace ::Vuroza::UnitComponents;

REGISTER_TYPE(Unit, BaseUnit);

void Unit::Describe(Fields<Unit>& fields) {
    fields.Add("dimensions", &Unit::_dimensions)
        .Add("isAlwaysShowHPBar", &Unit::_isAlwaysShowHPBar)
        .Add("dontUseHPBar", &Unit::_dontUseHPBar)
        .Add("hideHpBarAfterDeath", &Unit::_hideHpBarAfterDeath)
        .Add("hpBarPoint", &Unit::_hpBarPoint)
        .Add("targetPoint", &Unit::_targetPoint)
        .Add("team", &Unit::_team)
        .Add("armorType", &Unit::_armorType)
        .Add("isCustomized", &Unit::_isCustomized)
        .Add("customizedHp", &Unit::_customizedHp)
        .Add("customizedDamage", &Unit::_customizedDamage)
        .Add("customizedFullArmor", &Unit::_customizedFullArmor)
        .Add("radialSize", &Unit::_radialSize)
        .Add("dontUseInConditions", &Unit::_dontUseInConditions)
        .Add("fightTargetSelector", &Unit::_fightTargetSelector)
        .Add("beingTargetedDetector", &Unit::_beingTargetedDetector)
        .Add("shellingBehaviour", &Unit::_shellingBehaviour);
}

Ref<Unit> Unit::Owning(const Ref<Collider>& collider) {
    const auto body = collider->AttachedRigidbody();
    return body ? body->Get<Unit>() : nullptr;
}

void Unit::OnCreated() { _uniqueDesignation = GetInChildren<IUniqueDesignation>(); }

void Unit::OnEnabled() {
    // Done before the unit is announced, so that listeners to OnUnitEnabled find its stats set.
    // Each activation refills a customized unit's hit points.
    if (_isCustomized) ApplyData(nullptr);
    _isDetected = true;
    List->push_back(this);
    OnUnitEnabled->Raise(this);
}

void Unit::OnStarted() { SetupTargetPointer(); }

void Unit::SetupTargetPointer() { GetObject()->GetOrAdd<UnitPointerInstaller>()->SetupTargetPointer(this); }

void Unit::OnDisabled() {
    std::erase(*List, this);
    OnUnitDisabled->Raise(this);
}

void Unit::SetData(const UnitData& data) { ApplyData(&data); }

// The data may be null only for a customized unit, whose stat choices never read it. If such a
// unit does get a record, its reward and part stats still apply.
void Unit::ApplyData(const UnitData* data) {
    _unitRewardInfo = GetObject()->GetOrAdd<UnitRewardInfo>();
    if (data) _unitRewardInfo->SetReward(*data);

    // The maximum goes in first, as the next line fills up to it. Fractions are dropped: 120.9
    // gives 120.
    SetMaxHP(_isCustomized ? _customizedHp : TruncateToInt(data->hp));
    SetHP(MaxHP());
    _fullArmor = _isCustomized ? _customizedFullArmor : TruncateToInt(data->fullArmor);
    Arm(_isCustomized ? _customizedDamage : TruncateToInt(data->damage));
    if (data && data->UnitPartsData) {
        for (const auto& part : GetAllInChildren<IUnitPart>()) part->Init(*data->UnitPartsData);
    }
    if (_hpBar) _hpBar->Set(HP(), MaxHP(), BarType());
    // Forgets earlier hits, so a unit that dies without a new one raises no reward.
    SetLastDamage(nullptr);
    if (_isAlwaysShowHPBar && !_dontUseHPBar) UpdateHPBar();
}

void Unit::Arm(int baseDamage) {
    const auto damage = std::make_shared<DamageData>();
    damage->DamageDealer = this;
    damage->baseDamage = baseDamage;
    if (const auto gun = GetInChildren<GunController>()) {
        damage->damageArmorType = gun->CurrentDamageArmorType();
        gun->SetDamageData(*damage);
    }
    // A customized unit's explosions keep the damage they have. Otherwise each gets its own clone,
    // so that a change to one record leaves the others alone.
    if (_isCustomized) return;
    for (const auto& explosion : GetAllInChildren<ExplodingBaseBehaviour>()) explosion->SetDamage(damage->Clone());
}

void Unit::SetHP(int hp) {
    BaseUnit::SetHP(hp);
    OnHealthChanged.Raise(this, hp);
}

float Unit::HealthProgress() const { return MaxHP() > 0 ? static_cast<float>(HP()) / static_cast<float>(MaxHP()) : 0; }

void Unit::TakeDamage(const DamagePtr& damage) {
    if (IsDead()) return;
    const bool isPlayersBlast = damage->IsPlayer && damage->CurrentDamageType == DamageType::Explosive;
    // With the switch off, the player's explosions spare friends, but not spies, who do not count
    // as friends here.
    if (isPlayersBlast && !Debug->IsPlayerAoeDamagingFriendly && IsPlayersFriend()) return;

    OnUnitDamaged.Raise(this, damage);
    SetHP(Hits::HPAfter(HP(), *damage));
    // Must come before Die, which reads it for the reward and passes it to DeathEvent.
    SetLastDamage(damage);
    AnnounceHit(damage);
    if (!_dontUseHPBar && (IsDamaged() || _isAlwaysShowHPBar)) UpdateHPBar();
    if (HP() <= 0) Die();
}

void Unit::UpdateHPBar() {
    if (GetHPBar()) _hpBar->UpdateBar(HP(), true);
}

Ref<UnitHealthBar> Unit::GetHPBar() {
    if (_hpBar) return _hpBar;
    _hpBar = HealthBar::CreateBar<UnitHealthBar>(HUDPoint());
    // Starts full even if the unit is hurt; UpdateHPBar then moves it to the present value.
    if (_hpBar) _hpBar->Set(MaxHP(), MaxHP(), BarType());
    return _hpBar;
}

void Unit::Heal(int amount) {
    if (IsDead()) return;
    // A unit at 90 of 100 that is healed by 25 stops at 100.
    SetHP(std::min(HP() + amount, MaxHP()));
    UpdateHPBar();
}

void Unit::Die() {
    if (IsDead()) return;
    // Raised before BaseUnit::Die, so listeners still see the unit as alive.
    if (LastDamage() && _unitRewardInfo) RewardedUnitDied.Raise(_unitRewardInfo);
    BaseUnit::Die();
    TellPartsOfDeath();
    IsAliveChangedEvent.Raise(this);
    DeathEvent.Raise(this, LastDamage());
    if (_hideHpBarAfterDeath && GetHPBar()) _hpBar->GetObject()->SetActive(false);
}

void Unit::Revive() {
    BringToLife();
    SetHP(MaxHP());
    if (_hpBar) _hpBar->Set(MaxHP(), MaxHP(), BarType());
    for (const auto& part : GetAllInChildren<IReviveable>(Inactive::Include)) part->Revive();
    IsAliveChangedEvent.Raise(this);
}

UnitName Unit::CurrentUnitName() const {
    const auto provider = Get<UnitDataProvider>();
    return provider ? provider->Name : UnitName::None;
}

// A unit with team id 0 is at war with nobody, so it counts as friendly.
bool Unit::IsFriendly() const { return !_team.IsEnemy(Player::Team()); }

bool Unit::IsEnemy(const ::Template::FightTargets::IHaveTeam& another) const {
    const auto* other = dynamic_cast<const GameCore::IHaveTeam*>(&another);
    if (!other) throw std::logic_error("Not implemented: the other side has no Team");
    // The other side is asked, as enmity can be one-sided: a neutral unit of team 2 is no enemy to
    // team 1, though it regards a team 1 that is not neutral as its own enemy.
    return other->GetTeam().IsEnemy(_team);
}

Ref<Transform> Unit::TargetPoint() const { return _targetPoint ? _targetPoint : GetTransform(); }

Ref<Transform> Unit::HUDPoint() const { return _hpBarPoint ? _hpBarPoint : GetTransform(); }

HealthBarColorsType Unit::BarType() const {
    return IsPlayersFriend() ? HealthBarColorsType::Friendly : HealthBarColorsType::Enemy;
}

bool Unit::IsRepairing() const {
    const auto repair = Get<RepairController>();
    return repair && repair->HasDamagedZones();
}

void Unit::SetIsDetected(bool isDetected) {
    // A call that repeats the present value leaves the pointer alone.
    if (std::exchange(_isDetected, isDetected) != isDetected) SetupTargetPointer();
}

Ref<IFightTargetSelector> Unit::GetFightTargetSelector() const { return _fightTargetSelector; }

Ref<IBeingTargetedDetector> Unit::GetBeingTargetedDetector() const { return _beingTargetedDetector; }

}  // namespace GameCore
