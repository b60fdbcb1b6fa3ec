/*
 * Turns one Shot into a timed series of rockets. Barrage fixes the aim point once, then for each
 * rocket plays the flash and starts a LaunchLater routine of its own, so launches overlap when
 * launchDelay is longer than fireInterval. LaunchLater reads the tube's pose after its delay and
 * picks the speed that carries a rocket from there to the aim point. The target itself is handed
 * along too, for homing.
 */
#include "battle/units/weapons/RocketLauncherController.h"

#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(RocketLauncherController, GunController);
REGISTER_TYPE(TurretRocketLauncherController, RocketLauncherController);

void RocketLauncherController::Describe(Fields<RocketLauncherController>& fields) {
    using Launcher = RocketLauncherController;
    fields.Required("sources", &Launcher::_sources)
        .Add("launchCount", &Launcher::launchCount)
        .Add("fireInterval", &Launcher::fireInterval)
        .Add("launchDelay", &Launcher::launchDelay)
        .Add("minRange", &Launcher::_minRange)
        .Add("minSpeed", &Launcher::minSpeed)
        .Add("maxSpeed", &Launcher::maxSpeed)
        .Add("scatterRadius", &Launcher::scatterRadius)
        .Add("useHomingBehaviour", &Launcher::useHomingBehaviour)
        .Add("homingData", &Launcher::_homingData)
        .Add("aoeRange", &Launcher::_aoeRange)
        .Add("aoeDamage", &Launcher::_aoeDamage)
        .Add("mainBody", &Launcher::mainBody)
        .Add("launchRecoilForce", &Launcher::launchRecoilForce);
}

void RocketLauncherController::Shot(const Ref<BaseUnit>& target) {
    // Barrage takes the tube index modulo the number of sources, so an empty list has to be
    // stopped here.
    if (IsReady() && !_sources.empty()) StartRoutine(Barrage(target));
}

bool RocketLauncherController::InRange(const Ref<BaseUnit>& target) const {
    return target &&
           Distance(GetTransform()->Position(), target->GetTransform()->Position()) >= static_cast<float>(_minRange);
}

void RocketLauncherController::Init(const UnitPartsData& parts) {
    _aoeDamage.baseDamage = TruncateToInt(parts.AoeDamage);
}

Ref<Rocket> RocketLauncherController::GetBullet() const {
    const auto rocket = Rocket::Pool->Get(Rocket::GetTemplate(BulletName()));
    rocket->GetTransform()->SetLocalScale(GetTransform()->LocalScale());
    return rocket;
}

Routine RocketLauncherController::Barrage(Ref<BaseUnit> target) {
    BeginFiring();
    const Vector3 ahead = GetTransform()->Position() + GetTransform()->Forward() * static_cast<float>(_minRange);
    const Vector3 aim = target ? target->TargetPoint()->Position() : ahead;
    for (int index = 0; index < launchCount; ++index) {
        PlayShot(MuzzleFlash());
        // The tubes wrap round: with 3 sources and a launchCount of 5 the order is 0, 1, 2, 0, 1.
        StartRoutine(LaunchLater(_sources[index % _sources.size()], aim, target));
        co_await Seconds(fireInterval);
    }
    // This comes one fireInterval after the last flash and does not wait for the last LaunchLater
    // to finish.
    Reload();
}

Routine RocketLauncherController::LaunchLater(Ref<Transform> tube, Vector3 aim, Ref<BaseUnit> target) {
    co_await Seconds(launchDelay);

    const Vector3 direction = Scatter(tube->Forward(), scatterRadius, _minRange);
    const float speed = BallisticSpeed(*tube, aim);
    const auto rocket = GetBullet();
    rocket->GetTransform()->SetPose(tube->Position(), tube->Rotation());
    rocket->Launch(GetDamageData().Clone(), _aoeDamage.Clone(), _aoeRange, direction * speed, HomingOn(target, speed));
    if (mainBody) mainBody->AddForceAtPosition(launchRecoilForce, tube->Position(), ForceMode::Impulse);
}

// Solves the drag-free trajectory for speed: v = range * sqrt(g / lift), with lift = range *
// sin(2e) - 2 * height * cos(e)^2. At 45 degrees, a range of 40 m, level ground and a gravity of
// 9.81, lift is 40 and the speed about 19.8 m/s. A lift of zero or less means that the aim point
// lies on or above the tube's line, where no speed reaches it, so the fastest is used.
float RocketLauncherController::BallisticSpeed(const Transform& tube, Vector3 aim) const {
    const float elevation = -tube.EulerAngles().x * DegToRad;
    const Vector3 toAim = aim - tube.Position();
    const float range = std::max(Length(ProjectOnPlane(toAim, Up)), static_cast<float>(_minRange));
    const float lift = range * std::sin(2 * elevation) - 2 * toAim.y * std::pow(std::cos(elevation), 2.0f);

    const auto fastest = static_cast<float>(maxSpeed);
    const bool isOutOfReach = lift <= 0;
    if (isOutOfReach) return fastest;
    return Clamp(range * std::sqrt(std::abs(Physics::Gravity().y) / lift), static_cast<float>(minSpeed), fastest);
}

std::optional<HomingData> RocketLauncherController::HomingOn(const Ref<BaseUnit>& target, float launchSpeed) const {
    if (!useHomingBehaviour || !target) return std::nullopt;
    HomingData homing = _homingData;
    homing.Target = target->TargetPoint();
    homing.UnitTarget = target.As<Unit>();
    // A speed of 0 in the data makes the rocket home at the speed it was launched with.
    if (homing.speed == 0) homing.speed = launchSpeed;
    return homing;
}

}  // namespace GameCore
