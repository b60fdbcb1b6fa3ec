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
    class ExplosionSettingsForLayer {
    public:
        static void Describe(Engine::Fields<ExplosionSettingsForLayer>& fields);

        ExplosionSettingsForLayer() = default;
        ExplosionSettingsForLayer(Engine::LayerMask layerMask, float range, float force, Engine::Curve damageCurve)
            : _layerMask(layerMask), _range(range), _force(force), _damageCurve(std::move(damageCurve)) {}

        Engine::LayerMask GetLayerMask() const { return _layerMask; }
        float Range() const { return _range; }
        float Force() const { return _force; }
        const Engine::Curve& DamageCurve() const { return _damageCurve; }

    private:
        Engine::LayerMask _layerMask = Engine::LayerMask::All();
        float _range = 2;     ///< m
        float _force = 1000;  ///< N s
        /// The share of the damage and of the force, from the centre (0) to the edge (1).
        Engine::Curve _damageCurve = Engine::Curve::Constant(0.5f);
    };

    static void Describe(Engine::Fields<ExplodingBaseBehaviour>& fields);

    /// The pattern; each victim gets a clone of it.
    DamagePtr Damage() const override { return damageData; }
    void SetDamage(DamagePtr damage) { damageData = std::move(damage); }

    /// m
    float Range() const { return range; }
    void SetRange(float value) { range = value; }
    /// N s
    void SetForce(int value) { force = value; }

    void Detonate();

protected:
    void OnCreated() override;
    virtual void PlayEffect();

private:
    Engine::Ref<Engine::ParticleSystem> explosionVFX;  ///< inactive until the blast, which leaves it behind
    Engine::Vector3 vfxOffset;                         ///< m, along the world's axes
    float range = 0;                                   ///< m
    int force = 0;                                     ///< N s
    DamagePtr damageData = std::make_shared<DamageData>();
    Engine::Curve damageCurve = Engine::Curve::Constant(1);
    Engine::LayerMask _explosionLayerMask = Engine::LayerMask::All();
    /// Tried first. What several entries reach is pushed by each, and hurt by the first alone.
    std::vector<ExplosionSettingsForLayer> _overrideSettingsForLayers;
};

}  // namespace GameCore
