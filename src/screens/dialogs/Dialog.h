#pragma once

#include "toolkit/tasks/Task.h"
#include "ui/dialogs/UIDialog.h"

/// Opens modal dialogs over everything on the cover layer. `DialogPresets` fills the standard ones.
///
///     const DialogResult result = co_await Dialog::ShowDialog(&DialogPresets::InitAsEnergyLoseWarning);
///     if (result->Is<Ok_DialogButton>()) Quit();
namespace GameCore::Dialog {

/// Fills a fresh window.
using InitMethod = std::function<void(UIDialog& dialog)>;

/// Returns at once. `onResult` may be called after its owner has gone: it captures a `Ref`, not `this`.
void ShowDialog(const InitMethod& dialogInitMethod, std::function<void(DialogResult)> onResult);
/// Opens it when the task is run.
Utils::Task<DialogResult> ShowDialog(InitMethod dialogInitMethod);

/// Opens it when the routine is run, and then runs the routine that `onResult` makes.
template <class Handler>
    requires std::same_as<std::invoke_result_t<Handler, DialogResult>, Engine::Routine>
Engine::Routine ShowDialog(InitMethod dialogInitMethod, Handler onResult) {
    const DialogResult result = co_await ShowDialog(std::move(dialogInitMethod));
    co_await onResult(result);
}

/// Results reach the caller only through the elements' own handlers.
void ShowCustomDialog(const std::vector<Engine::Ref<UIDialogElementBase>>& content,
                      DialogResult backgroundPressResult = nullptr);

/// The texts are shown as given. Without a button text, a tap beside it closes it.
void ShowSimpleMessage(std::string header, std::string text, std::string confirmButtonText,
                       bool displayTextFrame = true, std::function<void()> onResult = {});
/// A window that `ShowNotice` opened, as long as it shows that notice.
struct Notice {
    Engine::Ref<UIDialog> window;
    int use = 0;
};
/// A message that the player must read at once, such as that the game is not being saved: it stands whole from its
/// first frame, without fading in over what it opens on.
Notice ShowNotice(std::string header, std::string text, std::string confirmButtonText,
                  std::function<void()> onResult = {});
/// Takes the notice away without a result, unless the player has closed it or its window shows another since: for a
/// notice that no longer holds.
void Withdraw(const Notice& notice);

/// Takes every window away without a result: those who wait for one go on waiting.
void ClearAll();
int ActiveDialogs();

}  // namespace GameCore::Dialog
