/*
 * Builds the daily gift calendar from configuration rows and plays the claim of one day. The
 * banner's Init groups the rows by day and hands each day's base and premium row to a card, which
 * fills its own panels. A tap goes back from the card through stored callbacks to the one given to
 * the banner; the card itself changes nothing on a tap. ShowRewardAnimation then locks manual
 * closing, runs the card's flight and leaves the card in its received look. Init pauses the
 * toasts, and both OnClose and OnDisabled lift that pause.
 */
#include "screens/dailygift/UIDailyGiftBanner.h"

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/events/KeyShortcut.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/economy/ResourceHelper.h"
#include "game/profile/Player.h"
#include "meta/daily/DailyGiftManager.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "screens/mission/ResourcesFly.h"
#include "screens/notifications/NotificationsManager.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIDailyGiftTopPanel, Component);
REGISTER_TYPE(UIDailyGiftBottomPanel, Component);
REGISTER_TYPE(UIDailyGiftItem, Component);
REGISTER_TYPE(UIDailyGiftPremiumItem, UIDailyGiftItem);
REGISTER_TYPE(UIDailyGiftBanner, UIBanner);

namespace {

Ref<NotificationsManager> Toasts() { return UIManager::NotificationLayer()->GetElement<NotificationsManager>(); }

Routine FlyPack(ResourcePack pack, Ref<Transform> from) {
    // An empty pack or a missing start point ends the routine at once, so the cards can await it
    // without checking either.
    if (pack.Count() == 0 || !from) co_return;
    const auto flight = std::make_shared<Sq_ResourcesFly>(pack, from);
    co_await flight->Routine();
}

}  // namespace

void UIDailyGiftTopPanel::Describe(Fields<UIDailyGiftTopPanel>& fields) {
    fields.Required("markIcon", &UIDailyGiftTopPanel::markIcon).Add("awardText", &UIDailyGiftTopPanel::awardText);
}

void UIDailyGiftTopPanel::MarkReceived() { markIcon->SetActive(true); }

Ref<Transform> UIDailyGiftTopPanel::RewardFlyStart() const {
    return awardText ? awardText->GetTransform() : GetTransform();
}

void UIDailyGiftBottomPanel::Describe(Fields<UIDailyGiftBottomPanel>& fields) {
    fields.Required("lastReward", &UIDailyGiftBottomPanel::lastReward)
        .Required("currentReward", &UIDailyGiftBottomPanel::currentReward)
        .Required("nextReward", &UIDailyGiftBottomPanel::nextReward)
        .Required("dayText", &UIDailyGiftBottomPanel::dayText)
        .Add("startRewardFly", &UIDailyGiftBottomPanel::startRewardFly);
}

void UIDailyGiftBottomPanel::SetLook(bool isReceived, bool isActive, int day) {
    // Exactly one of the three objects is on, and received wins over active: with both flags true
    // only lastReward shows.
    lastReward->SetActive(isReceived);
    currentReward->SetActive(!isReceived && isActive);
    nextReward->SetActive(!isReceived && !isActive);
    dayText->SetText(Loc::Get("UI/DailyGift.Day", {{"day", day}}));
}

void UIDailyGiftItem::Describe(Fields<UIDailyGiftItem>& fields) {
    fields.Add("goldBorder", &UIDailyGiftItem::goldBorder)
        .Required("topPanel", &UIDailyGiftItem::topPanel)
        .Required("bottomPanel", &UIDailyGiftItem::bottomPanel)
        .Required("button", &UIDailyGiftItem::button)
        .Required("rewardImage", &UIDailyGiftItem::rewardImage)
        .Add("fade", &UIDailyGiftItem::fade)
        .Add("rewardImageScales", &UIDailyGiftItem::rewardImageScales);
}

// Init runs again on a kept card at each opening and only replaces the stored callback, so the
// button needs no new subscription there.
void UIDailyGiftItem::OnStarted() { button->OnClick.Subscribe(this, &UIDailyGiftItem::OnButtonClick); }

void UIDailyGiftItem::OnButtonClick() {
    if (onGetAward) onGetAward();
}

