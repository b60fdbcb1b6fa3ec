#pragma once

#include <memory>

#include "battle/units/UnitInterfaces.h"
#include "toolkit/pools/ObjectPool.h"
#include "toolkit/pools/PoolableTemplateProvider.h"

namespace Engine {
class Rigidbody;
}

namespace GameCore {

class ExplodingBaseBehaviour;

/// How a bomb leaves its aircraft.
struct BombSpeedData {
    static void Describe(Engine::Fields<BombSpeedData>& fields);

    /// Falls with the world's gravity.
    BombSpeedData();

    /// m/s, so many seconds after the release.
    float HorizontalSpeedAt(float seconds) const;

    float startSpeedHorizontal = 20;  ///< m/s
    float horizontalStopTimeSec = 2;  ///< in which that speed dies away; with 0 it never does
    float verticalAcceleration;       ///< m/s²
};

/// A pooled bomb that falls until it hits something.
class Bomb : public Engine::Component, public IDamageDealer, public IPoolableMark {
public:
    static void Describe(Engine::Fields<Bomb>& fields);

    /// Throws if no bomb is registered under the name.
    static Engine::Ref<Bomb> GetTemplate(std::string_view name);

    /// From where it has been placed, along its nose. `aoeRange` is in metres.
    void Launch(DamagePtr damageData, DamagePtr aoeDamageData, int aoeRange, const BombSpeedData& bombSpeedData);

    DamagePtr Damage() const override { return _damage; }
    Engine::Ref<Engine::Rigidbody> RigidBody() const;

    void OnContact(const Engine::Contact& contact) override;

    static inline Engine::Static<DunmarTools::ObjectPool<Bomb>> Pool;

protected:
    void OnPhysicsStep() override;

private:
    Engine::Routine Fall(BombSpeedData speed);

    Engine::Ref<ExplodingBaseBehaviour> explosionBehaviour;
    float rotateTowardsDirectionSpeed = 0;  ///< degrees/s

    DamagePtr _damage;
};

}  // namespace GameCore
