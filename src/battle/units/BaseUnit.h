#pragma once

#include <functional>

#include "battle/units/UnitInterfaces.h"
#include "battle/units/damage/DamageData.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// Whatever can be hit and destroyed in a battle: a `Unit`, the player's `PlayerUnit` or a `StaticUnit`.
class BaseUnit : public Engine::Component, public IDamageReceiver, public IDamageable {
public:
    static void Describe(Engine::Fields<BaseUnit>& fields);

    static inline Engine::Static<Engine::Event<Engine::Ref<BaseUnit>>> OnUnitDied;

    /// Each applied hit raises one of these two, except on bridges and barrels.
    static inline Engine::Static<Engine::Event<Engine::Ref<BaseUnit>, DamagePtr>> OnDamageHit;
    static inline Engine::Static<Engine::Event<Engine::Ref<BaseUnit>, DamagePtr>> OnCriticalHit;

    int MaxHP() const override { return _maxHP; }
    void SetMaxHP(int maxHP) { _maxHP = maxHP; }
    int HP() const override { return _hp; }
    virtual void SetHP(int hp) { _hp = hp; }
    bool IsDead() const override { return _isDead; }
    bool IsDamaged() const { return HP() < MaxHP(); }

    /// Alive, on an object that exists and whose own flag is on.
    bool IsActive() const;

    /// m
    virtual float RadialSize() const { return 1; }
    /// Where enemies aim.
    virtual Engine::Ref<Engine::Transform> TargetPoint() const { return GetTransform(); }
    /// Of a target: higher is more important.
    virtual int Priority() const { return _priority; }

    /// None before the first hit.
    const DamagePtr& LastDamage() const { return _lastDamage; }

    /// Does not ask whether the unit is dead already; the kinds do.
    void Die() override;
    void OnContact(const Engine::Contact& contact) override = 0;

    /// Calls `Death` on the active `IDeathable`s on and below this object, but for those that `skip` picks and those of
    /// a nested unit that have had the call.
    void TellPartsOfDeath(const std::function<bool(const Engine::Ref<IDeathable>&)>& skip = {});

protected:
    /// Clears the dead flag, and lets the parts hear of a death again.
    void BringToLife();
    /// Only the flag: a unit that stands out of the fight for a while ignores hits without dying.
    void SetDead(bool dead) { _isDead = dead; }

    void SetLastDamage(DamagePtr damage) { _lastDamage = std::move(damage); }

    /// Raises `OnCriticalHit` or `OnDamageHit`.
    void AnnounceHit(const DamagePtr& damage);

private:
    void OnLateFrame() override;

    int _priority = 0;
    bool _drawGizmos = false;  ///< shows its size among the debug lines

    int _maxHP = 0;
    int _hp = 0;
    bool _isDead = false;
    bool _partsKnowOfDeath = false;
    DamagePtr _lastDamage;
};

}  // namespace GameCore
