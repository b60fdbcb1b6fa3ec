#pragma once

#include <vector>

#include "battle/units/statics/StaticUnit.h"
#include "engine/tween/Ease.h"

namespace GameCore {

class Unit;
class ZoneCollider;

/// Drops the units on it when it is destroyed. They die without a reward and without a wreck.
class Bridge : public StaticUnit {
public:
    static void Describe(Engine::Fields<Bridge>& fields);

    void TakeDamage(const DamagePtr& damage) override;

private:
    void OnDied() override;
    Engine::Routine Drop(Engine::Ref<Unit> unit);

    Engine::Ref<ZoneCollider> _zone;  ///< over the deck
    bool _onlyPlayerHit = false;
    bool _fromExplosion = false;  ///< blasts hurt it too
};

/// Collapses into a ruin.
class Building : public StaticUnit {
public:
    static void Describe(Engine::Fields<Building>& fields);

private:
    void OnDied() override;

    std::vector<Engine::Ref<Engine::SceneObject>> _models;         ///< hidden at once
    Engine::Ref<Engine::SceneObject> _wrecked;                     ///< shown at once
    std::vector<Engine::Ref<Engine::SceneObject>> _wreckedModels;  ///< the parts of it that then fall
    Engine::Ease _deathEasing = Engine::Ease::Linear;
    float _fallingInterval = 0;  ///< s before they fall
    float _fallingDuration = 0;  ///< s
    float _fallingHeight = 0;    ///< m
};

}  // namespace GameCore
