#pragma once

#include <vector>

#include "battle/ai/targeting/FightTarget.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/UnitData.h"

namespace Vuroza::UnitComponents {
class BeingTargetedDetectorBase;
class FightTargetSelectorBase;
}  // namespace Vuroza::UnitComponents

namespace GameCore {

class DamageZone;
class DamageZoneTrack;
class UnitHealthBar;
class UnitPointerInstaller;
class UnitRewardInfo;
enum class HealthBarColorsType;

/// An enemy or an ally: a vehicle, a soldier, an aircraft, a fortification. Its stats come with the mission's
/// `UnitData`, unless it is customized. docs/content/units.md tells how one is put together.
class Unit : public BaseUnit, public IUnitFightTarget, public IHealable, public IDataReceiver<UnitData> {
public:
    /// For developers; they hold for every unit.
    struct Switches {
        bool IsPlayerAoeDamagingFriendly = true;
        bool ShowRicochetLogs = false;
    };

    static void Describe(Engine::Fields<Unit>& fields);

    static inline Engine::Static<Switches> Debug;

    /// The enabled units, dead ones too, in order of activation. Walk a copy if the loop may switch one on or off.
    static inline Engine::Static<std::vector<Engine::Ref<Unit>>> List;
    static inline Engine::Static<Engine::Event<Engine::Ref<Unit>>> OnUnitEnabled;
    static inline Engine::Static<Engine::Event<Engine::Ref<Unit>>> OnUnitDisabled;

    /// A projectile did no damage; the record's flags tell why. The zone may be none.
    static inline Engine::Static<Engine::Event<Engine::Ref<Unit>, DamagePtr, Engine::Ref<DamageZone>>> OnDamageFailed;
    /// Only when the unit survives it.
    static inline Engine::Static<Engine::Event<Engine::Ref<Unit>, DamagePtr, Engine::Ref<DamageZoneTrack>>> OnTrackHit;
    /// The player's projectile has hit a friend, to whatever effect.
    static inline Engine::Static<Engine::Event<Engine::Ref<Unit>, DamagePtr>> OnFriendlyFire;

    /// The unit on the collider's rigid body, if there is one.
    static Engine::Ref<Unit> Owning(const Engine::Ref<Engine::Collider>& collider);

    /// The player's hits on one armor since the last ricochet off it. Saved, and shared by all units.
    static int RicochetAttempts(ArmorType armorType);

    void SetData(const UnitData& data) override;
    void SetHP(int hp) override;
    void TakeDamage(const DamagePtr& damage) override;
    void Heal(int amount) override;
    void Die() override;
    /// Dies without a reward, and tells neither its parts nor its own listeners.
    void BaseDie() { BaseUnit::Die(); }
    void Revive();

    /// Takes a projectile through armor, ricochet, penetration and the zone that it touched.
    void OnContact(const Engine::Contact& contact) override;

    /// 0 to 1.
    float HealthProgress() const;
    /// What a shell's penetration must reach.
    int FullArmor() const { return _fullArmor; }
    ArmorType CurrentArmorType() const { return _armorType; }
    /// `None` without a `UnitDataProvider`.
    UnitName CurrentUnitName() const;

    bool IsCustomized() const { return _isCustomized; }
    void SetIsCustomized(bool isCustomized) { _isCustomized = isCustomized; }
    /// Mission conditions do not count it.
    bool DontUseInConditions() const { return _dontUseInConditions; }

    Team GetTeam() const override { return _team; }
    void SetTeam(Team team) { _team = team; }
    int TeamId() const override { return _team.id; }
    bool IsSpy() const { return _team.isSpy; }
    /// Its team does not regard the player's as an enemy.
    bool IsFriendly() const;
    /// Whether the other one regards this unit as an enemy. Throws unless the other one has a `Team`.
    bool IsEnemy(const ::Template::FightTargets::IHaveTeam& another) const override;

    float RadialSize() const override { return _radialSize; }
    Engine::Ref<Engine::Transform> TargetPoint() const override;
    /// The colliders that outline it.
    const std::vector<Engine::Ref<Engine::Collider>>& Dimensions() const { return _dimensions; }

