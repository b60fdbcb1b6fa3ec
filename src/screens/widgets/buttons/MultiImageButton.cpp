/*
 * Fades the tint of each graphic in an authored list to the button's colour for the new state,
 * without calling the base button's own display.
 */
#include "screens/widgets/buttons/MultiImageButton.h"

#include "engine/canvas/graphics/Graphic.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(MultiImageButton, Button);

void MultiImageButton::Describe(Fields<MultiImageButton>& fields) {
    fields.Add("targetGraphics", &MultiImageButton::targetGraphics);
}

void MultiImageButton::ShowState(ControlState state, bool instant) {
    for (const Ref<Graphic>& graphic : targetGraphics) {
        // Empty entries are skipped, and an instant change is a fade of zero length.
        if (graphic) graphic->FadeTint(Colors().Of(state), instant ? 0.0f : Colors().fadeDuration);
    }
}

}  // namespace GameCore
