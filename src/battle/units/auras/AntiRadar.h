#pragma once

#include "battle/units/UnitDataCache.h"
#include "engine/content/Bindings.h"
#include "missions/events/GameEvents.h"

namespace GameCore {
class DamageZoneMultiplier;
}

namespace Vuroza::UnitComponents::AntiRadar {

/// Makes the unit on its object a jammer, which reaches the whole battle.
class AntiRadar_Source : public Engine::Component, public GameCore::IDeathable {
public:
    static void Describe(Engine::Fields<AntiRadar_Source>& fields);

    bool IsJamming() const;
    /// It cannot be switched on while its object is off.
    void SetJamming(bool enable);

    void Death() override;

    Engine::Event<Engine::Ref<AntiRadar_Source>> JammingChangedEvent;

protected:
    void OnDisabled() override;

private:
    bool _isJamming = true;
    bool _isDead = false;
};

/// Hides the health bar of the unit on its object while any jammer works, and shows it otherwise.
class AntiRadar_Client : public Engine::Component {
public:
    bool IsJammed() const { return _isJammed; }
    /// The one on this object.
    Engine::Ref<GameCore::Unit> Unit();

    Engine::Event<Engine::Ref<AntiRadar_Client>> JamStatusChangedEvent;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override { _jammersAround.StopCheckingUnitList(); }

private:
    void UpdateIsJammed();

    bool _isJammed = false;
    Engine::Ref<GameCore::Unit> _unitCache;
    GameCore::SourceCache<AntiRadar_Source> _jammersAround{&AntiRadar_Source::JammingChangedEvent};
};

/// A jammer's turning antenna. The first hit on it ends the jamming.
class AntiRadar_Antenna : public Engine::Component, public GameCore::IDeathable {
public:
    static void Describe(Engine::Fields<AntiRadar_Antenna>& fields);

    void Death() override { _isDestroyed = true; }

protected:
    void OnCreated() override;

private:
    void OnFrame() override;
    void Break();

    Engine::Ref<GameCore::DamageZoneMultiplier> _antiRadarDamageZone;
    Engine::Ref<AntiRadar_Source> _antiRadar;
    Engine::Ref<Engine::SceneObject> _model;
    Engine::Ref<Engine::SceneObject> _wreckedModel;
    Engine::Ref<Engine::Transform> _rotationRoot;
    float _rotationSpeedDeg = 90;  ///< a second
    bool _isDestroyed = false;
};

/// Switches a jammer on or off.
class EnableAntiRadarAction : public GameCore::GameAction {
public:
    static void Describe(Engine::Fields<EnableAntiRadarAction>& fields);

    Engine::Ref<AntiRadar_Source> antiRadar;
    bool IsJammingValue = true;

protected:
    Engine::Routine ActionHandler(GameCore::EventArgsPtr args) override;
};

}  // namespace Vuroza::UnitComponents::AntiRadar

namespace Vuroza::UnitComponents::Tools {

/// Calls its bindings once, as soon as a unit is detected.
class UnitDetectedAction : public Engine::Component {
public:
    static void Describe(Engine::Fields<UnitDetectedAction>& fields);

    Engine::Bindings OnUnitDetected;

protected:
    void OnStarted() override;

private:
    Engine::Routine AwaitDetection();

    Engine::Ref<GameCore::Unit> _unit;  ///< by default the one on this object
};

}  // namespace Vuroza::UnitComponents::Tools
