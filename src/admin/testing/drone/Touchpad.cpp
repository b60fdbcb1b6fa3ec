/*
 * Turns pointer events into finger movement per frame: the events only store positions, and
 * OnFrame takes their difference once a frame.
 */
#include "admin/testing/drone/Touchpad.h"

#include "engine/content/Fields.h"

using namespace Engine;

namespace Velmora::UI {

REGISTER_TYPE(Touchpad, Surface);

void Touchpad::Describe(Fields<Touchpad>& fields) {}

void Touchpad::OnPointerDown(const PointerEvent& event) {
    _isTouching = true;
    // Both start at the touch point, so the distance from the last touch's end does not count as
    // movement.
    currentPosition = previousPosition = event.position;
    OnDown.Raise();
}

void Touchpad::OnPointerUp(const PointerEvent& event) {
    _isTouching = false;
    _delta = {};
    OnUp.Raise();
}

void Touchpad::OnFrame() {
    if (!_isTouching) return;
    _delta = currentPosition - previousPosition;
    previousPosition = currentPosition;
}

}  // namespace Velmora::UI
