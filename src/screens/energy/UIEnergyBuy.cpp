/*
 * Runs the popup that offers energy for an ad, for a price or through the shop. The window itself
 * shows the time to the next restored unit and handles closing, while each offer is a component
 * that sets up its button when enabled and drops its subscriptions when disabled. Paid offers hand
 * a PurchaseData to PurchaseHelper::TryPurchase, and its callback grants the goods and reports the
 * purchase. Energy units go through ReceiveReward, which credits the wallet, closes the popup and
 * flies the reward to the header; unlimited time is granted separately.
 */
#include "screens/energy/UIEnergyBuy.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/configs/EconomyConfigs.h"
#include "game/economy/ResourceHelper.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "meta/energy/EnergyManager.h"
#include "meta/premium/SubscriptionController.h"
#include "screens/header/UIHeader.h"
#include "screens/mission/ResourcesFly.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "services/analytics/GameMetrics.h"
#include "services/analytics/ads/AdsManager.h"
#include "shop/PurchaseHelper.h"
#include "shop/ShopController.h"
#include "shop/screens/UIShop_Cannon.h"
#include "toolkit/text/Loc.h"
#include "toolkit/text/StringUtils.h"
#include "toolkit/timers/TimeService.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/bubbles/Bubble.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIEnergyBuy, UIElement);
REGISTER_TYPE(UIEnergyBuyItem, Component);
REGISTER_TYPE(EnergyBuyItem_Ads, UIEnergyBuyItem);
REGISTER_TYPE(EnergyBuyItem_Exchange, UIEnergyBuyItem);
REGISTER_TYPE(EnergyBuyItem_FullExchange, UIEnergyBuyItem);
REGISTER_TYPE(EnergyBuyItem_Unlimit, UIEnergyBuyItem);
REGISTER_TYPE(UIEnergyBuyItem_Shop, UIEnergyBuyItem);

namespace {

constexpr Vector2 ProductSpriteSize{470, 295};

// Returns the wallet's own entry by reference, so the offers subscribe to the live amount and
// later unsubscribe from the same one.
Resource& PlayerEnergy() { return Player::Resources()[ResourceType::EnergyCurrency]; }

std::string PriceText(const Resource& price) {
    return Text::Format("{0} {1:N0}", ResourceHelper::BBCodeOutline(price.Key(), 0), price.Value());
}

void ShowHint(const Ref<UICommonButton>& button, std::string_view term) {
    BubbleSettings hint(RectTransformBubbleTarget(button, RectTransformBubbleTarget::RectSide::Top));
    hint.direction = Vector2(0, 1);
    hint.text = Loc::Localized(term);
    Bubble::Set(hint);
}

// The event type comes from the price config, so each offer is reported under its own type.
void SendPurchase(const Ref<EnergyPrice>& price) {
    GameMetrics::SendEnergyButtonPress(price->EventType(), GameMetrics::EnergyEventType::NotEnoughEnergyOfferPurchase);
}

}  // namespace

void UIEnergyBuy::Describe(Fields<UIEnergyBuy>& fields) {
    // The timer label is used without a null check and so has to be required. The tweener and the
    // premium item may be absent, and their uses check for that.
    fields.Required("timerTMP", &UIEnergyBuy::timerTMP)
        .Add("dunmarTweener", &UIEnergyBuy::_dunmarTweener)
        .Add("premiumItem", &UIEnergyBuy::premiumItem)
        .Operation("OnClose", &UIEnergyBuy::OnClose)
        .Operation("OnGoToPremium", &UIEnergyBuy::OnGoToPremium);
}

void UIEnergyBuy::OnEnabled() {
    // Must be set before UpdateTimerText, which shows this text when the energy is full and runs
    // again on later ticks without another lookup.
    energyRestoredText = Loc::Localized("UI/Popup.EnergyIdFull");
    const auto energy = EnergyManager::Instance();
    // Fills the label at once, so that it does not show old text until the first tick. Without a
    // manager the time left counts as zero.
    UpdateTimerText(energy ? energy->RestRegenerationTime() : TimeSpan());
    if (energy) energy->OnTimeLeft.Subscribe(this, &UIEnergyBuy::OnOneSyncedSecond);
    if (premiumItem) {
        const auto shop = Vuroza::Shop::ShopController::Instance();
        // The premium offer is hidden only from a known subscriber: if there is no shop
        // controller, it stays visible.
        premiumItem->SetActive(!(shop && shop->HasSubscription()));
    }
}

