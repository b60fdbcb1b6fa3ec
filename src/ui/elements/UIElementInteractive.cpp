/*
 * Keeps the latest input and a pending flag, which a waiting coroutine polls each frame and clears
 * on taking the input.
 */
#include "ui/elements/UIElementInteractive.h"

#include "engine/content/Fields.h"

namespace GameCore {

REGISTER_TYPE(UIElementInteractive, UIElementAnimated);

void UIElementInteractive::Show() {
    UIElementAnimated::Show();
    _lastInput = nullptr;
    _hasNewInput = false;
}

void UIElementInteractive::Hide() {
    UIElementAnimated::Hide();
    // Hiding with no input pending counts as closed, which releases a coroutine still waiting.
    if (!_hasNewInput) SetInput<UIElementInput_Closed>();
}

void UIElementInteractive::SetInput(UIElementInputPtr input) {
    _lastInput = std::move(input);
    _hasNewInput = true;
}

Template::Tools::Task<UIElementInputPtr> UIElementInteractive::WaitForUserInput() {
    while (!_hasNewInput) co_await Engine::NextFrame;
    _hasNewInput = false;
    co_return _lastInput;
}

}  // namespace GameCore
