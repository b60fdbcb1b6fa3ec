/*
 * Shows a roulette window that draws a weighted prize, scrolls a strip of icons to it and reveals
 * it, and runs the lobby button that opens the window after a rewarded ad. Each opening rebuilds
 * the strip, draws and pays the prize at once, and only then animates; collecting merely plays the
 * flight to the header and closes the window. The button keeps its lock as an unlock date in
 * Preferences and rebuilds its countdown from that date. Both sides depend on the prize and icon
 * configs, and CanSpin checks them before the button is offered.
 */
#include "meta/roulette/UIRoulette.h"

#include <exception>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "game/profile/SavedRecord.h"
#include "screens/header/UIHeader.h"
#include "screens/mission/ResourcesFly.h"
#include "services/analytics/ads/AdsManager.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"
#include "ui/bubbles/Bubble.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"
#include "ui/switchers/StateSwitcher.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(RouletteItem, Component);
REGISTER_TYPE(UIRoulette, UIElement);
REGISTER_TYPE(RouletteButton, Component);

namespace {

constexpr float SelectedBorderScale = 1.3f;
constexpr float StopDistance = 5;     // canvas units
constexpr float ArrowRise = 10;       // canvas units over the reveal
constexpr float RevealGrowth = 0.1f;  // of the prize's size
constexpr float ShadowAlpha = 0.7f;
constexpr float CollectDelay = 0.1f;  // s
constexpr int StartSlot = 3;          // the slots left of the arrow when the window opens

const RouletteGoogleConfig& Prizes() { return *RouletteGoogleConfig::Instance(); }

const RouletteItemData& Icon(const std::string& id) {
    return ConfigsProvider::GetConfig<RouletteItemsConfig>()->GetItemData(id);
}

}  // namespace

void RouletteItem::Describe(Fields<RouletteItem>& fields) {
    fields.Required("icon", &RouletteItem::icon)
        .Required("headerText", &RouletteItem::headerText)
        .Add("borderImage", &RouletteItem::borderImage);
}

// The id is not used; the number is formatted with "N0", so without decimals.
void RouletteItem::SetData(const Sprite& sprite, const std::string&, int value) {
    headerText->SetText(Text::Number(value, "N0"));
    icon->SetSprite(sprite);
}

// The border is an optional field, so an item without one is simply not highlighted.
void RouletteItem::Select() {
    if (borderImage) borderImage->SetSliceScale(SelectedBorderScale);
}

void UIRoulette::Describe(Fields<UIRoulette>& fields) {
    fields.Required("contentTransform", &UIRoulette::contentTransform)
        .Required("rouletteItem", &UIRoulette::rouletteItem)
        .Required("layoutGroup", &UIRoulette::layoutGroup)
        .Required("receiveButton", &UIRoulette::receiveButton)
        .Required("receiveItem", &UIRoulette::receiveItem)
        .Required("shadow", &UIRoulette::shadow)
        .Required("arrow", &UIRoulette::arrow)
        .Add("scrollSpeedMax", &UIRoulette::scrollSpeedMax)
        .Add("fakeSlots", &UIRoulette::fakeSlots)
        .Add("slowdownDuration", &UIRoulette::slowdownDuration)
        .Operation("CollectRewards", &UIRoulette::CollectRewards);
}

// Undoes what StopSequence left behind: the shown button and prize, the prize's growth, the faded
// arrow and the dark shadow. The strip must be filled before the spin, which picks its target from
// the slots.
void UIRoulette::OnEnabled() {
    receiveButton->SetActive(false);
    receiveItem->GetObject()->SetActive(false);
    receiveItem->GetTransform()->SetLocalScale(Vector3(1));
    arrow->SetAlpha(1);
    shadow->SetAlpha(0);
    // A spin cut short by the window's closing ended with its routine; each opening draws and spins anew.
    isSpinning = false;
    FillStrip();
    SpinRoulette();
}

// Makes the same lookups that the window will make. GetDataList throws for a campaign without
// prizes and Icon for a prize without an icon, and either one turns into false here.
bool UIRoulette::CanSpin(int campaign) {
    try {
        for (const RouletteData& row : Prizes().GetDataList(campaign)) Icon(row.id);
        return true;
    } catch (const std::exception& error) {
        Log::Error("The roulette has nothing to draw: {}; it is not offered", error.what());
        return false;
    }
}

// Measured on the template item, so it does not depend on the strip being filled.
float UIRoulette::SlotWidth() const { return rouletteItem->GetTransform().As<RectTransform>()->Size().x; }

