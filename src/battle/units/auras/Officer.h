#pragma once

#include "battle/units/UnitDataCache.h"

namespace Vuroza::UnitComponents::Officer {

enum class EffectState { NotInitialized, Active, Disabled, Broken };

/// One unit's shield.
struct OfficerEffect {
    Engine::Ref<Engine::SceneObject> Effect;  ///< the sphere; none before it is first needed
    EffectState State = EffectState::NotInitialized;
    int HitTaken = 0;
};

/// Shields the units of its team nearby, its own too. A shield stops every hit, and is worn down by the player's hits
/// and by explosions. The shields go for good when the officer dies or is switched off.
class Officer : public Engine::Component, public GameCore::IDeathable {
public:
    static void Describe(Engine::Fields<Officer>& fields);

    int HitsBlocking() const { return _hitsBlocking; }
    /// m
    float EffectDistance() const { return _effectDistance; }

    void Death() override;

protected:
    void OnStarted() override;
    void OnDisabled() override { Death(); }

private:
    using UnitRef = Engine::Ref<GameCore::Unit>;
    using Shield = std::shared_ptr<OfficerEffect>;

    void OnLateFrame() override;

    Shield Register(const UnitRef& unit);
    void UpdateUnits();
    void UpdateShield(const UnitRef& unit, OfficerEffect& shield);
    bool IsEligible(const GameCore::Unit& unit) const;
    void Raise(const UnitRef& unit, OfficerEffect& shield);
    void Lower(const UnitRef& unit, OfficerEffect& shield, EffectState state);
    void OnUnitDamaged(const UnitRef& unit, const GameCore::DamagePtr& damage);

    std::vector<GameCore::UnitName> _unusedUnits;  ///< the kinds that get no shield
    float _distanceCheckPeriodSec = 1;
    int _hitsBlocking = 1;
    float _effectDistance = 20;  ///< m
    Engine::Ref<Engine::SceneObject> _sphereEffectTemplate;
    bool _isDrawGizmos = false;  ///< shows the range among the debug lines

    GameCore::UnitDataCache<Shield> _unitsAround{
        [this](const UnitRef& unit) { return Register(unit); },
        [this](const UnitRef& unit, const Shield& shield) { Lower(unit, *shield, EffectState::Disabled); }};
    Engine::RoutineHandle _checkDistanceRoutine;
};

}  // namespace Vuroza::UnitComponents::Officer
