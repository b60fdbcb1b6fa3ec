#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/cannon/records/BulletType.h"
#include "battle/units/UnitInterfaces.h"
#include "battle/units/explosions/ExplodingBaseBehaviour.h"
#include "toolkit/pools/ObjectPool.h"
#include "toolkit/pools/PoolableTemplateProvider.h"

namespace Engine {
class ParticleSystem;
class Rigidbody;
}  // namespace Engine

namespace GameCore {

class Unit;

/// How a rocket steers at the end of its flight. A launcher gives each rocket a copy with the targets filled in.
struct HomingData {
    static void Describe(Engine::Fields<HomingData>& fields);

    /// Near the target: drawn at the first call, and then kept wherever the target goes. Zero without a target.
    Engine::Vector3 TargetPosition();

    float speed = 0;          ///< m/s while homing
    float rotationSpeed = 1;  ///< degrees/s
    float distance = 0;       ///< m from the target at which the homing starts
    float targetOffset = 0;   ///< m of scatter on each axis
    Engine::Ref<Engine::Transform> Target;
    Engine::Ref<Unit> UnitTarget;
    std::optional<Engine::Vector3> targetPosition;
};

/// The area damage of a projectile.
class RocketExplosionBehaviour : public ExplodingBaseBehaviour {};

/// A pooled rocket that explodes on any contact.
class Rocket : public Engine::Component, public IDamageDealer, public IPoolableMark {
public:
    static void Describe(Engine::Fields<Rocket>& fields);

    /// Throws if no rocket is registered under the name.
    static Engine::Ref<Rocket> GetTemplate(std::string_view name);

    /// From where it has been placed. `aoeRange` is in metres.
    virtual void Launch(DamagePtr damageData, DamagePtr aoeDamageData, int aoeRange, Engine::Vector3 velocity,
                        std::optional<HomingData> homingData);
    /// Stops it and hides its model. It returns to the pool once its smoke has had time to fade.
    virtual void Impact();
    /// Returns it to the pool at once.
    virtual void Hide();

    DamagePtr Damage() const override { return _damage; }
    Engine::Ref<Engine::Rigidbody> RigidBody() const;
    Engine::Ref<Engine::Collider> CurrentCollider() const;

    void OnContact(const Engine::Contact& contact) override;

    static inline Engine::Static<DunmarTools::ObjectPool<Rocket>> Pool;

    BulletType bulletType = BulletType::Rocket;
    std::optional<HomingData> Homing;

protected:
    void OnEnabled() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    /// Whether a point is close enough to home on.
    bool IsWithinHomingDistance(Engine::Vector3 point) const;

private:
    /// None while it flies freely. Asked only with homing data.
    virtual std::optional<Engine::Vector3> HomingPoint();

    Engine::Routine HideLater();

    Engine::Ref<Engine::SceneObject> rocketModel;
    Engine::Ref<RocketExplosionBehaviour> explosionBehaviour;
    std::vector<Engine::Ref<Engine::ParticleSystem>> trailParticleSystems;
    float _lifeTime = 10;  ///< s

    DamagePtr _damage;
    float currentlifeTime = 0;  ///< s
    bool isDestroyed = false;
};

/// A rocket of the player's air strike: it follows its unit's aiming point, and floats no damage numbers.
class AirStrikeRocket : public Rocket {
public:
    static void Describe(Engine::Fields<AirStrikeRocket>& fields);

    AirStrikeRocket() { bulletType = BulletType::AirStrikeRocket; }

    static Engine::Ref<AirStrikeRocket> GetRocketTemplate(std::string_view name);

    void Launch(DamagePtr damageData, DamagePtr aoeDamageData, int aoeRange, Engine::Vector3 velocity,
                std::optional<HomingData> homingData) override;
    void Impact() override;
    void Hide() override;

    static inline Engine::Static<DunmarTools::ObjectPool<AirStrikeRocket>> AirStrikePool;

protected:
    void OnEnabled() override;

private:
    std::optional<Engine::Vector3> HomingPoint() override;

    Engine::Ref<Engine::SceneObject> _smoke;
};

}  // namespace GameCore
