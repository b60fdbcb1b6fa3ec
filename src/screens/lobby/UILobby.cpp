/*
 * Connects the lobby's menu to the screens and game states behind it. Set hands each button its
 * press handler, its open or locked look and its count, and fills in the current gun's name. A
 * press plays the tap sound, then either adds a UI state on the main layer above the lobby or
 * changes the whole game state. The crew and quests buttons lead nowhere yet and answer with a
 * bubble.
 */
#include "screens/lobby/UILobby.h"

#include "admin/menu/UIMainMenuAdmin.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/flow/pvp/State_PVP.h"
#include "game/flow/states/State_HangarCannon.h"
#include "game/flow/states/State_HangarUpgrades.h"
#include "pvp/admin/UIAdminStartPvp.h"
#include "screens/hangar/UICannonNameInfo.h"
#include "screens/widgets/buttons/LobbyButton.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/bubbles/Bubble.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UILobby, UIElement);
REGISTER_TYPE(UILogos, UIElement);
REGISTER_TYPE(UIMainMenu, UIElement);

namespace {
constexpr float LockedBubbleTime = 3.0f;  // s
}

// The strings are the names by which scene content refers to these members, so a rename here has
// to be matched there.
void UILobby::Describe(Fields<UILobby>& fields) {
    fields.Required("buttonShop", &UILobby::buttonShop)
        .Required("buttonCannons", &UILobby::buttonCannons)
        .Required("buttonUpgrades", &UILobby::buttonUpgrades)
        .Required("buttonCrew", &UILobby::buttonCrew)
        .Required("buttonQuests", &UILobby::buttonQuests)
        .Required("cannonNameInfo", &UILobby::cannonNameInfo)
        .Add("rightPanelContainer", &UILobby::_rightPanelContainer)
        .Add("leftPanelContainer", &UILobby::_leftPanelContainer)
        .Operation("OnMap", &UILobby::OnMap)
        .Operation("OnAdmin", &UILobby::OnAdmin)
        .Operation("OnAdminPvp", &UILobby::OnAdminPvp)
        .Operation("OnAdminPvpSetup", &UILobby::OnAdminPvpSetup);
}

// The last count is unnamed and not read, so the crew button gets a fixed zero. The handlers
// capture a bare this and are valid only while this element lives.
void UILobby::Set(int newCannonsCount, int availabelUpgradesCount, int shopNewItemsCount,
                  const CannonData& currentCannonData, int) {
    buttonShop->Set([this] { OnShop(); }, true, shopNewItemsCount, true);
    buttonCannons->Set([this] { OnCannons(); }, true, newCannonsCount, false);
    buttonUpgrades->Set([this] { OnUpgrades(); }, true, availabelUpgradesCount, false);
    // The handler is passed even though the button is set as locked, because OnCrew is what shows
    // the hint.
    buttonCrew->Set([this] { OnCrew(); }, false, 0, false);
    buttonQuests->Set([this] { OnQuests(); }, false, 0, false);
    cannonNameInfo->SetData(currentCannonData);
}

void UILobby::OnShop() {
    PlayTapSound();
    UIManager::MainLayer()->AddState(UIStateCollection::Shop_Cannon());
}

void UILobby::OnCannons() {
    PlayTapSound();
    GameManager::SetGameState(std::make_shared<State_HangarCannon>(std::vector<UIStatePtr>{}));
}

void UILobby::OnUpgrades() {
    PlayTapSound();
    GameManager::SetGameState(std::make_shared<State_HangarUpgrades>(false, true, std::vector<UIStatePtr>{}));
}

void UILobby::OnCrew() {
    PlayTapSound();
    Log::Info("Set game state hangar creww");
    // Only the bubble appears here; the game state stays as it is.
    ShowLockedBubble(buttonCrew);
}

void UILobby::OnQuests() {
    PlayTapSound();
    ShowLockedBubble(buttonQuests);
}

void UILobby::OnMap() {
    PlayTapSound();
    UIManager::MainLayer()->AddState(UIStateCollection::Map());
}

void UILobby::OnAdmin() {
    PlayTapSound();
    UIManager::MainLayer()->AddState(UIStateCollection::MainMenuAdmin());
}

void UILobby::OnAdminPvp() {
    PlayTapSound();
    // The same duel that the map's PVP search starts, but with no energy check and no price set on
    // it.
    GameManager::SetGameState(std::make_shared<State_PVP>(nullptr, true));
}

void UILobby::OnAdminPvpSetup() {
    PlayTapSound();
    UIManager::MainLayer()->AddState(UIState::Of({UIKey<UIAdminStartPvp>()}));
}

void UIMainMenu::Describe(Fields<UIMainMenu>& fields) { fields.Operation("OnAdmin", &UIMainMenu::OnAdmin); }

void UIMainMenu::OnAdmin() { UIManager::MainLayer()->SetState(UIState::Of({UIKey<UI::UIMainMenuAdmin>()})); }

// Anchors the bubble to the top edge of the pressed button, with a direction along the y axis to
// match; change the side and the direction together.
void UILobby::ShowLockedBubble(const Ref<LobbyButton>& button) {
    BubbleSettings hint(RectTransformBubbleTarget(button, RectTransformBubbleTarget::RectSide::Top));
    hint.direction = {0, 1};
    hint.text = Loc::Localized("Bubbles/WillBeAvailableLater");
    hint.timeOut = LockedBubbleTime;
    Bubble::Set(hint);
}

}  // namespace GameCore
