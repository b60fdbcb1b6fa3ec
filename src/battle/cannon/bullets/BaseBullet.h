#pragma once

#include <memory>
#include <optional>

#include "battle/cannon/bullets/IBullet.h"
#include "battle/units/UnitInterfaces.h"
#include "battle/units/damage/DamageData.h"
#include "engine/content/Bindings.h"
#include "toolkit/pools/ObjectPool.h"
#include "toolkit/pools/PoolableTemplateProvider.h"

namespace Engine {
class Rigidbody;
}

namespace GameCore {

class BulletTrail;
class ExplodingBaseBehaviour;

/// The part of `BaseBullet` that does not depend on the family: the flight, the hit and the way back to the pool.
///
/// The unit that is hit takes the damage itself, from a collider tagged "DamageDealer".
class BulletBase : public Engine::Component, public IBullet, public IDamageDealer, public IPoolableMark {
public:
    static void Describe(Engine::Fields<BulletBase>& fields);

    Engine::Ref<Engine::Transform> BulletTransform() const override { return GetTransform(); }
    BulletType bulletType() const override { return _bulletType; }
    void SetBulletType(BulletType type) { _bulletType = type; }
    bool IsFlying() const override { return _isFlying; }

    /// The record of the last shot, which the flight and the target both write into.
    DamagePtr Damage() const override { return _damage; }

    Engine::Ref<Engine::Rigidbody> RigidBody() const;
    Engine::Ref<Engine::Collider> CurrentCollider() const;
    /// None for a shell without area damage.
    Engine::Ref<ExplodingBaseBehaviour> ExplodingBehaviour() const;

    /// Ends the flight.
    virtual void Destroy();
    void ReturnToPool();

    void OnContact(const Engine::Contact& contact) override;

    /// Set by the launcher before the shot.
    std::optional<FalloffDamageData> FalloffDamage;
    /// Keeps the object for a while after the hit, without its model, so that its trail can fade.
    bool UseDelayedHide = false;

protected:
    void OnEnabled() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    /// The halves of a shot, before and after the family's own step.
    void BeginShot(DamagePtr damageData);
    void TakeOff() { _isFlying = true; }

    /// While it waits hidden for its return.
    bool IsSpent() const { return isDestroyed; }

private:
    virtual void AnnounceCollision(const Engine::Contact& contact) = 0;
    virtual void HandBack() = 0;

    void Reveal();
    void Conceal();
    void RecordFlight(const Engine::Contact& contact);
    void ApplyImpact(const Engine::Contact& contact);
    Engine::Routine DelayedReturnToPool();

    BulletType _bulletType = BulletType::Projectile;
    Engine::Ref<BulletTrail> _trail;
    Engine::Ref<Engine::SceneObject> _model;
    float _lifeTime = 10;             ///< s
    float _returnToPoolDelaySec = 2;  ///< with the delayed hide
    Engine::Bindings _onBulletHit;
    Engine::Bindings _revertOnBulletHit;  ///< undoes those at the next shot, with the delayed hide

    DamagePtr _damage;
    Engine::Vector3 _startPosition;
    float currentlifeTime = 0;  ///< s
    bool _isFlying = false;
    bool isDestroyed = false;
    mutable Engine::Ref<Engine::Rigidbody> _rigidBody;
};

/// A pooled shell. `TData` is the launch data of its family; each family has its own pool and class-wide events.
///
///     const auto shell = PhysicsBullet::Take("TankBullet", muzzle->Position(), muzzle->Rotation());
///     shell->Shot(_damage.Clone(), {.velocity = velocity});
///
/// Instances are reused: whoever subscribes to one leaves it in the handler of its `DestroyedEvent`.
template <class TData>
class BaseBullet : public BulletBase {
public:
    static constexpr int PrefilledCount = 3;

    /// Throws if no template of exactly the class `T` is registered under the name.
    template <class T>
    static Engine::Ref<T> GetTemplate(std::string_view name) {
        return PoolableTemplateProvider::Instance()->GetTemplate<T>(name);
    }

    /// An inactive instance of that template from the pool, at a world pose.
    template <class T>
    static Engine::Ref<T> TakeOf(std::string_view name, Engine::Vector3 position, Engine::Quaternion rotation) {
        const auto bullet = Pool->Get(GetTemplate<T>(name));
        bullet->GetTransform()->SetPose(position, rotation);
        return bullet.template As<T>();
    }

    /// Tops up the pool of each of the family's templates. Called after a battle scene has loaded.
    static void FillBulletPools() {
        for (const auto& template_ : PoolableTemplateProvider::Instance()->GetTemplates<BaseBullet>()) {
            Pool->FillPool(template_, PrefilledCount, nullptr,
                           [](const auto& bullet) { bullet->GetObject()->SetActive(false); });
        }
    }

    /// Launches it from where it has been placed.
    void Shot(const DamagePtr& damageData, const TData& data) {
        Data = data;
        BeginShot(damageData);
        Set(damageData, data);
        TakeOff();
    }

    static inline Engine::Static<DunmarTools::ObjectPool<BaseBullet>> Pool;
    static inline Engine::Static<Engine::Event<const Engine::Contact&, BulletType>> OnBulletCollision;
    /// Raised when a shell returns to the pool, before its own `DestroyedEvent`.
    static inline Engine::Static<Engine::Event<DamagePtr>> OnDestroyed;

    TData Data;

protected:
    /// The family's own step of a shot.
    virtual void Set(const DamagePtr& damageData, const TData& data) = 0;

private:
    void AnnounceCollision(const Engine::Contact& contact) final { OnBulletCollision->Raise(contact, bulletType()); }

    void HandBack() final {
        Pool->Return(this);
        OnDestroyed->Raise(Damage());
    }
};

}  // namespace GameCore
