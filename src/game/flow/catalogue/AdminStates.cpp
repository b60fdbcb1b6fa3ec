/*
 * Builds the state that shows the admin menu together with the header. The header gets its title
 * and close action in the customization, which runs again when a window above this one closes.
 */
#include "admin/menu/UIMainMenuAdmin.h"
#include "game/flow/UIStateCollection.h"
#include "screens/header/UIHeader.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {

UIStatePtr MainMenuAdmin() {
    const UIStatePtr state = UIState::Of({UIKey<UI::UIMainMenuAdmin>(), UIKey<UIHeader>()});
    state->StateSpecificElementCustomization = [] {
        const auto header = UIManager::MainLayer()->GetElement<UIHeader>();
        header->Set({}, [] { UIManager::MainLayer()->CloseTopState(); });
        header->SetTitleTerm("Admin/Menu.Title");
    };
    return state;
}

}  // namespace GameCore::UIStateCollection
