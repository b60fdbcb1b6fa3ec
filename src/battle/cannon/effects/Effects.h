#pragma once

#include <string>

#include "battle/cannon/records/BulletType.h"
#include "engine/scene/Component.h"

namespace GameCore {

struct HitData;

/// Shows the battle's pooled effects.
namespace Effects {

/// Forgets the effects of the last scene and makes one of each. Called after a battle scene has loaded.
void FillPool();

/// By its key in the `EffectCollection`, at a world pose. With a parent it moves with that.
void ShowEffect(const std::string& key, Engine::Vector3 position, Engine::Quaternion rotation = Engine::Identity,
                const Engine::Ref<Engine::Transform>& parent = nullptr);

/// What the `HitEffectConfig` has for the surface that a projectile has hit. `collision` is the projectile's own.
void CollisionEffect(const Engine::Contact& collision, BulletType bulletType);

/// An impact effect, an effect that sticks to the hit object, and a decal under `targetTransform`.
void CollisionEffect(const Engine::Contact& collision, const HitData* hitData, Engine::Vector3 hitPoint,
                     Engine::Vector3 hitNormal, BulletType bulletType,
                     const Engine::Ref<Engine::Transform>& targetTransform);

}  // namespace Effects
}  // namespace GameCore
