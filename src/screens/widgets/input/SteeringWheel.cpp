/*
 * Turns a drag into rotation steps of the handle: a press fixes the centre and first displacement,
 * and each drag measures the angle between the previous displacement and the new one.
 */
#include "screens/widgets/input/SteeringWheel.h"

#include "engine/canvas/Canvas.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(SteeringWheel, Component);

void SteeringWheel::Describe(Fields<SteeringWheel>& fields) {
    fields.Required("handle", &SteeringWheel::handle).Add("innerRadius", &SteeringWheel::innerRadius);
}

void SteeringWheel::OnPointerDown(const PointerEvent& event) {
    centerPoint = handle->Position();
    lastDisplacement = event.position - centerPoint;
}

void SteeringWheel::OnDrag(const PointerEvent& event) {
    const Vector2 displacement = event.position - centerPoint;
    // The new displacement is stored before either early return, so movement inside the inner
    // radius or blocked by the callback is dropped, not added to the next step.
    const float step = SignedAngle(displacement, std::exchange(lastDisplacement, displacement));
    if (Length(displacement) < innerRadius * GetInParents<Canvas>()->ScaleFactor()) return;
    if (OnAngleChange && OnAngleChange(step)) return;
    handle->SetLocalEulerAngles({0.0f, 0.0f, handle->LocalEulerAngles().z - step});
    OnInput.Raise({1.0f, 1.0f});
}

}  // namespace GameCore