float UIRoulette::SlotStep() const { return SlotWidth() + layoutGroup->Spacing(); }

void UIRoulette::ClearStrip() {
    for (const Ref<RouletteItem>& slot : slots)
        if (slot) DestroyNow(slot->GetObject());
    slots.clear();
}

// Lays the campaign's rows out in table order, fakeSlots times over. Slot number copy * rows + i
// therefore shows row i, which SpinRoulette relies on to find its target.
void UIRoulette::FillStrip() {
    ClearStrip();
    const auto rows = Prizes().GetDataList(CampaignManager::CurrentCampaign());
    for (int copy = 0; copy < fakeSlots; ++copy) {
        for (const RouletteData& row : rows) {
            const Ref<RouletteItem> slot = Instantiate(rouletteItem, contentTransform);
            slot->SetData(Icon(row.id).sprite, row.id, row.value);
            slot->GetObject()->SetActive(true);
            slots.push_back(slot);
        }
    }
    const Vector2 position = contentTransform->AnchoredPosition();
    // With slots 100 wide and a spacing of 10, the step is 110 and the strip starts at -3 * 110 -
    // 50 = -380. The height is left as it was.
    contentTransform->SetAnchoredPosition({-StartSlot * SlotStep() - SlotWidth() / 2, position.y});
}

void UIRoulette::SpinRoulette() {
    if (isSpinning) return;
    const int campaign = CampaignManager::CurrentCampaign();
    const auto [row, i] = Prizes().GetRandomWeightedData(campaign);
    Log::Info(Text::Format("Selected item: {0} {1} {2}", row.id, row.value, row.weight));
    const int count = static_cast<int>(Prizes().GetDataList(campaign).size());
    // The target lies in the last copy but one, so a full copy still follows it on the strip. With
    // 5 prizes, 10 copies and i = 2 the index is 5 * 8 + 2 = 42. Fewer than two copies would give
    // a negative index, and at() below would throw.
    const int index = count * (fakeSlots - 2) + i;
    targetData = row;
    targetItem = slots.at(index);
    // The same formula as the start position, with index + 1 in place of StartSlot: index 42 with
    // a step of 110 and a width of 100 gives -43 * 110 - 50 = -4780.
    targetScrollPosition = -(index + 1) * SlotStep() - SlotWidth() / 2;
    receiveItem->SetData(Icon(row.id).sprite, row.id, row.value);
    isSpinning = true;
    _isCollected = false;
    // Must come after targetData is set, because Prize reads it.
    PayPrize();
    StartRoutine(Spin());
}

// Empty before the first draw and for the prize that pays nothing. The id is tested first because
// IdTo throws for that one.
ResourcePack UIRoulette::Prize() const {
    if (!targetData || targetData->id == RouletteGoogleConfig::PaysNothing) return {};
    return ResourcePack{Resource(RouletteGoogleConfig::IdTo(targetData->id), targetData->value)};
}

void UIRoulette::PayPrize() {
    // The ad is watched and the lock runs: the prize is the player's from the draw, so that a game closed or killed
    // before the collect keeps it. The header shows it only when it flies in.
    const ResourcePack prize = Prize();
    if (prize.Count() == 0) return;
    Player::Resources().Merge(prize);
    if (const Ref<UIHeader> header = UIManager::MainLayer()->GetElement<UIHeader>())
        header->SubtractItemPackFromView(prize);
    Preferences::CommitThisFrame();
}

// Moves the strip each frame by a share of the distance left, so it starts fast and slows by
// itself. At speed 2 and a frame of 0.05 s the share is 0.1: 1000 units left become 900, then 810.
// The clamp to 1 keeps a long frame from overshooting the target.
Routine UIRoulette::Spin() {
    const float speed = scrollSpeedMax;
    while (true) {
        const Vector2 position = contentTransform->AnchoredPosition();
        const Vector2 target(targetScrollPosition, 0);
        const float step = std::clamp(Time::Delta() * speed, 0.0f, 1.0f);
        contentTransform->SetAnchoredPosition(position + (target - position) * step);
        // Shrinking by a share rarely lands exactly on the target, so the spin counts as finished
        // within a few units of it.
        if (std::abs(targetScrollPosition - contentTransform->AnchoredPosition().x) < StopDistance) {
            // CollectRewards no longer refuses from here on, but the receive button stays hidden
            // until StopSequence ends.
            isSpinning = false;
            co_await StopSequence();
            co_return;
        }
        co_await NextFrame;
    }
}

