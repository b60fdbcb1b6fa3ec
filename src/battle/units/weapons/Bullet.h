#pragma once

#include <functional>

#include "battle/cannon/records/BulletType.h"
#include "toolkit/pools/ObjectPool.h"

namespace Engine {
class Trail;
}

namespace GameCore {

/// A pooled projectile without physics, which goes back to the pool at a set distance from its start.
class Bullet : public Engine::Component {
public:
    static void Describe(Engine::Fields<Bullet>& fields);

    /// templates/Bullets/<name>.yaml, or none.
    static Engine::Ref<Bullet> GetTemplate(std::string_view name);

    /// From where it has been placed.
    virtual void Shot();
    /// Back to the pool.
    virtual void Destroy();

    static inline Engine::Static<DunmarTools::ObjectPool<Bullet>> Pool;

    BulletType bulletType = BulletType::Projectile;
    float MaxDistance = 0;  ///< m
    std::function<void()> HitAction;

protected:
    Bullet() = default;

    void OnFrame() override;
    virtual void MaxDistanceReached() { Destroy(); }

private:
    Engine::Ref<Engine::Trail> _trail;
    Engine::Vector3 _startPosition;
};

/// Flies straight ahead, and calls its `HitAction` once, at the end.
class FakeBullet : public Bullet {
public:
    static void Describe(Engine::Fields<FakeBullet>& fields);

private:
    void OnFrame() override;
    void MaxDistanceReached() override;

    float _speed = 1;  ///< m/s
};

}  // namespace GameCore
