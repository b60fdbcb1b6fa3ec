/*
 * Runs a chain of coroutines that chases a flying shell, cuts to a second camera shortly before
 * the hit, orbits it and then restores the gun's view. PlayKillCamera awaits the stages in turn,
 * and their waits go through EachFrame, which checks the stop condition and sits out pauses. The
 * stages share `_timeScale`, the wanted scale, kept apart from the engine's own so that it
 * outlasts a pause. Finish resets the scale and the cameras at the end, on a replacement and on
 * disabling.
 */
#include "battle/cannon/cameras/KillCameraController.h"

#include "battle/cannon/bullets/IBullet.h"
#include "battle/cannon/gun/CannonCamera.h"
#include "engine/camera/CameraStages.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

namespace {

/// Into the slow motion and out of it.
constexpr float TimeScaleEaseTime = 0.5f;  ///< s

bool IsPaused() { return Time::Scale() == 0; }

bool IsFlying(const Ref<IBullet>& bullet) { return bullet && bullet->IsFlying(); }

// The pose is set before the camera is switched on, so it starts from `from` and not from where
// its last use left it.
void Watch(VirtualCamera& camera, const Ref<Transform>& target, const Transform& from) {
    camera.SetFollow(target);
    camera.SetLookAt(target);
    camera.GetTransform()->SetPose(from.Position(), from.Rotation());
    camera.GetObject()->SetActive(true);
}

}  // namespace

REGISTER_TYPE(KillCameraController, Component);

void KillCameraController::Describe(Fields<KillCameraController>& fields) {
    using Self = KillCameraController;
    fields.Required("cannonCamera", &Self::_cannonCamera)
        .Required("projectileCamera", &Self::_projectileCamera)
        .Required("projectileFollow", &Self::_projectileFollow)
        .Add("projectileFlyTimeScale", &Self::_projectileFlyTimeScale)
        .Add("maxOffsetX", &Self::_maxOffsetX)
        .Add("distanceToSwitchToHitCamera", &Self::_distanceToSwitchToHitCamera)
        .Required("hitDetectionMask", &Self::_hitDetectionMask)
        .Required("hitCamera", &Self::_hitCamera)
        .Required("hitCameraOrbitalFollow", &Self::_hitCameraOrbitalFollow)
        .Add("unitHitTimeScale", &Self::_unitHitTimeScale)
        .Add("unitHitChangeTimeScalePeriodSec", &Self::_unitHitChangeTimeScalePeriodSec)
        .Add("unitHitTimeSec", &Self::_unitHitTimeSec)
        .Add("unitHitCameraRotationDeg", &Self::_unitHitCameraRotationDeg)
        .Add("returnDelaySec", &Self::_returnDelaySec);
}

Routine KillCameraController::PlayKillCamera(Ref<IBullet> bullet, StopCondition stopCondition) {
    // A sequence that this one replaces has stopped wherever it was.
    Finish();
    _isPlaying = true;
    _isStopped = false;
    _stopCondition = std::move(stopCondition);
    UIManager::SceneLayer()->Clean();

    co_await FollowProjectileUntilCloseToTarget(bullet);
    // A shell that stopped flying during the chase gets no close-up; the chase has by then eased
    // the time back itself.
    if (IsFlying(bullet) && !IsStopped()) co_await ShowUnitHitClose(bullet);
    Finish();
    GiveViewBack();
}

Routine KillCameraController::FollowProjectileUntilCloseToTarget(Ref<IBullet> bullet) {
    Watch(*_projectileCamera, bullet->BulletTransform(), *bullet->BulletTransform());
    _projectileFollow->followOffset.x = Random::Range(-_maxOffsetX, _maxOffsetX);

    co_await EachFrame([&](float seconds) {
        // With the default of 0.5 the scale is 0.75 after 0.25 s and 0.5 after 0.5 s.
        SetTimeScale(Lerp(1, _projectileFlyTimeScale, seconds / TimeScaleEaseTime));
        return IsFlying(bullet) && !IsCloseToHit(*bullet);
    });
    if (!IsFlying(bullet)) co_await EaseTimeScale(1, TimeScaleEaseTime);
    _projectileCamera->GetObject()->SetActive(false);
}

