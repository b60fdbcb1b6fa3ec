/*
 * Works out the velocity of each bullet or shell and launches it from a muzzle with a copy of the
 * gun's damage. Machine guns spread a burst over several frames in a routine, while cannons fire
 * one shell and reload at once. The cannons derive muzzle speed from range, which keeps
 * trajectories nearly flat.
 */
#include "battle/units/weapons/BulletGuns.h"

#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/units/BaseUnit.h"
#include "engine/content/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/render/effects/ParticleSystem.h"

using namespace Engine;

namespace GameCore {
namespace {

float Gravity() { return std::abs(Physics::Gravity().y); }

/// m/s at which half a degree of elevation carries a shell that far.
float SpeedToReach(float distance) {
    constexpr float SineOfOneDegree = 0.017452406f;
    // On level ground the range is v² · sin(2 · elevation) / g, solved here for v with twice half
    // a degree. For 10 m and a gravity of 9.81 that gives about 75 m/s.
    return std::sqrt(distance * Gravity() / SineOfOneDegree);
}

}  // namespace

REGISTER_TYPE(BulletGunController, GunController);

void BulletGunController::Describe(Fields<BulletGunController>& fields) {
    fields.Required("source", &BulletGunController::_source)
        .Add("shotDistance", &BulletGunController::shotDistance)
        .Add("bulletTemplateName", &BulletGunController::_bulletTemplateName)
        .Add("overrideBulletCollisionLayer", &BulletGunController::_overrideBulletCollisionLayer);
}

BulletGunController::BulletGunController(std::string bulletTemplateName)
    : GunController(2), _bulletTemplateName(std::move(bulletTemplateName)) {}

Ref<PhysicsBullet> BulletGunController::TakeBullet(const Transform& muzzle) const {
    const auto bullet = PhysicsBullet::Take(_bulletTemplateName, muzzle.Position(), muzzle.Rotation());
    if (_overrideBulletCollisionLayer.Value != 0) bullet->GetObject()->SetLayer(_overrideBulletCollisionLayer.Value);
    return bullet;
}

void BulletGunController::Launch(PhysicsBullet& bullet, Vector3 velocity) {
    // A clone for each projectile, so that later changes to the gun's pattern do not reach those
    // in flight.
    bullet.Shot(GetDamageData().Clone(), {.velocity = velocity, .offset = Zero});
}

REGISTER_TYPE(MachinegunController, BulletGunController);

void MachinegunController::Describe(Fields<MachinegunController>& fields) {
    fields.Add("burstCount", &MachinegunController::burstCount)
        .Add("fireInterval", &MachinegunController::fireInterval)
        .Add("bulletSpeed", &MachinegunController::_bulletSpeed)
        .Add("scatterRadius", &MachinegunController::scatterRadius);
}

void MachinegunController::Shot(const Ref<BaseUnit>& target) {
    if (IsReady()) StartRoutine(Burst(target));
}

Routine MachinegunController::Burst(Ref<BaseUnit> target) {
    // Makes `IsReady` false for the whole burst. The reload timer alone would still count as
    // complete and let a second burst start over this one.
    BeginFiring();
    // Checked before every bullet. Without a target the burst runs its full count.
    for (int index = 0; index < burstCount && !(target && target->IsDead()); ++index) {
        FireBullet(index);
        // Also waits after the last bullet: with 3 bullets at 0.1 s, the reload starts about 0.3 s
        // after the first.
        co_await Seconds(fireInterval);
    }
    Reload();
}

void MachinegunController::FireBullet(int index) {
    const auto muzzle = GetSource(index);
    const auto bullet = TakeBullet(*muzzle);
    bullet->SetBulletType(BulletType::Bullet);
    Launch(*bullet, Scatter(muzzle->Forward(), scatterRadius, ShotDistance()) * _bulletSpeed);
    PlayShot(GetVfx(index));
    InvokeShotEvent();
}

REGISTER_TYPE(ShipMachineGunController, MachinegunController);

void ShipMachineGunController::Describe(Fields<ShipMachineGunController>& fields) {
    fields.Add("sources", &ShipMachineGunController::_sources)
        .Add("flashVfxList", &ShipMachineGunController::flashVfxList);
}

Ref<Transform> ShipMachineGunController::GetSource(int index) const {
    // Past the end of the list the gun's own muzzle serves, so with no list it fires like a plain
    // machine gun.
    return index < std::ssize(_sources) ? _sources[index] : ShootSource();
}

Ref<ParticleSystem> ShipMachineGunController::GetVfx(int index) const {
    return index < std::ssize(flashVfxList) ? flashVfxList[index] : MuzzleFlash();
}

REGISTER_TYPE(TankCannonController, BulletGunController);

void TankCannonController::Shot(const Ref<BaseUnit>& target) {
    if (!IsReady()) return;
    BulletShot(GetBulletVelocity(target));
    InvokeShotEvent();
}

Vector3 TankCannonController::GetBulletVelocity(const Ref<BaseUnit>&) const {
    // Ignores the target: the shell goes where the muzzle points, and aiming is left to whoever
    // turns the gun.
    return ShootSource()->Forward() * SpeedToReach(static_cast<float>(ShotDistance()));
}

void TankCannonController::BulletShot(Vector3 velocity) {
    Launch(*TakeBullet(*ShootSource()), velocity);
    PlayShot(MuzzleFlash());
    Reload();
}

REGISTER_TYPE(HunterTankCannonController, TankCannonController);

void HunterTankCannonController::Describe(Fields<HunterTankCannonController>& fields) {
    fields.Add("adaptDistance", &HunterTankCannonController::adaptDistance);
}

void HunterTankCannonController::ShotWithMissOffset() {
    if (IsReady()) BulletShot(TankCannonController::GetBulletVelocity(nullptr));
}

Vector3 HunterTankCannonController::GetBulletVelocity(const Ref<BaseUnit>& target) const {
    if (!target) return TankCannonController::GetBulletVelocity(nullptr);
    const auto aimPoint = target->TargetPoint();
    // The shot distance sets the lowest speed, and a farther target raises it, so elevation never
    // has to exceed half a degree. With a shot distance of 10 m, a target at 40 m gets about 150
    // m/s and the full half degree, while one at 5 m gets 75 m/s and a quarter of a degree.
    const float speed = SpeedToReach(std::max(static_cast<float>(ShotDistance()), RangeTo(*aimPoint)));
    return CalculateVelocity(Normalized(aimPoint->Position() - ShootSource()->Position()), speed, *aimPoint);
}

Vector3 HunterTankCannonController::CalculateVelocity(Vector3 direction, float speed, const Transform& target) const {
    const float reach = RangeTo(target) * Gravity() / (speed * speed);
    // `reach` is the sine of twice the elevation. From 1 upwards there is no useful angle, so the
    // shell then flies straight along `direction`.
    const float elevation = reach > 0 && reach < 1 ? std::asin(reach) / 2 * RadToDeg : 0;
    return AngleAxis(-elevation, ShootSource()->Right()) * direction * speed;
}

float HunterTankCannonController::RangeTo(const Transform& target) const {
    // When off, the same range goes into both speed and elevation, so every aimed shell is raised
    // by half a degree.
    return adaptDistance ? Distance(ShootSource()->Position(), target.Position()) : static_cast<float>(ShotDistance());
}

}  // namespace GameCore
