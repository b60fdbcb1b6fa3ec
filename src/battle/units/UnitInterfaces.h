#pragma once

#include <memory>

#include "battle/units/Team.h"
#include "engine/core/Event.h"

namespace Engine {
struct Contact;
}

namespace GameCore {

class DamageData;
struct UnitPartsData;

/// One hit. Whoever takes it may write into it and keep it, so nobody hands out a record that has to last.
using DamagePtr = std::shared_ptr<DamageData>;

/// What has hit points.
class IDamageable {
public:
    virtual ~IDamageable() = default;

    virtual int MaxHP() const = 0;
    virtual int HP() const = 0;
    virtual bool IsDead() const = 0;
    virtual void TakeDamage(const DamagePtr& damage) = 0;
    virtual void Die() = 0;
};

/// What turns a projectile's touch into a hit.
class IDamageReceiver {
public:
    virtual ~IDamageReceiver() = default;
    virtual void OnContact(const Engine::Contact& contact) = 0;
};

/// What carries a hit. A target asks the first one on the object of a collider tagged "DamageDealer".
class IDamageDealer {
public:
    virtual ~IDamageDealer() = default;
    virtual DamagePtr Damage() const = 0;
};

/// A component on or below a unit that is told of its death: once, until it is revived, and only while it is active.
class IDeathable {
public:
    virtual ~IDeathable() = default;
    virtual void Death() = 0;
};

/// A component on or below a unit that is told of its revival, active or not.
class IReviveable {
public:
    virtual ~IReviveable() = default;
    virtual void Revive() = 0;
};

class IHealable {
public:
    virtual ~IHealable() = default;
    virtual void Heal(int amount) = 0;
};

class IHaveTeam {
public:
    virtual ~IHaveTeam() = default;
    virtual Team GetTeam() const = 0;
};

/// A part of a unit that takes its values from the unit's data.
class IUnitPart {
public:
    virtual ~IUnitPart() = default;
    virtual void Init(const UnitPartsData& parts) = 0;
};

/// Marks a component that gives its unit a look of its own, so that it needs no pointer while it is in sight.
class IUniqueDesignation {
public:
    virtual ~IUniqueDesignation() = default;
};

/// What a mission can halt and send on.
class IWaiting {
public:
    virtual ~IWaiting() = default;

    virtual bool Wait() const = 0;
    virtual void SetWait(bool wait) = 0;
};

/// What completes once.
class ICompletable {
public:
    virtual ~ICompletable() = default;
    virtual bool IsComplete() const = 0;

    Engine::Event<> OnComplete;
};

}  // namespace GameCore
