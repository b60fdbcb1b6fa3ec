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

    Engine::Ref<ZoneCollider> zone;  ///< over the deck
    bool onlyPlayerHit = false;
    bool fromExplosion = false;  ///< blasts hurt it too
};

/// Collapses into a ruin.
class Building : public StaticUnit {
public:
    static void Describe(Engine::Fields<Building>& fields);

private:
    void OnDied() override;

    std::vector<Engine::Ref<Engine::SceneObject>> models;         ///< hidden at once
    Engine::Ref<Engine::SceneObject> wrecked;                     ///< shown at once
    std::vector<Engine::Ref<Engine::SceneObject>> wreckedModels;  ///< the parts of it that then fall
    Engine::Ease deathEasing = Engine::Ease::Linear;
    float fallingInterval = 0;  ///< s before they fall
    float fallingDuration = 0;  ///< s
    float fallingHeight = 0;    ///< m
};

}  // namespace GameCore
