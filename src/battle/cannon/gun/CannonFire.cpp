/*
 * Fires the gun's shells, runs its reloads and draws the aiming line. `Initialize` gives it the
 * shared config and its ammunition; until then it fires nothing and shows no line. `TryShot`
 * spends a round, launches the bullet and starts a cooldown for the next round or the next box;
 * both kinds share one timer and one routine, and report through events. Apart from that, each
 * frame measures the distance ahead and updates the line and its dot. The shot and the line use
 * the same speed and elevation, so a change to either moves both.
 */
#include "battle/cannon/gun/CannonFire.h"

#include "battle/cannon/audio/AudioItem.h"
#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/effects/TrajectoryLine.h"
#include "battle/cannon/gun/CannonCamera.h"
#include "battle/cannon/gun/CannonRotation.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/explosions/ExplodingBaseBehaviour.h"
#include "engine/camera/CameraImpulse.h"
#include "engine/content/Fields.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/GameTagsAndLayers.h"
#include "game/configs/CombatConfigs.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/maths/BezierCurve.h"
#include "ui/tweener/DunmarTweener.h"

namespace GameCore {

using namespace Engine;
using namespace GameTagsAndLayers;

namespace {

// Keeps the sine in `Speed` away from zero, where the speed would have no limit.
constexpr float MinAimingAngle = 1;  ///< degrees

constexpr float ArcTimeStep = 0.1f;  ///< s
constexpr std::size_t MaxArcPoints = 100;
/// A ray misses a surface that it starts on, so each one reaches past the start of the next.
constexpr float ArcOverlap = 0.1f;  ///< m
constexpr int CurvePoints = 64;
constexpr float CurveBulge = 5;  ///< m
/// The start of the line is left out, so that it does not cover the barrel.
constexpr int HiddenPoints = 8;
constexpr float DotLift = 0.1f;  ///< m

float Gravity() { return std::abs(Physics::Gravity().y); }

}  // namespace

REGISTER_TYPE(CannonFire, Component);

void CannonFire::Describe(Fields<CannonFire>& fields) {
    fields.Required("barrelTransfrom", &CannonFire::barrelTransfrom)
        .Required("recoilTweener", &CannonFire::recoilTweener)
        .Required("cannonRotation", &CannonFire::_cannonRotation)
        .Required("muzzle", &CannonFire::muzzle)
        .Required("fakeMuzzle", &CannonFire::fakeMuzzle)
        .Add("muzzleFlashVFX", &CannonFire::muzzleFlashVFX)
        .Add("shockWaveVFX", &CannonFire::shockWaveVFX)
        .Add("shotImpulse", &CannonFire::_shotImpulse)
        .Add("fireSFX", &CannonFire::fireSFX)
        .Add("reloadSFX", &CannonFire::reloadSFX)
        .Add("bulletName", &CannonFire::bulletName)
        .Required("trajectoryLine", &CannonFire::trajectoryLine)
        .Required("dot", &CannonFire::dot)
        .Add("isShowTrajectory", &CannonFire::isShowTrajectory)
        .Add("showDot", &CannonFire::showDot)
        .Add("alignDotNormal", &CannonFire::alignDotNormal)
        .Add("minDotSize", &CannonFire::minDotSize)
        .Add("maxDotSize", &CannonFire::maxDotSize);
}

void CannonFire::Initialize(std::shared_ptr<CannonConfig> data) {
    _data = std::move(data);
    Damage().IsPlayer = true;
    // The gun's unit in play: a duel puts its own beside the template's, which it switches off.
    Ref<PlayerUnit> dealer = GetInChildren<PlayerUnit>();
    Damage().DamageDealer = dealer ? dealer : GetInChildren<PlayerUnit>(Inactive::Include);
    ammoBoxCount = Ammunition().AmmoBoxCount();
    bulletCount = Ammunition().ammoBoxData.AmmoCount();
    // A reload under way ends with its last tick, and costs no box.
    ReloadTimer = Timer();
    _isChangingBox = false;
    CanFire = true;
}

void CannonFire::OnEnabled() {
    CannonCamera::OnSetNormalView->Subscribe(this, [this] { isMuzzleOffset = false; });
    CannonCamera::OnSetZoomView->Subscribe(this, [this] { isMuzzleOffset = true; });
}

void CannonFire::OnDisabled() {
    CannonCamera::OnSetNormalView->UnsubscribeAll(this);
    CannonCamera::OnSetZoomView->UnsubscribeAll(this);
}

void CannonFire::OnFrame() {
    if (_data) {
        // Unlike `GetDistance`, this looks past the gun's range; a reported 0 means that nothing
        // was met.
        const auto obstacle = Physics::Raycast(LineOfSight(), Infinity, AIMING_LAYERS);
        OnDistannceUpdate->Raise(obstacle ? obstacle->distance : 0, MaxShotDistance());
    }
    UpdateTrajectoryLine();
}

bool CannonFire::TryShot() {
    // The box flag is checked besides the timer, because the timer runs out at least a frame
    // before the routine fills the new box.
    if (!_data || !CanFire || IsCooldown() || _isChangingBox) return false;
    if (AmmoBoxIsEmpty() && AmmoIsEmpty()) return false;

    // Spent before `ShotImpl`, which picks the next step by what is left: of 2 rounds, the first
    // shot leaves 1 and starts a reload, the second leaves 0 and starts a box change, or reports
    // the end if no box is left.
    SetBulletCount(bulletCount - 1);
    ShotImpl();
    return true;
}

void CannonFire::ShotImpl() {
    LaunchBullet();
    PlayShotEffects();
    if (!AmmoIsEmpty()) {
        StartReloadingAmmoProcess();
    } else if (!AmmoBoxIsEmpty()) {
        StartChangingBox();
    } else {
        OnAmmunitionEmpty->Raise();
    }
    OnShot->Raise();
}

void CannonFire::PlayShotEffects() {
    recoilTweener->Play();
    _cannonRotation->PlayRecoil();
    if (muzzleFlashVFX) muzzleFlashVFX->Play();
    if (shockWaveVFX) shockWaveVFX->Play();
    if (_shotImpulse) _shotImpulse->GenerateImpulse(1);
    if (fireSFX) fireSFX->Play();
}

void CannonFire::LaunchBullet() {
    const auto bullet = PhysicsBullet::Take(bulletName, Muzzle()->Position(), Muzzle()->Rotation());
    bullet->GetObject()->SetLayer(PLAYER_BULLET_LAYER);
    bullet->FalloffDamage = FalloffDamage();
    ArmExplosion(*bullet);
    // Both handlers are in place before the bullet flies, so even a hit right at the muzzle is
    // reported.
    bullet->CollisionEvent.Subscribe(this, &CannonFire::OnBulletHit);
    bullet->DestroyedEvent.Subscribe(this, &CannonFire::OnBulletDestroyed);

    // The offset is the gap between the muzzle in use and the real one, and is zero when they are
    // the same. Its duration is the flight time along the line of sight: 500 m at 250 m/s gives 2
    // s.
    bullet->Shot(RollDamage(), {.velocity = CalculateVelocity(Speed()),
                                .offset = Muzzle()->Position() - muzzle->Position(),
                                .offsetDuration = GetDistance() / Speed()});
    BulletLaunchedEvent.Raise(bullet);
}

DamagePtr CannonFire::RollDamage() const {
    // Each shot gets its own copy, so that its random rolls do not leak into the config or a shell
    // still in the air.
    const DamagePtr damage = Damage().Clone();
    damage->OptimalRange = MaxShotDistance();
    damage->PenetrationMultiplier = ConfigsProvider::GetConfig<PenetrationConfig>()->GetRandomOffsetMultiplier();
    damage->IsCritical = damage->CritChance() > static_cast<float>(Random::Range(0, 100));
    return damage;
}

void CannonFire::ArmExplosion(const PhysicsBullet& bullet) const {
    const auto explosion = bullet.ExplodingBehaviour();
    if (!explosion) return;
    DamageData& splash = *explosion->Damage();
    splash.baseDamage = _data->aoeDamageData.TotalDamage(Damage().BaseDamage());
    splash.IsPlayer = Damage().IsPlayer;
    splash.DamageDealer = Damage().DamageDealer;
}

void CannonFire::OnBulletHit(const Ref<IBullet>& bullet, const Contact& collision) {
    if (const auto unit = collision.object->Get<BaseUnit>()) UnitHitEvent.Raise(bullet, unit);
}

void CannonFire::OnBulletDestroyed(const Ref<IBullet>& bullet) {
    bullet->CollisionEvent.UnsubscribeAll(this);
    bullet->DestroyedEvent.UnsubscribeAll(this);
}

void CannonFire::SetAmmoBoxCount(int count) {
    if (count <= 0) return;
    ammoBoxCount = count;
    OnAmmoBoxChange->Raise(count);
}

void CannonFire::SetBulletCount(int count) {
    if (count < 0) return;
    bulletCount = count;
    OnBulletChange->Raise(count);
}

void CannonFire::SetAmmoToMax() { SetBulletCount(_data ? Ammunition().ammoBoxData.AmmoCount() : 0); }

void CannonFire::StartReloadingAmmoProcess() {
    StartCooldown(ReloadAmmo().TotalTime(), *OnAmmoReloadingTick);
    if (ReloadAmmo().IsInstantReload) OnInstantReload->Raise();
}

void CannonFire::StartChangingBox() {
    _isChangingBox = true;
    StartCooldown(ReloadAmmoBox().TotalTime(), *OnAmmoBoxReloadingTick);
}

void CannonFire::FinishChangingBox() {
    _isChangingBox = false;
    SetAmmoBoxCount(ammoBoxCount - 1);
    SetAmmoToMax();
    // A new box still needs its round loaded, so the waits add up: 5 s for the box and 3 s for the
    // round make 8 s without a shot.
    if (!AmmoIsEmpty()) StartReloadingAmmoProcess();
}

// The routine holds the address of `tick`, so the event must outlive the cooldown.
void CannonFire::StartCooldown(float seconds, const ReloadTick& tick) {
    ReloadTimer.seconds = seconds;
    ReloadTimer.Run();
    // The last reload may still owe its closing tick, which would show this one as done.
    _cooldown.Stop();
    _cooldown = StartRoutine(Cooldown(&tick));
    if (reloadSFX) reloadSFX->Play();
}

Routine CannonFire::Cooldown(const ReloadTick* tick) {
    for (float progress = 0; progress < 1;) {
        // With 1 s left of 4 this gives 0.75. A reload of zero length counts as done at once,
        // which avoids dividing by zero.
        progress = ReloadTimer.seconds > 0 ? 1 - ReloadTimer.Left() / ReloadTimer.seconds : 1;
        tick->Raise(ReloadTimer.Left(), progress);
        co_await NextFrame;
    }
    tick->Raise(0, 1);
    if (_isChangingBox) FinishChangingBox();
}

// The launch speed whose range on level ground, at the limiting angle, is just the maximum: v =
// sqrt(R * g / sin(2a)). For 1000 m, a gravity of 10 and 1 degree, that is sqrt(10000 / 0.0349),
// about 535 m/s.
float CannonFire::Speed() const {
    return std::sqrt(MaxShotDistance() * Gravity() / std::sin(2 * std::max(AimingAngle(), MinAimingAngle) * DegToRad));
}

Ray CannonFire::LineOfSight() const { return {muzzle->Position(), muzzle->Forward()}; }

float CannonFire::GetDistance() const {
    const auto obstacle = Physics::Raycast(LineOfSight(), MaxShotDistance(), AIMING_LAYERS);
    return obstacle ? obstacle->distance : MaxShotDistance();
}

Vector3 CannonFire::CalculateVelocity(float speed) const {
    // The formula of `Speed` solved for the angle, at the distance aimed at. At 535 m/s, 1000 m
    // needs 1 degree and 500 m needs half a degree. A ratio of 1 or more adds no elevation, so the
    // shell leaves straight along the muzzle.
    const float sineOfDoubleElevation = GetDistance() * Gravity() / (speed * speed);
    const float elevation = sineOfDoubleElevation < 1 ? std::asin(sineOfDoubleElevation) / 2 * RadToDeg : 0;
    return AngleAxis(-elevation, Muzzle()->Right()) * Muzzle()->Forward() * speed;
}

std::optional<CannonFire::TargetPoint> CannonFire::GetTargetPoint(const Ray& from, float maxDistance) const {
    const auto hit = Physics::Raycast(from, maxDistance, AIMING_LAYERS);
    if (!hit) return std::nullopt;

    const Ref<Transform> struck = hit->rigidbody ? hit->rigidbody->GetTransform() : hit->collider->GetTransform();
    if (!struck->GetObject()->HasTag(UNIT_TAG)) return TargetPoint{hit->point, hit->normal};
    OnTargetUnit->Raise(struck);
    // On a unit the mark drops to the height of its origin: a hit 2 m up on a unit whose origin is
    // at 0 gives 0.
    return TargetPoint{{hit->point.x, struck->Position().y, hit->point.z}, struck->Up()};
}

void CannonFire::UpdateTrajectoryLine() {
    const bool isShown = _data && isShowTrajectory;
    trajectoryLine->GetObject()->SetActive(isShown);
    if (isShown) {
        std::vector<Vector3> points = CalculateTrajectory();
        // Needs at least this many points; the arc has 100 when nothing is hit, and the curve is
        // cut into 64.
        points.erase(points.begin(), points.begin() + HiddenPoints);
        trajectoryLine->SetPoints(points);
    }

    if (isShown && showDot) {
        UpdateDot();
    } else {
        dot->GetObject()->SetActive(false);
    }
}

std::vector<Vector3> CannonFire::CalculateTrajectory() const {
    const Vector3 origin = muzzle->Position();
    const Vector3 velocity = CalculateVelocity(Speed());
    std::vector<Vector3> points{origin};
    while (points.size() < MaxArcPoints) {
        // The count of points so far is the step number: the second point is at 0.1 s and the
        // hundredth at 9.9 s.
        const float time = ArcTimeStep * static_cast<float>(points.size());
        const Vector3 next = origin + velocity * time + Physics::Gravity() * (time * time / 2);
        const Vector3 step = next - points.back();
        if (const auto target = GetTargetPoint({points.back(), step}, Length(step) + ArcOverlap))
            return CurveTo(target->point);
        points.push_back(next);
    }
    return points;
}

/// The true arc is too flat to be seen from behind the gun.
std::vector<Vector3> CannonFire::CurveTo(Vector3 end) const {
    const Vector3 start = muzzle->Position();
    const Vector3 bulge = barrelTransfrom->Up() * CurveBulge;
    // At the middle, the two raised control points lift the curve by three quarters of the bulge,
    // 3.75 m.
    return BezierCurve({start, start + bulge, end + bulge, end}).GetSegments(CurvePoints);
}

void CannonFire::UpdateDot() {
    const int last = trajectoryLine->PositionCount() - 1;
    const Vector3 from = trajectoryLine->GetPosition(last - 1);
    // Starts from the last point but one, since a ray from the end of the line could start on the
    // surface and miss it.
    const auto target = GetTargetPoint({from, trajectoryLine->GetPosition(last) - from}, MaxShotDistance());
    dot->GetObject()->SetActive(target.has_value());
    if (!target) return;

    const Vector3 normal = alignDotNormal ? target->normal : -muzzle->Forward();
    // With sizes 1 and 5, a target at a quarter of the range gets 1 + 0.25 * 4 = 2, which makes up
    // for some of the distance.
    const float share = Distance(muzzle->Position(), target->point) / MaxShotDistance();
    dot->SetPose(target->point + normal * DotLift, LookRotation(normal));
    dot->SetLocalScale(Vector3(Lerp(minDotSize, maxDotSize, share)));
}

}  // namespace GameCore