Routine KillCameraController::ShowUnitHitClose(Ref<IBullet> bullet) {
    const Ref<Transform> shell = bullet->BulletTransform();
    const Ref<Transform> chaser = _projectileCamera->GetTransform();
    // The sign of the orbit depends on the side of the shell that the chase camera is on: at a
    // local x of 0.3 it is -1, so halfway through the default 100 degrees the angle is -50.
    const float side = shell->InverseTransformPoint(chaser->Position()).x >= 0 ? -1 : 1;
    _hitCameraOrbitalFollow->horizontalAngle = 0;
    Watch(*_hitCamera, shell, *chaser);

    co_await EaseTimeScale(_unitHitTimeScale, _unitHitChangeTimeScalePeriodSec);
    co_await EachFrame([&](float) { return IsFlying(bullet); });
    co_await Over(_unitHitTimeSec, [&](float progress) {
        _hitCameraOrbitalFollow->horizontalAngle = _unitHitCameraRotationDeg * progress * side;
    });
    co_await EaseTimeScale(1, TimeScaleEaseTime);
    co_await EachFrame([&](float seconds) { return seconds < _returnDelaySec; });
}

void KillCameraController::Finish() {
    // Only a running sequence resets the scale, so disabling an idle controller leaves a scale set
    // elsewhere alone.
    if (std::exchange(_isPlaying, false)) SetTimeScale(1);
    for (const auto& camera : {_projectileCamera, _hitCamera}) {
        if (camera) camera->GetObject()->SetActive(false);
    }
}

void KillCameraController::GiveViewBack() {
    if (_cannonCamera->IsWrecked()) return;
    if (_cannonCamera->CurrentViewState() == CannonViewType::Zoom) {
        _cannonCamera->SetZoomView(false);
    } else {
        _cannonCamera->SetNormalView(false);
    }
}

void KillCameraController::OnDisabled() { Finish(); }

bool KillCameraController::IsStopped() {
    // The stop latches: once the condition has held it is not asked again, and each later
    // EachFrame ends before its first step. PlayKillCamera clears it.
    _isStopped = _isStopped || (_stopCondition && _stopCondition());
    return _isStopped;
}

bool KillCameraController::IsCloseToHit(const IBullet& bullet) const {
    const Ref<Transform> shell = bullet.BulletTransform();
    return Physics::Raycast({shell->Position(), shell->Forward()}, _distanceToSwitchToHitCamera, _hitDetectionMask)
        .has_value();
}

void KillCameraController::SetTimeScale(float scale) {
    _timeScale = scale;
    // During a pause the value is only stored; writing it to the engine would end the pause.
    if (!IsPaused()) Time::SetScale(scale);
}

Routine KillCameraController::EachFrame(std::function<bool(float)> step) {
    float seconds = 0;
    while (!IsStopped() && step(seconds)) {
        // The step has already run with 0 seconds before the first frame is awaited. Paused frames
        // pass in this inner loop uncounted, and the scale is then written again because the end
        // of a pause may have set another.
        do {
            co_await NextFrame;
        } while (IsPaused());
        SetTimeScale(_timeScale);
        seconds += Time::UnscaledDelta();
    }
}

Routine KillCameraController::Over(float duration, std::function<void(float)> showProgress) {
    co_await EachFrame([&](float seconds) {
        // The last call gets exactly 1 even when a frame overshoots, and a duration of 0 gives
        // just that call, without a division.
        showProgress(seconds < duration ? seconds / duration : 1);
        return seconds < duration;
    });
}

Routine KillCameraController::EaseTimeScale(float to, float duration) {
    const float from = _timeScale;
    co_await Over(duration, [&](float progress) { SetTimeScale(Lerp(from, to, progress)); });
}

}  // namespace GameCore
