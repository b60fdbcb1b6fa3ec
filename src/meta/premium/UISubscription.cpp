/*
 * Runs the premium window, the window that confirms a purchase, and a toggle that swaps two
 * labels. In the premium window `currentPrefix` is the chosen period: it selects the title, the
 * price texts and, through `buttons`, the product that `Buy` orders. `OnStarted` finds the
 * controller and fills `buttons`, and until then the refresh methods that need a controller do
 * nothing. While the window is enabled, a change of the expiry redraws the title, buttons and
 * price.
 */
#include "meta/premium/UISubscription.h"

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "meta/premium/SubscriptionController.h"
#include "platform/UrlOpener.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "shop/ShopController.h"
#include "shop/purchasing/Products.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UISubscription, UIElement);
REGISTER_TYPE(UISubscriptionSuccess, UIElement);
REGISTER_TYPE(PremiumToggle, Component);

namespace {

constexpr float TopStateDelay = 0.1f;  // s
// The names serve as parts of product keys, as keys of `periodToggles` and as parts of the price
// terms, so a new period needs an entry in each.
constexpr std::string_view Periods[] = {"week", "month", "year"};

bool IsUsingYoomoney() {
    const auto shop = Vuroza::Shop::ShopController::Instance();
    return shop && shop->IsUsingYoomoney();
}

}  // namespace

void UISubscription::Describe(Fields<UISubscription>& fields) {
    fields.Required("weekToggle", &UISubscription::weekToggle)
        .Add("periodToggles", &UISubscription::periodToggles)
        .Required("titleText", &UISubscription::titleText)
        .Required("priceTitle", &UISubscription::priceTitle)
        .Required("priceDescription", &UISubscription::priceDescription)
        .Required("continueButton", &UISubscription::continueButton)
        .Required("buttonsContainer", &UISubscription::buttonsContainer)
        .Required("TermsUrl", &UISubscription::TermsUrl)
        .Required("PrivacyUrl", &UISubscription::PrivacyUrl)
        .Operation("Close", &UISubscription::Close)
        .Operation("OnTermsClick", &UISubscription::OnTermsClick)
        .Operation("OnPrivacyClick", &UISubscription::OnPrivacyClick);
}

void UISubscription::OnStarted() {
    continueButton->SetViewPreset(ButtonViewPreset::green);
    continueButton->SetClickAction([this] { OnContinueButtonClick(); });
    if (const auto shop = Vuroza::Shop::ShopController::Instance())
        subscriptionController = shop->SubscriptionController();
    // Has to come after the controller is found and before `UpdatePrice`, which finds its product
    // through these keys.
    for (const std::string_view prefix : Periods) InitButton(std::string(prefix));
    for (const auto& [period, toggle] : periodToggles) {
        toggle->OnChanged.Subscribe(this, [this, period](bool isOn) { OnPeriodToggled(period, isOn); });
    }
    weekToggle->SetOn(true);
    // Set directly, so that the choice does not depend on the toggle raising a change.
    currentPrefix = Week;
    UpdateInfo();
    UpdateButtons();
    UpdatePrice();
}

void UISubscription::OnEnabled() {
    // Called on its own because `OnExpiryChanged` does nothing without a controller, and the title
    // would then stay unset.
    SetTitle();
    // Run once by hand, as changes raised while the window was disabled were not heard.
    OnExpiryChanged();
    BaseSubscriptionController::OnExpiryChanged().Subscribe(this, &UISubscription::OnExpiryChanged);
    StartRoutine(GetTopState());
}

void UISubscription::OnDisabled() {
    BaseSubscriptionController::OnExpiryChanged().Unsubscribe(this, &UISubscription::OnExpiryChanged);
}

void UISubscription::OnExpiryChanged() {
    if (!subscriptionController) return;
    UpdateInfo();
    // Must stay ahead of `UpdatePrice`: this shows `priceTitle` for any period, and that hides it
    // again unless the week is chosen. Swapped, the week's title would stand beside a month's
    // price.
    UpdateButtons();
    UpdatePrice();
}

Routine UISubscription::GetTopState() {
    co_await Seconds(TopStateDelay);
    // Noted so that `Close` can close this window even when another has opened over it.
    uiState = UIManager::MainLayer()->GetTopState();
}

// Each period has a title of its own, so that a year is not called a month beside its price for 365 days.
void UISubscription::SetTitle() {
    titleText->SetTerm(IsWeek()                  ? "UI/Premium.popup.7days"
                       : currentPrefix == "year" ? "UI/Premium.popup.year"
                                                 : "UI/Premium.popup.month");
}

bool UISubscription::IsSubscribed() const {
    return subscriptionController && subscriptionController->HasActiveSubscription();
}

void UISubscription::InitButton(const std::string& prefix) {
    if (!subscriptionController) return;
    const std::string key = subscriptionController->GetShopItemKeyByPrefix(prefix);
    // A period without a premium record gets no entry, and `GetProduct` then returns none for it.
    if (!key.empty()) buttons[prefix] = key;
}

void UISubscription::UpdateInfo() {
    if (!subscriptionController) return;
    const std::string expiry = subscriptionController->GetExpireDate();
    if (!IsSubscribed() || expiry.empty()) {
        SetTitle();
    } else if (IsUsingYoomoney()) {
        // A date and a time parted by a space leave just the date; a text of one word is shown
        // whole.
        const std::vector<std::string> words = Text::Split(expiry, ' ');
        titleText->SetText(Loc::Get("UI/Premium.till", {{"date", words.size() > 1 ? words.front() : expiry}}));
    } else {
        titleText->SetTerm("UI/Premium.active");
    }
}

