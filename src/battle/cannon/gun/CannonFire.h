#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/cannon/records/CannonConfig.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"
#include "toolkit/timers/Timer.h"

namespace Engine {
class CameraImpulseSource;
class ParticleSystem;
}  // namespace Engine

namespace GameCore {

class AudioItem;
class CannonRotation;
class DunmarTweener;
class IBullet;
class PhysicsBullet;
class TrajectoryLine;

/// The firing part of the field gun: shots, ammunition, reloads and the aiming arc.
///
/// The barrel is the line of sight. A shell leaves above it, by as much as brings it down on what the barrel points at.
/// One gun exists at a time, so its listeners use the class-wide events.
class CannonFire : public Engine::Component {
public:
    /// Where an aiming ray has met something.
    struct TargetPoint {
        Engine::Vector3 point;
        Engine::Vector3 normal;
    };

    /// Seconds left and progress: each frame, and once more with (0, 1).
    using ReloadTick = Engine::Event<float, float>;

    static void Describe(Engine::Fields<CannonFire>& fields);

    /// Fills the boxes without events, calls off any reload and allows firing.
    void Initialize(std::shared_ptr<CannonConfig> data);

    /// False, and nothing happens, while it reloads, is out of shells or may not fire.
    bool TryShot();

    /// With the box in use. Setting ignores less than 1.
    int AmmoBoxCount() const { return ammoBoxCount; }
    void SetAmmoBoxCount(int count);
    /// In the box in use. Setting ignores less than 0.
    int BulletCount() const { return bulletCount; }
    void SetBulletCount(int count);
    void SetAmmoToMax();

    /// The box in use is the last one.
    bool AmmoBoxIsEmpty() const { return !Ammunition().IsEndless && ammoBoxCount < 2; }
    /// The box in use has no shells.
    bool AmmoIsEmpty() const { return !Ammunition().ammoBoxData.IsEndless && bulletCount <= 0; }
    bool IsCooldown() const { return !ReloadTimer.IsComplete(); }

    /// None before `Initialize`, and so none of the records below.
    const std::shared_ptr<CannonConfig>& Data() const { return _data; }
    CannonProjectileData& ProjectileData() const { return _data->projectileData; }
    DamageData& Damage() const { return _data->damageData; }
    ReloadData& ReloadAmmo() const { return _data->reloadData; }
    ReloadData& ReloadAmmoBox() const { return _data->ammunitionReloadData; }
    AmmunitionData& Ammunition() const { return _data->ammunitionData; }
    FalloffDamageData& FalloffDamage() const { return _data->falloffDamageData; }
    CannonAccuracyData& Accuracy() const { return _data->accuracyData; }

    float MaxShotDistance() const { return ProjectileData().TotalDistance(); }  ///< m
    float AimingAngle() const { return ProjectileData().aimingAngle; }          ///< degrees
    /// m/s: what carries a shell `MaxShotDistance` over level ground at `AimingAngle`.
    float Speed() const;

    /// Where shells start: before the sight while zoomed in, else the real muzzle.
    const Engine::Ref<Engine::Transform>& Muzzle() const { return isMuzzleOffset ? fakeMuzzle : muzzle; }
    /// From the real muzzle along the barrel.
    Engine::Ray LineOfSight() const;
    /// To the first obstacle on the line of sight, at most `MaxShotDistance`.
    float GetDistance() const;
    /// The flat arc to that distance; along the barrel if it is out of reach.
    Engine::Vector3 CalculateVelocity(float speed) const;
    /// On a unit it is the spot on the ground below the hit, and raises `OnTargetUnit`.
    std::optional<TargetPoint> GetTargetPoint(const Engine::Ray& from, float maxDistance) const;

