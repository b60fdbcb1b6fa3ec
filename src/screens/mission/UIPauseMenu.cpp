/*
 * Runs the pause window's buttons and hands the decisions to callbacks that its opener passes in.
 * `Set` puts the window in its basic form, so `ShowQuitButton` and `SetReplayButton` have an
 * effect only when called after it. The replay label is composed here from a localized word and a
 * cost, and is composed again on a language change while the window is enabled.
 */
#include "screens/mission/UIPauseMenu.h"

#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/economy/ResourceHelper.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(UIPauseMenu, UIElement);

void UIPauseMenu::Describe(Fields<UIPauseMenu>& fields) {
    fields.Required("quitButton", &UIPauseMenu::quitButton)
        .Required("replayButton", &UIPauseMenu::replayButton)
        .Operation("OnContinue", &UIPauseMenu::OnContinue)
        .Operation("OnQuit", &UIPauseMenu::OnQuit);
}

// Both callbacks may be empty; they are tested when a button is used.
void UIPauseMenu::Set(std::function<void()> close, std::function<void()> quit) {
    ShowQuitButton(true);
    replayButton->GetObject()->SetActive(false);
    onClose = std::move(close);
    _onQuit = std::move(quit);
}

void UIPauseMenu::ShowQuitButton(bool show) { quitButton->GetObject()->SetActive(show); }

void UIPauseMenu::SetReplayButton(const std::optional<MissionData>& missionData, std::function<void()> onReplay) {
    replayButton->GetObject()->SetActive(true);
    // Stored before `ShowReplayText`, which reads it. Without mission data the cost is 0, and the
    // label then carries no price.
    _replayCost = missionData ? missionData->CostData.EnergyCost : 0;
    ShowReplayText();
    replayButton->SetClickAction([onReplay] {
        if (onReplay) onReplay();
    });
}

void UIPauseMenu::ShowReplayText() {
    const std::string word = Loc::Localized("UI/Common.Replay");
    // With a cost of 5 the label is the word, two spaces, the energy code and 5; with a cost of 0
    // it is the word alone.
    replayButton->SetText(
        _replayCost > 0
            ? Text::Format("{0}  {1} {2}", word, ResourceHelper::BBCode(ResourceType::EnergyCurrency, 1), _replayCost)
            : word);
}

void UIPauseMenu::OnEnabled() {
    UIElement::OnEnabled();
    Loc::OnChangeLanguage->Subscribe(this, &UIPauseMenu::ShowReplayText);
}

void UIPauseMenu::OnDisabled() {
    Loc::OnChangeLanguage->Unsubscribe(this, &UIPauseMenu::ShowReplayText);
    UIElement::OnDisabled();
}

void UIPauseMenu::OnContinue() {
    PlayInterfaceSound("CloseWindow");
    // The opener's callback runs while this window's state is still on the layer; the state is
    // popped after it.
    if (onClose) onClose();
    UIManager::MainLayer()->CloseTopState();
}

void UIPauseMenu::OnQuit() {
    PlayInterfaceSound("TapWarning");
    // Unlike `OnContinue`, this pops no state itself: what follows the close callback is up to
    // `_onQuit`.
    if (onClose) onClose();
    if (_onQuit) _onQuit();
}

}  // namespace GameCore
