/*
 * Shows or hides a virtual camera and, for as long as it is shown, steps the camera brain by hand
 * with unscaled frame time, so the view moves even at a time scale of zero. Destroying the updater
 * also ends the manual mode.
 */
#include "battle/cannon/cameras/IntroCamera.h"

#include "battle/cannon/cameras/CameraController.h"
#include "engine/camera/CameraBrain.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float NoOverride = -1;

}  // namespace

REGISTER_TYPE(CameraRigManualUpdate, Component);

void CameraRigManualUpdate::OnCreated() { _brain = CameraController::Instance()->CameraRigBrain(); }

void CameraRigManualUpdate::SetIsUpdateManual(bool isManual) {
    // A call that changes nothing returns here, so switching off twice, as by Deactivate and then
    // OnDestroyed, clears the override once.
    if (std::exchange(_isUpdateManual, isManual) == isManual) return;
    CameraBrain::SetFrameTimeOverride(isManual ? Time::UnscaledDelta() : NoOverride);
}

void CameraRigManualUpdate::OnFrame() {
    if (!_isUpdateManual) return;
    // The frame in which it was switched on is usually the long one of a load.
    CameraBrain::SetFrameTimeOverride(Time::UnscaledDelta());
    _brain->Step();
}

REGISTER_TYPE(IntroCamera, Component);

void IntroCamera::Describe(Fields<IntroCamera>& fields) {
    fields.Required("vcam", &IntroCamera::vcam).Required("manualUpdate", &IntroCamera::manualUpdate);
}

void IntroCamera::SetShown(bool isShown) {
    vcam->GetObject()->SetActive(isShown);
    manualUpdate->SetIsUpdateManual(isShown);
}

}  // namespace GameCore