void UIDailyGiftItem::Init(bool hasPremium, bool isActive, bool isReceived, int day, const DailyGiftData& baseGift,
                           const DailyGiftData& premiumGift, std::function<void()> onGetAward) {
    this->day = day;
    this->baseGift = baseGift;
    this->onGetAward = std::move(onGetAward);

    // The two rows are summed only when they give the same resource: base 100 and premium 50 read
    // 150 for a subscriber and 100 for others. With different resources the text shows the base
    // amount alone.
    int amount = baseGift.Amount;
    if (hasPremium && baseGift.ResourceType == premiumGift.ResourceType) amount += premiumGift.Amount;
    // This call is virtual. On the premium card it runs before that class has stored its
    // premiumGift and hasPremium, so an override must work from its argument.
    UpdateRewardText(baseGift);
    std::optional<Resource> award;
    if (const auto resource = baseGift.TryGetResource()) award = Resource(resource->Key(), amount);

    topPanel->markIcon->SetActive(isReceived);
    if (const Ref<Label>& text = topPanel->awardText) {
        text->GetObject()->SetActive(!isReceived);
        if (!isReceived && award) text->SetText(ResourceHelper::GetResourceNameFull(award->Key(), award->Value()));
    }
    bottomPanel->SetLook(isReceived, isActive, day);
    UpdateState(isActive);
    if (fade) fade->SetActive(isReceived);
}

void UIDailyGiftItem::UpdateRewardText(const DailyGiftData& baseGift) {
    const auto resource = baseGift.TryGetResource();
    if (!resource) return;
    rewardImage->SetSprite(ResourceHelper::IconSprite(resource->Key()));
    // The native size is that of the sprite just set, so this has to follow SetSprite. The scale
    // below is assigned, not multiplied, so filling the same card again does not make the icon
    // grow: a SoftCurrency icon stays at 1.2 times.
    rewardImage->SetNativeSize();
    if (const auto scale = rewardImageScales.find(resource->Key()); scale != rewardImageScales.end())
        rewardImage->GetTransform()->SetLocalScale(Vector3(scale->second));
}

// Called from Init and again when a claim starts. The second call replaces the Enter binding with
// an empty list as it disables the button, so tap and key are locked together.
void UIDailyGiftItem::UpdateState(bool canGetAward) {
    button->SetEnabled(canGetAward);
    button->SetInteractable(canGetAward);
    // Today's card is the window's one way on, so Enter takes it as it presses any window's main button.
    const std::vector<Key> keys = canGetAward ? std::vector{Key::Enter} : std::vector<Key>{};
    button->GetObject()->GetOrAdd<KeyShortcut>()->SetKeys(keys);
}

Routine UIDailyGiftItem::ShowBaseReward() { co_await FlyPack(baseGift.GetResourcePack(), topPanel->RewardFlyStart()); }

Routine UIDailyGiftItem::ShowRewardAnimation() {
    // The flight must come first: it may start from awardText, which is hidden below once the
    // reward has left. The call is virtual, so the premium card flies its own reward and then
    // takes the same received look.
    co_await ShowBaseReward();
    topPanel->MarkReceived();
    if (topPanel->awardText) topPanel->awardText->GetObject()->SetActive(false);
    bottomPanel->SetLook(true, false, day);
    if (fade) fade->SetActive(true);
}

void UIDailyGiftPremiumItem::Describe(Fields<UIDailyGiftPremiumItem>& fields) {
    fields.Required("rewardText", &UIDailyGiftPremiumItem::rewardText)
        .Required("premiumRewardText", &UIDailyGiftPremiumItem::premiumRewardText);
}

void UIDailyGiftPremiumItem::Init(bool hasPremium, bool isActive, bool isReceived, int day,
                                  const DailyGiftData& baseGift, const DailyGiftData& premiumGift,
                                  std::function<void()> onGetAward) {
    // The base Init fills the shared panels and, through the override of UpdateRewardText, this
    // card's days text. Only the subscriber's part is left to do here.
    UIDailyGiftItem::Init(hasPremium, isActive, isReceived, day, baseGift, premiumGift, std::move(onGetAward));
    this->premiumGift = premiumGift;
    // Kept for ShowBaseReward, which runs later and decides by it whether anything flies.
    this->hasPremium = hasPremium;
    premiumRewardText->GetObject()->SetActive(hasPremium);
    rewardText->GetObject()->SetActive(!isReceived);
    if (const auto resource = premiumGift.TryGetResource(); hasPremium && resource)
        premiumRewardText->SetText(Text::Format("<size=150%>{0}</size>   {1:N0}",
                                                ResourceHelper::BBCode(resource->Key(), 0), resource->Value()));
}

void UIDailyGiftPremiumItem::UpdateRewardText(const DailyGiftData& baseGift) {
    rewardText->SetText(Loc::Get("UI/DailyGift.Days", {{"days", baseGift.Amount}}));
}

Routine UIDailyGiftPremiumItem::ShowBaseReward() {
    // Without premium there is no flight, but ShowRewardAnimation still goes on to mark the card
    // received.
    if (!hasPremium) co_return;
    co_await FlyPack(premiumGift.GetResourcePack(), bottomPanel->StartRewardFly());
}