void UIEnergyBuy::OnGoToPremium() {
    PlayTapSound();
    // Close first, then add: CloseTopState acts on whatever is on top, so in the other order it
    // would take away the premium screen and leave this popup.
    UIManager::MainLayer()->CloseTopState();
    UIManager::MainLayer()->AddState(UIStateCollection::PremiumSubscription());
}

void UIEnergyBuy::OnDisabled() {
    if (const auto energy = EnergyManager::Instance())
        energy->OnTimeLeft.Unsubscribe(this, &UIEnergyBuy::OnOneSyncedSecond);
}

void UIEnergyBuy::UpdateTimerText(TimeSpan timeLeft) {
    // Full energy wins over the time passed in, which is then ignored.
    if (UIEnergyBuyItem::EnergyIsFull()) return timerTMP->SetText(energyRestoredText);
    // Whole seconds, cut and not rounded: 59.9 left shows as 59. The clamp below turns a time that
    // has already run out, such as -3, into 0.
    const auto seconds = static_cast<int64_t>(timeLeft.TotalSeconds());
    timerTMP->SetText(
        Loc::Get("UI/Popup.Energy.RestoreIn",
                 {{"ENERGY", Text::Format("{0}{1}", ResourceHelper::BBCode(ResourceType::EnergyCurrency, 0), 1)},
                  {"TIME", StringUtils::SecondsToCooldown(std::max<int64_t>(seconds, 0))}}));
}

// The window is picked at the tap, before the animation. Asking for the top state afterwards could
// name a screen that was opened in the meantime.
void UIEnergyBuy::OnClose() { StartRoutine(Close(UIManager::MainLayer()->GetTopState())); }

Routine UIEnergyBuy::Close(UIStatePtr window) {
    // Without a tweener there is nothing to wait for, and the window goes straight to closing.
    if (_dunmarTweener) {
        _dunmarTweener->PlayReverse(true, 1.0f);
        co_await Until([this] { return !_dunmarTweener->IsPlaying(); });
    }
    // The header's counters stay open to taps while the panel shrinks: a shop opened from them is the player's.
    co_await UIManager::MainLayer()->CloseWhenOnTop(std::move(window));
    // Removes hints that ShowHint may have left pointing at buttons of the closed window.
    Bubble::ClearAll();
}

// A missing manager counts as not full, so the offers then look available.
bool UIEnergyBuyItem::EnergyIsFull() {
    const auto energy = EnergyManager::Instance();
    return energy && energy->IsFull();
}

void UIEnergyBuyItem::ReceiveReward(Resource reward) {
    const ResourcePack pack{reward};
    // The wallet is credited before anything is shown. The rest is display, so the early returns
    // below lose no energy.
    Player::Resources().Merge(pack);
    // Closed first: the screen below sets the header to the wallet as it comes back, which would show the energy
    // before the flight has brought it.
    UIManager::MainLayer()->CloseTopState();
    const Ref<UIHeader> header = UIManager::MainLayer()->GetElement<UIHeader>();
    if (!header) return;
    // Over a battle the header closes with the popup: there is nothing to fly to, and its counters keep the wallet.
    if (!header->GetObject()->IsActiveInHierarchy()) return header->SetResourcePack(Player::Resources());
    // The header already counts the reward, so it is taken off the view for the flight to bring
    // back. With 5 energy and a reward of 3, the wallet holds 8 while the header starts again from
    // 5.
    header->SubtractItemPackFromView(pack);
    // On the header, which outlives the popup.
    const auto flight = std::make_shared<Sq_ResourcesFly>(pack, GetTransform());
    header->StartRoutine(flight->Routine());
}

