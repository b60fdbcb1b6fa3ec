#pragma once

#include <limits>

#include "battle/units/UnitInterfaces.h"
#include "battle/units/parts/HaltIcon.h"
#include "engine/scene/Component.h"

namespace GameCore {

class DamageZoneTrack;
class RepairingIco;
class Unit;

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

}  // namespace GameCore
