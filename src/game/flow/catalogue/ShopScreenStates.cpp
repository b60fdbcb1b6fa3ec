/*
 * Builds the gun shop's state. The shop is filled in the initialization if its data is there,
 * while the header's title and close action are set in the customization and so return after a
 * popup closes.
 */
#include "game/flow/UIStateCollection.h"
#include "screens/header/UIHeader.h"
#include "shop/ShopController.h"
#include "shop/purchases/PurchaseScenarioAdapter_Cannon.h"
#include "shop/screens/UIShop_Cannon.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {

UIStatePtr Shop_Cannon() {
    using Vuroza::Shop::ShopController;
    using Vuroza::Shop::UI::UIShop_Cannon;
    const UIStatePtr state = UIState::Of({UIKey<UIShop_Cannon>(), UIKey<UIHeader>()});
    state->StateInitialization = [] {
        const auto shop = UIManager::MainLayer()->GetElement<UIShop_Cannon>();
        const auto controller = ShopController::Instance();
        // A shop that is filled already is left alone. Without a controller or its data the window
        // stays unfilled, and the next initialization tries again.
        if (shop->IsSet() || !controller || !controller->Shop()) return;
        shop->Set(controller->Shop(), std::make_shared<Vuroza::Shop::PurchaseScenarioAdapter_Cannon>(),
                  controller->IsUsingYoomoney());
    };
    state->StateSpecificElementCustomization = [] {
        const auto header = UIManager::MainLayer()->GetElement<UIHeader>();
        header->Set(Loc::Localized("UI/Shop"), [] { UIManager::MainLayer()->CloseTopState(); });
        header->SetActiveBtnItems(false);
    };
    return state;
}

}  // namespace GameCore::UIStateCollection