// The shared path of the offers that sell a number of energy units. The picture is optional, and
// without one the purchase gets an empty sprite. With confirmPurchase the player is asked before
// paying.
void UIEnergyBuyItem::Buy(Resource reward, Resource price, const Ref<Image>& picture, Ref<EnergyPrice> offer,
                          bool confirmPurchase) {
    PurchaseData data(ResourceHelper::GetResourceNameFull(reward.Key(), reward.Value()),
                      picture ? picture->GetSprite() : Sprite(), ProductSpriteSize, ResourcePack{price});
    const Ref<UIEnergyBuyItem> self(this);
    PurchaseHelper::TryPurchase(
        std::move(data),
        [self, reward, offer](bool success) {
            if (!success || !self) return;
            self->ReceiveReward(reward);
            SendPurchase(offer);
        },
        confirmPurchase);
}

void EnergyBuyItem_Ads::Describe(Fields<EnergyBuyItem_Ads>& fields) {
    fields.Add("ico", &EnergyBuyItem_Ads::ico)
        .Add("labelText", &EnergyBuyItem_Ads::labelText)
        .Add("amountText", &EnergyBuyItem_Ads::amountText)
        .Required("button", &EnergyBuyItem_Ads::button)
        .Operation("OnClick", &EnergyBuyItem_Ads::OnClick);
}

void EnergyBuyItem_Ads::OnEnabled() {
    if (labelText) labelText->SetTerm("UI/EnergyBuy.BonusEnergy");
    if (amountText) amountText->SetText(Text::Format("{0}{1}", "+", reward.Value()));
    button->SetText(
        Text::Format("<sprite=\"AdsIcon\" index={0} color=#11285B>{1}", 0, Loc::Localized("UI/Common.Free")));
    button->SetClickAction([this] { OnClick(); });
    // The subscription reports only later changes, so the current state has to be applied by hand.
    UpdateButton();
    PlayerEnergy().OnChanged.Subscribe(this, &EnergyBuyItem_Ads::UpdateButton);
}

void EnergyBuyItem_Ads::OnDisabled() {
    PlayerEnergy().OnChanged.Unsubscribe(this, &EnergyBuyItem_Ads::UpdateButton);
    // OnClick refuses taps while this handle is running. Clearing it keeps a request from an
    // earlier opening from blocking the next one.
    _showAds = {};
}

void EnergyBuyItem_Ads::UpdateButton() {
    // Gray is only a look: the button still passes taps on, which is why OnClick checks for full
    // energy itself.
    button->SetViewPreset(EnergyIsFull() ? ButtonViewPreset::gray : ButtonViewPreset::blue);
}

void EnergyBuyItem_Ads::OnClick() {
    // A second tap while an ad is being requested or shown is dropped, so one request runs at a
    // time.
    if (EnergyIsFull() || _showAds.IsRunning()) return;
    _showAds = StartRoutine(ShowAds());
}

Routine EnergyBuyItem_Ads::ShowAds() {
    const auto ads = GameManager::Instance() ? GameManager::Instance()->AdsManager() : nullptr;
    // Having no ads service is treated as a failed ad, so the player gets the same hint and the
    // button never seems dead. A skipped ad brings neither reward nor hint.
    const auto result =
        ads ? co_await ads->TryShowRewarded(true, "EnergyBuyItem_Ads") : Template::Ads::AdsResult::Failed;
    switch (result) {
        case Template::Ads::AdsResult::Finished:
            ReceiveReward(reward);
            Log::Error("This game grants no energy for ads");
            break;
        case Template::Ads::AdsResult::Failed: ShowHint(button, "Bubbles/AdvertisementNotAvailable"); break;
        case Template::Ads::AdsResult::Skipped: break;
    }
}

void EnergyBuyItem_Exchange::Describe(Fields<EnergyBuyItem_Exchange>& fields) {
    // An offer whose price names no config could show no price and sell nothing: like a price left out, it damages
    // the screen's file, so that the game ends naming it.
    fields.Add("ico", &EnergyBuyItem_Exchange::ico)
        .Add("labelText", &EnergyBuyItem_Exchange::labelText)
        .Add("amountText", &EnergyBuyItem_Exchange::amountText)
        .Required("button", &EnergyBuyItem_Exchange::button)
        .Required("priceTemplate", &EnergyBuyItem_Exchange::priceTemplate)
        .Strict()
        .Operation("OnClick", &EnergyBuyItem_Exchange::OnClick);
}

