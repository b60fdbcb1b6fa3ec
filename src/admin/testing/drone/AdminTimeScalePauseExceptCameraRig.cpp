/*
 * Stops game time by setting its scale to 0, and meanwhile steps the camera brain by hand in each
 * late frame with the unscaled frame time. SetIsPaused handles only the flag and the end of the
 * override, while Pause and Resume also set the time scale.
 */
#include "admin/testing/drone/AdminTimeScalePauseExceptCameraRig.h"

#include "engine/camera/CameraBrain.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"

using namespace Engine;

namespace Velmora::Admin {

REGISTER_TYPE(AdminTimeScalePauseExceptCameraRig, Component);

void AdminTimeScalePauseExceptCameraRig::Describe(Fields<AdminTimeScalePauseExceptCameraRig>& fields) {}

void AdminTimeScalePauseExceptCameraRig::OnCreated() { _brain = Scenes::Find<CameraBrain>(); }

// Only a change from paused to running ends the override; a repeated false does nothing.
void AdminTimeScalePauseExceptCameraRig::SetIsPaused(bool paused) {
    // Left in place, the override would hold every camera to the last paused frame's time.
    if (std::exchange(_isPaused, paused) && !paused) CameraBrain::SetFrameTimeOverride(-1.0f);
}

void AdminTimeScalePauseExceptCameraRig::Pause() {
    SetIsPaused(true);
    Time::SetScale(0.0f);
}

void AdminTimeScalePauseExceptCameraRig::Resume() {
    SetIsPaused(false);
    Time::SetScale(1.0f);
}

void AdminTimeScalePauseExceptCameraRig::OnDisabled() { SetIsPaused(false); }

void AdminTimeScalePauseExceptCameraRig::OnLateFrame() {
    if (!_isPaused) return;
    // Looks again when there was no brain at creation or the reference no longer holds.
    if (!_brain) _brain = Scenes::Find<CameraBrain>();
    if (!_brain) return;
    // Set before the step, so that the step runs on this frame's real time.
    CameraBrain::SetFrameTimeOverride(Time::UnscaledDelta());
    _brain->Step();
}

}  // namespace Velmora::Admin
