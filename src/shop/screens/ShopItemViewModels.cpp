/*
 * Fills the shop's cards from their items and keeps them current. Bind subscribes to the language
 * and runs Initialize, which subscribes to the other events and then runs the Update steps; later
 * events rerun only the steps they affect. The steps are virtual, so the shared sequence reaches
 * the versions of each kind. Dispose undoes the subscriptions once, whether the owner or the
 * destroyed view asks first. A pressed button is only passed on through BuyPressedEvent; no
 * purchase is made here.
 */
#include "shop/screens/ShopItemViewModels.h"

#include <stdexcept>

#include "engine/core/Text.h"
#include "game/configs/CannonConfigs.h"
#include "game/economy/ResourceHelper.h"
#include "shop/items/Goods.h"
#include "toolkit/routines/Runners.h"
#include "toolkit/text/Loc.h"
#include "toolkit/timers/TimeTools.h"

using namespace Engine;
using GameCore::ResourceHelper::BBCodeOutline;
using Template::Shop::Impl::IShopItemPrice;
using Template::Shop::Impl::ShopItemPrices::IShopItemPrice_IAP;
using Template::Shop::Impl::ShopItemPrices::IShopItemPrice_InGameResource;
using Template::Shop::Impl::ShopItemPrices::ShopItemPrice_Free;
using Template::Shop::Impl::ShopItemProperties::Popular;
using Template::Shop::Impl::ShopItemProperties::Profitable;

