/*
 * Builds the game version dialog and the request to rate the game, both over the shadow backdrop;
 * the request waits its turn among the windows that take turns.
 */
#include "game/flow/UIStateCollection.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "services/analytics/version/UIGameVersionDialog.h"
#include "services/analytics/version/UIRateUs.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {

UIStatePtr GameVersionDialog() {
    return UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UI::Dialogs::UIGameVersionDialog>()});
}

UIStatePtr RateUs(CampaignManager::RateUsTry rateUsTry) {
    using UI::RateUs::UIRateUs;
    const UIStatePtr state = UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UIRateUs>()});
    state->TakesTurns = true;
    // The value is kept on the element, so each opening overwrites what the previous one left
    // there.
    state->StateInitialization = [rateUsTry] { UIManager::MainLayer()->GetElement<UIRateUs>()->RateUsTry = rateUsTry; };
    return state;
}

}  // namespace GameCore::UIStateCollection
