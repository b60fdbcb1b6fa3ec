#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Engine {
class CameraFollow;
class CameraOrbit;
class VirtualCamera;
}  // namespace Engine

namespace GameCore {

class CannonCamera;
class IBullet;

/// Follows a shell in slow motion, circles its hit, and gives the view back to the gun.
///
/// It runs on the real clock. While the game is paused it stands still and leaves the time scale alone.
class KillCameraController : public Engine::Component {
public:
    /// Cuts the sequence short once it holds. May be empty.
    using StopCondition = std::function<bool()>;

    static void Describe(Engine::Fields<KillCameraController>& fields);

    /// The caller runs it, and may stop it in order to start another.
    Engine::Routine PlayKillCamera(Engine::Ref<IBullet> bullet, StopCondition stopCondition);
    bool IsPlaying() const { return _isPlaying; }

protected:
    void OnDisabled() override;

private:
    Engine::Routine FollowProjectileUntilCloseToTarget(Engine::Ref<IBullet> bullet);
    Engine::Routine ShowUnitHitClose(Engine::Ref<IBullet> bullet);
    void Finish();
    void GiveViewBack();

    bool IsStopped();
    bool IsCloseToHit(const IBullet& bullet) const;
    void SetTimeScale(float scale);

    /// Calls `step` with the seconds so far in each frame that is not paused, until it gives false or the stop comes.
    Engine::Routine EachFrame(std::function<bool(float)> step);
    Engine::Routine Over(float duration, std::function<void(float)> showProgress);
    Engine::Routine EaseTimeScale(float to, float duration);

    Engine::Ref<CannonCamera> _cannonCamera;

    Engine::Ref<Engine::VirtualCamera> _projectileCamera;
    Engine::Ref<Engine::CameraFollow> _projectileFollow;
    float _projectileFlyTimeScale = 0.5f;
    float _maxOffsetX = 0.5f;                 ///< m to either side of the shell, at random
    float _distanceToSwitchToHitCamera = 10;  ///< m
    Engine::LayerMask _hitDetectionMask;

    Engine::Ref<Engine::VirtualCamera> _hitCamera;
    Engine::Ref<Engine::CameraOrbit> _hitCameraOrbitalFollow;
    float _unitHitTimeScale = 0.2f;
    float _unitHitChangeTimeScalePeriodSec = 0.2f;
    float _unitHitTimeSec = 1;  ///< of the orbit
    float _unitHitCameraRotationDeg = 100;
    float _returnDelaySec = 0.5f;

    StopCondition _stopCondition;
    float _timeScale = 1;  ///< its own, which it puts back after a pause
    bool _isPlaying = false;
    bool _isStopped = false;
};

}  // namespace GameCore