    /// After the reload has been started.
    static inline Engine::Static<Engine::Event<>> OnShot;
    static inline Engine::Static<Engine::Event<int>> OnBulletChange;
    static inline Engine::Static<Engine::Event<int>> OnAmmoBoxChange;
    /// The last shell of the last box has left.
    static inline Engine::Static<Engine::Event<>> OnAmmunitionEmpty;
    static inline Engine::Static<ReloadTick> OnAmmoReloadingTick;
    static inline Engine::Static<ReloadTick> OnAmmoBoxReloadingTick;
    static inline Engine::Static<Engine::Event<>> OnInstantReload;
    /// Each frame: the metres along the line of sight to the first obstacle, or 0, and `MaxShotDistance`.
    static inline Engine::Static<Engine::Event<float, float>> OnDistannceUpdate;
    /// The radius of the spread and `MaxShotDistance`. The field guns have no spread and never raise it.
    static inline Engine::Static<Engine::Event<float, float>> OnChangeAccuracy;
    static inline Engine::Static<Engine::Event<Engine::Ref<Engine::Transform>>> OnTargetUnit;

    Engine::Event<Engine::Ref<PhysicsBullet>> BulletLaunchedEvent;
    Engine::Event<Engine::Ref<IBullet>, Engine::Ref<BaseUnit>> UnitHitEvent;

    bool CanFire = false;
    /// Of the shell reload and of the box change alike, on the scaled clock.
    Timer ReloadTimer;
    float AccuracyRadius = 0;  ///< m

    /// The aiming arc, its dot, and whether the dot lies on the surface; a tutorial switches all three.
    void SetTrajectoryShown(bool shown) {
        isShowTrajectory = shown;
        showDot = shown;
        alignDotNormal = shown;
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void ShotImpl();
    void PlayShotEffects();
    void LaunchBullet();
    std::shared_ptr<DamageData> RollDamage() const;
    void ArmExplosion(const PhysicsBullet& bullet) const;
    void OnBulletHit(const Engine::Ref<IBullet>& bullet, const Engine::Contact& collision);
    void OnBulletDestroyed(const Engine::Ref<IBullet>& bullet);

    void StartReloadingAmmoProcess();
    void StartChangingBox();
    void FinishChangingBox();
    void StartCooldown(float seconds, const ReloadTick& tick);
    Engine::Routine Cooldown(const ReloadTick* tick);

    void UpdateTrajectoryLine();
    std::vector<Engine::Vector3> CalculateTrajectory() const;
    std::vector<Engine::Vector3> CurveTo(Engine::Vector3 end) const;
    void UpdateDot();

    Engine::Ref<Engine::Transform> barrelTransfrom;  ///< the drawn arc bulges along its up
    Engine::Ref<DunmarTweener> recoilTweener;
    Engine::Ref<CannonRotation> _cannonRotation;
    Engine::Ref<Engine::Transform> muzzle;
    Engine::Ref<Engine::Transform> fakeMuzzle;
    Engine::Ref<Engine::ParticleSystem> muzzleFlashVFX;
    Engine::Ref<Engine::ParticleSystem> shockWaveVFX;
    Engine::Ref<Engine::CameraImpulseSource> _shotImpulse;
    Engine::Ref<AudioItem> fireSFX;
    Engine::Ref<AudioItem> reloadSFX;
    std::string bulletName = "CannonBullet";

    Engine::Ref<TrajectoryLine> trajectoryLine;
    Engine::Ref<Engine::Transform> dot;
    bool isShowTrajectory = false;
    bool showDot = false;
    bool alignDotNormal = false;  ///< lays the dot on the surface; otherwise it faces the gun
    float minDotSize = 1;         ///< its scale at the muzzle
    float maxDotSize = 1;         ///< and at `MaxShotDistance`

    std::shared_ptr<CannonConfig> _data;
    int ammoBoxCount = 0;
    int bulletCount = 0;
    bool _isChangingBox = false;  ///< outlasts the timer by a frame or two
    bool isMuzzleOffset = false;
    Engine::RoutineHandle _cooldown;
};

}  // namespace GameCore
