/*
 * Shakes a view with a swing that dies away, and lets a component send such an impulse to all
 * brains in the roster. Each brain holds its own copy, which keeps its own time.
 */
#include "engine/camera/CameraImpulse.h"

#include "engine/camera/CameraBrain.h"
#include "engine/content/Fields.h"
#include "engine/render/Roster.h"

namespace Engine {

REGISTER_TYPE(CameraImpulseSource, Component);

void CameraImpulse::Describe(Fields<CameraImpulse>& fields) {
    fields.Add("angles", &CameraImpulse::angles)
        .Add("offset", &CameraImpulse::offset)
        .Add("frequency", &CameraImpulse::frequency)
        .Add("duration", &CameraImpulse::duration);
}

void CameraImpulse::Shake(CameraView& view, float seconds) {
    elapsed += seconds;
    if (IsOver()) return;
    const float left = 1.0f - elapsed / duration;
    // The square makes it die quickly at first and end softly at 0. At 0.125 s of 0.5 s and 10 Hz,
    // 0.75 * 0.75 * sin(2.5 pi) gives 0.5625 of the full offset and angles.
    const float swing = left * left * std::sin(2.0f * Pi * frequency * elapsed);
    view.Shake(offset * swing, angles * swing);
}

void CameraImpulseSource::Describe(Fields<CameraImpulseSource>& fields) {
    fields.Add("impulse", &CameraImpulseSource::_impulse)
        .Operation("GenerateImpulse", &CameraImpulseSource::GenerateImpulse);
}

void CameraImpulseSource::GenerateImpulse(float force) {
    // Scales a copy, so that the force of one call does not carry over to the next.
    CameraImpulse impulse = _impulse;
    impulse.angles *= force;
    impulse.offset *= force;
    for (CameraBrain* brain : Roster<CameraBrain>::All()) brain->AddImpulse(impulse);
}

}  // namespace Engine
