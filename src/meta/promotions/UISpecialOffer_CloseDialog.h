#pragma once

#include "ui/elements/UIElement.h"

namespace GameCore {

class UICannonRepresentation;
class UICommonButton;

/// Asks whether to leave a gun offer; leaving closes this dialog and the offer beneath it.
class UISpecialOffer_CloseDialog : public UIElement {
public:
    static void Describe(Engine::Fields<UISpecialOffer_CloseDialog>& fields);

    const Engine::Ref<UICannonRepresentation>& CannonRepresentation() const { return cannonRepresentation; }
    const Engine::Ref<UICommonButton>& CommonButton() const { return commonButton; }

    /// Bound to the leave button.
    void Close();

private:
    Engine::Ref<UICannonRepresentation> cannonRepresentation;
    Engine::Ref<UICommonButton> commonButton;
};

}  // namespace GameCore
