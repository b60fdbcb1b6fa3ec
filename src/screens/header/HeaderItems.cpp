/*
 * Draws the header's resource counters and answers taps on them. An amount comes in through
 * `SetValue`, which keeps it in `_value` before touching any label, so `Value` is right even for
 * an item without text. Energy switches between a plain count and a countdown driven by the time
 * service, and must drop its subscriptions when disabled. Experience is read as a running total
 * against the level table, and showing a total that reaches the next level is also what asks the
 * player to level up.
 */
#include "screens/header/HeaderItems.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/configs/EconomyConfigs.h"
#include "game/economy/ResourceHelper.h"
#include "game/profile/Player.h"
#include "meta/energy/EnergyManager.h"
#include "screens/energy/UIEnergyBuy.h"
#include "screens/widgets/bars/ProgressBars.h"
#include "shop/screens/UIShop_Cannon.h"
#include "toolkit/text/Convert.h"
#include "toolkit/text/Loc.h"
#include "toolkit/timers/TimeService.h"
#include "toolkit/timers/TimeTools.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr std::string_view InfinityTag = "<sprite=\"InfinityIcon\" index=0>";
// Starts with a space because it is appended straight after the time.
constexpr std::string_view ClockTag = " <sprite=\"ClockIcon\" index=0>";
constexpr std::string_view ExperienceTag = "<sprite=\"ExperienceIcon\" index=2>";
constexpr int64_t LargeDebugStep = 10000;
constexpr int64_t SmallDebugStep = 1000;

}  // namespace

REGISTER_TYPE(UIHeaderItem, Component);
REGISTER_TYPE(UIConsumableHeaderItem, UIHeaderItem);
REGISTER_TYPE(UIHeaderEnergy, UIHeaderItem);
REGISTER_TYPE(UIPlayerExp, UIHeaderItem);

void UIHeaderItem::Describe(Fields<UIHeaderItem>& fields) {
    fields.Add("target", &UIHeaderItem::target)
        .Add("valueText", &UIHeaderItem::valueText)
        .Operation("OnElementPressed", &UIHeaderItem::OnElementPressed)
        .Operation("OnAddCurrency", &UIHeaderItem::OnAddCurrency)
        .Operation("OnRemoveCurrency", &UIHeaderItem::OnRemoveCurrency);
}

int64_t UIHeaderItem::DebugStep(bool adding) const {
    return Type() == ResourceType::SoftCurrency ? LargeDebugStep : SmallDebugStep;
}

void UIHeaderItem::OnAddCurrency() { Player::Resources().Add(Resource(Type(), DebugStep(true))); }

void UIHeaderItem::OnRemoveCurrency() {
    Resource& held = Player::Resources().Get(Type());
    // Stops at zero: with 300 held and a step of 1000 the result is 0, not -700. `held` is a
    // reference, so the change is made in the player's own entry.
    held.SetValue(std::max<int64_t>(held.Value() - DebugStep(false), 0));
}

// Silver and gold

void UIConsumableHeaderItem::Describe(Fields<UIConsumableHeaderItem>& fields) {
    fields.Add("type", &UIConsumableHeaderItem::_type).Add("shopBtn", &UIConsumableHeaderItem::shopBtn);
}

void UIConsumableHeaderItem::SetValue(int64_t value) {
    _value = value;
    if (valueText) valueText->SetText(Utils::Convert::ToStringWithPostfix(static_cast<double>(value)));
}

void UIConsumableHeaderItem::OnElementPressed() {
    Vuroza::Shop::UI::UIShop_Cannon::OpenAt(ResourceHelper::GetShopSection(_type));
}

void UIConsumableHeaderItem::SetActiveShopButton(bool isState) {
    if (shopBtn) shopBtn->SetActive(isState);
}

// Energy

void UIHeaderEnergy::Describe(Fields<UIHeaderEnergy>& fields) {
    fields.Add("shopBtn", &UIHeaderEnergy::shopBtn).Add("iconText", &UIHeaderEnergy::iconText);
}

