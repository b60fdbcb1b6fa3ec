/*
 * Builds the energy purchase window over the shadow backdrop. The header is there for its items
 * alone: it gets no action, its button is hidden and the items move to the middle right, again
 * whenever a window above this one closes.
 */
#include "engine/canvas/Alignment.h"
#include "game/flow/UIStateCollection.h"
#include "screens/energy/UIEnergyBuy.h"
#include "screens/header/UIHeader.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {

UIStatePtr EnergyBuy() {
    const UIStatePtr state = UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UIHeader>(), UIKey<UIEnergyBuy>()});
    state->StateSpecificElementCustomization = [] {
        const auto header = UIManager::MainLayer()->GetElement<UIHeader>();
        header->Set("", nullptr);
        header->SetItemsContainerPosition(Engine::Alignment::MiddleRight);
        header->HideButton();
    };
    return state;
}

}  // namespace GameCore::UIStateCollection
