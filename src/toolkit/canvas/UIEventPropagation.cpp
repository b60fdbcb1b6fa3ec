/*
 * Hands a pointer event that one component received on to another object under the pointer. The
 * public functions only pick the handler method; the template does the hit test and the sending,
 * and keeps no state between calls.
 */
#include "toolkit/canvas/UIEventPropagation.h"

#include "engine/canvas/events/EventSystem.h"

using namespace Engine;

namespace Template::Tools::UIEventPropagation {

namespace {

template <class Handler>
void PropagatePointerEvent(const Component& receiver, const PointerEvent& event,
                           void (Handler::*method)(const PointerEvent&)) {
    const std::vector<Ref<SceneObject>> hits = EventSystem::HitsAt(event.position);
    const auto own = std::ranges::find(hits, receiver.GetObject());
    // The entry after the receiver in the hit list gets the event: with hits A, B, C and receiver
    // A, that is B. A receiver missing from the list passes it to the first hit, and one at the
    // end passes it to nobody.
    const auto target = own == hits.end() ? hits.begin() : std::next(own);
    if (target != hits.end()) EventSystem::Send(EventSystem::HandlersOn<Handler>(*target), method, event);
}

}  // namespace

void PropagatePointerClick(const Component& receiver, const PointerEvent& event) {
    PropagatePointerEvent(receiver, event, &IClickHandler::OnPointerClick);
}

void PropagatePointerDown(const Component& receiver, const PointerEvent& event) {
    PropagatePointerEvent(receiver, event, &IPressHandler::OnPointerDown);
}

void PropagatePointerMove(const Component& receiver, const PointerEvent& event) {
    PropagatePointerEvent(receiver, event, &IHoverHandler::OnPointerMove);
}

void PropagatePointerUp(const Component& receiver, const PointerEvent& event) {
    PropagatePointerEvent(receiver, event, &IPressHandler::OnPointerUp);
}

void PropagateBeginDrag(const Component& receiver, const PointerEvent& event) {
    PropagatePointerEvent(receiver, event, &IDragHandler::OnBeginDrag);
}

// Every call does its own hit test, so the object reached can change as the pointer moves during a
// drag.
void PropagateDrag(const Component& receiver, const PointerEvent& event) {
    PropagatePointerEvent(receiver, event, &IDragHandler::OnDrag);
}

void PropagateEndDrag(const Component& receiver, const PointerEvent& event) {
    PropagatePointerEvent(receiver, event, &IDragHandler::OnEndDrag);
}

}  // namespace Template::Tools::UIEventPropagation
