#include "shop/widgets/UIShopItemWidgets.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace Template::Shop::Impl::UI {

REGISTER_TYPE(UIShopItemPlaceholder, Component);
REGISTER_TYPE(UIShopItemPrice, Component);
REGISTER_TYPE(UIShopItemPrice_IAP, UIShopItemPrice);
REGISTER_TYPE(UIShopItemPrice_InGameCurrency, UIShopItemPrice);
REGISTER_TYPE(UIShopItemPrice_ViewAds, UIShopItemPrice);
REGISTER_TYPE(UIShopItemConsumable, Component);

// A null `given` means that there was no data at all; the message then ends after "but have".
void Detail::ThrowWrongData(const std::type_info& expected, const std::type_info* given) {
    throw std::invalid_argument("Data is expected to be of type " + PlainTypeName(expected) + " but have " +
                                (given ? PlainTypeName(*given) : std::string()));
}

void UIShopItemPlaceholder::Describe(Fields<UIShopItemPlaceholder>& fields) {
    fields.Add("layoutType", &UIShopItemPlaceholder::_layoutType)
        .Add("placeholder", &UIShopItemPlaceholder::_placeholder)
        .Add("contentHolder", &UIShopItemPlaceholder::_contentHolder);
}

Ref<RectTransform> UIShopItemPlaceholder::GetRectTransform() const { return RectTransform::Of(GetObject()); }

void UIShopItemPlaceholder::EnablePlaceholder(bool enable) {
    if (_placeholder) _placeholder->GetObject()->SetActive(enable);
}

void UIShopItemPrice_IAP::Describe(Fields<UIShopItemPrice_IAP>& fields) {
    fields.Add("priceText", &UIShopItemPrice_IAP::_priceText);
}

void UIShopItemPrice_IAP::UpdateViewFromData() {
    // A view that is off does not ask yet: `OnEnabled` calls this again, with the data kept since
    // `SetData`.
    if (!_priceStringProvider || !Data || !IsActiveAndEnabled()) return;
    // Replacing the earlier request keeps a late answer for former data from overwriting the newer
    // price.
    Tools::CoroutineStopAndReplace(_priceUpdate, StartRoutine(UpdatePrice()));
}

Routine UIShopItemPrice_IAP::UpdatePrice() {
    const std::string text = co_await _priceStringProvider(Data->IAPKey());
    if (_priceText) _priceText->SetText(text);
}

void UIShopItemPrice_InGameCurrency::Describe(Fields<UIShopItemPrice_InGameCurrency>& fields) {
    fields.Add("amountText", &UIShopItemPrice_InGameCurrency::AmountText)
        .Add("icon", &UIShopItemPrice_InGameCurrency::Icon);
}

void UIShopItemPrice_InGameCurrency::UpdateViewFromData() {
    // Setting a provider does not refresh the view, so both providers have to be in place before
    // `SetData`. A missing function leaves its label or icon as it was.
    if (AmountText && GetResourceAmountString) AmountText->SetText(GetResourceAmountString(Data));
    if (Icon && GetPriceIcon) Icon->SetSprite(GetPriceIcon(Data));
}

}  // namespace Template::Shop::Impl::UI
