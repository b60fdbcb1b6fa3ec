/*
 * Shows how much premium time is left, or an empty state with zero days. Initialize writes the
 * text and starts the count-down; it runs on enabling and whenever the premium or the subscription
 * end date changes. StepTimer then advances _actionTimer once per real second, and the timer's
 * update action rewrites the text through SetTimeText. OnTimerEnd clears both the routine and the
 * timer, and serves the finish, the disabling and the restart alike.
 */
#include "screens/header/UIPremium_Header.h"

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/profile/Player.h"
#include "meta/premium/SubscriptionController.h"
#include "shop/screens/UIShop_Cannon.h"
#include "toolkit/text/Loc.h"
#include "ui/switchers/StateSwitcher.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float TickSeconds = 1;

// Puts the two numbers at the label's own size and their localized units at size 23, such as 3
// days and 5 hours.
std::string TwoUnits(int high, std::string_view highTerm, int low, std::string_view lowTerm) {
    return Text::Format("{0}<size=23>{1}</size> {2}<size=23>{3}", high, Loc::Get(highTerm), low, Loc::Get(lowTerm));
}

/// The crown counts down the premium time and a bought subscription alike, whichever lasts longer: a player who has
/// just bought a week is not told that no premium runs.
TimeSpan PremiumLeft() {
    // Without a subscription, value_or compares the premium date with itself. If premium ended
    // yesterday and a subscription runs 7 more days, the result is 7 days. The span is negative
    // once both dates are past, so SetTimeText and Initialize ask HasPremiumLeft first.
    const DateTime premium = Player::Instance()->PremiumData.PremiumEndDate();
    const auto subscription = BaseSubscriptionController::ExpiryByTime();
    return std::max(premium, subscription.value_or(premium)) - DateTime::Now();
}

bool HasPremiumLeft() { return Player::IsPremium() || BaseSubscriptionController::HasSubscriptionByTime(); }

}  // namespace

REGISTER_TYPE(UIPremium_Header, Component);

void UIPremium_Header::Describe(Fields<UIPremium_Header>& fields) {
    fields.Add("EmptyState", &UIPremium_Header::EmptyState)
        .Add("FilledState", &UIPremium_Header::FilledState)
        .Add("timeText", &UIPremium_Header::timeText)
        .Add("stateSwitcher", &UIPremium_Header::stateSwitcher)
        .Add("shopBtn", &UIPremium_Header::shopBtn)
        .Operation("BuyPremium", &UIPremium_Header::BuyPremium);
}

void UIPremium_Header::OnEnabled() {
    Player::Instance()->PremiumData.OnDateChanged.Subscribe(this, &UIPremium_Header::Initialize);
    BaseSubscriptionController::OnExpiryChanged().Subscribe(this, &UIPremium_Header::Initialize);
    Loc::OnChangeLanguage->Subscribe(this, &UIPremium_Header::SetTimeText);
    Initialize();
}

void UIPremium_Header::OnDisabled() {
    Player::Instance()->PremiumData.OnDateChanged.Unsubscribe(this, &UIPremium_Header::Initialize);
    BaseSubscriptionController::OnExpiryChanged().Unsubscribe(this, &UIPremium_Header::Initialize);
    Loc::OnChangeLanguage->Unsubscribe(this, &UIPremium_Header::SetTimeText);
    OnTimerEnd();
}

void UIPremium_Header::Initialize() {
    // The text is written right away, as the timer's first step comes a second later.
    SetTimeText();
    if (HasPremiumLeft()) SetTimer();
}

void UIPremium_Header::SetTimeText() {
    if (!HasPremiumLeft()) {
        if (timeText) timeText->SetText(Loc::Get("Day.Value", {{"val", 0}}));
        if (stateSwitcher) stateSwitcher->Switch(EmptyState);
        return;
    }
    const TimeSpan left = PremiumLeft();
    std::string text;
    // The totals choose the pair of units, the components fill it in. 50 hours left reads 2 days 2
    // hours, 150 minutes reads 2 hours 30 minutes, and 45 seconds reads 0 minutes 45 seconds.
    if (left.TotalDays() > 1) {
        text = TwoUnits(left.Days(), "Days", left.Hours(), "Hours");
    } else if (left.TotalHours() > 1) {
        text = TwoUnits(left.Hours(), "Hours", left.Minutes(), "Minutes");
    } else {
        text = TwoUnits(left.Minutes(), "Minutes", left.Seconds(), "Seconds");
    }
    if (timeText) timeText->SetText(std::move(text));
    if (stateSwitcher) stateSwitcher->Switch(FilledState);
}

void UIPremium_Header::SetTimer() {
    // A new end date replaces the count-down rather than running a second one beside it.
    OnTimerEnd();
    // No routine is started on an inactive object; OnEnabled calls Initialize again, which brings
    // the count-down back.
    if (!GetObject()->IsActiveInHierarchy()) return;
    // The timer's length is measured from now to the later of the two end dates, so it has to be
    // built anew when either date moves.
    _actionTimer.emplace(static_cast<float>(PremiumLeft().TotalSeconds()), true);
    _actionTimer->SetOnUpdate(this, &UIPremium_Header::SetTimeText);
    _actionTimer->SetOnFinish(this, &UIPremium_Header::OnTimerEnd);
    _actionTimer->Run();
    _timerRoutine = StartRoutine(StepTimer());
}

void UIPremium_Header::BuyPremium() { Vuroza::Shop::UI::UIShop_Cannon::OpenAt(Vuroza::Shop::ShopSectionKeys::Promo); }

void UIPremium_Header::SetActiveShopButton(bool isState) {
    if (shopBtn) shopBtn->SetActive(isState);
}

Routine UIPremium_Header::StepTimer() {
    while (_actionTimer) {
        co_await RealSeconds(TickSeconds);
        // The timer may have been cleared during the wait, so it is checked again before use.
        if (_actionTimer) _actionTimer->UpdateActions();
    }
}

void UIPremium_Header::OnTimerEnd() {
    // Also called when nothing runs, as by the first SetTimer. The routine is stopped before the
    // timer it steps is destroyed.
    _timerRoutine.Stop();
    _actionTimer.reset();
}

}  // namespace GameCore
