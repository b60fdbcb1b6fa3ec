/*
 * Sets the sky's rotation each frame from the angle saved at the start plus the running clock, and
 * writes the saved angle back on destruction.
 */
#include "battle/cannon/environment/RotateSkybox.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Environment.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(RotateSkybox, Component);

void RotateSkybox::Describe(Fields<RotateSkybox>& fields) {
    fields.Add("rotateDegPerSec", &RotateSkybox::_rotateDegPerSec);
}

void RotateSkybox::OnStarted() {
    if (const auto environment = Environment::Current()) _defaultRotation = environment->skyRotation;
}

void RotateSkybox::OnFrame() {
    // Computed from the clock rather than added up, so frame rate causes no drift: at 0.5 degrees
    // per second, a clock of 60 s gives the saved angle plus 30.
    if (const auto environment = Environment::Current())
        environment->skyRotation = _defaultRotation + Time::Now() * _rotateDegPerSec;
}

void RotateSkybox::OnDestroyed() {
    if (const auto environment = Environment::Current()) environment->skyRotation = _defaultRotation;
}

}  // namespace GameCore
