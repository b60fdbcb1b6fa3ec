#include "game/flow/UIStateCollection.h"
#include "meta/premium/UISubscription.h"
#include "meta/promotions/StartCannonOffer.h"
#include "screens/banners/OfferBanners.h"
#include "screens/header/UIHeader.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {

namespace {

/// The lobby opens its offers by itself, so each waits while another such window is up.
UIStatePtr Offer(UIKeyBase banner) {
    const UIStatePtr state = UIState::Of({std::move(banner)});
    state->TakesTurns = true;
    return state;
}

}  // namespace

UIStatePtr StarterPackBanner() { return Offer(UIKey<UIStarterPackBanner>()); }

UIStatePtr NoADSBanner() { return Offer(UIKey<UINoADSBanner>()); }

UIStatePtr ResourcePromoBanner() { return Offer(UIKey<UIResourcePromoBanner>()); }

UIStatePtr CannonOfferBanner() { return Offer(UIKey<UICannonOfferBanner>()); }

UIStatePtr StartCannonOffer() { return Offer(UIKey<UIStartCannonOffer>()); }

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
