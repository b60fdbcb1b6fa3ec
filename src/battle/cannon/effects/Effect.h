#pragma once

#include "battle/units/UnitInterfaces.h"
#include "engine/scene/Component.h"
#include "toolkit/pools/ObjectPool.h"

namespace Engine {
class ParticleSystem;
}

namespace GameCore {

/// A pooled particle effect that puts itself away.
class Effect : public Engine::Component {
public:
    static void Describe(Engine::Fields<Effect>& fields);

    Engine::Ref<Engine::ParticleSystem> Particles() const;

    void Play();
    /// Returns it to the pool.
    void Hide();

    static inline Engine::Static<DunmarTools::ObjectPool<Effect>> Pool;

protected:
    void OnEnabled() override;

private:
    Engine::Routine HideLater();

    float duration = 0;  ///< s; its sound stops with it
    bool dontHide = false;
};

/// A pooled mark of a hit. It stays until the unit that it sits on dies.
class Decal : public Engine::Component, public IDeathable {
public:
    /// Returns it to the pool.
    void Hide();
    void Death() override { Hide(); }

    static inline Engine::Static<DunmarTools::ObjectPool<Decal>> Pool;
};

}  // namespace GameCore
