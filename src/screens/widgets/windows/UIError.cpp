/*
 * Shows an error element at the given sorting order. A click on its close button hides the element
 * before the caller's callback runs, and an empty callback is skipped.
 */
#include "screens/widgets/windows/UIError.h"

#include "engine/content/Fields.h"
#include "screens/widgets/buttons/UICommonButton.h"

namespace GameCore {

REGISTER_TYPE(UIError, UIElement);

void UIError::Describe(Engine::Fields<UIError>& fields) { fields.Required("closeButton", &UIError::_closeButton); }

void UIError::Initialize(std::function<void()> onCloseClick, int sortingOrder) {
    Show();
    ApplySorting(sortingOrder);
    _closeButton->SetClickAction([this, onCloseClick] {
        Hide();
        if (onCloseClick) onCloseClick();
    });
}

}  // namespace GameCore
