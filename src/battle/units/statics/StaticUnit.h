#pragma once

#include "battle/units/BaseUnit.h"

namespace GameCore {

/// Destructible scenery. It has no armor and no mind, and is not in `Unit::List`. Each activation makes it whole.
class StaticUnit : public BaseUnit {
public:
    static void Describe(Engine::Fields<StaticUnit>& fields);

    int MaxHP() const override { return _maxHealth; }
    Team GetTeam() const { return _team; }
    bool IsFriendly() const;

    /// Alive, at full health.
    virtual void Set();

    void TakeDamage(const DamagePtr& damage) override;
    void OnContact(const Engine::Contact& contact) override;
    void Die() final;

protected:
    void OnEnabled() override { Set(); }

    /// What its kind does when it dies, after its parts have been told.
    virtual void OnDied() {}

    void LoseHealth(const DamagePtr& damage);

    int _maxHealth = 0;

private:
    Engine::Ref<Engine::Transform> _hpBarPoint;
    bool _showHealthBar = false;  ///< once it is damaged
    Team _team;
};

}  // namespace GameCore
