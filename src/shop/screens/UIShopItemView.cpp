/*
 * Fills the shop's item cards: the setters write the parts of a card, while presses and the end of
 * a view go out as events or open a screen. The fields are optional, so one base class fits card
 * layouts with different parts, and a setter whose part is absent does nothing. Show and
 * SetPanelText carry that rule for switching objects on and off. The derived views add the parts
 * of promo, no-ads, cannon and premium cards to the base ones.
 */
#include "shop/screens/UIShopItemView.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/flow/UIStateCollection.h"
#include "meta/upgrades/CannonData.h"
#include "screens/lobby/UIResourceReward.h"
#include "screens/widgets/bars/CounterLabel.h"
#include "screens/widgets/looks/UIVariableImage.h"
#include "shop/widgets/UIShopSection.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"
#include "ui/switchers/StateSwitcher.h"
#include "ui/switchers/Switchers.h"

using namespace Engine;

namespace Vuroza::Shop::UI {

REGISTER_TYPE(UISticker, Component);
REGISTER_TYPE(UIShopItemView, Component);
REGISTER_TYPE(UIShopItemView_Promo, UIShopItemView);
REGISTER_TYPE(UIShopItemView_NoAds, UIShopItemView_Promo);
REGISTER_TYPE(UIShopItemView_Cannon, UIShopItemView);
REGISTER_TYPE(UIShopItemView_Premium, UIShopItemView);

namespace {

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// For components, whose object is switched. A Ref<SceneObject> goes to the plain overload above,
// as a non-template function wins over an equally good template.
template <class T>
void Show(const Ref<T>& component, bool shown) {
    if (component) component->GetObject()->SetActive(shown);
}

// Empty text hides the panel and leaves the label's old text in place; other text is written
// before the panel shows.
void SetPanelText(const Ref<SceneObject>& panel, const Ref<Label>& label, const std::string& text) {
    if (!text.empty() && label) label->SetText(text);
    Show(panel, !text.empty());
}

}  // namespace

void UISticker::Describe(Fields<UISticker>& fields) {
    fields.Add("stickerText", &UISticker::_stickerText)
        .Add("stickerValueText", &UISticker::_stickerValueText)
        .Add("spriteSwitcher", &UISticker::_spriteSwitcher);
}

void UISticker::Set(const std::string& text, const std::string& valueText, State state) {
    if (_stickerText) _stickerText->SetText(text);
    if (_stickerValueText) _stickerValueText->SetText(valueText);
    // A state other than Orange switches to "Blue", so a new state would need its own case here.
    // The names have to match those set up in the switcher.
    if (_spriteSwitcher) _spriteSwitcher->Switch(state == State::Orange ? "Orange" : "Blue");
}

// The parts are all added as optional, so a new one needs a null check in its setter, or a call to
// Show, which has one.
void UIShopItemView::Describe(Fields<UIShopItemView>& fields) {
    fields.Add("headerText", &UIShopItemView::_headerText)
        .Add("contentImage", &UIShopItemView::_contentImage)
        .Add("uiSticker", &UIShopItemView::_uiSticker)
        .Add("badge", &UIShopItemView::_badge)
        .Add("popularFlag", &UIShopItemView::_popularFlag)
        .Add("profitableFlag", &UIShopItemView::_profitableFlag)
        .Add("topDescriptionPanel", &UIShopItemView::_topDescriptionPanel)
        .Add("topDescriptionPanelText", &UIShopItemView::_topDescriptionPanelText)
        .Add("bottomRewardPanel", &UIShopItemView::_bottomRewardPanel)
        .Add("bottomRewardPanelText", &UIShopItemView::_bottomRewardPanelText)
        .Add("blackout", &UIShopItemView::blackout)
        .Add("grayButtonText", &UIShopItemView::_grayButtonText)
        .Add("buyButton", &UIShopItemView::_buyButton)
        .Add("buyButtonText", &UIShopItemView::_buyButtonText)
        .Add("uiShopTimer", &UIShopItemView::_uiShopTimer)
        .Add("goldForAdsCounter", &UIShopItemView::_goldForAdsCounter)
        .Add("goldForAdsCounterText", &UIShopItemView::_goldForAdsCounterText)
        .Operation("OnButtonPressed", &UIShopItemView::OnButtonPressed);
}

Ref<RectTransform> UIShopItemView::GetRectTransform() const { return RectTransform::Of(GetObject()); }

void UIShopItemView::SetHeader(const std::string& text) {
    if (_headerText) _headerText->SetText(text);
}

void UIShopItemView::SetImage(const Sprite& sprite) {
    if (_contentImage) _contentImage->SetSprite(sprite);
}

// Flips the card between buyable and not. With true, the button shows and the blackout and grey
// text hide; with false it is the other way round, and the text goes to the grey label. Without a
// buy button nothing changes, not even the blackout.
void UIShopItemView::SetButton(bool enable, const std::string& text, const std::optional<Sprite>& sprite) {
    if (!_buyButton) return;
    Show(_buyButton, enable);
    Show(blackout, !enable);
    if (_grayButtonText) {
        Show(_grayButtonText, !enable);
        if (!enable) _grayButtonText->SetText(text);
    }
    if (_buyButtonText && enable) _buyButtonText->SetText(text);
    // No sprite keeps the button's present picture. One that is given is set even while the button
    // is hidden, ready for when it shows again.
    if (sprite) _buyButton->SetSprite(*sprite);
}

// Also turns the sticker on, so a card that goes on to an offer without one needs HideSticker.
void UIShopItemView::SetSticker(const std::string& text, const std::string& valueText, UISticker::State state) {
    if (!_uiSticker) return;
    Show(_uiSticker, true);
    _uiSticker->Set(text, valueText, state);
}

void UIShopItemView::HideSticker() { Show(_uiSticker, false); }

void UIShopItemView::SetTopDescriptionText(const std::string& text) {
    SetPanelText(_topDescriptionPanel, _topDescriptionPanelText, text);
}

void UIShopItemView::SetBottomRewardText(const std::string& text) {
    SetPanelText(_bottomRewardPanel, _bottomRewardPanelText, text);
}

void UIShopItemView::SetBadge(bool enable, bool isWarningElseDigits) {
    if (!_badge) return;
    Show(_badge, enable);
    _badge->SetIsWarning(isWarningElseDigits);
}

void UIShopItemView::SetPopularFlag(bool enable) { Show(_popularFlag, enable); }

void UIShopItemView::SetProfitFlag(bool enable) { Show(_profitableFlag, enable); }

// A current of 2 and a max of 5 show as "2/5". The counter stays up until HideGoldForAdsCounter.
void UIShopItemView::SetGoldForAdsCounter(int current, int max) {
    Show(_goldForAdsCounter, true);
    if (_goldForAdsCounterText) _goldForAdsCounterText->SetText(Text::Format("{0}/{1}", current, max));
}

void UIShopItemView::HideGoldForAdsCounter() { Show(_goldForAdsCounter, false); }

void UIShopItemView::SetTimer(Ref<Template::Tools::ITimer> timer, std::function<std::string(float)> format) {
    if (_uiShopTimer) _uiShopTimer->Set(std::move(timer), std::move(format));
}

void UIShopItemView::SetTimer(std::function<std::string()> remainingTimeTextFunc) {
    if (_uiShopTimer) _uiShopTimer->Set(std::move(remainingTimeTextFunc));
}

// The sound plays whether or not anyone listens, and after the subscribers have been called.
void UIShopItemView::OnButtonPressed() {
    if (ButtonPressedEvent.HasSubscribers()) ButtonPressedEvent.Raise();
    GameCore::PlayInterfaceSound("TapCommon");
}

// A card without a buy button sends the resources off from its own rectangle.
Ref<RectTransform> UIShopItemView::FlyResourcesOrigin() const {
    return _buyButton ? RectTransform::Of(_buyButton->GetObject()) : GetRectTransform();
}

// Passes the view itself, so that a subscriber can tell which one is going and let go of it.
void UIShopItemView::OnDestroyed() { DestroyedEvent.Raise(Ref(this)); }

void UIShopItemView_Promo::Describe(Fields<UIShopItemView_Promo>& fields) {
    fields.Add("resourcesReward", &UIShopItemView_Promo::resourcesReward)
        .Add("benefitText", &UIShopItemView_Promo::benefitText)
        .Add("stateSwitcher", &UIShopItemView_Promo::stateSwitcher)
        .Add("variableImages", &UIShopItemView_Promo::variableImages);
}

// The images all get the same index, and empty slots in the list are passed over.
void UIShopItemView_Promo::SetVariant(int index) {
    for (const auto& image : variableImages) {
        if (image) image->SetVariant(index);
    }
}

void UIShopItemView_Promo::SetReward(const GameCore::ResourcePack& pack) {
    if (resourcesReward) resourcesReward->Set(pack);
}

void UIShopItemView_Promo::SetBenefit(int value) {
    if (benefitText) benefitText->SetText(Text::Format("{0}%", value));
}

void UIShopItemView_Promo::SetKey(const std::string& key) {
    if (stateSwitcher) stateSwitcher->Switch(key);
}

void UIShopItemView_NoAds::Describe(Fields<UIShopItemView_NoAds>& fields) {
    fields.Add("goldText", &UIShopItemView_NoAds::goldText);
}

// Shows just the HardCurrency of the pack, as a number put into a localized phrase: 1500 goes in
// as "value" with its thousands grouped. Other resources in the pack are not shown, and
// resourcesReward is left as it is.
void UIShopItemView_NoAds::SetReward(const GameCore::ResourcePack& pack) {
    if (!goldText) return;
    const int64_t gold = pack.Amount(GameCore::ResourceType::HardCurrency);
    goldText->SetTerm("SpecialOffers/NoAds.shop.gold", {{"value", Text::Format("{0:N0}", gold)}});
}

void UIShopItemView_Cannon::Describe(Fields<UIShopItemView_Cannon>& fields) {
    fields.Add("buyButtonDiscountText", &UIShopItemView_Cannon::_buyButtonDiscountText)
        .Add("discountFlag", &UIShopItemView_Cannon::_discountFlag)
        .Add("discountFlagText", &UIShopItemView_Cannon::_discountFlagText)
        .Add("cannonNameText", &UIShopItemView_Cannon::cannonNameText);
}

void UIShopItemView_Cannon::SetCannonHeader(const GameCore::CannonData& cannonData) {
    if (cannonNameText) cannonNameText->SetTerm(cannonData.LocalizationKeyName());
}

// The text is written also when the flag is turned off, and the two parts are checked apart, so
// either can be missing.
void UIShopItemView_Cannon::SetDiscountFlag(bool enable, const std::string& text) {
    Show(_discountFlag, enable);
    if (_discountFlagText) _discountFlagText->SetText(text);
}

void UIShopItemView_Cannon::SetButtonBuyDiscountText(bool enable, const std::string& text) {
    if (!_buyButtonDiscountText) return;
    Show(_buyButtonDiscountText, enable);
    _buyButtonDiscountText->SetText(text);
}

void UIShopItemView_Premium::Describe(Fields<UIShopItemView_Premium>& fields) {
    fields.Operation("OnPremiumBuyPressed", &UIShopItemView_Premium::OnPremiumBuyPressed);
}

// Opens the subscription screen itself and raises no ButtonPressedEvent, so subscribers to that
// event hear nothing of this press.
void UIShopItemView_Premium::OnPremiumBuyPressed() {
    GameCore::PlayTapSound();
    GameCore::UIManager::MainLayer()->AddState(GameCore::UIStateCollection::PremiumSubscription());
}

}  // namespace Vuroza::Shop::UI
