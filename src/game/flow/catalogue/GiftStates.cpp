/*
 * Builds the daily gift banner and the roulette. The banner is filled in the initialization, the
 * roulette's header in the customization, so a popup that closes over the roulette restores its
 * header, while the banner is not filled a second time.
 */
#include "game/flow/UIStateCollection.h"
#include "meta/roulette/UIRoulette.h"
#include "screens/dailygift/UIDailyGiftBanner.h"
#include "screens/header/UIHeader.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {

UIStatePtr DailyGift(std::vector<DailyGiftData> gifts, bool canGetAward, std::function<void()> onGetAward) {
    const UIStatePtr state =
        UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UIHeader>(), UIKey<UIDailyGiftBanner>()});
    // The gifts and the callback are moved into the closure, which owns them from here on; Init
    // reads them later, long after the parameters are gone.
    state->StateInitialization = [gifts = std::move(gifts), canGetAward, onGetAward = std::move(onGetAward)] {
        UIManager::MainLayer()->GetElement<UIDailyGiftBanner>()->Init(gifts, canGetAward, onGetAward);
    };
    return state;
}

UIStatePtr Roulette() {
    const UIStatePtr state = UIState::Of({UIKey<UIRoulette>(), UIKey<UIHeader>()});
    state->StateSpecificElementCustomization = [] {
        const Engine::Ref<UIHeader> header = UIManager::MainLayer()->GetElement<UIHeader>();
        header->Set({}, nullptr);
        header->HideButton();
        header->SetActiveBtnItems(false);
    };
    return state;
}

}  // namespace GameCore::UIStateCollection
