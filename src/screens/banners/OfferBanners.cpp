/*
 * Fills the shop banners for a premium gun, ad removal, a resource offer and a starter pack from
 * their shop items. Each Set writes the labels once, and all but the gun's accept only a store
 * product's price. The gun's banner also stays live: Set subscribes to price changes, Show starts
 * the countdown and Hide ends the subscription. Set therefore has to come before Show.
 */
#include "screens/banners/OfferBanners.h"

#include "battle/cannon/records/CannonCollection.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/configs/CannonConfigs.h"
#include "game/economy/ResourceHelper.h"
#include "meta/upgrades/CannonData.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "screens/lobby/UIResourceReward.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "services/analytics/ads/AdsManager.h"
#include "shop/items/Goods.h"
#include "shop/items/IShopItem_Cannon.h"
#include "shop/model/Prices.h"
#include "toolkit/routines/Runners.h"
#include "toolkit/text/Loc.h"
#include "ui/switchers/StateSwitcher.h"

using namespace Engine;
using Template::Shop::Impl::ShopItemPrices::IShopItemPrice_IAP;

namespace GameCore {

REGISTER_TYPE(UICannonOfferBanner, UIBanner);
REGISTER_TYPE(UINoADSBanner, UIBanner);
REGISTER_TYPE(UIResourcePromoBanner, UIBanner);
REGISTER_TYPE(UIStarterPackBanner, UIBanner);

namespace {

// Shorter than the second the timer displays, so a slightly late wake-up does not make it skip
// one.
constexpr float CountDownStep = 0.5f;  // s

/// The banners that sell a store product can show no other price.
const IShopItemPrice_IAP& StorePrice(const Template::Shop::Impl::IShopItemPrice* price) {
    // A null price casts to null and throws as well, so the returned reference always points to a
    // real price.
    const auto* iap = dynamic_cast<const IShopItemPrice_IAP*>(price);
    if (!iap) throw std::logic_error("Not implemented: a banner sells only a store product");
    return *iap;
}

std::string Percent(int value) { return Text::Format("{0}%", value); }

}  // namespace

void UICannonOfferBanner::Describe(Fields<UICannonOfferBanner>& fields) {
    fields.Required("cannonText", &UICannonOfferBanner::cannonText)
        .Required("cannonIcon", &UICannonOfferBanner::cannonIcon)
        .Required("discountText", &UICannonOfferBanner::discountText)
        .Required("bonusText", &UICannonOfferBanner::bonusText)
        .Required("priceText", &UICannonOfferBanner::priceText)
        .Required("buttonDiscountText", &UICannonOfferBanner::buttonDiscountText)
        .Required("timerText", &UICannonOfferBanner::timerText)
        .Required("buyButton", &UICannonOfferBanner::buyButton);
}

void UICannonOfferBanner::OnStarted() { buyButton->SetBackground(ButtonViewPreset::green); }

void UICannonOfferBanner::Set(const CannonData& cannonData, int64_t oldHardCurrencyPrice,
                              std::shared_ptr<Template::Shop::Impl::IShopItemPrice> price, float discount,
                              std::function<TimeSpan()> timeFunction) {
    // The banner can be filled again for another gun; a change of the earlier price must not
    // overwrite the new label. This also leaves iapPrice empty when the new price is not a store
    // product's.
    StopFollowingPrice();
    timeFunc = std::move(timeFunction);
    cannonText->SetTerm(cannonData.LocalizationKeyName());
    cannonIcon->SetSprite(CannonCollection::Get()->GetCannonInfo(cannonData.Key()).ShopPremiumIco());
    // The discount comes in percent, not as a fraction: 30 is shown as 30%.
    discountText->SetText(Loc::Get("SpecialOffers/Discount", {{"discount", Text::Format("{0}%", discount)}}));
    // A gun that earns gold says so, as its card in the shop does; it would otherwise be offered for silver it never
    // pays.
    const CannonPremiumModifierData* modifier = CannonsPremiumModifiersConfig::Instance()->GetData(cannonData.Key());
    // A gun without a modifier record gets the silver text too. The plus sign is put in front
    // here, so a bonus of 50 reads +50.
    bonusText->SetText(modifier && modifier->CannonPremiumModifier == ECannonPremiumModifier::Income_Gold
                           ? modifier->GetShopLocalizedString()
                           : Loc::Get("SpecialOffers/PremiumCannon.Shop.Income.Silver_new",
                                      {{"value", Text::Format("{0}{1}", "+",
                                                              CannonsPremiumModifiersConfig::Instance()->GetBonusValue(
                                                                  cannonData.Key()))}}));
    // Only a store price is followed, through its change event; any other kind is written once
    // below.
    if (const auto iap = std::dynamic_pointer_cast<IShopItemPrice_IAP>(price)) {
        iapPrice = iap;
        iapPrice->PriceChangedEvent.Subscribe(this, &UICannonOfferBanner::OnPriceChanged);
    }
    // With no price the label keeps the text it had.
    if (price) priceText->SetText(ResourceHelper::GetPriceText(*price));
    buttonDiscountText->SetText(oldHardCurrencyPrice > 0 ? std::to_string(oldHardCurrencyPrice) : "");
    // The old price is drawn crossed out: with none, its stroke alone would stand over the button.
    buttonDiscountText->GetObject()->SetActive(oldHardCurrencyPrice > 0);
}

void UICannonOfferBanner::Show() {
    UIBanner::Show();
    // Replaces the running countdown, since two Shows in a row would otherwise leave two loops
    // writing to the same label.
    Template::Tools::CoroutineStopAndReplace(_countDown, StartRoutine(CountDown()));
}

void UICannonOfferBanner::Hide() {
    UIBanner::Hide();
    // From here on price changes no longer reach the label; following them again takes another
    // Set.
    StopFollowingPrice();
}

void UICannonOfferBanner::OnPriceChanged(IShopItemPrice_IAP* price) {
    priceText->SetText(ResourceHelper::GetPriceText(*price));
}

void UICannonOfferBanner::StopFollowingPrice() {
    // A non-null iapPrice means a live subscription. Clearing it makes a second call harmless, as
    // when Hide is followed by Set.
    if (iapPrice) iapPrice->PriceChangedEvent.Unsubscribe(this, &UICannonOfferBanner::OnPriceChanged);
    iapPrice = nullptr;
}

Routine UICannonOfferBanner::CountDown() {
    // The function is asked again on each pass, so the timer follows its source instead of
    // counting by itself. Without a function, or with no time left, the loop ends and the label
    // keeps its last text.
    while (timeFunc && timeFunc().TotalSeconds() > 0) {
        const TimeSpan left = timeFunc();
        const std::string time = Text::Format("{0:00}:{1:00}:{2:00}", left.Hours(), left.Minutes(), left.Seconds());
        timerText->SetText(
            Loc::Get("SpecialOffers/PremiumCannon.offerTime", {{"time", " <sprite=\"ClockIcon\" index=2> " + time}}));
        co_await Seconds(CountDownStep);
    }
}

void UINoADSBanner::Describe(Fields<UINoADSBanner>& fields) {
    fields.Required("rewardText", &UINoADSBanner::rewardText)
        .Required("priceText", &UINoADSBanner::priceText)
        .Required("buyButton", &UINoADSBanner::buyButton);
}

void UINoADSBanner::OnStarted() { buyButton->SetBackground(ButtonViewPreset::green); }

// The count restarts each time the banner is enabled, whether or not the player buys.
void UINoADSBanner::OnEnabled() {
    UIBanner::OnEnabled();
    // The next offer comes after another round of interstitials.
    Template::Ads::AdsManager::SetInterstitialCount(0);
}

void UINoADSBanner::Set(const Vuroza::Shop::IShopItem_NoAds& noADS) {
    const auto good = std::dynamic_pointer_cast<Vuroza::Shop::NoAds>(noADS.Consumable());
    // The emptiness test protects front(). Only the first reward is shown: with 500 and 20 the
    // text says 500. Without any, the label is left as it was.
    if (good && !good->CurrencyReward().empty()) {
        rewardText->SetText(
            Loc::Get("SpecialOffers/NoAds.shop.gold", {{"value", good->CurrencyReward().front()->Amount()}}));
    }
    priceText->SetText(StorePrice(noADS.Price().get()).PriceLocalized());
    // Sent once for each Set, not for each showing, and not at all when StorePrice throws above.
    GameMetricsTutorial::SendNoAdsOfferEvent();
}

void UIResourcePromoBanner::Describe(Fields<UIResourcePromoBanner>& fields) {
    fields.Required("experienceRewardText", &UIResourcePromoBanner::experienceRewardText)
        .Required("priceText", &UIResourcePromoBanner::priceText)
        .Required("titleText", &UIResourcePromoBanner::titleText)
        .Required("benefitText", &UIResourcePromoBanner::benefitText)
        .Required("stateSwitcher", &UIResourcePromoBanner::stateSwitcher);
}

void UIResourcePromoBanner::Set(const Vuroza::Shop::IShopItem_ResourcePromo& data) {
    // The item's key doubles as the name of the switcher's state, so a new item needs a state to
    // match.
    stateSwitcher->Switch(data.Key());
    // Without a consumable the label keeps its earlier text. The format groups thousands and drops
    // decimals.
    if (const auto consumable = data.ResourceConsumable())
        experienceRewardText->SetText(Text::Format("{0:N0}", consumable->Amount()));
    priceText->SetText(StorePrice(data.Price().get()).PriceLocalized());
    titleText->SetTerm(data.PromoTitleKey());
    // The benefit is a whole number of percent: 40 becomes 40%.
    benefitText->SetText(Percent(data.Benefit()));
}

void UIStarterPackBanner::Describe(Fields<UIStarterPackBanner>& fields) {
    fields.Required("itemImage", &UIStarterPackBanner::_itemImage)
        .Required("priceText", &UIStarterPackBanner::_priceText)
        .Required("headerText", &UIStarterPackBanner::_headerText)
        .Required("valueText", &UIStarterPackBanner::_valueText)
        .Required("buyButton", &UIStarterPackBanner::buyButton)
        .Add("resourceReward", &UIStarterPackBanner::resourceReward);
}

void UIStarterPackBanner::OnStarted() { buyButton->SetBackground(ButtonViewPreset::green); }

void UIStarterPackBanner::Set(const Vuroza::Shop::IShopItem_StarterPack& starterPack) {
    SetReward(starterPack);
    _itemImage->SetSprite(starterPack.Image());
    // Throws when the price is not a store product's; the reward and image are already set by
    // then, but the offer event below is not sent.
    _priceText->SetText(StorePrice(starterPack.Price().get()).PriceLocalized());
    _headerText->SetTerm(starterPack.PromoTitleKey());
    _valueText->SetText(Percent(starterPack.ValuePercent()));
    GameMetricsTutorial::SendStarterOfferEvent();
}

void UIStarterPackBanner::SetReward(const Vuroza::Shop::IShopItem_StarterPack& starterPack) {
    // Describe does not require this field, unlike the others, so a layout may do without the
    // reward view.
    if (!resourceReward) return;
    ResourcePack pack;
    // Every reward of the good goes into the pack. Any other kind of consumable leaves the pack
    // empty, and it is still passed on, so that an earlier offer's reward is not kept.
    if (const auto good = std::dynamic_pointer_cast<Vuroza::Shop::StarterPack>(starterPack.Consumable())) {
        for (const auto& reward : good->CurrencyReward()) pack.Add(*reward);
    }
    resourceReward->Set(pack);
}

}  // namespace GameCore
