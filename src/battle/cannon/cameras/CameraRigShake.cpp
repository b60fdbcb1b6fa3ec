/*
 * Shakes a virtual camera by driving its noise from a routine, on request or when enabled. The
 * frequency is set once, while the amplitude falls in a straight line to zero.
 */
#include "battle/cannon/cameras/CameraRigShake.h"

#include "engine/camera/CameraStages.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"

namespace GameCore {

using namespace Engine;

namespace {

Routine Shake(Ref<CameraNoise> noise, float intensity, float duration) {
    noise->frequencyGain = intensity;
    // With intensity 2 over 0.5 s, the amplitude is 2 at first and 1 after 0.25 s. A duration of 0
    // skips the loop, and with it the division.
    for (float remaining = duration; remaining > 0; remaining -= Time::Delta()) {
        noise->amplitudeGain = intensity * remaining / duration;
        co_await NextFrame;
    }
    // The last pass through the loop still leaves a small amplitude, so it is cleared here.
    noise->amplitudeGain = 0;
}

}  // namespace

REGISTER_TYPE(CameraRigShake, Component);

void CameraRigShake::Describe(Fields<CameraRigShake>& fields) {
    fields.Add("virtualCamera", &CameraRigShake::virtualCamera)
        .Add("intensity", &CameraRigShake::_intensity)
        .Add("duration", &CameraRigShake::_duration)
        .Add("playOnEnabled", &CameraRigShake::playOnEnabled)
        .Operation("ShakeCamera", static_cast<void (CameraRigShake::*)()>(&CameraRigShake::ShakeCamera));
}

void CameraRigShake::OnEnabled() {
    if (playOnEnabled) ShakeCamera();
}

void CameraRigShake::ShakeCamera(float intensity, float duration) {
    if (const auto noise = virtualCamera ? virtualCamera->Get<CameraNoise>() : nullptr)
        StartRoutine(Shake(noise, intensity, duration));
}

}  // namespace GameCore
