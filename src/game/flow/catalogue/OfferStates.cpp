#include "game/flow/UIStateCollection.h"
#include "meta/premium/UISubscription.h"
#include "screens/banners/OfferBanners.h"
#include "screens/header/UIHeader.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {

UIStatePtr StarterPackBanner() { return UIState::Of({UIKey<UIStarterPackBanner>()}); }

UIStatePtr NoADSBanner() { return UIState::Of({UIKey<UINoADSBanner>()}); }

UIStatePtr ResourcePromoBanner() { return UIState::Of({UIKey<UIResourcePromoBanner>()}); }

UIStatePtr CannonOfferBanner() { return UIState::Of({UIKey<UICannonOfferBanner>()}); }

UIStatePtr PremiumSubscription() {
    const UIStatePtr state = UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UIHeader>(), UIKey<UISubscription>()});
    // In the initialisation, so closing a popup over it does not bring this header back.
    state->StateInitialization = [] {
        const auto header = UIManager::MainLayer()->GetElement<UIHeader>();
        header->Set("", nullptr);
        header->HideButton();
        header->SetActiveBtnItems(false);
    };
    return state;
}

UIStatePtr SubscriptionPurchaseReward() {
    return UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UISubscriptionSuccess>()});
}

}  // namespace GameCore::UIStateCollection