void UISubscription::UpdateButtons() {
    const bool offered = !IsSubscribed();
    continueButton->GetObject()->SetActive(offered);
    buttonsContainer->SetActive(offered);
    priceTitle->GetObject()->SetActive(offered);
    priceDescription->GetObject()->SetActive(offered);
}

void UISubscription::UpdatePrice() {
    if (!subscriptionController || IsSubscribed()) return;
    // Replaced before the check, so a period without a product leaves the old texts standing but
    // gives `Buy` nothing to order.
    currentProduct = GetProduct(currentPrefix);
    if (!currentProduct) return;
    // The price as the shop's cards show the same product.
    const std::string price = Vuroza::Shop::ShopController::PriceText(*currentProduct);
    priceTitle->GetObject()->SetActive(IsWeek());
    if (IsWeek()) priceTitle->SetText(Loc::Get("UI/Premium.price.week.title", {{"price", price}}));
    priceDescription->SetText(Loc::Get("UI/Premium.price." + currentPrefix + ".description", {{"price", price}}));
}

std::shared_ptr<const Template::Purchasing::IProduct> UISubscription::GetProduct(const std::string& prefix) const {
    const auto key = buttons.find(prefix);
    if (key == buttons.end() || !subscriptionController) return nullptr;
    return subscriptionController->GetProductById(key->second);
}

void UISubscription::OnPriceButtonClick(const std::string& prefix) {
    // Must be set before the toggles change. Going from week to month, the week's toggle goes off
    // and calls `OnPeriodToggled`, which ignores it because the choice is already month. With the
    // old choice still in place it would switch the week on again.
    currentPrefix = prefix;
    // The periods are a choice of one.
    for (const auto& [period, toggle] : periodToggles) {
        if (toggle->IsOn() != (period == prefix)) toggle->SetOn(period == prefix);
    }
    UpdatePrice();
    UpdateInfo();
}

void UISubscription::OnPeriodToggled(const std::string& prefix, bool isOn) {
    if (isOn && prefix != currentPrefix) {
        OnPriceButtonClick(prefix);
    } else if (!isOn && prefix == currentPrefix) {
        // Tapping the chosen period would leave none chosen, so it is switched back on. The call
        // this raises matches neither branch, and the exchange ends there.
        periodToggles.at(prefix)->SetOn(true);
    }
}

void UISubscription::OnContinueButtonClick() {
    // A second tap while a purchase is pending is dropped.
    if (!_isBuying) StartRoutine(Buy());
}

Routine UISubscription::Buy() {
    // Leaves before the flag is set, so that the button is not blocked. A product also implies a
    // controller, since `UpdatePrice` sets one just when the other exists.
    if (!currentProduct) co_return;
    _isBuying = true;
    co_await subscriptionController->BuySubscription(currentProduct->ProductId());
    _isBuying = false;
    // Reached whatever the purchase came to, as its result is not passed back here.
    Close();
}

void UISubscription::Close() {
    const Ref<UILayer> layer = UIManager::MainLayer();
    if (uiState) {
        layer->CloseState(uiState);
    } else {
        // Taken when no state has been noted, as before the delay in `GetTopState` has passed on a
        // first opening.
        layer->CloseTopState();
    }
}

void UISubscription::OnTermsClick() { Platform::OpenUrl(TermsUrl); }

void UISubscription::OnPrivacyClick() { Platform::OpenUrl(PrivacyUrl); }

void UISubscriptionSuccess::Describe(Fields<UISubscriptionSuccess>& fields) {
    fields.Required("continueButton", &UISubscriptionSuccess::continueButton)
        .Required("descriptionText", &UISubscriptionSuccess::descriptionText)
        .Operation("Close", &UISubscriptionSuccess::Close);
}

void UISubscriptionSuccess::OnStarted() {
    continueButton->SetBackground(ButtonViewPreset::orange);
    continueButton->SetClickAction([this] { Close(); }, false);
}

void UISubscriptionSuccess::OnEnabled() {
    // Chosen anew on each opening, as the wording depends on the payment service in use.
    descriptionText->SetText(
        Loc::Localized(IsUsingYoomoney() ? "UI/Premium.buy.success.yoo" : "UI/Premium.buy.success"));
}

void UISubscriptionSuccess::Close() {
    PlayInterfaceSound("CloseWindow");
    // Closes whatever is on top, which is this window as long as nothing has opened over it.
    UIManager::MainLayer()->CloseTopState();
}

void PremiumToggle::Describe(Fields<PremiumToggle>& fields) {
    fields.Required("toggle", &PremiumToggle::toggle)
        .Required("textOff", &PremiumToggle::textOff)
        .Required("textOn", &PremiumToggle::textOn);
}

void PremiumToggle::OnCreated() {
    toggle->OnChanged.Subscribe(this, &PremiumToggle::OnValueChanged);
    // The event tells of later changes only, so the labels are matched to the toggle's starting
    // value here.
    OnValueChanged(toggle->IsOn());
}

void PremiumToggle::OnValueChanged(bool isOn) {
    textOn->SetActive(isOn);
    textOff->SetActive(!isOn);
}

}  // namespace GameCore
