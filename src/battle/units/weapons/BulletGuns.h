#pragma once

#include <string>
#include <vector>

#include "battle/units/weapons/GunController.h"
#include "toolkit/physics/LayerField.h"

namespace GameCore {

class PhysicsBullet;

/// A weapon that throws pooled bullets or shells from a muzzle.
class BulletGunController : public GunController {
public:
    static void Describe(Engine::Fields<BulletGunController>& fields);

    const Engine::Ref<Engine::Transform>& ShootSource() const { return _source; }

protected:
    explicit BulletGunController(std::string bulletTemplateName);

    /// m
    int ShotDistance() const { return shotDistance; }

    /// An inactive one, placed at the muzzle.
    Engine::Ref<PhysicsBullet> TakeBullet(const Engine::Transform& muzzle) const;
    void Launch(PhysicsBullet& bullet, Engine::Vector3 velocity);

private:
    Engine::Ref<Engine::Transform> _source;
    int shotDistance = 10;  ///< m, about the range at which it fights
    std::string _bulletTemplateName;
    LayerField _overrideBulletCollisionLayer;  ///< 0 leaves the template's
};

/// Fires bursts of scattered bullets. A burst ends early when its target dies.
class MachinegunController : public BulletGunController {
public:
    static void Describe(Engine::Fields<MachinegunController>& fields);

    MachinegunController() : BulletGunController("MachinegunBullet") {}

    void Shot(const Engine::Ref<BaseUnit>& target) override;

protected:
    /// For that bullet of a burst.
    virtual Engine::Ref<Engine::Transform> GetSource(int index) const { return ShootSource(); }
    virtual Engine::Ref<Engine::ParticleSystem> GetVfx(int index) const { return MuzzleFlash(); }

private:
    Engine::Routine Burst(Engine::Ref<BaseUnit> target);
    void FireBullet(int index);

    int burstCount = 1;
    float fireInterval = 0.1f;   ///< s
    float _bulletSpeed = 90;     ///< m/s
    float scatterRadius = 0.2f;  ///< m, at the shot distance
};

/// A machine gun with several barrels, which fire in turn.
class ShipMachineGunController : public MachinegunController {
public:
    static void Describe(Engine::Fields<ShipMachineGunController>& fields);

private:
    Engine::Ref<Engine::Transform> GetSource(int index) const override;
    Engine::Ref<Engine::ParticleSystem> GetVfx(int index) const override;

    std::vector<Engine::Ref<Engine::Transform>> _sources;
    std::vector<Engine::Ref<Engine::ParticleSystem>> flashVfxList;
};

/// Fires single shells along its muzzle, so fast that half a degree of elevation would carry them to the shot distance.
class TankCannonController : public BulletGunController {
public:
    TankCannonController() : BulletGunController("TankBullet") {}

    void Shot(const Engine::Ref<BaseUnit>& target) override;

protected:
    virtual Engine::Vector3 GetBulletVelocity(const Engine::Ref<BaseUnit>& target) const;

    /// Launches a shell with flash and sound, and reloads.
    void BulletShot(Engine::Vector3 velocity);
};

/// A tank cannon that lays each shell on its target's aim point, wherever the muzzle points.
class HunterTankCannonController : public TankCannonController {
public:
    static void Describe(Engine::Fields<HunterTankCannonController>& fields);

    /// s
    float ReloadTime() const { return ReloadTimer().Seconds(); }

    /// Fires along the muzzle, for a shot that is to miss. It raises no `ShotEvent`.
    void ShotWithMissOffset();

    /// Raises `direction` by as much as the shell will drop.
    Engine::Vector3 CalculateVelocity(Engine::Vector3 direction, float speed, const Engine::Transform& target) const;

private:
    Engine::Vector3 GetBulletVelocity(const Engine::Ref<BaseUnit>& target) const override;
    /// m
    float RangeTo(const Engine::Transform& target) const;

    bool adaptDistance = true;  ///< off: it allows for the drop at the shot distance, however far the target is
};

}  // namespace GameCore