Routine UIRoulette::StopSequence() {
    Log::Info("Roulette stopped!");
    targetItem->Select();

    const Ref<RectTransform> arrowRect = arrow->GetTransform().As<RectTransform>();
    const Vector2 arrowPosition = arrowRect->AnchoredPosition();
    shadow->GetTransform()->SetAsLastSibling();
    // Moved after the shadow, so that the prize and not the shadow ends up as the last sibling.
    receiveItem->GetTransform()->SetAsLastSibling();
    receiveItem->GetObject()->SetActive(true);
    // Only x is taken from the arrow; the prize keeps its own height and depth.
    Vector3 onArrow = receiveItem->GetTransform()->Position();
    onArrow.x = arrowRect->Position().x;
    receiveItem->GetTransform()->SetPosition(onArrow);

    // Runs while the previous pass was still within the duration, so the last pass has t just
    // above 1 and the fade is complete. With a duration of 1 s and frames of 0.4 s, the passes are
    // at 0, 0.4, 0.8 and 1.2.
    for (float elapsed = 0; elapsed - Time::Delta() <= slowdownDuration; elapsed += Time::Delta()) {
        const float t = elapsed / slowdownDuration;
        arrowRect->SetAnchoredPosition(arrowPosition + Vector2(0, ArrowRise * t));
        receiveItem->GetTransform()->SetLocalScale(Vector3(1 + RevealGrowth * t));
        arrow->SetAlpha(1 - t);
        shadow->SetAlpha(ShadowAlpha * t);
        co_await NextFrame;
    }

    // The arrow has faded out by now, so the jump back is not seen. OnEnabled restores only its
    // alpha, and without this line each opening would start with the arrow higher.
    arrowRect->SetAnchoredPosition(arrowPosition);
    co_await Seconds(CollectDelay);
    receiveButton->SetActive(true);
}

void UIRoulette::CollectRewards() {
    // Ignores a second tap, a tap during the spin and a call before any draw; SpinRoulette clears
    // the collected flag for the next prize.
    if (_isCollected || isSpinning || !targetData) return;
    _isCollected = true;
    // The roulette is on top while its button is tapped; the header's counters stay open to taps during the flight.
    StartRoutine(Collect(UIManager::MainLayer()->GetTopState()));
}

// The window's state is captured at the tap and passed by value, so after the flight this window
// is the one closed, even if another has opened above it meanwhile.
Routine UIRoulette::Collect(UIStatePtr window) {
    co_await Reward();
    co_await UIManager::MainLayer()->CloseWhenOnTop(std::move(window));
}

Routine UIRoulette::Reward() {
    const ResourcePack pack = Prize();
    // A prize that pays nothing has no flight, and Collect goes straight on to closing the window.
    if (pack.Count() == 0) co_return;
    if (const Ref<UIHeader> header = UIManager::MainLayer()->GetElement<UIHeader>())
        header->SubtractItemPackFromView(pack);
    // The local pointer keeps the flight alive until its routine has finished.
    const auto flight = std::make_shared<Sq_ResourcesFly>(pack, targetItem->GetTransform());
    co_await flight->Routine();
}

void RouletteButton::Describe(Fields<RouletteButton>& fields) {
    fields.Required("button", &RouletteButton::button)
        .Required("stateSwitcher", &RouletteButton::stateSwitcher)
        .Required("timerText", &RouletteButton::timerText)
        .Add("openKey", &RouletteButton::openKey)
        .Operation("OpenRoulette", &RouletteButton::OpenRoulette);
}

void RouletteButton::OnEnabled() {
    // The campaign may have changed since the button was last enabled, so the prizes are checked
    // again.
    _hasPrizes.reset();
    UpdateTimer();
}

// The answer is cached because OnFrame calls UpdateTimer each frame while there is no countdown; a
// failing check would otherwise walk the table and log its error every frame.
bool RouletteButton::HasPrizes() {
    if (!_hasPrizes) _hasPrizes = UIRoulette::CanSpin(CampaignManager::CurrentCampaign());
    return *_hasPrizes;
}

void RouletteButton::OnFrame() {
    if (!_timer) UpdateTimer();
    // UpdateTimer leaves the countdown empty when the roulette is not offered, so it has to be
    // tested a second time.
    if (!_timer) return;
    // The countdown counts the game's own seconds, which a sleeping machine or a clock moved on pass by: it shows what
    // the local clock has left of the lock, and the lock ends when that clock reaches it.
    _timer->EndWithin((_unlock - DateTime::Now()).TotalSeconds());
    _timer->UpdateActions();
}

