#pragma once

#include "battle/ai/targeting/FightTarget.h"
#include "battle/units/BaseUnit.h"

namespace GameCore {

struct CannonArmorData;
enum class HealthBarColorsType;
class UnitHealthBar;

/// The player's gun as a target. It has no armor and no zones: a hit only rolls for a critical.
class PlayerUnit : public BaseUnit, public IPlayerFightTarget {
public:
    static void Describe(Engine::Fields<PlayerUnit>& fields);

    /// Takes its full hit points from the record as it is now. A dead unit stays dead.
    void Set(const CannonArmorData& data);

    void TakeDamage(const DamagePtr& damage) override;
    void OnContact(const Engine::Contact& contact) override;
    void Revive();

    /// For developers.
    void ApplyDeathDamage() { ApplyDamage(HP()); }
    void Apply50Damage() { ApplyDamage(50); }

    void SetHideHpBar(bool hide);
    /// None until the unit first shows one.
    Engine::Ref<UnitHealthBar> HPBar() const { return _hpBar; }
    /// Made full on first use, over its bar's point; none in a scene without bar templates.
    Engine::Ref<UnitHealthBar> GetHPBar();

    float RadialSize() const override { return _size; }
    Engine::Ref<Engine::Transform> TargetPoint() const override;

    Team GetTeam() const override { return _team; }
    void SetTeam(const Team& team) { _team = team; }
    int TeamId() const override { return _team.id; }
    /// By the ids alone.
    bool IsEnemy(const ::Template::FightTargets::IHaveTeam& another) const override;

    Engine::Ref<Engine::Transform> GetTransform() const override { return BaseUnit::GetTransform(); }
    bool IsAlive() const override { return !IsDead(); }
    bool IsSceneObjectDestroyed() const override { return IsDestroyed(); }
    int Priority() const override { return BaseUnit::Priority(); }
    Engine::Ref<PlayerUnit> GetUnit() override { return this; }
    Engine::Ref<ShellingBehaviour> GetShellingBehaviour() const override { return _shellingBehaviour; }

    /// After every applied hit, the killing one too.
    Engine::Event<Engine::Ref<PlayerUnit>, DamagePtr> DamagedEvent;
    Engine::Event<Engine::Ref<PlayerUnit>, DamagePtr> DeathEvent;

private:
    void ApplyDamage(int amount);
    void UpdateHPBar();

    float _size = 1;  ///< m, its radius
    Engine::Ref<Engine::Transform> _targetPoint;
    Engine::Ref<ShellingBehaviour> _shellingBehaviour;
    Team _team;
    bool _isAlwaysShowHPBar = false;
    bool _dontUseHPBar = true;
    Engine::Ref<Engine::Transform> _hpBarPoint;
    HealthBarColorsType _barType{};
    Engine::Ref<UnitHealthBar> _hpBar;
};

}  // namespace GameCore
