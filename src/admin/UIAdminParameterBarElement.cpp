/*
 * Connects two required buttons to callbacks that the owner passes to Init.
 */
#include "admin/UIAdminParameterBarElement.h"

#include "engine/canvas/controls/Button.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIAdminParameterBarElement, Component);

void UIAdminParameterBarElement::Describe(Fields<UIAdminParameterBarElement>& fields) {
    fields.Required("minusButton", &UIAdminParameterBarElement::minusButton)
        .Required("plusButton", &UIAdminParameterBarElement::plusButton);
}

void UIAdminParameterBarElement::Init(std::function<void()> onMinusAction, std::function<void()> onPlusAction) {
    onMinus = std::move(onMinusAction);
    onPlus = std::move(onPlusAction);
}

void UIAdminParameterBarElement::OnStarted() {
    minusButton->OnClick.Subscribe(this, [this] {
        // The callback is looked up at each click, so Init may run before or after OnStarted and
        // may be called again to swap the actions. Until then a click does nothing.
        if (onMinus) onMinus();
    });
    plusButton->OnClick.Subscribe(this, [this] {
        if (onPlus) onPlus();
    });
}

void UIAdminParameterBarElement::OnDestroyed() {
    // Each button is tested, as either reference may be empty by the time this component is
    // destroyed.
    if (minusButton) minusButton->RemoveAllListeners();
    if (plusButton) plusButton->RemoveAllListeners();
}

}  // namespace GameCore