void UIHeaderEnergy::SetValue(int64_t value) {
    _value = value;
    if (!valueText) return;
    const bool isUnlimited = Player::Resources().Get(ResourceType::EnergyCurrency).IsUnlimited();
    // Zero and unlimited energy share the countdown; they differ in the icon text here and in the
    // source of the time in `UpdateTimerText`.
    if (isUnlimited || value == 0) {
        if (iconText) {
            // The parent is toggled, not the label, so whatever surrounds the text appears and
            // disappears with it.
            iconText->GetTransform()->Parent()->GetObject()->SetActive(true);
            iconText->SetText(isUnlimited ? std::string(InfinityTag) : "+1");
        }
        StartTicking();
        // Draws the time at once rather than leave the old text until the first tick.
        UpdateTimerText(0);
        return;
    }
    StopTicking();
    const auto energy = EnergyManager::Instance();
    // Remembered so that `UpdateCap` can tell when the text is out of date. Without a manager it
    // is 0 and the amount stands in for the cap, as in "3/3".
    _shownCap = energy ? energy->MaxEnergy() : 0;
    valueText->SetText(Text::Format("{0}/{1}", value, energy ? _shownCap : value));
    if (iconText) iconText->GetTransform()->Parent()->GetObject()->SetActive(false);
}

void UIHeaderEnergy::UpdateCap() {
    const auto energy = EnergyManager::Instance();
    // No cap is on screen during a countdown, so there is nothing to refresh. Otherwise a cap
    // going from 10 to 15 turns "10/10" into "10/15" within about a second, with the amount
    // unchanged.
    if (isUpdates || !energy || energy->MaxEnergy() == _shownCap) return;
    SetValue(_value);
}

void UIHeaderEnergy::OnElementPressed() {
    const auto energy = EnergyManager::Instance();
    if (!energy || energy->CurrentEnergy() > 0) return;
    // A second tap while the offer is open would stack another one over it.
    if (UIManager::MainLayer()->GetElement<UIEnergyBuy>()->IsActive()) return;
    EnergyBuyHelper::ShowBuyEnergyPanel();
}

void UIHeaderEnergy::SetActiveShopButton(bool isState) {
    if (shopBtn) shopBtn->SetActive(isState);
}

void UIHeaderEnergy::OnEnabled() {
    const auto time = TimeService::Instance();
    if (!time) return;
    // Clears an earlier subscription first, so that enabling twice does not run the check twice a
    // second.
    time->OnOneSyncedSecondUnscaledTickedEvent.UnsubscribeAll(this);
    time->OnOneSyncedSecondUnscaledTickedEvent.Subscribe(this, &UIHeaderEnergy::UpdateCap);
}

void UIHeaderEnergy::OnDisabled() {
    StopTicking();
    if (TimeService::Instance()) TimeService::Instance()->OnOneSyncedSecondUnscaledTickedEvent.UnsubscribeAll(this);
}

void UIHeaderEnergy::StartTicking() {
    // The flag keeps repeated `SetValue` calls in countdown mode from subscribing again.
    if (isUpdates || !TimeService::Instance()) return;
    isUpdates = true;
    TimeService::Instance()->OnUpdateTimeUnscaledTickedEvent.Subscribe(this, &UIHeaderEnergy::UpdateTimerText);
}

void UIHeaderEnergy::StopTicking() {
    if (!isUpdates) return;
    // Cleared even if the time service is already gone, so a later start is not blocked.
    isUpdates = false;
    if (TimeService::Instance()) {
        TimeService::Instance()->OnUpdateTimeUnscaledTickedEvent.Unsubscribe(this, &UIHeaderEnergy::UpdateTimerText);
    }
}

// Ignores the elapsed time and reads the remaining time afresh on each tick, so no error builds
// up. It runs only after `SetValue` has found `valueText`, hence no check here.
void UIHeaderEnergy::UpdateTimerText(float) {
    const bool isUnlimited = Player::Resources().Get(ResourceType::EnergyCurrency).IsUnlimited();
    const auto energy = EnergyManager::Instance();
    TimeSpan rest = isUnlimited ? Player::Instance()->GetRestUnlimitedTimeForResource(ResourceType::EnergyCurrency)
                    : energy    ? energy->RestRegenerationTime()
                                : TimeSpan();
    // A deadline that has just passed would give a negative span; it shows as zero.
    if (rest < TimeSpan()) rest = TimeSpan();
    valueText->SetText(TimeTools::ToStringTo_MM_SS(rest) + std::string(ClockTag));
}

// Experience

void UIPlayerExp::Describe(Fields<UIPlayerExp>& fields) {
    fields.Add("expBar", &UIPlayerExp::expBar)
        .Add("levelText", &UIPlayerExp::levelText)
        .Add("showExpLabel", &UIPlayerExp::showExpLabel)
        .Add("levelInfo", &UIPlayerExp::levelInfo)
        .Add("levelInfoText", &UIPlayerExp::levelInfoText)
        .Add("hideInfoDelay", &UIPlayerExp::hideInfoDelay);
}