    /// Where its bar, its pointer and its icons sit; its own transform if it has no such point.
    Engine::Ref<Engine::Transform> HUDPoint() const;
    HealthBarColorsType BarType() const;
    /// None until the unit first shows one.
    Engine::Ref<UnitHealthBar> HPBar() const { return _hpBar; }
    /// Made full on first use, over `HUDPoint`; none in a scene without bar templates.
    Engine::Ref<UnitHealthBar> GetHPBar();
    bool DontUseHPBar() const { return _dontUseHPBar; }
    void SetDontUseHPBar(bool dontUse) { _dontUseHPBar = dontUse; }
    Engine::Ref<IUniqueDesignation> UniqueDesignation() const { return _uniqueDesignation; }

    /// It mends a broken track.
    bool IsRepairing() const;

    /// An undetected unit has no pointer. Each activation detects it.
    bool IsDetected() const { return _isDetected; }
    void SetIsDetected(bool isDetected);

    Engine::Ref<Engine::Transform> GetTransform() const override { return BaseUnit::GetTransform(); }
    bool IsAlive() const override { return !IsDead(); }
    bool IsSceneObjectDestroyed() const override { return IsDestroyed(); }
    int Priority() const override { return BaseUnit::Priority(); }
    Engine::Ref<Unit> GetUnit() override { return this; }
    Engine::Ref<::Vuroza::UnitComponents::IFightTargetSelector> GetFightTargetSelector() const override;
    Engine::Ref<::Vuroza::UnitComponents::IBeingTargetedDetector> GetBeingTargetedDetector() const override;
    Engine::Ref<ShellingBehaviour> GetShellingBehaviour() const override { return _shellingBehaviour; }

    /// Raised before the damage is read, so a handler can change the hit.
    Engine::Event<Engine::Ref<Unit>, DamagePtr> OnUnitDamaged;
    Engine::Event<Engine::Ref<Unit>, int> OnHealthChanged;
    /// Not for a unit that dies without having been hit.
    Engine::Event<Engine::Ref<UnitRewardInfo>> RewardedUnitDied;
    /// With the last damage, which may be none.
    Engine::Event<Engine::Ref<Unit>, DamagePtr> DeathEvent;

    bool IsNeedToHideInSight = false;  ///< its pointer shows only while it is off the screen
    bool InTightSpace = false;         ///< it is in a zone with no room to manoeuvre

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void UpdateHPBar();
    void SetupTargetPointer();
    /// A customized unit needs no data.
    void ApplyData(const UnitData* data);
    void Arm(int baseDamage);
    /// Friendly, and no spy.
    bool IsPlayersFriend() const { return IsFriendly() && !IsSpy(); }

    void CalculateDamage(const DamagePtr& damage, const Engine::Contact& contact, const Engine::Ref<DamageZone>& zone);
    void RicochetHandler(const Engine::Contact& contact, DamageData& damage) const;
    void PenetrationHandler(DamageData& damage) const;

    std::vector<Engine::Ref<Engine::Collider>> _dimensions;
    bool _isAlwaysShowHPBar = false;
    bool _dontUseHPBar = false;
    bool _hideHpBarAfterDeath = false;
    Engine::Ref<Engine::Transform> _hpBarPoint;
    Engine::Ref<Engine::Transform> _targetPoint;
    Team _team;
    ArmorType _armorType = ArmorType::None;
    bool _isCustomized = false;  ///< the three values below take the place of the mission's
    int _customizedHp = 0;
    int _customizedDamage = 0;
    int _customizedFullArmor = 0;
    float _radialSize = 1;  ///< m
    bool _dontUseInConditions = false;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase> _fightTargetSelector;
    Engine::Ref<::Vuroza::UnitComponents::BeingTargetedDetectorBase> _beingTargetedDetector;
    Engine::Ref<ShellingBehaviour> _shellingBehaviour;

    int _fullArmor = 0;
    bool _isDetected = false;
    Engine::Ref<UnitRewardInfo> _unitRewardInfo;
    Engine::Ref<IUniqueDesignation> _uniqueDesignation;
    Engine::Ref<UnitHealthBar> _hpBar;
};

}  // namespace GameCore
