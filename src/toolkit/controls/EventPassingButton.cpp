/*
 * A button that handles a press itself and then hands the same event on through the propagation
 * helpers. Each handler passes on its own kind of event, so what lies beneath receives presses,
 * moves and whole drags.
 */
#include "toolkit/controls/EventPassingButton.h"

#include "engine/content/Fields.h"
#include "toolkit/canvas/UIEventPropagation.h"

using namespace Engine;

namespace Template::Tools {

using namespace UIEventPropagation;

REGISTER_TYPE(EventPassingButton, Button);

void EventPassingButton::OnPointerDown(const PointerEvent& event) {
    // The button's own reaction comes first, before anything beneath it can respond to the press.
    Button::OnPointerDown(event);
    PropagatePointerDown(*this, event);
}

void EventPassingButton::OnPointerUp(const PointerEvent& event) {
    Button::OnPointerUp(event);
    PropagatePointerUp(*this, event);
}

// Moves and drags are only passed on; the base button gets no call for them.
void EventPassingButton::OnPointerMove(const PointerEvent& event) { PropagatePointerMove(*this, event); }

void EventPassingButton::OnBeginDrag(const PointerEvent& event) { PropagateBeginDrag(*this, event); }

void EventPassingButton::OnDrag(const PointerEvent& event) { PropagateDrag(*this, event); }

void EventPassingButton::OnEndDrag(const PointerEvent& event) { PropagateEndDrag(*this, event); }

}  // namespace Template::Tools
