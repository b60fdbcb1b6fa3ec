#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace GameCore {

class CannonController;
class KillCameraController;
class PhysicsBullet;

/// Tells at the launch whether a shell's arc comes near a unit. The ground does not stop the arc.
class PhysicsBulletHitPrediction : public Engine::Component {
public:
    static void Describe(Engine::Fields<PhysicsBulletHitPrediction>& fields);

    bool PredictEnemyHit(const PhysicsBullet& physicsBullet) const;

private:
    Engine::LayerMask _unitLayerMask;
};

/// Decides which shots get the kill camera: any while the fire button is held, and by itself a likely hit that finishes
/// the last enemy, is critical or wins a draw.
class CannonKillCamera : public Engine::Component {
public:
    static void Describe(Engine::Fields<CannonKillCamera>& fields);

    bool AutoShowKillCams() const { return _autoShowKillCams; }
    void SetAutoShowKillCams(bool show) { _autoShowKillCams = show; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnBulletLaunched(const Engine::Ref<PhysicsBullet>& bullet);
    void TryOccasionalKillCam(const Engine::Ref<PhysicsBullet>& bullet);
    bool PredictHitAndForceShowKillCam(const Engine::Ref<PhysicsBullet>& bullet);
    void Play(const Engine::Ref<PhysicsBullet>& bullet, std::function<bool()> stopCondition);
    bool IsPlayerCancelling() const;
    Engine::Routine ResetLimitAfterMinute();
    void Report(std::string_view message) const;

    Engine::Ref<CannonController> _cannonController;
    Engine::Ref<KillCameraController> _killCamController;
    Engine::Ref<PhysicsBulletHitPrediction> _physicsBulletHitPrediction;
    float _randomKillcamChance01 = 0.1f;
    bool _autoShowKillCams = true;
    bool _useCritKillCamsLimit = true;
    int _critKillCamsLimitTimesPerMinute = 2;  ///< of the critical and drawn ones, also those that miss
    bool _showLog = false;

    int _critKillCamsInLastMinute = 0;
    bool _lastUnitKillCamShown = false;
    Engine::RoutineHandle _currentKillCam;
    Engine::RoutineHandle _kilCamLimitRoutine;
};

}  // namespace GameCore