void EnergyBuyItem_Exchange::OnEnabled() {
    if (labelText) labelText->SetTerm("UI/EnergyBuy.RestoreEnergy");
    ShowAmount();
    if (const auto time = TimeService::Instance()) {
        // Clears an earlier subscription first, so that enabling the offer again cannot make it
        // tick twice a second. The tick is needed because a subscription may begin or run out
        // while the popup is open, which changes the amount.
        time->OnOneSyncedSecondUnscaledTickedEvent.UnsubscribeAll(this);
        time->OnOneSyncedSecondUnscaledTickedEvent.Subscribe(this, &EnergyBuyItem_Exchange::ShowAmount);
    }
    button->SetClickAction([this] { OnClick(); }, false);
    SetPrice();
}

void EnergyBuyItem_Exchange::OnDisabled() {
    if (const auto time = TimeService::Instance()) time->OnOneSyncedSecondUnscaledTickedEvent.UnsubscribeAll(this);
}

// What the next tap grants, which a subscription makes the whole cap until the first tap fixes it.
void EnergyBuyItem_Exchange::ShowAmount() {
    if (amountText) amountText->SetText(Text::Format("{0}{1}", "+", RewardAmount()));
}

void EnergyBuyItem_Exchange::SetPrice() { button->SetText(PriceText(priceTemplate->GetResource())); }

void EnergyBuyItem_Exchange::OnClick() {
    PlayInterfaceSound("TapCommon");
    // The first tap fixes the amount. From then on RewardAmount returns it, so the label and the
    // grant agree even if the subscription state changes later.
    if (!reward) reward = Resource(ResourceType::EnergyCurrency, RewardAmount());
    Buy(*reward, priceTemplate->GetResource(), ico, priceTemplate, false);
}

int64_t EnergyBuyItem_Exchange::RewardAmount() const {
    if (reward) return reward->Value();
    const auto energy = EnergyManager::Instance();
    const bool subscribed = BaseSubscriptionController::HasSubscriptionByTime();
    // A subscriber gets the full cap for the same price. With a cap of 30 and a configured amount
    // of 10, the offer grants 30 to a subscriber and 10 to others. If the manager is missing, the
    // configured amount applies to both.
    return subscribed && energy ? energy->MaxEnergy() : priceTemplate->Amount();
}

void EnergyBuyItem_FullExchange::Describe(Fields<EnergyBuyItem_FullExchange>& fields) {
    fields.Add("ico", &EnergyBuyItem_FullExchange::ico)
        .Required("button", &EnergyBuyItem_FullExchange::button)
        .Required("priceTemplate", &EnergyBuyItem_FullExchange::priceTemplate)
        .Strict()
        .Operation("OnClick", &EnergyBuyItem_FullExchange::OnClick);
}

void EnergyBuyItem_FullExchange::OnEnabled() {
    button->SetClickAction([this] { OnClick(); }, false);
    OnEnergyChanged();
    PlayerEnergy().OnChanged.Subscribe(this, &EnergyBuyItem_FullExchange::OnEnergyChanged);
}

void EnergyBuyItem_FullExchange::OnDisabled() {
    PlayerEnergy().OnChanged.Unsubscribe(this, &EnergyBuyItem_FullExchange::OnEnergyChanged);
}

// The price depends on how much energy is missing, so each change of energy renews the text as
// well as the colour.
void EnergyBuyItem_FullExchange::OnEnergyChanged() {
    button->SetViewPreset(EnergyIsFull() ? ButtonViewPreset::gray : ButtonViewPreset::orange);
    SetPrice();
}

