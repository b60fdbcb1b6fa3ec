#pragma once

#include "battle/cannon/records/BulletType.h"
#include "engine/core/Event.h"

namespace Engine {
class Transform;
struct Contact;
}  // namespace Engine

namespace GameCore {

/// A projectile as its launcher and the kill camera see it.
class IBullet {
public:
    virtual ~IBullet() = default;

    virtual Engine::Ref<Engine::Transform> BulletTransform() const = 0;
    virtual BulletType bulletType() const = 0;
    /// From the shot until the hit or the end of its lifetime.
    virtual bool IsFlying() const = 0;

    Engine::Event<Engine::Ref<IBullet>, const Engine::Contact&> CollisionEvent;
    /// Raised when it returns to its pool.
    Engine::Event<Engine::Ref<IBullet>> DestroyedEvent;
};

}  // namespace GameCore
