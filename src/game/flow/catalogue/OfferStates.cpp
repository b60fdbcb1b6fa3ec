#include "game/flow/UIStateCollection.h"
#include "screens/banners/OfferBanners.h"

namespace GameCore::UIStateCollection {

UIStatePtr StarterPackBanner() { return UIState::Of({UIKey<UIStarterPackBanner>()}); }

UIStatePtr NoADSBanner() { return UIState::Of({UIKey<UINoADSBanner>()}); }

UIStatePtr CannonOfferBanner() { return UIState::Of({UIKey<UICannonOfferBanner>()}); }

}  // namespace GameCore::UIStateCollection
