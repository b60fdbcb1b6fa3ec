#pragma once

#include <functional>

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"
#include "game/economy/Resource.h"

/// Things that fly across the screen.
namespace GameCore::Effects2D {

struct CurvedFlyingSettings {
    float duration = 1;                                        ///< s
    Engine::Curve xCurve = Engine::Curve::Linear(0, 0, 1, 1);  ///< the share of the way along x, by progress
    Engine::Curve yCurve = Engine::Curve::Linear(0, 0, 1, 1);
    std::function<void(const Engine::Ref<Engine::Transform>&, float)> processAction;  ///< each frame, with the progress
    std::function<void()> finishAction;
    Engine::Vector2 sinOffset;  ///< the bulge of the path on each axis, as a share of its length
};

struct ResourceParticlesSettings {
    ResourceType resourceType = ResourceType::SoftCurrency;
    Engine::Curve speedCurve = Engine::Curve::Linear(0, 0, 1, 1);
    Engine::Curve xCurve = Engine::Curve::Linear(0, 0, 1, 1);
    Engine::Curve yCurve = Engine::Curve::Linear(0, 0, 1, 1);
    float moveDuration = 1;  ///< s
    float lifeTime = 1;      ///< s
    int particlesCount = 5;
    bool animateTarget = false;
    std::function<void()> OnParticleRichTarget;  ///< at each arrival
    std::function<void()> OnEnd;
    Engine::Ref<Engine::Transform> target;
    std::function<void(float)> dyingAction;  ///< with the progress of the arrivals
    std::function<void()> OnFirstParticleRichTarget;
};

/// Makes the flying-resources effect of the settings' type at a screen point on the effects layer, and sends its
/// particles to `target`.
void ResourceParticlesTo(float x, float y, Engine::Ref<Engine::Transform> target, ResourceParticlesSettings settings);

/// Moves a transform in the plane of the screen, on the scaled clock.
Engine::Routine CurvedFlying(Engine::Ref<Engine::Transform> transform, Engine::Vector2 targetPos,
                             CurvedFlyingSettings settings);

}  // namespace GameCore::Effects2D