std::optional<DateTime> RouletteButton::UnlockTime() {
    return SavedRecord::ReadDate(timerKey, "now, and the roulette is open");
}

void RouletteButton::UpdateTimer() {
    // A roulette without a prize it can show is not offered: its ad would start the lock for a spin that never comes.
    if (CampaignManager::IsColdStart() || CampaignManager::CurrentMissionKey() < openKey || !HasPrizes()) {
        button->SetActive(false);
        return;
    }
    const DateTime now = DateTime::Now();
    std::optional<DateTime> unlock = UnlockTime();
    // A clock moved back would hold the roulette for as long again, past what the countdown can show: the lock runs
    // its own four hours from now at most.
    if (unlock && *unlock > now.AddHours(LockHours)) {
        unlock = now.AddHours(LockHours);
        Preferences::SetString(timerKey, unlock->ToString());
    }
    // With nothing saved the unlock time is now, which gives a countdown of zero seconds.
    _unlock = unlock.value_or(now);
    const float seconds = static_cast<float>((_unlock - now).TotalSeconds());
    _timer.emplace(seconds, true);
    _timer->SubscribeOnUpdate(this, &RouletteButton::WriteTimeLeft);
    _timer->SubscribeOnFinish(this, &RouletteButton::Reset);
    _timer->Run();
    stateSwitcher->Switch(_timer->IsComplete() ? "default" : "timer");
}

void RouletteButton::WriteTimeLeft() {
    // The raw string keeps the backslashes that mark the colons as literal text; 9000 seconds read
    // "02:30:00".
    if (_timer) timerText->SetText(Text::Format(R"({0:hh\:mm\:ss})", _timer->LeftTimeSpan()));
}

void RouletteButton::Reset() {
    // UpdateTimer hides the button but never shows it again; that happens here, when the countdown
    // finishes.
    button->SetActive(true);
    _timer.reset();
    // The countdown has run its time. A lock still ahead was kept by a clock moved back while it ran, and would start
    // the countdown over: it ends now, as the player was shown.
    const DateTime now = DateTime::Now();
    if (const auto unlock = UnlockTime(); unlock && *unlock > now) Preferences::SetString(timerKey, now.ToString());
}

// Changes only the saved date, and does nothing if none is saved. A countdown already running
// keeps its own unlock time until UpdateTimer reads the date again.
void RouletteButton::SkipTimer(TimeSpan span) {
    const auto unlock = UnlockTime();
    if (!unlock) return;
    Preferences::SetString(timerKey, (*unlock + span).ToString());
}

// A running countdown answers with a hint. While an earlier tap is still being handled, further
// taps are dropped, so one ad cannot be requested twice.
void RouletteButton::OpenRoulette() {
    if (_timer) return ShowHint("Bubbles/TimerLock");
    if (_opening.IsRunning()) return;
    _opening = StartRoutine(Open());
}

Routine RouletteButton::Open() {
    const auto ads = GameManager::Instance() ? GameManager::Instance()->AdsManager() : nullptr;
    // Without a game manager or an ads manager the result counts as a failure, and the player sees
    // the same hint as when no ad is available.
    const AdsResult result = ads ? co_await ads->TryShowRewarded(true, "roulette") : AdsResult::Failed;
    switch (result) {
        case AdsResult::Failed: ShowHint("Bubbles/AdvertisementNotAvailable"); break;
        // A skipped ad starts no lock and opens nothing, so the player can tap again at once.
        case AdsResult::Skipped: break;
        case AdsResult::Finished:
            // The lock is saved before UpdateTimer, which reads it back to start the countdown; in
            // the other order the button would still count as unlocked.
            Preferences::SetString(timerKey, DateTime::Now().AddHours(LockHours).ToString());
            UpdateTimer();
            UIManager::MainLayer()->AddState(UIStateCollection::Roulette());
            break;
    }
}

void RouletteButton::ShowHint(std::string_view term) const {
    // The bubble is anchored to the button's bottom edge and points downwards.
    BubbleSettings hint(RectTransformBubbleTarget(button->GetTransform().As<RectTransform>(),
                                                  RectTransformBubbleTarget::RectSide::Bottom));
    hint.direction = {0, -1};
    hint.text = Loc::Localized(term);
    Bubble::Set(hint);
}

}  // namespace GameCore
