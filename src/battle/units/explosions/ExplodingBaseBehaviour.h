#pragma once

#include <vector>

#include "battle/units/UnitInterfaces.h"
#include "battle/units/damage/DamageData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Engine {
class ParticleSystem;
}

namespace GameCore {

/// A blast round its object: it pushes every rigid body in range, and hurts everything damageable once, whatever its
/// armor. A shell, a rocket or a bomb carries one as it is, after its own `IDamageDealer`.
class ExplodingBaseBehaviour : public Engine::Component, public IDamageDealer {
public:
    /// How the blast treats the objects of some layers.
    struct ExplosionSettingsForLayer {
        static void Describe(Engine::Fields<ExplosionSettingsForLayer>& fields);

        Engine::LayerMask LayerMask = Engine::LayerMask::All();
        float Range = 2;     ///< m
        float Force = 1000;  ///< N s
        /// The share of the damage and of the force, from the centre (0) to the edge (1).
        Engine::Curve DamageCurve = Engine::Curve::Constant(0.5f);
    };

    static void Describe(Engine::Fields<ExplodingBaseBehaviour>& fields);

    /// The pattern; each victim gets a clone of it.
    DamagePtr Damage() const override { return _damageData; }
    void SetDamage(DamagePtr damage) { _damageData = std::move(damage); }

    /// m
    float Range() const { return _range; }
    void SetRange(float range) { _range = range; }
    /// N s
    void SetForce(int force) { _force = force; }

    void Detonate();

protected:
    void OnCreated() override;
    virtual void PlayEffect();

private:
    Engine::Ref<Engine::ParticleSystem> _explosionVFX;  ///< inactive until the blast, which leaves it behind
    Engine::Vector3 _vfxOffset;                         ///< m, along the world's axes
    float _range = 0;                                   ///< m
    int _force = 0;                                     ///< N s
    DamagePtr _damageData = std::make_shared<DamageData>();
    Engine::Curve _damageCurve = Engine::Curve::Constant(1);
    Engine::LayerMask _explosionLayerMask = Engine::LayerMask::All();
    /// Tried first. What several entries reach is pushed by each, and hurt by the first alone.
    std::vector<ExplosionSettingsForLayer> _overrideSettingsForLayers;
};

}  // namespace GameCore
