#pragma once

#include <limits>

#include "battle/units/UnitInterfaces.h"
#include "battle/units/UnitName.h"
#include "engine/scene/Component.h"

// What a unit does of itself when it is hit: a broken track mends in a while, a stunning weapon holds the unit still,
// and some units drive faster once they are under fire.

namespace GameCore {

class DamageZoneTrack;
class MovementController;
class RepairingIco;
class Unit;

/// The sign over a halted unit: made under the unit's health bar on first show, at the offset of its inner rect.
class HaltIcon {
public:
    static void Describe(Engine::Fields<HaltIcon>& fields);

    /// Nothing without a template.
    void Show(const Engine::Ref<Unit>& unit, bool animate);
    void Hide(bool animate);

    const Engine::Ref<RepairingIco>& Ico() const { return _ico; }

    Engine::Ref<RepairingIco> icoTemplate;
    Engine::Vector3 rectOffset{-90, 90, 0};

private:
    Engine::Ref<RepairingIco> _ico;
};

class RepairConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<RepairConfig>& fields);

    /// s; without end when `isInfinity`.
    float RepairDuration() const { return isInfinity ? std::numeric_limits<float>::infinity() : repairDuration; }

    float repairDuration = 0;  ///< s
    bool isInfinity = false;
};

/// Mends its unit's tracks when the player breaks one, and tells the unit's kind, which halts the unit meanwhile.
class RepairController : public Engine::Component, public IDeathable, public IReviveable {
public:
    static void Describe(Engine::Fields<RepairController>& fields);

    /// A track that is broken or being mended.
    bool HasDamagedZones() const;
    /// s; 0 without a config.
    float RepairDuration() const { return config ? config->RepairDuration() : 0; }
    const std::vector<Engine::Ref<DamageZoneTrack>>& Tracks() const { return _tracks; }

    void ShowIco(bool animate) { _icon.Show(unit, animate); }
    void HideIco(bool animate) { _icon.Hide(animate); }
    const Engine::Ref<RepairingIco>& Ico() const { return _icon.Ico(); }

    void Death() override;
    void Revive() override;

    /// Also for a track that is being mended already.
    Engine::Event<Engine::Ref<DamageZoneTrack>> OnDamageTrack;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnTrackDamaged(Engine::Ref<DamageZoneTrack> track, DamagePtr damage);

    Engine::Ref<RepairConfig> config;
    HaltIcon _icon;
    Engine::Ref<Unit> unit;
    std::vector<Engine::Ref<DamageZoneTrack>> _tracks;
    bool _tracksFound = false;
};

class StunConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<StunConfig>& fields);

    float Duration() const { return duration; }
    bool ContainsUnit(UnitName unitName) const { return std::ranges::count(units, unitName) > 0; }

    std::vector<UnitName> units;  ///< the kinds whose hits stun
    float duration = 0;           ///< s
};

/// Holds its unit still for a while after a hit by a kind that the config lists. Each such hit starts the time anew.
class StunController : public Engine::Component, public IDeathable, public IReviveable {
public:
    static void Describe(Engine::Fields<StunController>& fields);

    /// False while a stun lasts.
    bool CanMoving() const { return canMove; }
    /// s; 0 without a config.
    float Duration() const { return config ? config->Duration() : 0; }

    void ShowIco(bool animate) { _icon.Show(unitSelf, animate); }
    void HideIco(bool animate) { _icon.Hide(animate); }

    void Death() override;
    void Revive() override;

    Engine::Event<> OnAttack;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnUnitDamaged(Engine::Ref<Unit> damagedUnit, DamagePtr damage);
    Engine::Routine StunTimer();

    Engine::Ref<StunConfig> config;
    HaltIcon _icon;
    Engine::Ref<Unit> unitSelf;
    bool canMove = true;
};

/// From the first hit that counts, its unit drives and turns faster, for as long as this is enabled.
class SpeedUpMovementOnHit : public Engine::Component, public IDeathable, public IReviveable {
public:
    static void Describe(Engine::Fields<SpeedUpMovementOnHit>& fields);

    void Death() override { SetEnabled(false); }
    void Revive() override { SetEnabled(true); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnUnitDamaged(Engine::Ref<Unit> damagedUnit, DamagePtr damage);

    Engine::Ref<Unit> unit;
    Engine::Ref<MovementController> movementController;
    float speedMultiplier = 1;
    float rotationSpeedMultiplier = 1;
    bool onlyPlayer = false;
    Engine::Ref<Unit> _subscribedTo;
};

}  // namespace GameCore
