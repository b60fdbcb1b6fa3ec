/*
 * Fills a pooled window with content and carries its result from a press to whoever waits for it.
 * `SetResult` stores the result, tells the listeners and hides the window, while
 * `WaitForDialogFinish` looks for it once a frame. `ResetDialog` separates one use from the next
 * by raising `_use`, which the waiting and closing code compare with the value they started from.
 */
#include "ui/dialogs/UIDialog.h"

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/content/Fields.h"
#include "ui/dialogs/DialogElements.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

namespace {

constexpr float DefaultBackgroundAlpha = 0.5f;

}  // namespace

REGISTER_TYPE(UIDialog, UIElementAnimated);

void UIDialog::Describe(Fields<UIDialog>& fields) {
    fields.Required("content", &UIDialog::_content).Add("backgroundButton", &UIDialog::_backgroundButton);
}

void UIDialog::SetContent(const std::vector<Ref<UIDialogElementBase>>& content) {
    for (const auto& element : content) element->GetTransform()->SetParent(_content->GetTransform(), false);
    UpdateLayout();
}

void UIDialog::UpdateLayout() { Layout::RebuildNow(_content->GetRectTransform()); }

void UIDialog::SetBackgroundPressResult(DialogResult result) {
    if (_backgroundButton) _backgroundButton->OnClick.Subscribe(this, [this, result] { SetResult(result); });
}

void UIDialog::SetBackgroundAlpha(float alpha) {
    if (!_backgroundButton) return;
    const Ref<DunmarTweener> backTween = _backgroundButton->Get<DunmarTweener>();
    // A tween would overwrite an alpha set directly, so the value it fades to is changed instead.
    if (TweenData* fade = backTween ? backTween->GetTween("Alpha") : nullptr) {
        fade->toFloat = Clamp01(alpha);
    } else {
        _backgroundButton->Get<Graphic>()->SetAlpha(Clamp01(alpha));
    }
}

void UIDialog::SetResult(DialogResult result) {
    // A second press, for instance while the window is still hiding, changes nothing.
    if (_dialogResult) return;
    _dialogResult = result;
    // Taken before the event: if a listener resets the window during use 3, the counter becomes 4
    // and the newly opened dialog is not hidden.
    const int use = _use;
    ResultSelectedEvent.Raise(result);
    // A listener may have cleared the dialogs and opened another in this window.
    if (use == _use) Hide();
}

Routine UIDialog::WaitForDialogFinish() {
    // Read the result before the next `ResetDialog`, which clears it and leaves waiters of the old
    // use without a match.
    const int use = _use;
    while (use != _use || !_dialogResult) co_await NextFrame;
}

DialogResult UIDialog::GetDialogResult() const {
    if (!_dialogResult) throw std::logic_error("Call WaitForDialogFinish method before getting dialog result!");
    return _dialogResult;
}

void UIDialog::ResetDialog() {
    ++_use;
    ReturnContentToPool();
    _dialogResult = nullptr;
    // Old subscriptions must go, or a background press would also deliver the previous dialog's
    // result.
    if (_backgroundButton) _backgroundButton->OnClick.Clear();
    ResultSelectedEvent.Clear();
    SetBackgroundAlpha(DefaultBackgroundAlpha);
}

void UIDialog::ReturnContentToPool() { UIDialogElementBase::ReturnAllBelow(_content->GetTransform()); }

}  // namespace GameCore
