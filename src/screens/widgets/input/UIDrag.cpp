/*
 * Passes pointer events on through one event shared by all instances, so a listener needs no
 * reference to the surface.
 */
#include "screens/widgets/input/UIDrag.h"

#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIDrag, UIElement);

void UIDrag::OnPointerDown(const PointerEvent& event) { OnDragging->Raise({}); }
void UIDrag::OnDrag(const PointerEvent& event) { OnDragging->Raise(event.delta); }
void UIDrag::OnPointerUp(const PointerEvent& event) { OnDragging->Raise(event.delta); }

}  // namespace GameCore
