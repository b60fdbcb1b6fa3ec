/*
 * Plays a list of camera shots as a coroutine, then swaps two sets of objects and calls the
 * caller's end action. The shots are all switched on at the start; turning them off one by one
 * lets the brain blend to the next, for which its default blend is overwritten per shot. The
 * normal end, a tap and StopProcess lead to EndSequence, which restores that blend.
 */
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
    fields.Add("virtualCameras", &MissionCamera::virtualCameras)
        .Add("canSkipAll", &MissionCamera::canSkipAll)
        .Add("startPriority", &MissionCamera::startPriority)
        .Add("enableAfterIntro", &MissionCamera::_enableAfterIntro)
        .Add("disableAfterIntro", &MissionCamera::_disableAfterIntro)
        .Operation("RequestNextCamera", &MissionCamera::RequestNextCamera);
}

bool MissionCamera::IsClicked() { return Input::WasPointerPressed() && Time::Scale() > 0; }

void MissionCamera::OnCreated() {
    if (const auto controller = CameraController::Instance()) {
        cameraRigBrain = controller->CameraRigBrain();
        // Kept because Overview overwrites the brain's default blend with that of each shot.
        defaultBlendDefinition = cameraRigBrain->defaultBlend;
    }

    int priority = startPriority;
    // Numbered from the back so that the first shot ranks highest: with three shots and a start of
    // 100 the priorities are 103, 102 and 101.
    for (auto shot = virtualCameras.rbegin(); shot != virtualCameras.rend(); ++shot) {
        if (shot->VirtualCamera()) shot->VirtualCamera()->SetPriority(++priority);
    }
    SetShotsActive(false);
    SetIntroOver(false);
}

void MissionCamera::OnFrame() {
    if (!canSkipAll || !_isShowing || isInterrupted || !IsClicked()) return;
    isInterrupted = true;
    StopProcess(false);
}

void MissionCamera::SetShotsActive(bool active) const {
    for (const OverviewCameraData& shot : virtualCameras) shot.SetActive(active);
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
    isInterrupted = false;
    endSequenceAction = std::move(endAction);
    SetShotsActive(true);
    StopAllRoutines();
    StartRoutine(Overview());
}

void MissionCamera::StopProcess(bool instantStop) {
    SetShotsActive(false);
    // The old routines must be stopped before EndAfter starts, or it would be stopped along with
    // them.
    StopAllRoutines();
    if (!instantStop) return EndSequence();
    StartRoutine(EndAfter((cameraRigBrain ? cameraRigBrain->defaultBlend : defaultBlendDefinition).BlendTime()));
}

Routine MissionCamera::Overview() {
    _isShowing = true;
    float blendTime = 0;
    for (const OverviewCameraData& shot : virtualCameras) {
        co_await HoldShot(shot, blendTime);
        // Set before the shot goes off, because the brain needs it for the blend that this sets in
        // motion.
        if (cameraRigBrain) cameraRigBrain->defaultBlend = shot.BlendDefinition();
        shot.SetActive(false);
        blendTime = shot.BlendDefinition().BlendTime();
    }
    co_await EndAfter(blendTime);
}

Routine MissionCamera::HoldShot(OverviewCameraData shot, float blendInTime) {
    // A request left from an earlier shot must not end this one.
    _nextCameraRequested = false;
    float timer = shot.Delay() + blendInTime;
    for (bool isOver = false; !isOver;) {
        timer -= Time::Delta();
        const bool hasRunOut = timer <= 0 && (!shot.PreventTransitionUntilEvent() || _nextCameraRequested);
        // With a delay of 2 s and a blend-in of 1.5 s the timer starts at 3.5, and a tap counts
        // from 2 downwards. With `canSkipAll` OnFrame takes the tap instead.
        const bool isSkipped = !canSkipAll && shot.CanSkip() && timer <= shot.Delay() && IsClicked();
        isOver = hasRunOut || isSkipped;
        // The wait comes even when the shot is over, so one tap cannot skip two shots.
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
    // Emptied before the call, so the action runs once and may itself start a new overview.
    if (const auto endAction = std::exchange(endSequenceAction, nullptr)) endAction();
    if (cameraRigBrain) cameraRigBrain->defaultBlend = defaultBlendDefinition;
}

}  // namespace GameCore
