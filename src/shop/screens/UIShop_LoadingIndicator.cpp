/*
 * Counts down to the arrival of the close button. Each enabling hides the label, works out how
 * many seconds are left after a quiet spell, and starts a routine that shows them one by one
 * before hiding the label again.
 */
#include "shop/screens/UIShop_LoadingIndicator.h"

#include <string>

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/routine/Wait.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;
using GameCore::DunmarTweener;

namespace Vuroza::Shop::UI {

REGISTER_TYPE(UIShop_LoadingIndicator, GameCore::UIElementAnimated);

void UIShop_LoadingIndicator::Describe(Fields<UIShop_LoadingIndicator>& fields) {
    fields.Add("timerText", &UIShop_LoadingIndicator::timerText)
        .Add("closeButtonTweener", &UIShop_LoadingIndicator::closeButtonTweener)
        .Operation("OnClosePressed", &UIShop_LoadingIndicator::OnClosePressed);
}

void UIShop_LoadingIndicator::OnEnabled() {
    UIElementAnimated::OnEnabled();
    if (timerText) timerText->GetObject()->SetActive(false);
    // The quiet wait is part of the button's delay, so it is taken off: a delay of 15 gives 10,
    // shown as 10 down to 1 between seconds 5 and 15. Without a tweener the count is -5 and no
    // number is written.
    delay = (closeButtonTweener ? static_cast<int>(closeButtonTweener->Delay()) : 0) - QuietSeconds;
    StartRoutine(Countdown(delay));
}

Routine UIShop_LoadingIndicator::Countdown(int count) {
    co_await Seconds(QuietSeconds);
    if (!timerText) co_return;
    timerText->GetObject()->SetActive(true);
    for (; count > 0; --count) {
        timerText->SetText(std::to_string(count));
        co_await Seconds(1);
    }
    timerText->GetObject()->SetActive(false);
}

void UIShop_LoadingIndicator::OnClosePressed() { Hide(); }

}  // namespace Vuroza::Shop::UI
