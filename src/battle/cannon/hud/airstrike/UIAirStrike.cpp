/*
 * Runs the air strike button. A tap uses the free strike or pays gold, and both ways end in
 * DoStrike, which raises OnDoAirStrike; the listener makes the shot and calls StartTimer for the
 * cooldown. The fade and `canClick` are shared by the cooldown and by UpdateAvailability, with the
 * cooldown taking precedence. Disabling stops the countdown but keeps its remaining seconds, so
 * enabling can resume it.
 */
#include "battle/cannon/hud/airstrike/UIAirStrike.h"

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/routine/Wait.h"
#include "engine/tween/TransformTweens.h"
#include "game/campaign/CampaignManager.h"
#include "game/economy/ResourcePack.h"
#include "missions/events/MissionMessage.h"
#include "missions/tutorial/Tutorial.h"
#include "services/analytics/GameMetrics.h"
#include "shop/PurchaseHelper.h"
#include "shop/purchases/PurchaseData.h"
#include "toolkit/text/Loc.h"

using namespace Engine;

namespace GameCore {

namespace {

constexpr float BounceDelay = 0.5f;  ///< s
constexpr float BounceTime = 0.8f;   ///< s each way
constexpr float BounceScale = 1.1f;

}  // namespace

REGISTER_TYPE(UIAirStrike, Component);

void UIAirStrike::Describe(Fields<UIAirStrike>& fields) {
    fields.Required("button", &UIAirStrike::button)
        .Required("fade", &UIAirStrike::fade)
        .Add("price", &UIAirStrike::price)
        .Add("priceText", &UIAirStrike::priceText)
        .Add("timerText", &UIAirStrike::timerText)
        .Add("goldPrice", &UIAirStrike::goldPrice);
}

void UIAirStrike::OnCreated() {
    if (priceText) priceText->SetText(std::to_string(goldPrice));
}

bool UIAirStrike::CanShotWithoutPrice() const { return levelCount == Tutorial::AirStrikeStartLevel; }

void UIAirStrike::OnEnabled() {
    // Emptied first so that the button has exactly one handler, however often the screen is shown.
    button->OnClick.Clear();
    button->OnClick.Subscribe(this, &UIAirStrike::OnClick);
    levelCount = CampaignManager::GetTotalLevelCount(1, MissionMode::Main);
    // Showing the screen again, as after the pause menu, gives no second free strike.
    isFreeTime = CanShotWithoutPrice() && !freeStrikeTaken;
    if (price) price->SetActive(!isFreeTime);
    if (isFreeTime) {
        // Unscaled: its tutorial window points at it while the battle stands still.
        tween = TweenScale(GetTransform(), BounceScale, BounceTime)
                    .SetDelay(BounceDelay)
                    .SetLoops(Tween::Endless, LoopType::BackAndForth)
                    .SetUnscaled();
    }
    // Resumes a cooldown cut short by OnDisabled. Hidden at 12, it goes on from 12, and the
    // interrupted second is counted in full.
    if (!canClick && timerSeconds > 0) StartTimer(timerSeconds);
}

void UIAirStrike::OnDisabled() {
    button->OnClick.Clear();
    StopBounce();
    timer.Stop();
}

void UIAirStrike::StopBounce() {
    tween.Kill();
    // Killing the tween leaves the scale wherever the bounce had got to, so it is put back to 1.
    GetTransform()->SetLocalScale(Vector3(1));
}

void UIAirStrike::OnClick() {
    if (!canClick) return;
    if (isFreeTime) return DoStrike();
    // Ignores further taps while the purchase check is awaited, so that they do not start a second
    // purchase.
    if (tryBuy.IsRunning()) return;
    tryBuy = StartRoutine(BuyForGold());
}

Routine UIAirStrike::BuyForGold() {
    GameMetrics::SendAirStrike("click_airstrike");
    ResourcePack cost;
    cost.Add(Resource(ResourceType::HardCurrency, goldPrice));
    const PurchaseData purchase("air_strike", Sprite(), Vector2(), cost);
    const CheckCanPurchaseResultPtr check = co_await PurchaseHelper::CheckCanPurchase(purchase);
    if (!check->CanPurchase()) co_return;
    // Held by the callback, which tests it in case the element is gone by the time the purchase is
    // answered.
    const Ref<UIAirStrike> self = this;
    PurchaseHelper::TryPurchase(
        purchase,
        [self](bool bought) {
            if (!bought || !self) return;
            GameMetrics::SendAirStrike("use_airstrike");
            self->DoStrike();
        },
        false);
}

void UIAirStrike::DoStrike() {
    // The free strike is used up before the event is raised, so the price is back and the next tap
    // has to pay.
    if (isFreeTime) {
        if (price) price->SetActive(true);
        isFreeTime = false;
        freeStrikeTaken = true;
    }
    StopBounce();
    fade->SetActive(true);
    // The listener may call StartTimer within this call, so the fade and the bounce are settled
    // beforehand.
    OnDoAirStrike.Raise();
    MissionMessage::ShowMessage("<color=#FEBA00>" + Loc::Localized("UI/AirStrike.Message") + "</color>");
}

void UIAirStrike::StartTimer(int seconds) {
    timerSeconds = seconds;
    fade->SetActive(true);
    if (timerText) timerText->GetObject()->SetActive(true);
    canClick = false;
    // The earlier countdown must end first: two at once would both lower `timerSeconds`, and the
    // cooldown would run out too soon.
    timer.Stop();
    timer = StartRoutine(Countdown());
}

Routine UIAirStrike::Countdown() {
    // From 3 the text shows 3, 2 and 1 for a second each, then the button unlocks. A start of 0
    // unlocks it without waiting.
    while (timerSeconds > 0) {
        if (timerText) timerText->SetText(std::to_string(timerSeconds));
        co_await Seconds(1);
        --timerSeconds;
    }
    canClick = true;
    fade->SetActive(false);
    if (timerText) timerText->GetObject()->SetActive(false);
}

void UIAirStrike::StopTimer() {
    // A restart plays the level again, with its free strike.
    freeStrikeTaken = false;
    fade->SetActive(false);
    if (timerText) timerText->GetObject()->SetActive(false);
    canClick = true;
    // Left above zero, it would make UpdateAvailability hold back.
    timerSeconds = 0;
    timer.Stop();
    // Also drops a purchase whose check is still awaited, so it cannot go on into the restarted
    // level.
    tryBuy.Stop();
    StopBounce();
}

void UIAirStrike::UpdateAvailability(bool noTargets) {
    // During a cooldown the fade and the lock belong to the countdown, whatever the targets do.
    if (timerSeconds > 0) return;
    // The fade doubles as the last known answer, so the frequent calls change something only when
    // targets appear or run out.
    if (noTargets == fade->IsActiveSelf()) return;
    fade->SetActive(noTargets);
    canClick = !noTargets;
}

}  // namespace GameCore
