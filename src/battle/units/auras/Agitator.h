#pragma once

#include "battle/units/UnitDataCache.h"
#include "missions/events/GameEvents.h"

namespace Engine {
class AudioSource;
class MeshOutline;
}  // namespace Engine

namespace GameCore {
class GunController;
}

namespace Vuroza::UnitComponents::Agitator {

/// Makes the unit on its object an agitator. Once it has been switched off, only `SetAgitating` starts it again.
class Agitator_Source : public Engine::Component, public GameCore::IDeathable {
public:
    static void Describe(Engine::Fields<Agitator_Source>& fields);

    float DamageMultiplier() const { return _damageMultiplier; }
    /// m
    float EffectDistance() const { return _effectDistance; }

    bool IsAgitating() const { return _isAgitating && CanAgitate(); }
    void SetAgitating(bool enable);

    void Death() override;

    Engine::Event<Engine::Ref<Agitator_Source>> AgitatingChangedEvent;

protected:
    void OnDisabled() override { SetAgitating(false); }

private:
    bool CanAgitate() const;

    float _damageMultiplier = 1.5f;  ///< despite its name, it is added to the damage of a gun
    float _effectDistance = 20;      ///< m
    bool _isAgitating = true;
    bool _isDead = false;
};

/// Outlines the unit on its object and strengthens its gun while an agitator of its team is near.
class Agitator_Client : public Engine::Component, public GameCore::IDeathable {
public:
    static void Describe(Engine::Fields<Agitator_Client>& fields);

    bool IsAgitated() const { return _isAgitated; }

    void Death() override { UpdateIsAgitated(); }

    Engine::Event<Engine::Ref<Agitator_Client>> AgitatedChangedEvent;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void UpdateIsAgitated();
    /// None while no agitator reaches it.
    std::optional<float> StrongestAgitation(const GameCore::Unit& unit) const;
    void UpdateOutlines();

    float _distanceCheckPeriodSec = 1;
    Engine::Ref<GameCore::GunController> _gunController;
    std::vector<Engine::Ref<Engine::MeshOutline>> _outlines;
    float _agitatedOutlineWidth = 1;  ///< px

    bool _isAgitated = false;
    GameCore::SourceCache<Agitator_Source> _agitatorsAround{&Agitator_Source::AgitatingChangedEvent};
    Engine::RoutineHandle _checkDistanceRoutine;
};

/// Plays a sound while any agitator in the battle is at work.
class Agitator_Audio : public Engine::Component {
public:
    static void Describe(Engine::Fields<Agitator_Audio>& fields);

protected:
    void OnCreated() override;
    void OnEnabled() override { _agitatorsAround.StartCheckingUnitList(); }
    void OnStarted() override { UpdateSound(); }
    void OnDisabled() override { _agitatorsAround.StopCheckingUnitList(); }

private:
    void UpdateSound();

    Engine::Ref<Engine::AudioSource> _audio;
    GameCore::SourceCache<Agitator_Source> _agitatorsAround{&Agitator_Source::AgitatingChangedEvent};
};

/// Switches an agitator on or off.
class EnableAgitatorAction : public GameCore::GameAction {
public:
    static void Describe(Engine::Fields<EnableAgitatorAction>& fields);

    Engine::Ref<Agitator_Source> agitator;
    bool IsAgitatingValue = true;

protected:
    Engine::Routine ActionHandler(GameCore::EventArgsPtr args) override;
};

}  // namespace Vuroza::UnitComponents::Agitator
