#include "admin/menu/UIMainMenuAdmin.h"
#include "game/flow/UIStateCollection.h"
#include "screens/header/UIHeader.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {

UIStatePtr MainMenuAdmin() {
    const UIStatePtr state = UIState::Of({UIKey<UI::UIMainMenuAdmin>(), UIKey<UIHeader>()});
    state->StateSpecificElementCustomization = [] {
        UIManager::MainLayer()->GetElement<UIHeader>()->Set("MainMenuAdmin",
                                                            [] { UIManager::MainLayer()->CloseTopState(); });
    };
    return state;
}

}  // namespace GameCore::UIStateCollection
