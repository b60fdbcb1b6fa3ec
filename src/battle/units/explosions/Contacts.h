#pragma once

#include <vector>

#include "battle/units/UnitInterfaces.h"
#include "battle/units/damage/DamageData.h"
#include "engine/scene/Component.h"

namespace Engine {
class Rigidbody;
}

namespace GameCore {

class Unit;

/// Tells of what enters the trigger on its object.
class ContactDetector : public Engine::Component {
public:
    void OnTriggerEnter(const Engine::Ref<Engine::Collider>& other) override { OnContact.Raise(this, other); }

    Engine::Event<Engine::Ref<ContactDetector>, Engine::Ref<Engine::Collider>> OnContact;
};

/// Makes ramming hurt: both the unit on its object and the body that it drives into.
class CollisionDamage : public Engine::Component {
public:
    static void Describe(Engine::Fields<CollisionDamage>& fields);

    void OnContact(const Engine::Contact& contact) override;

protected:
    void OnCreated() override;

private:
    Engine::Routine HurtBoth(Engine::Ref<IDamageable> other);

    DamageData damageData;
    Engine::Ref<Unit> currentUnit;
    Engine::Ref<Engine::Rigidbody> currentRigidbody;
};

/// Keeps the list of the enemies near the unit above it.
class EnemyInRange : public Engine::Component {
public:
    static void Describe(Engine::Fields<EnemyInRange>& fields);

    const std::vector<Engine::Ref<Unit>>& UnitsInside() const { return _unitsInside; }

    Engine::Event<Engine::Ref<Unit>> OnUnitEnter;
    /// Not for one that dies or is switched off.
    Engine::Event<Engine::Ref<Unit>> OnUnitExit;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnFrame() override;
    void Track(const Engine::Ref<Unit>& enemy);
    void Forget(const Engine::Ref<BaseUnit>& unit);

    int range = 0;  ///< m, to an enemy's edge
    Engine::Ref<Unit> currentUnit;
    std::vector<Engine::Ref<Unit>> _unitsInside;
};

}  // namespace GameCore
