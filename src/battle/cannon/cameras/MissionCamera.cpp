#include "battle/cannon/cameras/MissionCamera.h"

#include "battle/cannon/cameras/CameraController.h"
#include "engine/camera/CameraBrain.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace GameCore {

using namespace Engine;

void OverviewCameraData::Describe(Fields<OverviewCameraData>& fields) {
    fields.Add("virtualCamera", &OverviewCameraData::virtualCamera)
        .Add("delay", &OverviewCameraData::delay)
        .Add("preventTransitionUntilEvent", &OverviewCameraData::preventTransitionUntilEvent)
        .Add("canSkip", &OverviewCameraData::canSkip)
        .Add("blendDefinition", &OverviewCameraData::blendDefinition);
}

void OverviewCameraData::SetActive(bool active) const {
    if (virtualCamera) virtualCamera->GetObject()->SetActive(active);
}

REGISTER_TYPE(MissionCamera, Component);

void MissionCamera::Describe(Fields<MissionCamera>& fields) {
    fields.Add("virtualCameras", &MissionCamera::_virtualCameras)
        .Add("canSkipAll", &MissionCamera::_canSkipAll)
        .Add("startPriority", &MissionCamera::_startPriority)
        .Add("enableAfterIntro", &MissionCamera::_enableAfterIntro)
        .Add("disableAfterIntro", &MissionCamera::_disableAfterIntro)
        .Operation("RequestNextCamera", &MissionCamera::RequestNextCamera);
}

bool MissionCamera::IsClicked() { return Input::WasPointerPressed() && Time::Scale() > 0; }

void MissionCamera::OnCreated() {
    if (const auto controller = CameraController::Instance()) {
        _cameraRigBrain = controller->CameraRigBrain();
        _defaultBlendDefinition = _cameraRigBrain->defaultBlend;
    }

    int priority = _startPriority;
    for (auto shot = _virtualCameras.rbegin(); shot != _virtualCameras.rend(); ++shot) {
        if (shot->virtualCamera) shot->virtualCamera->SetPriority(++priority);
    }
    SetShotsActive(false);
    SetIntroOver(false);
}

void MissionCamera::OnFrame() {
    if (!_canSkipAll || !_isShowing || _isInterrupted || !IsClicked()) return;
    _isInterrupted = true;
    StopProcess(false);
}

void MissionCamera::SetShotsActive(bool active) const {
    for (const OverviewCameraData& shot : _virtualCameras) shot.SetActive(active);
}

void MissionCamera::SetIntroOver(bool isOver) const {
    for (const auto& object : _enableAfterIntro) {
        if (object) object->SetActive(isOver);
    }
    for (const auto& object : _disableAfterIntro) {
        if (object) object->SetActive(!isOver);
    }
}

void MissionCamera::StartProcess(std::function<void()> endAction) {
    _isInterrupted = false;
    _endSequenceAction = std::move(endAction);
    SetShotsActive(true);
    StopAllRoutines();
    StartRoutine(Overview());
}

void MissionCamera::StopProcess(bool instantStop) {
    SetShotsActive(false);
    StopAllRoutines();
    if (!instantStop) return EndSequence();
    StartRoutine(EndAfter((_cameraRigBrain ? _cameraRigBrain->defaultBlend : _defaultBlendDefinition).BlendTime()));
}

Routine MissionCamera::Overview() {
    _isShowing = true;
    float blendTime = 0;
    for (const OverviewCameraData& shot : _virtualCameras) {
        co_await HoldShot(shot, blendTime);
        if (_cameraRigBrain) _cameraRigBrain->defaultBlend = shot.blendDefinition;
        shot.SetActive(false);
        blendTime = shot.blendDefinition.BlendTime();
    }
    co_await EndAfter(blendTime);
}

Routine MissionCamera::HoldShot(OverviewCameraData shot, float blendInTime) {
    _nextCameraRequested = false;
    float timer = shot.delay + blendInTime;
    for (bool isOver = false; !isOver;) {
        timer -= Time::Delta();
        const bool hasRunOut = timer <= 0 && (!shot.preventTransitionUntilEvent || _nextCameraRequested);
        const bool isSkipped = !_canSkipAll && shot.canSkip && timer <= shot.delay && IsClicked();
        isOver = hasRunOut || isSkipped;
        co_await NextFrame;
    }
}

Routine MissionCamera::EndAfter(float seconds) {
    co_await Seconds(seconds);
    EndSequence();
}

void MissionCamera::EndSequence() {
    SetIntroOver(true);
    _isShowing = false;
    if (const auto endAction = std::exchange(_endSequenceAction, nullptr)) endAction();
    if (_cameraRigBrain) _cameraRigBrain->defaultBlend = _defaultBlendDefinition;
}

}  // namespace GameCore
