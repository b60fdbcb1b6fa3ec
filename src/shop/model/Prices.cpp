/*
 * Registers the price kinds and card markers under their base types, and names the data fields
 * that fill a store price and a profit note.
 */
#include "shop/model/Prices.h"

#include "engine/content/Fields.h"

using namespace Engine;

namespace Template::Shop::Impl::ShopItemPrices {

REGISTER_TYPE(ShopItemPrice_Free, IShopItemPrice);
REGISTER_TYPE(ShopItemPrice_ViewAds, IShopItemPrice);
REGISTER_TYPE(IShopItemPrice_IAP, IShopItemPrice);
REGISTER_TYPE(ShopItemPrice_IAP, IShopItemPrice_IAP);

void ShopItemPrice_IAP::Describe(Fields<ShopItemPrice_IAP>& fields) {
    // Only the key is required; without an offline price, the text shown before the store answers
    // is empty.
    fields.Required("iapKey", &ShopItemPrice_IAP::_iapKey).Add("offlinePrice", &ShopItemPrice_IAP::_offlinePrice);
}

void ShopItemPrice_IAP::SetPrice(double price, std::string priceLocalized) {
    // Everything is stored before the event is raised, so a handler that reads the price back gets
    // the new one.
    _priceLocalized = std::move(priceLocalized);
    _price = price;
    _isPriceReady = true;
    PriceChangedEvent.Raise(this);
}

}  // namespace Template::Shop::Impl::ShopItemPrices

namespace Template::Shop::Impl::ShopItemProperties {

REGISTER_TYPE(FlagProperty, IShopItemViewProperty);
REGISTER_TYPE(BestBuy, FlagProperty);
REGISTER_TYPE(Gift, FlagProperty);
REGISTER_TYPE(Popular, FlagProperty);
REGISTER_TYPE(Profitable, FlagProperty);
REGISTER_TYPE(BestPrice, FlagProperty);
REGISTER_TYPE(Profit, IShopItemViewProperty);

void Profit::Describe(Fields<Profit>& fields) { fields.Add("profitMultiplier", &Profit::_profitMultiplier); }

}  // namespace Template::Shop::Impl::ShopItemProperties