Resource EnergyBuyItem_FullExchange::Price() const {
    const auto energy = EnergyManager::Instance();
    const int lacking = energy ? energy->LackingEnergy() : 0;
    // Price() is the cost of one unit here: 7 missing at 20 each cost 140. The cast comes before
    // the multiplication, so the product is computed in 64 bits.
    return {priceTemplate->GetResourceType(), static_cast<int64_t>(lacking) * priceTemplate->Price()};
}

void EnergyBuyItem_FullExchange::SetPrice() { button->SetText(PriceText(Price())); }

void EnergyBuyItem_FullExchange::OnClick() {
    // A full player gets an explanation, where the ad offer just ignores the tap.
    if (EnergyIsFull()) return ShowHint(button, "Bubbles/Energy.Max");
    // The amount and the price both use the gap at the moment of the tap, so they match. They are
    // passed as values and do not follow energy that regenerates while the player confirms.
    Buy({ResourceType::EnergyCurrency, EnergyManager::Instance()->LackingEnergy()}, Price(), ico, priceTemplate, true);
}

void EnergyBuyItem_Unlimit::Describe(Fields<EnergyBuyItem_Unlimit>& fields) {
    fields.Add("ico", &EnergyBuyItem_Unlimit::ico)
        .Add("headerText", &EnergyBuyItem_Unlimit::headerText)
        .Add("valueText", &EnergyBuyItem_Unlimit::valueText)
        .Required("button", &EnergyBuyItem_Unlimit::button)
        .Required("priceTemplate", &EnergyBuyItem_Unlimit::priceTemplate)
        .Strict()
        .Operation("OnClick", &EnergyBuyItem_Unlimit::OnClick);
}

void EnergyBuyItem_Unlimit::OnEnabled() {
    if (headerText) {
        headerText->SetText("<sprite=\"InfinityIcon\" index=0> " +
                            ResourceHelper::GetResourceName(ResourceType::EnergyCurrency));
    }
    if (valueText) {
        // Amount is a duration in seconds for this offer, not a number of energy units as in the
        // exchange: 1800 is shown as 30 minutes. OnClick grants the same value through
        // FromSeconds, so the two must keep the same unit.
        valueText->SetText(Text::Format("{0}{1} {2} <sprite=\"ClockIcon\" index=0>", "+", priceTemplate->Amount() / 60,
                                        Loc::Localized("Minutes")));
    }
    button->SetClickAction([this] { OnClick(); }, false);
    SetPrice();
}

void EnergyBuyItem_Unlimit::SetPrice() { button->SetText(PriceText(priceTemplate->GetResource())); }

// Does not use Buy, because the goods are time and not a resource: there is nothing to merge into
// the wallet or fly to the header. The callback therefore grants, reports and closes by itself.
void EnergyBuyItem_Unlimit::OnClick() {
    // The goods are named by the offer's own header label, with an empty name if the label is
    // absent.
    PurchaseData data(headerText ? headerText->Text() : std::string(), ico ? ico->GetSprite() : Sprite(),
                      ProductSpriteSize, ResourcePack{priceTemplate->GetResource()});
    const Ref<EnergyBuyItem_Unlimit> self(this);
    PurchaseHelper::TryPurchase(
        std::move(data),
        [self](bool success) {
            if (!success || !self) return;
            Player::Instance()->AddUnlimitedTimeToResource(ResourceType::EnergyCurrency,
                                                           TimeSpan::FromSeconds(self->priceTemplate->Amount()));
            SendPurchase(self->priceTemplate);
            // Comes last, after the grant and the report have read the price config through self.
            UIManager::MainLayer()->CloseTopState();
        },
        false);
}

void UIEnergyBuyItem_Shop::Describe(Fields<UIEnergyBuyItem_Shop>& fields) {
    fields.Operation("OnClick", &UIEnergyBuyItem_Shop::OnClick);
}

// This entry has no price or reward of its own; it only leads to the energy section of the shop,
// where the buying happens.
void UIEnergyBuyItem_Shop::OnClick() {
    PlayTapSound();
    Vuroza::Shop::UI::UIShop_Cannon::OpenAt(Vuroza::Shop::ShopSectionKeys::Energy);
}

}  // namespace GameCore
