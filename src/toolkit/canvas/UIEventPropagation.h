#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/scene/Component.h"

/// Passes a pointer event on to the object right below the receiver's under the pointer, or to the topmost one if the
/// receiver's is not there. It goes to that object's own handlers, and does not climb.
namespace Template::Tools::UIEventPropagation {

void PropagatePointerClick(const Engine::Component& receiver, const Engine::PointerEvent& event);
void PropagatePointerDown(const Engine::Component& receiver, const Engine::PointerEvent& event);
void PropagatePointerMove(const Engine::Component& receiver, const Engine::PointerEvent& event);
void PropagatePointerUp(const Engine::Component& receiver, const Engine::PointerEvent& event);
void PropagateBeginDrag(const Engine::Component& receiver, const Engine::PointerEvent& event);
void PropagateDrag(const Engine::Component& receiver, const Engine::PointerEvent& event);
void PropagateEndDrag(const Engine::Component& receiver, const Engine::PointerEvent& event);

}  // namespace Template::Tools::UIEventPropagation
