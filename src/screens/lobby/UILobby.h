#pragma once

#include "ui/elements/UIElement.h"

namespace Engine {
class RectTransform;
}

namespace GameCore {

class CannonData;
class LobbyButton;
class UICannonNameInfo;

/// The hangar's main menu over the gun: the way to the guns, the upgrades and the crew, and the current gun's name.
/// The lobby state fills it and refills it whenever a count on it may have changed.
class UILobby : public UIElement {
public:
    static void Describe(Engine::Fields<UILobby>& fields);

    /// The crew and quests are not open yet: their buttons stay locked whatever the counts say.
    void Set(int newCannonsCount, int availabelUpgradesCount, int shopNewItemsCount,
             const CannonData& currentCannonData, int availableAbilitiesCount);

    const Engine::Ref<Engine::RectTransform>& RightPanelContainer() const { return _rightPanelContainer; }
    const Engine::Ref<Engine::RectTransform>& LeftPanelContainer() const { return _leftPanelContainer; }

    void OnShop();
    void OnCannons();
    void OnUpgrades();
    void OnCrew();
    void OnQuests();
    void OnMap();
    /// For testers: the admin main menu over the lobby.
    void OnAdmin();
    /// For testers: a duel with the arena's own settings, completed from the profile.
    void OnAdminPvp();
    /// For testers: the duel against one bot set up by hand.
    void OnAdminPvpSetup();

private:
    void ShowLockedBubble(const Engine::Ref<LobbyButton>& button);

    Engine::Ref<LobbyButton> buttonShop;
    Engine::Ref<LobbyButton> buttonCannons;
    Engine::Ref<LobbyButton> buttonUpgrades;
    Engine::Ref<LobbyButton> buttonCrew;
    Engine::Ref<LobbyButton> buttonQuests;
    Engine::Ref<UICannonNameInfo> cannonNameInfo;
    Engine::Ref<Engine::RectTransform> _rightPanelContainer;
    Engine::Ref<Engine::RectTransform> _leftPanelContainer;
};

/// A logo panel; it does nothing of its own.
class UILogos : public UIElement {
public:
    static void Describe(Engine::Fields<UILogos>& fields) {}
};

/// A main-menu panel the scene may place; its one button opens the admin main menu alone on the main layer.
class UIMainMenu : public UIElement {
public:
    static void Describe(Engine::Fields<UIMainMenu>& fields);

    void OnAdmin();
};

}  // namespace GameCore
