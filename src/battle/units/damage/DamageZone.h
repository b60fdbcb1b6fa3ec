#pragma once

#include "battle/units/UnitInterfaces.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// Changes what a projectile does when it touches the collider on this object.
class DamageZone : public Engine::Component {
public:
    /// Writes into a hit that neither ricocheted nor failed to penetrate, just before its damage is read.
    virtual void Effect(const DamagePtr& damage) {}
    /// Writes into a blast's damage that reaches the unit at the collider on this object, just before it is taken.
    virtual void BlastEffect(const DamagePtr& damage) {}

    /// A shell never glances off such a zone, and always gets through it.
    virtual bool IsUnarmored() const { return false; }
};

/// A spot that takes more damage, or less.
class DamageZoneMultiplier : public DamageZone {
public:
    static void Describe(Engine::Fields<DamageZoneMultiplier>& fields);

    void Effect(const DamagePtr& damage) override;

    Engine::Event<Engine::Ref<DamageZoneMultiplier>, DamagePtr> HitEvent;

private:
    float damageMultiplier = 2;
    bool onlyByPlayer = false;
};

/// A weak spot: every hit of the player's on it is critical.
class DamageZoneCrit : public DamageZone {
public:
    void Effect(const DamagePtr& damage) override;
    bool IsUnarmored() const override { return true; }
};

/// The crane of a repair vehicle, which the player can break.
class DamageZoneCrane : public DamageZone {
public:
    static void Describe(Engine::Fields<DamageZoneCrane>& fields);

    void Effect(const DamagePtr& damage) override;

    Engine::Event<Engine::Ref<DamageZoneCrane>, DamagePtr> OnCraneDamaged;

private:
    float _craneDamageMultiplier = 0;
};

enum class DamageZoneState { Normal, Damaged, Repairing };

/// A track, which the player's hit breaks until it is repaired.
class DamageZoneTrack : public DamageZone {
public:
    void Effect(const DamagePtr& damage) override;
    bool IsUnarmored() const override { return true; }

    DamageZoneState State() const { return _state; }

    /// Only a `Damaged` track starts; it is `Normal` again after that many seconds.
    void StartRepairing(float duration);

    /// Also for a track that is broken already.
    Engine::Event<Engine::Ref<DamageZoneTrack>, DamagePtr> OnDamaged;

private:
    Engine::Routine Repair(float duration);

    DamageZoneState _state = DamageZoneState::Normal;
};

class DamageZoneWheel : public DamageZone {
public:
    bool IsUnarmored() const override { return true; }
};

}  // namespace GameCore
