/*
 * Connects two kinds of pooled dialog button to the common button that each one holds. The With
 * methods set up one aspect and return the element itself, so a dialog can chain them, and
 * ResetElement blanks the element before its next use. A tap arrives at OnPress, which answers at
 * most once between resets: the finish button hands its result to the dialog above it, while the
 * content button runs its handler.
 */
#include "screens/dialogs/DialogButtons.h"

#include "engine/content/Fields.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "ui/dialogs/UIDialog.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIDialogFinishButton, UIDialogElementBase);
REGISTER_TYPE(UIDialogContentButton, UIDialogElementBase);

void UIDialogFinishButton::Describe(Fields<UIDialogFinishButton>& fields) {
    fields.Required("button", &UIDialogFinishButton::_button);
}

void UIDialogFinishButton::OnCreated() {
    _button->SetClickAction([this] { OnPress(); });
}

Ref<UIDialogFinishButton> UIDialogFinishButton::WithText(std::string text) {
    _button->SetText(std::move(text));
    return this;
}

Ref<UIDialogFinishButton> UIDialogFinishButton::WithPreset(ButtonViewPreset preset) {
    _button->SetViewPreset(preset);
    return this;
}

Ref<UIDialogFinishButton> UIDialogFinishButton::WithResult(DialogResult descriptor) {
    _descriptor = std::move(descriptor);
    return this;
}

Ref<UIDialogFinishButton> UIDialogFinishButton::WithTimer(float seconds, CountdownText updateText,
                                                          FinishAction onFinish) {
    _timer.emplace(seconds).Run();
    // The label and CanPress read the same LeftInt, so the button opens to taps just when the
    // number given to updateText comes down to 0.
    _timer->SetOnUpdate(this, [this, updateText] { WithText(updateText(_timer->LeftInt())); });
    if (onFinish) _timer->SetOnFinish(this, [this, onFinish] { onFinish(this); });
    return this;
}

void UIDialogFinishButton::ResetElement() {
    // The last dialog's result, timer and callbacks must not reach the next one. The label text is
    // left as it was, so each use has to set its own.
    _descriptor = nullptr;
    _isResultSend = false;
    _timer.reset();
    WithPreset(ButtonViewPreset::green);
}

void UIDialogFinishButton::OnFrame() {
    if (_timer) _timer->UpdateActions();
}

void UIDialogFinishButton::OnPress() {
    // Taps during the countdown and repeated taps are dropped before the result is checked, so
    // neither can throw.
    if (!CanPress() || _isResultSend) return;
    if (!_descriptor) {
        throw std::logic_error(
            "UIDialogFinishButton was pressed, but no DialogFinishDescriptor had been set for this button. Please "
            "provide it by calling WithResult when creating dialog.");
    }
    _isResultSend = true;
    GetInParents<UIDialog>()->SetResult(_descriptor);
}

void UIDialogContentButton::Describe(Fields<UIDialogContentButton>& fields) {
    fields.Required("button", &UIDialogContentButton::_button);
}

void UIDialogContentButton::OnCreated() {
    _button->SetClickAction([this] { OnPress(); });
}

Ref<UIDialogContentButton> UIDialogContentButton::WithText(std::string text) {
    _button->SetText(std::move(text));
    return this;
}

Ref<UIDialogContentButton> UIDialogContentButton::WithPreset(ButtonViewPreset preset) {
    _button->SetViewPreset(preset);
    return this;
}

Ref<UIDialogContentButton> UIDialogContentButton::WithHandler(std::function<void()> handler) {
    _action = std::move(handler);
    return this;
}

void UIDialogContentButton::ResetElement() {
    _action = nullptr;
    _isResultSend = false;
    WithPreset(ButtonViewPreset::green);
}

void UIDialogContentButton::OnPress() {
    // This comes before the handler check because the first press empties _action: a second tap
    // would otherwise throw.
    if (_isResultSend) return;
    if (!_action) {
        throw std::logic_error(
            "UIDialogContentButton was pressed, but no handler had been set for this button. Please provide it by "
            "calling WithHandler when creating dialog.");
    }
    _isResultSend = true;
    // The handler is moved out before it runs, so it may reset this button or give it a new
    // handler without destroying the function that is still executing.
    std::exchange(_action, nullptr)();
}

}  // namespace GameCore
