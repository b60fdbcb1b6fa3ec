/*
 * Fills a window that sells two cannons, one for soft currency and one for a store price, and
 * passes the taps to callbacks supplied by its owner. Initialize stores the numbers and callbacks,
 * opens the default view and starts a routine that replaces the offline price with the store's.
 * The damage and bonus texts are rebuilt from the stored numbers at each language change, until
 * DeInitialize or destruction ends the subscription.
 */
#include "meta/promotions/UIStartCannon.h"

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/ResourceHelper.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "shop/ShopController.h"
#include "shop/items/IShopItem_Cannon.h"
#include "shop/model/Prices.h"
#include "toolkit/text/Loc.h"

using namespace Engine;
using Template::Shop::Impl::ShopItemPrices::IShopItemPrice_IAP;

namespace GameCore {

REGISTER_TYPE(UIStartCannon, UIElement);

namespace {

// Both colours are passed to the same localized damage term, so the translated text decides where
// the colour applies.
constexpr std::string_view DefaultDamageColor = "#C3C3C3";
constexpr std::string_view SpecialDamageColor = "#ffba00";

}  // namespace

void UIStartCannon::Describe(Fields<UIStartCannon>& fields) {
    fields.Required("purchaseDefaultButton", &UIStartCannon::purchaseDefaultButton)
        .Required("purchaseSpecialButton", &UIStartCannon::purchaseSpecialButton)
        .Required("defaultWindow", &UIStartCannon::defaultWindow)
        .Required("comparedWindow", &UIStartCannon::comparedWindow)
        .Required("allButtons", &UIStartCannon::allButtons)
        .Required("defaultCannonDamageText", &UIStartCannon::defaultCannonDamageText)
        .Required("specialCannonText", &UIStartCannon::specialCannonText)
        .Add("silverModifierText", &UIStartCannon::silverModifierText)
        .Required("isYooMoneyText", &UIStartCannon::isYooMoneyText)
        .Operation("OnSetCompareWindow", &UIStartCannon::OnSetCompareWindow)
        .Operation("SetDefaultWindow", &UIStartCannon::SetDefaultWindow);
}

void UIStartCannon::Initialize(int cannonResourceCost, std::shared_ptr<Vuroza::Shop::IShopItem_StartCannon> shopItem,
                               float defaultCannonDamage, float specialCannonDamage, float silverModifier,
                               std::function<void()> onBuyDefault, std::function<void()> onBuySpecial) {
    // The numbers are stored first because UpdateLocalizationUI reads them, both further down and
    // on later language changes.
    _onBuyDefaultCannon = std::move(onBuyDefault);
    _onBuySpecialCannon = std::move(onBuySpecial);
    _defaultCannonDamage = defaultCannonDamage;
    _specialCannonDamage = specialCannonDamage;
    _silverModifier = silverModifier;
    // Unsubscribing first keeps a second Initialize from registering the handler twice.
    Loc::OnChangeLanguage->Unsubscribe(this, &UIStartCannon::UpdateLocalizationUI);
    Loc::OnChangeLanguage->Subscribe(this, &UIStartCannon::UpdateLocalizationUI);

    purchaseDefaultButton->SetText(Text::Format(
        "<size=110%>{0}</size>{1}", ResourceHelper::BBCode(ResourceType::SoftCurrency, 0), cannonResourceCost));
    // The lambda reads the member at the moment of the tap, so it calls the callback from the
    // latest Initialize, and an empty one is ignored.
    purchaseDefaultButton->SetClickAction([this] {
        if (_onBuyDefaultCannon) _onBuyDefaultCannon();
    });
    SetDefaultWindow();

    const auto shop = Vuroza::Shop::ShopController::Instance();
    // Without a shop controller the label is hidden.
    isYooMoneyText->SetActive(shop && shop->IsUsingYoomoney());
    UpdateLocalizationUI();

    purchaseSpecialButton->SetClickAction([this] {
        if (_onBuySpecialCannon) _onBuySpecialCannon();
    });
    // A null item and a price of another kind both end as a null pointer here and throw below. By
    // then the rest of the window is already filled and subscribed.
    const auto price = shopItem ? std::dynamic_pointer_cast<IShopItemPrice_IAP>(shopItem->Price()) : nullptr;
    if (!price) throw std::logic_error("The special gun is sold only for a store price");
    // A routine left from an earlier Initialize may still be waiting for its own price and would
    // later overwrite the new one.
    _priceRoutine.Stop();
    _priceRoutine = StartRoutine(SetSpecialPrice(price));
}

void UIStartCannon::UpdateLocalizationUI() {
    defaultCannonDamageText->SetText(
        Loc::Get("UI/StartCannon.Damage", {{"color", DefaultDamageColor}, {"value", _defaultCannonDamage}}));
    specialCannonText->SetText(
        Loc::Get("UI/StartCannon.Damage", {{"color", SpecialDamageColor}, {"value", _specialCannonDamage}}));
    // The bonus may appear in several labels, and empty entries of the list are skipped.
    for (const auto& text : silverModifierText) {
        if (text) text->SetText(Loc::Get("UI/StartCannon.SpecialBonus", {{"value", _silverModifier}}));
    }
}

void UIStartCannon::DeInitialize() { Loc::OnChangeLanguage->Unsubscribe(this, &UIStartCannon::UpdateLocalizationUI); }

void UIStartCannon::OnDestroyed() {
    // Covers an owner that never called DeInitialize, so the static language event keeps no
    // handler for a destroyed window.
    DeInitialize();
    UIElement::OnDestroyed();
}

void UIStartCannon::SetDefaultWindow() {
    defaultWindow->SetActive(true);
    // The purchase buttons stay visible in both views; only the panel beside them changes.
    allButtons->SetActive(true);
    comparedWindow->SetActive(false);
}

void UIStartCannon::SetComparedWindow() {
    defaultWindow->SetActive(false);
    allButtons->SetActive(true);
    comparedWindow->SetActive(true);
}

// The price is taken by value: the coroutine's own copy of the pointer keeps it alive over the
// frames spent waiting.
Routine UIStartCannon::SetSpecialPrice(std::shared_ptr<IShopItemPrice_IAP> price) {
    purchaseSpecialButton->SetText(price->OfflinePrice());
    while (!price->IsPriceReady()) co_await NextFrame;
    purchaseSpecialButton->SetText(price->PriceLocalized());
}

}  // namespace GameCore
