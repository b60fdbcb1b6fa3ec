#pragma once

#include "battle/units/BaseUnit.h"

namespace Engine {
class Rigidbody;
}

namespace GameCore {

class HealthBar;

/// Destructible scenery. It has no armor and no mind, and is not in `Unit::List`. Each activation makes it whole.
class StaticUnit : public BaseUnit {
public:
    static void Describe(Engine::Fields<StaticUnit>& fields);

    int MaxHP() const override { return maxHealth; }
    Team GetTeam() const { return _team; }
    bool IsFriendly() const;
    /// Taken from the pool under `hpBarPoint`, full, the first time it is asked for. None in a scene without bars.
    const Engine::Ref<HealthBar>& GetHPBar();
    /// The one on its object, looked up the first time.
    const Engine::Ref<Engine::Rigidbody>& RigidBody();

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
    /// Takes its bar, if it has one, off the screen.
    void HideHPBar();

    int maxHealth = 0;

private:
    Engine::Ref<Engine::Transform> hpBarPoint;  ///< where its bar hangs; its own place if none
    bool showHealthBar = false;                 ///< once it is damaged
    Engine::Ref<HealthBar> healthBar;
    Engine::Ref<Engine::Rigidbody> rigidBody;
    Team _team;
};

}  // namespace GameCore