void UIPlayerExp::SetValue(int64_t value) {
    _value = std::max<int64_t>(value, 0);
    if (!valueText) return;
    const auto levels = PlayerLevelsConfig::Instance();
    // A level-up changes the level, so it is read again once the player has been levelled up.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int level = Player::Level();
        const LevelData* current = levels->GetLevelData(level);
        if (!current) return;
        const std::string upperLvl = Text::ToUpper(Loc::Get("UI/Lvl"));
        if (_value < current->ExpNeeded) {
            // A reward that is still flying in after a level-up: the counter climbs the bar of the level that it has
            // reached, which is further back when the reward brought more than one level.
            int reached = level - 1;
            // Say levels 3, 4 and 5 start at 300, 600 and 1000, the player is at 5 and the counter
            // at 450. The search starts at 4, steps back since 450 is below 600, and stops at 3:
            // the bar shows progress from 3 to 4. It goes no lower than level 1.
            for (const LevelData* row = levels->GetLevelData(reached); row && reached > 1 && _value < row->ExpNeeded;
                 row = levels->GetLevelData(reached)) {
                --reached;
            }
            if (levelText) levelText->SetText(Text::Format("{0} {1}", reached, upperLvl));
            ShowProgressTo(reached + 1);
            ShowBar(true);
            return;
        }
        if (levelText) levelText->SetText(Text::Format("{0} {1}", level, upperLvl));
        const LevelData* next = levels->GetLevelData(level + 1);
        if (next && _value < next->ExpNeeded) {
            ShowProgressTo(level + 1);
            ShowBar(true);
            return;
        }
        // Either the total has reached the next level or there is no next level. In the latter
        // case the bar and the number stay hidden.
        ShowBar(false);
        if (!next) return;
        Player::Instance()->CheckLevelProgress();
        // An unchanged level means another pass would give the same result; a changed one is drawn
        // by the second pass.
        if (Player::Level() == level) return;
    }
}

// `ExpNeeded` is the total at which a level starts, so the previous level's start is taken off
// both numbers: with starts of 300 and 600, a total of 450 shows as 150/300. The row for `level`
// must exist, which the callers have checked.
void UIPlayerExp::ShowProgressTo(int level) {
    const auto levels = PlayerLevelsConfig::Instance();
    const LevelData* row = levels->GetLevelData(level);
    int64_t current = _value;
    int64_t maximum = row->ExpNeeded;
    if (const LevelData* previous = levels->GetLevelData(level - 1)) {
        current -= previous->ExpNeeded;
        maximum -= previous->ExpNeeded;
    }
    valueText->SetText(Text::Format("{0}/{1} {2}", current, maximum, ExperienceTag));
    if (expBar) expBar->Set(current, maximum);
    if (levelInfoText) {
        levelInfoText->SetText(Text::Format("{0} {1}/{2}", Loc::Get("UI/Player.Level.Exp"), current, maximum));
    }
}

void UIPlayerExp::ShowBar(bool shown) {
    if (expBar) expBar->GetObject()->SetActive(shown);
    // `showExpLabel` can keep the number hidden while the bar is visible, but does not show it
    // without the bar.
    valueText->GetObject()->SetActive(shown && showExpLabel);
}

void UIPlayerExp::OnElementPressed() {
    if (!levelInfo) return;
    // The pop-up hangs below the header, over the screen that its state shows after the header: it takes the top of
    // the layer so that the screen's panels do not cover it, while a window opened after it still does.
    const Ref<Canvas> canvas = levelInfo->GetOrAdd<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(UIManager::MainLayer()->GetTopSortingOrder() + 1);
    levelInfo->SetActive(true);
    // Drops the countdown of an earlier tap so that this one gets the full delay: with 5 s, taps
    // at 0 and 3 s close the pop-up at 8 s.
    hideCoroutine.Stop();
    hideCoroutine = StartRoutine(HideInfo());
}

void UIPlayerExp::OnDisabled() {
    // Its hiding routine ends with the header, so the pop-up goes with it rather than greet the next screen for good.
    if (levelInfo) levelInfo->SetActive(false);
}

Routine UIPlayerExp::HideInfo() {
    co_await Seconds(hideInfoDelay);
    levelInfo->SetActive(false);
}

}  // namespace GameCore
