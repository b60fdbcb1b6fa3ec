/*
 * Picks the shots that the kill camera follows, as each shell leaves the gun. A held fire button
 * wins over everything and skips the prediction. Otherwise a shot has to qualify as the finishing
 * one, or as a critical or drawn one within the limit, and its arc must then pass near something
 * on the unit layers. Both ways end in `Play`, which keeps one camera routine at a time.
 */
#include "battle/cannon/cameras/CannonKillCamera.h"

#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/cameras/KillCameraController.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "toolkit/physics/BallisticTrajectory.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float PredictedFlightTime = 10;  ///< s
constexpr int PredictedPoints = 20;
constexpr float PredictionRadius = 2;  ///< m

constexpr float LimitWindow = 60;  ///< s
constexpr float CancelDelay = 1;   ///< s
constexpr float CancelInputSquared = 0.2f;

// Works on a copy of the unit list, because the filtering erases entries. Damage equal to the
// remaining health counts as a kill: 120 against 120 HP passes.
bool FinishesLastEnemy(const DamageData& damage) {
    std::vector<Ref<Unit>> enemies = *Unit::List;
    std::erase_if(enemies, [](const Ref<Unit>& unit) { return unit->TeamId() != Team::EnemyId || unit->IsDead(); });
    return enemies.size() == 1 && damage.TotalDamage() >= enemies.front()->HP();
}

}  // namespace

REGISTER_TYPE(PhysicsBulletHitPrediction, Component);

void PhysicsBulletHitPrediction::Describe(Fields<PhysicsBulletHitPrediction>& fields) {
    fields.Required("unitLayerMask", &PhysicsBulletHitPrediction::_unitLayerMask);
}

bool PhysicsBulletHitPrediction::PredictEnemyHit(const PhysicsBullet& physicsBullet) const {
    // The arc is built from the shell's present position and velocity, so it holds for a shell
    // that has just been launched and has its speed set.
    const BallisticTrajectory arc(physicsBullet.GetTransform()->Position(), physicsBullet.RigidBody()->Velocity(),
                                  PredictedFlightTime);
    RaycastHit hit;
    // Whatever lies on the mask counts as a hit; the team is not checked here.
    return BallisticTrajectoryImpls::SphereCast(arc, PredictionRadius, _unitLayerMask, hit, PredictedPoints);
}

REGISTER_TYPE(CannonKillCamera, Component);

void CannonKillCamera::Describe(Fields<CannonKillCamera>& fields) {
    fields.Required("cannonController", &CannonKillCamera::_cannonController)
        .Required("killCamController", &CannonKillCamera::_killCamController)
        .Required("physicsBulletHitPrediction", &CannonKillCamera::_physicsBulletHitPrediction)
        .Add("randomKillcamChance01", &CannonKillCamera::_randomKillcamChance01)
        .Add("autoShowKillCams", &CannonKillCamera::_autoShowKillCams)
        .Add("useCritKillCamsLimit", &CannonKillCamera::_useCritKillCamsLimit)
        .Add("critKillCamsLimitTimesPerMinute", &CannonKillCamera::_critKillCamsLimitTimesPerMinute)
        .Add("showLog", &CannonKillCamera::_showLog);
}

void CannonKillCamera::OnEnabled() {
    _cannonController->FireBehaviour()->BulletLaunchedEvent.Subscribe(this, &CannonKillCamera::OnBulletLaunched);
}

void CannonKillCamera::OnDisabled() {
    Unsubscribe(_cannonController->FireBehaviour(), &CannonFire::BulletLaunchedEvent, this,
                &CannonKillCamera::OnBulletLaunched);
}

void CannonKillCamera::OnBulletLaunched(const Ref<PhysicsBullet>& bullet) {
    // The player asked for this camera, so it plays even for a likely miss and ends when the
    // button is released.
    if (_cannonController->IsHoldingFireInput) {
        return Play(bullet, [cannon = _cannonController] { return !cannon->IsHoldingFireInput; });
    }
    if (!_autoShowKillCams) return;

    if (!_lastUnitKillCamShown && FinishesLastEnemy(*bullet->Damage())) {
        Report("Showing kill cam for finishing bullet on last enemy.");
        // The flag is set only if the camera really played. After a predicted miss, the next
        // finishing shot gets another try.
        _lastUnitKillCamShown = PredictHitAndForceShowKillCam(bullet);
    } else if (bullet->Damage()->IsCritical || Random::Value() <= _randomKillcamChance01) {
        TryOccasionalKillCam(bullet);
    }
}

void CannonKillCamera::TryOccasionalKillCam(const Ref<PhysicsBullet>& bullet) {
    // With a limit of 2, the third qualifying shot in a window is skipped before any prediction is
    // made.
    if (_useCritKillCamsLimit && _critKillCamsInLastMinute >= _critKillCamsLimitTimesPerMinute) {
        return Report(fmt::format("Kill cam limit {0} exceeded for this minute, skipping kill cam.",
                                  _critKillCamsLimitTimesPerMinute));
    }
    Report(fmt::format("Showing auto kill cam {}",
                       bullet->Damage()->IsCritical ? "for critical hit." : "by random chance."));
    PredictHitAndForceShowKillCam(bullet);

    if (!_useCritKillCamsLimit) return;
    // The window opens with the first counted shot and does not slide: shots at 0 s and 50 s are
    // both forgotten at 60 s. While it runs, later shots must not restart it, or steady fire would
    // keep putting off the reset.
    if (!_kilCamLimitRoutine.IsRunning()) _kilCamLimitRoutine = StartRoutine(ResetLimitAfterMinute());
    // Counted whatever the prediction said, so a likely miss uses up a place too.
    ++_critKillCamsInLastMinute;
}

Routine CannonKillCamera::ResetLimitAfterMinute() {
    co_await RealSeconds(LimitWindow);
    _critKillCamsInLastMinute = 0;
}

bool CannonKillCamera::PredictHitAndForceShowKillCam(const Ref<PhysicsBullet>& bullet) {
    if (!_physicsBulletHitPrediction->PredictEnemyHit(*bullet)) return false;
    // Input is ignored for the first second, so that aiming or firing carried over from the shot
    // doesn't end the camera at once. Unscaled time keeps that second the same length if the
    // game's time is slowed.
    Play(bullet, [self = Ref(this), start = Time::UnscaledNow()] {
        return Time::UnscaledNow() - start >= CancelDelay && self->IsPlayerCancelling();
    });
    return true;
}

bool CannonKillCamera::IsPlayerCancelling() const {
    // Compared squared to save a root: 0.2 stands for an input length of about 0.45, so slight
    // stick movement doesn't cancel.
    return _cannonController->IsHoldingFireInput || SqrLength(_cannonController->Input) > CancelInputSquared;
}

void CannonKillCamera::Play(const Ref<PhysicsBullet>& bullet, std::function<bool()> stopCondition) {
    // The earlier camera is stopped first; otherwise two routines would run on the same controller
    // and the older one could no longer be reached through the handle.
    _currentKillCam.Stop();
    _currentKillCam = StartRoutine(_killCamController->PlayKillCamera(bullet, std::move(stopCondition)));
}

void CannonKillCamera::Report(std::string_view message) const {
    if (_showLog) Log::Info("<b>[CannonKillCamera]</b> {}", message);
}

}  // namespace GameCore
