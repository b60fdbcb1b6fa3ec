/*
 * Holds the player at the update dialog until a new check finds the game current. Returning to the
 * game, by pause or by focus, leads to Close, which starts CloseIfCurrent; that awaits the
 * controller's check and only then lets the base class take the state off the cover layer.
 */
#include "services/analytics/version/UIGameVersionDialog.h"

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/storage/Preferences.h"
#include "platform/UrlOpener.h"
#include "services/analytics/version/GameVersionController.h"
#include "services/analytics/version/UIRateUs.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore::UI::Dialogs {

REGISTER_TYPE(UISimpleDialog, UIElement);
REGISTER_TYPE(UIGameVersionDialog, UISimpleDialog);

void UISimpleDialog::Describe(Fields<UISimpleDialog>& fields) { fields.Operation("Close", &UISimpleDialog::Close); }

void UISimpleDialog::Close() {
    PlayInterfaceSound("CloseWindow");
    UIManager::CoverLayer()->CloseTopState();
}

void UIGameVersionDialog::Describe(Fields<UIGameVersionDialog>& fields) {
    fields.Required("text", &UIGameVersionDialog::_text).Operation("UpdateGame", &UIGameVersionDialog::UpdateGame);
}

void UIGameVersionDialog::OnEnabled() {
    isClosed = false;
    // The player is to close the game for the update.
    _text->SetTerm(Preferences::Commit() ? "UI/GameVersion.Text" : "UI/GameVersion.TextUnsaved");
}

void UIGameVersionDialog::Close() {
    // A return can raise both the pause and the focus callback; the flag lets just the first start
    // a check. OnEnabled clears it for the next showing.
    if (!std::exchange(isClosed, true)) StartRoutine(CloseIfCurrent());
}

void UIGameVersionDialog::UpdateGame() {
    PlayTapSound();
    Platform::OpenUrl(RateUs::UIRateUs::StoreURL);
}

void UIGameVersionDialog::OnPaused(bool paused) {
    if (!paused) Close();
}

void UIGameVersionDialog::OnFocusChanged(bool focused) {
    if (focused) Close();
}

Routine UIGameVersionDialog::CloseIfCurrent() {
    const auto controller = Version::GameVersionController::Instance();
    co_await controller->CompareGameVersion();
    // A failed check keeps the dialog open, the opposite of the choice made before it is shown.
    // The call names the base class because a plain Close() would reach the override, find
    // isClosed set and do nothing.
    if (controller->IsActual().value_or(false)) UISimpleDialog::Close();
}

}  // namespace GameCore::UI::Dialogs
