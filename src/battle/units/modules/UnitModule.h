#pragma once

#include "battle/units/UnitInterfaces.h"
#include "engine/scene/Component.h"

namespace GameCore::UnitModules {

/// A part of a unit with hit points of its own. To be hit it needs a collider and a kinematic rigid body of its own.
class UnitModule : public Engine::Component, public IDamageReceiver, public IDamageable {
public:
    static void Describe(Engine::Fields<UnitModule>& fields);

    int MaxHP() const override { return maxHealth; }
    int HP() const override { return _hp; }
    bool IsDead() const override { return _isDead; }

    void TakeDamage(const DamagePtr& damage) override;
    void Die() override { _isDead = true; }
    void OnContact(const Engine::Contact& contact) override;

protected:
    void OnStarted() override { _hp = MaxHP(); }

private:
    int maxHealth = 0;
    bool _onlyByPlayer = false;  ///< other projectiles do it no harm
    int _hp = 0;
    bool _isDead = false;
};

}  // namespace GameCore::UnitModules
