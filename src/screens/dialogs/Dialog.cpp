/*
 * Opens pooled dialog windows on the cover layer and hands their results back through an event or
 * a task. Each opening goes through Open, which resets a window, sorts it, lets the init method
 * fill it and shows it; the callers subscribe or wait only after that. Since windows are reused, a
 * Notice pairs the window with its use number.
 */
#include "screens/dialogs/Dialog.h"

#include "screens/dialogs/DialogPresets.h"
#include "toolkit/pools/SimplePool.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore::Dialog {

namespace {

Static<DunmarTools::SimplePool<UIDialog>> pool;

Ref<UIDialog> WindowTemplate() { return UIManager::CoverLayer()->GetElement<UIDialog>(); }

Ref<UIDialog> Open(const InitMethod& dialogInitMethod) {
    const Ref<UILayer> layer = UIManager::CoverLayer();
    const Ref<UIDialog> dialog = pool->Get(WindowTemplate(), layer->GetTransform());
    dialog->GetObject()->SetActive(true);
    dialog->ResetDialog();
    // The order grows with the number of active dialogs. With A and B up, closing A and then
    // opening C gives C the count that B had, hence the equal orders.
    dialog->ApplySorting(layer->GetTopSortingOrder() +
                         (UIManager::LessonSteps + ActiveDialogs()) * layer->SortingOrderStep());
    // It may share its order with an older window, and the later sibling wins.
    dialog->GetTransform()->SetAsLastSibling();
    try {
        dialogInitMethod(*dialog);
    } catch (...) {
        // An empty window would block the screen for good.
        dialog->SetActive(false);
        throw;
    }
    dialog->Show();
    return dialog;
}

Ref<UIDialog> OpenMessage(const std::string& header, const std::string& text, const std::string& confirmButtonText,
                          bool displayTextFrame, std::function<void()> onResult) {
    const Ref<UIDialog> dialog = Open([&](UIDialog& window) {
        DialogPresets::InitAsSimpleDialog(window, header, text, displayTextFrame, confirmButtonText);
    });
    dialog->ResultSelectedEvent.SubscribeStatic([onResult = std::move(onResult)](const DialogResult&) {
        if (onResult) onResult();
    });
    return dialog;
}

}  // namespace

void ShowDialog(const InitMethod& dialogInitMethod, std::function<void(DialogResult)> onResult) {
    const Ref<UIDialog> dialog = Open(dialogInitMethod);
    if (onResult) dialog->ResultSelectedEvent.SubscribeStatic(std::move(onResult));
}

// The init method is taken by value because the body runs later, when a caller's temporary could
// already be gone.
Utils::Task<DialogResult> ShowDialog(InitMethod dialogInitMethod) {
    const Ref<UIDialog> dialog = Open(dialogInitMethod);
    co_await dialog->WaitForDialogFinish();
    co_return dialog->GetDialogResult();
}

void ShowCustomDialog(const std::vector<Ref<UIDialogElementBase>>& content, DialogResult backgroundPressResult) {
    Open([&](UIDialog& dialog) {
        dialog.SetContent(content);
        if (backgroundPressResult) dialog.SetBackgroundPressResult(backgroundPressResult);
    });
}

void ShowSimpleMessage(std::string header, std::string text, std::string confirmButtonText, bool displayTextFrame,
                       std::function<void()> onResult) {
    OpenMessage(header, text, confirmButtonText, displayTextFrame, std::move(onResult));
}

Notice ShowNotice(std::string header, std::string text, std::string confirmButtonText, std::function<void()> onResult) {
    const Ref<UIDialog> dialog =
        OpenMessage(header, text, confirmButtonText, /*displayTextFrame=*/true, std::move(onResult));
    // Open has already started the normal showing; this brings the window to its full look at
    // once.
    dialog->ShowImmediately();
    return {dialog, dialog->Use()};
}

void Withdraw(const Notice& notice) {
    // A notice holding use 4 leaves the window alone once it reports use 5, as it then shows
    // something else. A window that has its result is left to finish by itself.
    if (!notice.window || notice.window->Use() != notice.use || notice.window->HasResult() ||
        !notice.window->IsActive())
        return;
    notice.window->Hide();
}

void ClearAll() { pool->DeactivateAll(); }

int ActiveDialogs() { return pool->ActiveCount(WindowTemplate()); }

}  // namespace GameCore::Dialog