void UIDailyGiftBanner::Describe(Fields<UIDailyGiftBanner>& fields) {
    fields.Required("itemTemplate", &UIDailyGiftBanner::itemTemplate)
        .Required("premiumItemTemplate", &UIDailyGiftBanner::premiumItemTemplate)
        .Required("contentContainer", &UIDailyGiftBanner::contentContainer)
        .Required("lastDayContainer", &UIDailyGiftBanner::lastDayContainer)
        .Required("descriptionText", &UIDailyGiftBanner::descriptionText)
        .Operation("OnClose", &UIDailyGiftBanner::OnClose);
}

void UIDailyGiftBanner::Init(const std::vector<DailyGiftData>& data, bool canGetAward,
                             std::function<void()> onGetAward) {
    this->onGetAward = std::move(onGetAward);
    // Reopened while the last claim's window was still fading out, it was never disabled.
    _allowManualBannerClose = true;
    if (const auto toasts = Toasts()) toasts->AddPauseReason(this);
    const bool hasPremium = Player::IsPremium();
    const auto manager = DailyGiftManager::Instance();
    // Without a manager the calendar falls back to the first day as the current one.
    const int currentDay = manager ? manager->GetDailyGiftData().currentDay : PlayerDailyGiftData::MinDay;
    descriptionText->SetText(
        Loc::Localized(hasPremium ? "UI/DailyGift.PremiumDescription" : "UI/DailyGift.NewDescription"));

    // Distinct days in the order in which they first appear in the rows; new cards are created in
    // that order.
    std::vector<int> days;
    for (const DailyGiftData& row : data)
        if (std::ranges::find(days, row.Days) == days.end()) days.push_back(row.Days);
    for (const int day : days) {
        const auto rows = RowsWhere(data, [day](const DailyGiftData& row) { return row.Days == day; });
        // With current day 3 and a gift to take, days 1 and 2 are received, 3 is active and 4
        // onwards are coming. With no gift to take, day 3 gets the coming look too.
        UpdateDay(day, rows, hasPremium, canGetAward && day == currentDay, day < currentDay);
    }
    GameMetricsTutorial::SendDailyRewardEvent();
}

void UIDailyGiftBanner::UpdateDay(int day, const std::vector<DailyGiftData>& rows, bool hasPremium, bool isActive,
                                  bool isReceived) {
    const DailyGiftDay gifts = DailyGiftDay::Find(rows, day);
    // Both rows are dereferenced below. Leaving before items[day] also avoids an empty map entry
    // for a day that gets no card.
    if (!gifts) return;

    // A day may first appear in a later opening, when the table has changed.
    Ref<UIDailyGiftItem>& item = items[day];
    if (!item) {
        // The last day and anything beyond it use the premium template and its own container. The
        // card is kept as its base type, so Init and the flight reach the premium versions through
        // virtual calls.
        const bool isLastDay = day >= PlayerDailyGiftData::MaxDay;
        item = isLastDay ? Instantiate(premiumItemTemplate, lastDayContainer).As<UIDailyGiftItem>()
                         : Instantiate(itemTemplate, contentContainer);
        item->GetObject()->SetActive(true);
    }
    // The lambda goes through OnGetReward, which reads the banner's callback at the moment of the
    // tap.
    item->Init(hasPremium, isActive, isReceived, day, *gifts.base, *gifts.premium, [this] { OnGetReward(); });
}

Routine UIDailyGiftBanner::ShowRewardAnimation(int day) {
    // The lock outlasts the flight: OnClose goes on refusing until OnDisabled or the next Init
    // lifts it. It is set even when the day has no card.
    _allowManualBannerClose = false;
    const auto found = items.find(day);
    if (found == items.end() || !found->second) co_return;
    const Ref<UIDailyGiftItem> item = found->second;
    // Locked before the flight starts, so a second tap or Enter cannot claim the day again while
    // it runs.
    item->UpdateState(false);
    co_await item->ShowRewardAnimation();
}

void UIDailyGiftBanner::OnGetReward() {
    if (onGetAward) onGetAward();
}

void UIDailyGiftBanner::OnClose() {
    if (!_allowManualBannerClose) return;
    RemoveToastPause();
    UIManager::MainLayer()->CloseTopState();
    PlayInterfaceSound("CloseWindow");
}

// Covers a window taken away without OnClose: the toasts would otherwise stay paused by a banner
// that is no longer shown.
void UIDailyGiftBanner::OnDisabled() {
    UIBanner::OnDisabled();
    RemoveToastPause();
    _allowManualBannerClose = true;
}

void UIDailyGiftBanner::RemoveToastPause() {
    if (const auto toasts = Toasts()) toasts->RemovePauseReason(this);
}

}  // namespace GameCore
