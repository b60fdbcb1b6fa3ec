/*
 * Builds the small shop windows: buying a resource, the offer for a missing one, the reward of a
 * purchase and the loading indicator. Their data is captured by value and given to the elements
 * when the state opens, so the caller need not keep it.
 */
#include "game/flow/UIStateCollection.h"
#include "screens/header/UIHeader.h"
#include "screens/lobby/UIResourceBuy.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "shop/screens/UIPurchaseReward.h"
#include "shop/screens/UIShop_LoadingIndicator.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {
namespace {

Engine::Ref<UILayer> Main() { return UIManager::MainLayer(); }

}  // namespace

UIStatePtr ResourceBuy(ResourceType resourceType, std::vector<std::shared_ptr<Vuroza::Shop::IShopItem_Resource>> items,
                       int64_t lacksAmount) {
    const UIStatePtr state = UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UIResourceBuy>()});
    // The copied list shares ownership of its items, which therefore live at least as long as this
    // closure.
    state->StateInitialization = [resourceType, items, lacksAmount] {
        Main()->GetElement<UIResourceBuy>()->SetData(resourceType, items, lacksAmount);
    };
    return state;
}

UIStatePtr NotEnoughResource(std::shared_ptr<Vuroza::Shop::IShopItem_Resource> offer, std::string priceString) {
    const UIStatePtr state = UIState::Of({UIKey<UINotEnoughResource>()});
    // Set in the customization, so the offer and its price are put in again when a window above
    // closes.
    state->StateSpecificElementCustomization = [offer, priceString] {
        Main()->GetElement<UINotEnoughResource>()->Set(offer, priceString);
    };
    return state;
}

UIStatePtr PurchaseReward() {
    const UIStatePtr state = UIState::Of({UIKey<Vuroza::PurchaseRewardScreen::UIPurchaseReward>(), UIKey<UIHeader>()});
    // The header shows its amounts without a button or an action, so it offers no way out of this
    // window.
    state->StateSpecificElementCustomization = [] {
        const auto header = Main()->GetElement<UIHeader>();
        header->Set("", nullptr);
        header->HideButton();
        header->SetActiveBtnItems(false);
    };
    return state;
}

UIStatePtr ShopTransactionLoading() { return UIState::Of({UIKey<Vuroza::Shop::UI::UIShop_LoadingIndicator>()}); }

}  // namespace GameCore::UIStateCollection
