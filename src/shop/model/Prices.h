#pragma once

#include "shop/model/ShopTypes.h"

namespace Engine {
template <class T>
class Fields;
}

/// The kinds of price an item can have.
namespace Template::Shop::Impl::ShopItemPrices {

/// Paid with the player's own resources.
class IShopItemPrice_InGameResource : public virtual IShopItemPrice {};
/// Paid with silver; the game's class carries the amount.
class IShopItemPrice_SoftCurrency : public virtual IShopItemPrice_InGameResource {};
/// Paid with gold; the game's class carries the amount.
class IShopItemPrice_HardCurrency : public virtual IShopItemPrice_InGameResource {};

/// Paid with real money, through a store product.
class IShopItemPrice_IAP : public virtual IShopItemPrice {
public:
    virtual std::string IAPKey() const = 0;
    virtual double Price() const = 0;
    virtual std::string PriceLocalized() const = 0;
    /// Shown until the store's price is known.
    virtual std::string OfflinePrice() const = 0;
    virtual bool IsPriceReady() const = 0;

    Engine::Event<IShopItemPrice_IAP*> PriceChangedEvent;
};

class ShopItemPrice_Free : public virtual IShopItemPrice {};

/// One rewarded ad.
class ShopItemPrice_ViewAds : public virtual IShopItemPrice {};

class ShopItemPrice_IAP : public IShopItemPrice_IAP {
public:
    static void Describe(Engine::Fields<ShopItemPrice_IAP>& fields);

    ShopItemPrice_IAP() = default;
    explicit ShopItemPrice_IAP(std::string iapKey) : _iapKey(std::move(iapKey)) {}

    std::string IAPKey() const override { return _iapKey; }
    double Price() const override { return _price; }
    std::string PriceLocalized() const override { return _isPriceReady ? _priceLocalized : _offlinePrice; }
    std::string OfflinePrice() const override { return _offlinePrice; }
    bool IsPriceReady() const override { return _isPriceReady; }

    /// Raises `PriceChangedEvent` every time, also with the same values.
    void SetPrice(double price, std::string priceLocalized);

private:
    std::string _iapKey;
    std::string _offlinePrice;
    std::string _priceLocalized;
    double _price = 0;
    bool _isPriceReady = false;
};

}  // namespace Template::Shop::Impl::ShopItemPrices

/// The markers and notes that decorate an item's card.
namespace Template::Shop::Impl::ShopItemProperties {

/// A marker on a card, known by its key.
class FlagProperty : public IShopItemViewProperty {};

class BestBuy : public FlagProperty {
public:
    std::string Key() const override { return "bestBuy"; }
};

class Gift : public FlagProperty {
public:
    std::string Key() const override { return "gift"; }
};

class Popular : public FlagProperty {
public:
    std::string Key() const override { return "popular"; }
};

class Profitable : public FlagProperty {
public:
    std::string Key() const override { return "profitable"; }
};

class BestPrice : public FlagProperty {
public:
    std::string Key() const override { return "bestPrice"; }
};

/// How many times more an item gives than the plain rate.
class Profit : public IShopItemViewProperty {
public:
    static void Describe(Engine::Fields<Profit>& fields);

    std::string Key() const override { return "profit"; }
    float ProfitMultiplier() const { return _profitMultiplier; }

private:
    float _profitMultiplier = 1;
};

}  // namespace Template::Shop::Impl::ShopItemProperties
