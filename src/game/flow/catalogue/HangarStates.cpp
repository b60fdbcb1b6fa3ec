/*
 * Builds the lobby's state, the gun, upgrade and crew windows that open from it, and the crew
 * refund. The three hangar windows set up their header through SetLobbyHeader, whose close action
 * starts a new State_Menu instead of closing the top state. The lobby and hangar headers are set
 * in customizations, so they come back when a window above closes.
 */
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/flow/states/State_Menu.h"
#include "screens/crew/UICrew.h"
#include "screens/crew/UICrewRefund.h"
#include "screens/hangar/UICannonFlip.h"
#include "screens/hangar/UICannonSelect.h"
#include "screens/hangar/UICannonStats.h"
#include "screens/hangar/UICannonUpgradeSelect.h"
#include "screens/header/UIHeader.h"
#include "screens/lobby/UILobby.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "screens/widgets/input/UIDrag.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {

namespace {

Engine::Ref<UIHeader> Header() { return UIManager::MainLayer()->GetElement<UIHeader>(); }

/// The title, and a close that goes back to the lobby with the states reopened over it.
void SetLobbyHeader(std::string_view title, const std::vector<UIStatePtr>& statesToReopen) {
    // The close action holds its own copy of the list, because it runs long after the caller's
    // vector may be gone. An empty list leads back to the bare lobby.
    Header()->Set({}, [statesToReopen] { GameManager::SetGameState(std::make_shared<State_Menu>(statesToReopen)); });
    Header()->SetTitleTerm(std::string(title));
}

}  // namespace

UIStatePtr HangarMain() {
    const UIStatePtr state = UIState::Of({UIKey<UIDrag>(), UIKey<UIHeader>(), UIKey<UILobby>()});
    state->StateSpecificElementCustomization = [] {
        Header()->Set({}, nullptr);
        Header()->SetTitleTerm("UI/MainMenu");
        // Each window that closes over the lobby brings this back: a new level's window still to come keeps its pay.
        State_Menu::LeaveLevelPayOutOfHeader();
    };
    return state;
}

UIStatePtr HangarCannon(std::vector<UIStatePtr> statesToReopen) {
    const UIStatePtr state =
        UIState::Of({UIKey<UIDrag>(), UIKey<UICannonSelect>(), UIKey<UICannonStats>(), UIKey<UIHeader>()});
    state->StateSpecificElementCustomization = [statesToReopen] {
        SetLobbyHeader("UI/Hangar", statesToReopen);
        // Both this window and the upgrade window fetch UICannonStats by the same key, so each
        // sets the layout it needs and does not depend on what the other one left.
        UIManager::MainLayer()->GetElement<UICannonStats>()->SetDefaultLayout();
    };
    return state;
}

UIStatePtr HangarCannonUpgrade(std::vector<UIStatePtr> statesToReopen) {
    const UIStatePtr state = UIState::Of(
        {UIKey<UICannonUpgradeSelect>(), UIKey<UICannonStats>(), UIKey<UICannonFlipView>(), UIKey<UIHeader>()});
    state->StateSpecificElementCustomization = [statesToReopen] {
        SetLobbyHeader("UI/Hangar.Upgrade", statesToReopen);
        UIManager::MainLayer()->GetElement<UICannonStats>()->SetLongLayout();
    };
    return state;
}

UIStatePtr HangarCrew(std::vector<UIStatePtr> statesToReopen) {
    const UIStatePtr state = UIState::Of({UIKey<UICrew>(), UIKey<UIHeader>()});
    state->StateSpecificElementCustomization = [statesToReopen] { SetLobbyHeader("UI/Hangar", statesToReopen); };
    return state;
}

UIStatePtr CrewRefund(ResourcePack refund) {
    const UIStatePtr state = UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UICrewRefund>()});
    // The refund window does not list the header among its elements; it changes the one of the
    // state below. That state's customization puts the header right again once this window closes,
    // which is why the change is made a single time, in the initialization.
    state->StateInitialization = [refund] {
        const Engine::Ref<UIHeader> header = Header();
        header->Set({}, nullptr);
        header->HideButton();
        header->SetActiveBtnItems(false);
        // The header leaves the refund out of its amounts: with 500 in the wallet and a refund of
        // 200 it shows 300.
        header->SubtractItemPackFromView(refund);
        UIManager::MainLayer()->GetElement<UICrewRefund>()->SetResourcePack(refund);
    };
    return state;
}

}  // namespace GameCore::UIStateCollection
