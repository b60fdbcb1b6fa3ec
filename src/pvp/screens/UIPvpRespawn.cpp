/*
 * Runs two countdown screens, one for a destroyed gun's return and one for a gun's move, on a
 * shared counter routine. The respawn screen also offers a purchase, which ends in one of three
 * ways: it is bought, its time runs out, or WithdrawPurchase takes it back. Each RunCountdown
 * stops the routines of the previous run before it starts its own, since the counter never ends by
 * itself.
 */
#include "pvp/screens/UIPvpRespawn.h"

#include <cmath>

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/ResourceHelper.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "toolkit/text/Loc.h"
#include "ui/bubbles/Bubble.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIPvpRespawn, UIElementAnimated);
REGISTER_TYPE(UICannonTransition, UIElementAnimated);

namespace {
/// s: the clock's rounding, which would otherwise take 8.000001 s left up to 9 at the counter's whole seconds.
constexpr float CountdownRounding = 0.001f;
}  // namespace

Routine RunCountdownCounter(Ref<Label> counter, float seconds) {
    // The end is fixed once and the time left is worked out from it, so waits that run a little
    // long do not add up.
    const float finishTime = Time::Now() + seconds;
    for (;;) {
        // For 8 s the first value is 7.999, shown as 8. Past the end the difference is negative
        // and is held at 0.
        const float left = std::max(0.0f, finishTime - Time::Now() - CountdownRounding);
        counter->SetText(Text::Format("{0}", static_cast<int>(std::ceil(left))));
        co_await Seconds(1);
    }
}

void UIPvpRespawn::Describe(Fields<UIPvpRespawn>& fields) {
    fields.Required("counterText", &UIPvpRespawn::_counterText)
        .Required("goldText", &UIPvpRespawn::_goldText)
        .Required("purchaseButton", &UIPvpRespawn::_purchaseButton)
        .Required("hidePurchaseButton", &UIPvpRespawn::_hidePurchaseButton)
        .Add("hidePurchaseWhenLessSecs", &UIPvpRespawn::_hidePurchaseWhenLessSecs)
        .Operation("OnBuyRespawnPressed", &UIPvpRespawn::OnBuyRespawnPressed);
}

void UIPvpRespawn::RunCountdown(float respawnTimeSec, const ResourcePack& price, int64_t playerGold,
                                std::function<bool()> buyRespawn) {
    _buyRespawn = std::move(buyRespawn);
    _respawnPurchased = false;
    _purchaseWithdrawn = false;
    // Has to come before the new routines start: an old counter would go on writing to the same
    // label, and an old HidePurchaseLater could end the new offer early.
    StopAllRoutines();
    StartRoutine(RunCountdownCounter(_counterText, respawnTimeSec));
    _goldText->SetText(Text::Format("{0}", playerGold));

    // With the default 2 s, a respawn of 8 s offers the purchase for 6 s, and one of exactly 2 s
    // does not offer it at all.
    const bool offersPurchase = respawnTimeSec > _hidePurchaseWhenLessSecs;
    _purchaseButton->GetObject()->SetActive(offersPurchase);
    _purchaseButton->SetViewPreset(ButtonViewPreset::green);
    _purchaseButton->SetClickAction([this] { OnBuyRespawnPressed(); });
    _purchaseButton->SetText(Loc::Localized("PVP/RespawnNow") + " " + ResourcePackHelper::GetBBTextOutlined(price, 0));
    if (offersPurchase) {
        _purchaseButton->SetInteractable(true);
        // Takes back the hiding animation that an earlier run may have played.
        _hidePurchaseButton->SetProgress(0);
        StartRoutine(HidePurchaseLater(respawnTimeSec - _hidePurchaseWhenLessSecs));
    }
}

Routine UIPvpRespawn::HidePurchaseLater(float delaySec) {
    co_await Seconds(delaySec);
    _purchaseButton->SetInteractable(false);
    _hidePurchaseButton->Play(true, 0);
    // The hint about missing gold points at the button, so it goes together with the offer.
    Bubble::ClearAll();
}

void UIPvpRespawn::OnBuyRespawnPressed() {
    // A second press after a purchase must not pay again.
    if (_respawnPurchased || _purchaseWithdrawn) return;
    if (!_buyRespawn) return Log::Error("Buy respawn action is not set in UIPvpRespawn");
    if (_buyRespawn()) {
        _respawnPurchased = true;
        // Stops the counter at its last value, and with it the pending HidePurchaseLater.
        StopAllRoutines();
        return;
    }
    // The flag was clear a few lines above, so it can be set here only if the call to _buyRespawn
    // led to WithdrawPurchase. No hint is shown then.
    if (_purchaseWithdrawn) return;
    BubbleSettings hint(RectTransformBubbleTarget(_purchaseButton, RectTransformBubbleTarget::RectSide::Right));
    hint.direction = {1, 0};
    hint.text = Loc::Localized("UI/Shop.NotEnoughGold");
    Bubble::Set(hint);
}

// Leaves the routines alone, so the seconds go on counting down.
void UIPvpRespawn::WithdrawPurchase() {
    _purchaseWithdrawn = true;
    _purchaseButton->SetInteractable(false);
    Bubble::ClearAll();
}

void UICannonTransition::Describe(Fields<UICannonTransition>& fields) {
    fields.Required("counterText", &UICannonTransition::_counterText)
        .Add("progressBar", &UICannonTransition::_progressBar);
}

void UICannonTransition::RunCountdown(float transitionTimeSec) {
    StopAllRoutines();
    StartRoutine(RunCountdownCounter(_counterText, transitionTimeSec));
    if (_progressBar) StartRoutine(EmptyProgressBar(transitionTimeSec));
}

Routine UICannonTransition::EmptyProgressBar(float transitionTimeSec) {
    const float start = Time::Now();
    for (;;) {
        // A time of zero or less counts as already over, which avoids the division and empties the
        // bar at once.
        const float passed = transitionTimeSec > 0 ? (Time::Now() - start) / transitionTimeSec : 1.0f;
        // One second into a 4 s move, passed is 0.25 and the bar is 0.75 full. The amount is set
        // before the loop is left, so the bar ends at exactly 0.
        _progressBar->SetFillAmount(1 - std::clamp(passed, 0.0f, 1.0f));
        if (passed >= 1) break;
        co_await NextFrame;
    }
}

}  // namespace GameCore