namespace Vuroza::Shop::UI {

namespace {

/// The one property of the kind among the item's, or none; a card shows at most one of each.
template <class Property>
std::shared_ptr<Property> SingleProperty(const IShopItemWithProperties& item) {
    // The scan goes on after a match so that a duplicate is found. With Popular, Profitable,
    // Popular, a search for Popular keeps the first and throws at the third, while a search for
    // Profitable returns the second.
    std::shared_ptr<Property> found;
    for (const auto& property : item.ViewProperties()) {
        auto match = std::dynamic_pointer_cast<Property>(property);
        if (!match) continue;
        if (found) throw std::logic_error("An item may have at most one property of a kind: " + item.Key());
        found = std::move(match);
    }
    return found;
}

// Never returns null: an item whose consumable is of another kind throws with its key, so callers
// use the result unchecked.
std::shared_ptr<CannonResource> ResourceGood(const IShopItemWithProperties& item) {
    auto good = std::dynamic_pointer_cast<CannonResource>(item.Consumable());
    if (!good) throw std::logic_error("The item delivers no resource: " + item.Key());
    return good;
}

/// The outlined icon and the amount: "[gold] 1,200".
std::string CurrencyHeader(const IShopItemWithProperties& item) {
    const auto good = ResourceGood(item);
    return Text::Format("{0} {1:N0}", BBCodeOutline(good->Type(), 0), good->Amount());
}

/// A store, free or in-game price is bought with the green button; an ad with the blue one.
bool IsGreenPrice(const std::shared_ptr<IShopItemPrice>& price) {
    // A kind of price that is not listed here gets the blue button, so a new kind that should be
    // green must be added.
    return std::dynamic_pointer_cast<IShopItemPrice_IAP>(price) ||
           std::dynamic_pointer_cast<ShopItemPrice_Free>(price) ||
           std::dynamic_pointer_cast<IShopItemPrice_InGameResource>(price);
}

/// The items run the routines of their cards.
Template::Tools::IRunCoroutines& Runner(IShopItem_Cannon& item) {
    // The cast is to a reference, so an item that cannot run routines throws std::bad_cast instead
    // of giving null.
    return dynamic_cast<Template::Tools::IRunCoroutines&>(item);
}

// Turns a failed cast into std::bad_cast, so a card of the wrong kind stops at once and callers
// need no null check.
template <class View>
Ref<View> CardAs(const Ref<UIShopItemView>& view) {
    Ref<View> card = view.As<View>();
    if (!card) throw std::bad_cast();
    return card;
}

}  // namespace

// The common steps

template <class TShopItem>
void ShopItemViewModel<TShopItem>::Bind() {
    // The member pointer is to a virtual method, so a language change reaches the override of a
    // derived class, such as that of ShopItemViewModel_UnlimitedResource. This work is kept out of
    // the constructor because virtual calls made there would not reach the derived steps.
    Loc::OnChangeLanguage->Subscribe(this, &ShopItemViewModel::LocOnChangeLanguage);
    Initialize();
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::Initialize() {
    // Subscribing comes before the first fill, so a change raised during the fill is not missed.
    // An override of this method calls the base first and then adds what only its own card has.
    Subscribe();
    UpdateHeader();
    UpdateBadge();
    UpdateImage();
    UpdateSticker();
    UpdateButton();
    UpdateProfitableFlag();
    UpdatePopularFlag();
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::Dispose() {
    // The flag is set before anything is undone, so a second or nested call returns here. The
    // owner and the view's DestroyedEvent can both lead to this method.
    if (std::exchange(_disposed, true)) return;
    Unsubscribe();
    Loc::OnChangeLanguage->Unsubscribe(this, &ShopItemViewModel::LocOnChangeLanguage);
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::UpdateSticker() {
    // The label text is a localisation key, while its value is shown as it stands. The other
    // branch must hide the sticker explicitly, because this step reruns on a card that may already
    // show one.
    if (const auto label = SingleProperty<RoundLabelProperty>(*_model)) {
        _view->SetSticker(Loc::Get(label->LabelText()), label->LabelValueText(), UISticker::State::Orange);
    } else {
        _view->HideSticker();
    }
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::UpdateButton() {
    _view->SetButton(true, PriceText());
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::UpdateBadge() {
    // An item without notifications gives a null cast here and simply shows no badge.
    const auto notifying = std::dynamic_pointer_cast<IShopItemWithNotification>(_model);
    _view->SetBadge(notifying && notifying->IsNotificationActive(), true);
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::UpdateProfitableFlag() {
    _view->SetProfitFlag(SingleProperty<Profitable>(*_model) != nullptr);
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::UpdatePopularFlag() {
    _view->SetPopularFlag(SingleProperty<Popular>(*_model) != nullptr);
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::Subscribe() {
    SubscribeToView();
    // Only a store price is watched, since it has an event for its change. The step for the view
    // comes first and applies to all prices.
    if (auto price = std::dynamic_pointer_cast<IShopItemPrice_IAP>(_model->Price())) {
        price->PriceChangedEvent.Subscribe(this, &ShopItemViewModel::OnPriceChanged);
        // Keeps the very price that was subscribed to, so Unsubscribe detaches from it even if the
        // item returns another price object by then.
        _subscribedToPrice = std::move(price);
    }
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::Unsubscribe() {
    UnsubscribeFromView();
    // The exchange leaves the field null, so a repeated call does not detach twice. It is also
    // null for a card whose price is not a store price.
    if (const auto price = std::exchange(_subscribedToPrice, nullptr)) {
        price->PriceChangedEvent.Unsubscribe(this, &ShopItemViewModel::OnPriceChanged);
    }
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::SubscribeToView() {
    _view->ButtonPressedEvent.Subscribe(this, &ShopItemViewModel::OnBuyPressed);
    // Lets the view model dispose itself when the card goes first; without it the language and
    // item events would still call into a view model whose card is gone.
    _view->DestroyedEvent.Subscribe(this, &ShopItemViewModel::OnViewDestroyed);
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::UnsubscribeFromView() {
    // This also runs from OnViewDestroyed, while the view is going away, so the helper gets the
    // reference and the event's member pointer and the view is not dereferenced here. The Engine
    // qualifier is needed, because the plain name would find this class's own Unsubscribe, which
    // takes no arguments.
    Engine::Unsubscribe(_view, &UIShopItemView::ButtonPressedEvent, this, &ShopItemViewModel::OnBuyPressed);
    Engine::Unsubscribe(_view, &UIShopItemView::DestroyedEvent, this, &ShopItemViewModel::OnViewDestroyed);
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::LocOnChangeLanguage() {
    // Only the steps that write text are repeated. A kind with further localised text must
    // override this method and add its own step.
    UpdateHeader();
    UpdateButton();
    UpdateSticker();
}

template <class TShopItem>
std::string ShopItemViewModel<TShopItem>::PriceText() const {
    return GameCore::ResourceHelper::GetPriceText(*_model->Price());
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::OnBuyPressed() {
    // Listeners get a shared pointer to this view model, so it must be owned by a std::shared_ptr,
    // as MakeViewModel arranges.
    BuyPressedEvent.Raise(SharedFrom<IShopItemViewModel>(this));
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::OnPriceChanged() {
    UpdateButton();
}

template <class TShopItem>
void ShopItemViewModel<TShopItem>::OnViewDestroyed() {
    Dispose();
}

// The template's methods are defined in this file, so other files can link to them only through
// these instantiations. A new kind of item needs its own line.
template class ShopItemViewModel<IShopItem_Gold>;
template class ShopItemViewModel<IShopItem_Silver>;
template class ShopItemViewModel<IShopItem_Resource>;
template class ShopItemViewModel<IShopItem_DailyGold>;
template class ShopItemViewModel<IShopItem_DailySilver>;
template class ShopItemViewModel<IShopItem_NoAds>;
template class ShopItemViewModel<IShopItem_StarterPack>;
template class ShopItemViewModel<IShopItem_UnlimitedResource>;
template class ShopItemViewModel<IShopItem_PremiumCannon>;
template class ShopItemViewModel<IShopItem_Premium>;
template class ShopItemViewModel<IShopItem_ResourcePromo>;

// Gold and silver

void ShopItemViewModel_Gold::UpdateHeader() { _view->SetHeader(CurrencyHeader(*_model)); }

void ShopItemViewModel_Gold::UpdateImage() { _view->SetImage(_model->Sprite()); }

void ShopItemViewModel_Gold::UpdateBadge() {
    // Unlike the common step, this one requires a gold item to have notifications and throws
    // std::bad_cast if it has none.
    const auto notifying = std::dynamic_pointer_cast<IShopItemWithNotification>(_model);
    if (!notifying) throw std::bad_cast();
    _view->SetBadge(notifying->IsNotificationActive(), true);
}

void ShopItemViewModel_Gold::Subscribe() {
    if (const auto notifying = std::dynamic_pointer_cast<IShopItemWithNotification>(_model)) {
        // Only the badge depends on this event, so it is the one step that reruns.
        notifying->NotificationChangedEvent.Subscribe(this, &ShopItemViewModel_Gold::UpdateBadge);
    }
    // Calls the view's part alone and not the common Subscribe, so _subscribedToPrice stays null
    // and the common Unsubscribe has only the view to detach.
    SubscribeToView();
}

void ShopItemViewModel_Gold::Unsubscribe() {
    if (const auto notifying = std::dynamic_pointer_cast<IShopItemWithNotification>(_model)) {
        notifying->NotificationChangedEvent.Unsubscribe(this, &ShopItemViewModel_Gold::UpdateBadge);
    }
    ShopItemViewModel::Unsubscribe();
}

void ShopItemViewModel_Silver::UpdateHeader() { _view->SetHeader(CurrencyHeader(*_model)); }

void ShopItemViewModel_Silver::UpdateImage() { _view->SetImage(_model->Sprite()); }

// Attaches to the view only; the common Unsubscribe still matches, as it skips a price that was
// never stored.
void ShopItemViewModel_Silver::Subscribe() { SubscribeToView(); }

void ShopItemViewModel_Silver::Unsubscribe() { ShopItemViewModel::Unsubscribe(); }

// Other resources

void ShopItemViewModel_Resource::UpdateHeader() {
    // Here the amount comes before the resource's name, without an icon: 1200 gives "1,200" and
    // then the name. Gold and silver use CurrencyHeader instead.
    const auto good = ResourceGood(*_model);
    _view->SetHeader(Text::Format("{0:N0} {1}", good->Amount(),
                                  GameCore::ResourceHelper::GetResourceName(good->Type(), good->Amount(), "")));
}

void ShopItemViewModel_Resource::UpdateImage() { _view->SetImage(_model->Sprite()); }

void ShopItemViewModel_Resource::UpdateButton() {
    // The sprite is chosen again on each run, so the colour follows the item's present kind of
    // price together with the text.
    _view->SetButton(true, PriceText(),
                     IsGreenPrice(_model->Price()) ? _sprites->GreenBuyButton() : _sprites->BlueFreeButton());
}

// Switches the badge off outright, even if the item has notifications.
void ShopItemViewModel_Resource::UpdateBadge() { _view->SetBadge(false, true); }

// Daily gold and silver

template <class TShopItem>
void ShopItemViewModel_Daily<TShopItem>::Initialize() {
    // The common pass comes first: it subscribes and writes the button, and the timer then puts
    // the countdown over the button's text.
    ShopItemViewModel<TShopItem>::Initialize();
    UpdateTimer();
    UpdateForAdsCounter();
}

template <class TShopItem>
void ShopItemViewModel_Daily<TShopItem>::UpdateHeader() {
    this->_view->SetHeader(CurrencyHeader(*this->_model));
}

template <class TShopItem>
void ShopItemViewModel_Daily<TShopItem>::UpdateButton() {
    // While buying is not allowed the button is disabled and its text is only a placeholder, which
    // UpdateTimerCoroutine replaces during a reload. Green is for the free price alone;
    // IsGreenPrice is not used here.
    const bool allowed = this->_model->IsAllowedToBuy();
    const auto price = this->_model->Price();
    const bool free = std::dynamic_pointer_cast<ShopItemPrice_Free>(price) != nullptr;
    this->_view->SetButton(allowed, allowed ? this->PriceText() : "timer",
                           free ? _sprites->GreenBuyButton() : _sprites->BlueFreeButton());
}

template <class TShopItem>
void ShopItemViewModel_Daily<TShopItem>::Subscribe() {
    ShopItemViewModel<TShopItem>::Subscribe();
    this->_model->StateChangedEvent.Subscribe(this, &ShopItemViewModel_Daily::OnStatusChanged);
}

template <class TShopItem>
void ShopItemViewModel_Daily<TShopItem>::Unsubscribe() {
    ShopItemViewModel<TShopItem>::Unsubscribe();
    this->_model->StateChangedEvent.Unsubscribe(this, &ShopItemViewModel_Daily::OnStatusChanged);
    // The routine runs on the item, which can outlive the card, and it uses this view model's
    // fields. It must therefore be stopped here, or it would go on writing to the view after
    // disposal.
    if (const RoutineHandle timer = std::exchange(_timer, {})) Runner(*this->_model).StopCoroutine(timer);
}

template <class TShopItem>
void ShopItemViewModel_Daily<TShopItem>::OnStatusChanged() {
    // The button comes before the timer, so that a countdown that starts now is not overwritten by
    // the placeholder.
    this->UpdateButton();
    UpdateTimer();
    this->UpdateBadge();
    UpdateForAdsCounter();
}

template <class TShopItem>
void ShopItemViewModel_Daily<TShopItem>::UpdateTimer() {
    // Safe to repeat: a reload that is already counted starts no second routine, and without a
    // reload an empty handle leaves nothing to stop. A routine that has ended by itself is no
    // longer running, so the next reload starts a new one.
    const bool reloading = this->_model->Status() == DailyResourceStatus::Reloading;
    if (reloading && !_timer.IsRunning()) {
        _timer = Runner(*this->_model).StartCoroutine(UpdateTimerCoroutine());
    } else if (!reloading && _timer) {
        Runner(*this->_model).StopCoroutine(std::exchange(_timer, {}));
    }
}

/// Shows the ads that are left today while they are what the card sells.
template <class TShopItem>
void ShopItemViewModel_Daily<TShopItem>::UpdateForAdsCounter() {
    if (this->_model->Status() == DailyResourceStatus::ForAds) {
        // Shows the number left against the daily maximum, for instance 2 and 5. In other states
        // the counter has to be hidden, since the same card passes through all of them.
        this->_view->SetGoldForAdsCounter(this->_model->ForAdsLeft(), this->_model->ForAdsAmountMax());
    } else {
        this->_view->HideGoldForAdsCounter();
    }
}

template <class TShopItem>
Routine ShopItemViewModel_Daily<TShopItem>::UpdateTimerCoroutine() {
    // The status is read again after every wait, so the routine ends by itself once the reload is
    // over, even before a state event stops it. It does not restore the button; OnStatusChanged
    // does that.
    while (this->_model->Status() == DailyResourceStatus::Reloading) {
        this->_view->SetButton(false, " <sprite=\"ClockIcon\" index=0> " + GameCore::TimeTools::SecToStringTo_HH_MM(
                                                                               this->_model->SecondsBeforeReload()));
        co_await RealSeconds(1);
    }
}

// Needed for the same reason as the instantiations of the base: another kind of daily item must be
// added here.
template class ShopItemViewModel_Daily<IShopItem_DailyGold>;
template class ShopItemViewModel_Daily<IShopItem_DailySilver>;

// Offers

ShopItemViewModel_NoAds::ShopItemViewModel_NoAds(std::shared_ptr<IShopItem_NoAds> model, Ref<UIShopItemView> view)
    : ShopItemViewModel(std::move(model), std::move(view)) {
    // The result is dropped because only the check matters: a card of the wrong kind fails on
    // construction, before anything is subscribed. It reads _view, as the parameter has been moved
    // from.
    CardAs<UIShopItemView_Promo>(_view);
}

void ShopItemViewModel_NoAds::Initialize() {
    ShopItemViewModel::Initialize();
    const Ref<UIShopItemView_Promo> card = CardAs<UIShopItemView_Promo>(_view);
    // The reward and the benefit are set only here; neither a language change nor a state change
    // repeats them.
    card->SetReward(ResourceToShopCasting::ToResourcePack(_model->Consumable()));
    card->SetBenefit(_model->BenefitPercent());
}

void ShopItemViewModel_NoAds::UpdateButton() {
    // The text and the enabled state come from separate questions, so an item that is not
    // purchased but cannot be bought now shows its price on a disabled button.
    const std::string text = _model->IsNoAdsPurchased() ? Loc::Get("UI/Shop.Purchased") : PriceText();
    _view->SetButton(_model->IsAllowedToBuy(), text);
}

void ShopItemViewModel_NoAds::Subscribe() {
    ShopItemViewModel::Subscribe();
    // Added to the common subscriptions, so the button is refreshed by the item's state as well as
    // by a store price or the language.
    _model->StateChangedEvent.Subscribe(this, &ShopItemViewModel_NoAds::UpdateButton);
}

void ShopItemViewModel_NoAds::Unsubscribe() {
    ShopItemViewModel::Unsubscribe();
    _model->StateChangedEvent.Unsubscribe(this, &ShopItemViewModel_NoAds::UpdateButton);
}

ShopItemViewModel_StarterPack::ShopItemViewModel_StarterPack(std::shared_ptr<IShopItem_StarterPack> model,
                                                             Ref<UIShopItemView> view)
    : ShopItemViewModel(std::move(model), std::move(view)) {
    // Checks the kind of card early, as for NoAds.
    CardAs<UIShopItemView_Promo>(_view);
}

void ShopItemViewModel_StarterPack::Initialize() {
    ShopItemViewModel::Initialize();
    const Ref<UIShopItemView_Promo> card = CardAs<UIShopItemView_Promo>(_view);
    // UpdateImage is empty for this kind, so the picture is set here, once, after the common pass.
    card->SetImage(_model->Image());
    card->SetReward(ResourceToShopCasting::ToResourcePack(_model->Consumable()));
    card->SetBenefit(_model->ValuePercent());
    card->SetVariant(_model->PromoImageVariant());
}

// Runs again on a language change, so the title is looked up anew from its key.
void ShopItemViewModel_StarterPack::UpdateHeader() { _view->SetHeader(Loc::Localized(_model->PromoTitleKey())); }

void ShopItemViewModel_StarterPack::UpdateButton() {
    const std::string text = _model->IsPurchased() ? Loc::Get("UI/Shop.Purchased") : PriceText();
    _view->SetButton(_model->IsAllowedToBuy(), text);
}

void ShopItemViewModel_StarterPack::Subscribe() {
    ShopItemViewModel::Subscribe();
    _model->PurchasedStatusChangedEvent.Subscribe(this, &ShopItemViewModel_StarterPack::OnPurchasedStatusChanged);
}

void ShopItemViewModel_StarterPack::Unsubscribe() {
    ShopItemViewModel::Unsubscribe();
    _model->PurchasedStatusChangedEvent.Unsubscribe(this, &ShopItemViewModel_StarterPack::OnPurchasedStatusChanged);
}

void ShopItemViewModel_StarterPack::OnPurchasedStatusChanged() {
    // A purchase can change both the button and the notification, so both are read again from the
    // item.
    UpdateButton();
    UpdateBadge();
}

void ShopItemViewModel_UnlimitedResource::Bind() {
    ShopItemViewModel::Bind();
    // The description is no step of Initialize, so it is written here after the common fill and
    // again in LocOnChangeLanguage.
    UpdateTopDescription();
}

void ShopItemViewModel_UnlimitedResource::LocOnChangeLanguage() {
    ShopItemViewModel::LocOnChangeLanguage();
    UpdateTopDescription();
}

void ShopItemViewModel_UnlimitedResource::UpdateTopDescription() {
    // The divisor is a float, so part minutes are kept: 1800 seconds give 30 and 90 seconds give
    // 1.5.
    _view->SetTopDescriptionText(Text::Format("{0}{1} {2} <sprite=\"ClockIcon\" index=0>", "+",
                                              _model->Seconds() / 60.0f, Loc::Localized("Minutes")));
}

// No amount is shown for this kind, so the name is requested for a fixed amount of 1.
void ShopItemViewModel_UnlimitedResource::UpdateHeader() {
    _view->SetHeader("<sprite=\"InfinityIcon\" index=0> " +
                     GameCore::ResourceHelper::GetResourceName(_model->ResourceType(), 1, ""));
}

ShopItemViewModel_PremiumCannon::ShopItemViewModel_PremiumCannon(std::shared_ptr<IShopItem_PremiumCannon> model,
                                                                 Ref<UIShopItemView> view)
    : ShopItemViewModel(std::move(model), std::move(view)), _cannonView(CardAs<UIShopItemView_Cannon>(_view)) {}

void ShopItemViewModel_PremiumCannon::Bind() {
    ShopItemViewModel::Bind();
    // An item without a modifier gets an empty text, which also clears anything the template had
    // there.
    _view->SetBottomRewardText(_model->ModifierData() ? _model->ModifierData()->GetShopLocalizedString() : "");
    // The view receives a function, not a finished text, so this class needs no routine of its own
    // for the time left.
    _view->SetTimer(_model->RemainingTimeTextFunc());
}

void ShopItemViewModel_PremiumCannon::UpdateHeader() { _cannonView->SetCannonHeader(_model->CannonData()); }

void ShopItemViewModel_PremiumCannon::UpdateImage() { _view->SetImage(_model->CannonSprite()); }

void ShopItemViewModel_PremiumCannon::UpdateButton() {
    // The common step writes the price itself, and the discount's text is then set beside it. Both
    // go together on every refresh, so the two stay in step.
    ShopItemViewModel::UpdateButton();
    const auto& discount = _model->DiscountCostData();
    if (discount && discount->Discount > 0) {
        const int64_t gold = discount->GetResourcePack().Amount(GameCore::ResourceType::HardCurrency);
        _cannonView->SetButtonBuyDiscountText(true, Text::Format("{0}", gold));
    } else {
        // Missing data and a discount of zero are treated alike: the extra text is switched off
        // and emptied.
        _cannonView->SetButtonBuyDiscountText(false, "");
    }
}

void ShopItemViewModel_PremiumCannon::UpdateSticker() {
    const auto& discount = _model->DiscountCostData();
    // Replaces the round label of other cards with a discount flag. A discount of 25 shows "25%";
    // without data the percentage is 0, so the flag is off.
    const float percent = discount ? discount->Discount : 0.0f;
    _cannonView->SetDiscountFlag(percent > 0, Text::Format("{0}%", percent));
}

ShopItemViewModel_ResourcePromo::ShopItemViewModel_ResourcePromo(std::shared_ptr<IShopItem_ResourcePromo> model,
                                                                 Ref<UIShopItemView> view,
                                                                 Ref<IShopPriceSpriteProvider> sprites)
    : ShopItemViewModel(std::move(model), std::move(view)), _sprites(std::move(sprites)) {
    // Checks the kind of card early, as for the other promotion cards.
    CardAs<UIShopItemView_Promo>(_view);
}

void ShopItemViewModel_ResourcePromo::Initialize() {
    ShopItemViewModel::Initialize();
    const Ref<UIShopItemView_Promo> card = CardAs<UIShopItemView_Promo>(_view);
    card->SetKey(_model->Key());
    card->SetBenefit(_model->Benefit());
    card->SetReward(ResourceToShopCasting::ToResourcePack(_model->Consumable()));
    // The common pass has already set the header; it is set again here once the key, benefit and
    // reward are on the card.
    UpdateHeader();
}

void ShopItemViewModel_ResourcePromo::UpdateHeader() { _view->SetHeader(Loc::Localized(_model->PromoTitleKey())); }

void ShopItemViewModel_ResourcePromo::UpdateImage() { _view->SetImage(_model->Sprite()); }

void ShopItemViewModel_ResourcePromo::UpdateButton() {
    // Reruns when a store price or the language changes. It needs _sprites, which the constructor
    // sets after the base, so it may run only from Bind onwards.
    _view->SetButton(true, PriceText(),
                     IsGreenPrice(_model->Price()) ? _sprites->GreenBuyButton() : _sprites->BlueFreeButton());
}

}  // namespace Vuroza::Shop::UI
