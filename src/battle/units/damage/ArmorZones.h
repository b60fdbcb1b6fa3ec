#pragma once

#include <vector>

#include "battle/units/damage/DamageZone.h"
#include "engine/core/Curve.h"

namespace Engine {
class Mesh;
class Renderer;
}  // namespace Engine

namespace GameCore {

class BaseUnit;
class Unit;

/// Armor that swallows the player's shots, with an overlay that can flash to show where it is.
class DamageZoneArmor : public DamageZone {
public:
    static void Describe(Engine::Fields<DamageZoneArmor>& fields);

    void Effect(const DamagePtr& damage) override;
    void PlayHighlight();

protected:
    void OnEnabled() override;

private:
    Engine::Routine Highlight();

    Engine::Ref<Engine::Renderer> mRenderer;  ///< the overlay; by default the renderer on this object
    Engine::Curve highlightCurve;             ///< the share of the colour's alpha, over the flash
    float highlightTime = 0;                  ///< s
    Engine::Color baseColor;
    bool showAlways = false;
    Engine::RoutineHandle _highlight;
};

/// Flashes all the armor of the unit on its object when some of it has stopped a shot.
class DamageZoneController : public Engine::Component {
public:
    static void Describe(Engine::Fields<DamageZoneController>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnDamageFailed(const Engine::Ref<Unit>& unit, const DamagePtr& damage, const Engine::Ref<DamageZone>& zone);

    std::vector<Engine::Ref<DamageZoneArmor>> _armors;  ///< by default all on and below this object
};

/// A plate with hit points of its own. It softens hits for its unit until it breaks off.
class DamageZoneArmorPlate : public DamageZone, public IDamageable, public IUnitPart, public IReviveable {
public:
    static void Describe(Engine::Fields<DamageZoneArmorPlate>& fields);

    void Effect(const DamagePtr& damage) override;
    void Init(const UnitPartsData& parts) override;

    int MaxHP() const override { return _maxHP; }
    int HP() const override { return _hp; }
    bool IsDead() const override { return _isDead; }
    void TakeDamage(const DamagePtr& damage) override;
    void Die() override;
    void Revive() override;

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void SetHP(int hp);
    void ThrowWreckage();
    void OnUnitDied(const Engine::Ref<BaseUnit>& unit);

    bool onlyByPlayer = false;                  ///< other hits do not wear the plate
    float damageMultiplier = 0;                 ///< the share of a hit that reaches the unit
    Engine::Ref<Engine::Mesh> meshRenderer;     ///< its first blend shape shows the wear
    Engine::Ref<Engine::SceneObject> wreckage;  ///< the loose plate; beside this object, not below it
    Engine::Vector3 forceDirection;             ///< in the wreckage's space
    float minForce = 0;                         ///< N, for one physics step
    float maxForce = 0;

    int _maxHP = 0;
    int _hp = 0;
    bool _isDead = false;
    Engine::Ref<BaseUnit> _unit;
};

}  // namespace GameCore
