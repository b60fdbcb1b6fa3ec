#pragma once

#include "services/analytics/ads/AdsResult.h"
#include "shop/model/PurchaseScenario.h"
#include "shop/model/ShopTypes.h"
#include "shop/purchasing/Purchasing.h"

namespace Vuroza::Shop {

class IShopItem_Cannon;

/// How a transaction of the game's shop ended. Told apart by type tests.
class CannonTransactionResult : public Template::Shop::ITransactionResult {
public:
    explicit CannonTransactionResult(std::shared_ptr<IShopItem_Cannon> item) : _item(std::move(item)) {}

    const std::shared_ptr<IShopItem_Cannon>& ShopItem() const { return _item; }
    virtual std::string Error() const { return {}; }

private:
    std::shared_ptr<IShopItem_Cannon> _item;
};

class TransactionResult_ViewAds final : public CannonTransactionResult {
public:
    TransactionResult_ViewAds(std::shared_ptr<IShopItem_Cannon> item, GameCore::AdsResult adsResult)
        : CannonTransactionResult(std::move(item)), AdsResult(adsResult) {}

    bool IsSuccessful() const override { return AdsResult == GameCore::AdsResult::Finished; }

    const GameCore::AdsResult AdsResult;
};

class TransactionResult_IAP final : public CannonTransactionResult {
public:
    TransactionResult_IAP(std::shared_ptr<IShopItem_Cannon> item, bool isSuccessful,
                          std::shared_ptr<const Template::Purchasing::IPurchaseResult> iapResult)
        : CannonTransactionResult(std::move(item)), IapResult(std::move(iapResult)), _isSuccessful(isSuccessful) {}

    bool IsSuccessful() const override { return _isSuccessful; }

    /// A successful purchase, a failed one, a cancellation or a `TestPurchase`.
    const std::shared_ptr<const Template::Purchasing::IPurchaseResult> IapResult;

private:
    bool _isSuccessful;
};

/// No network, a suspended request queue, or a store that is not ready: nothing was shown, paid or granted.
class TransactionResult_IAP_NoInternet final : public CannonTransactionResult {
public:
    using CannonTransactionResult::CannonTransactionResult;
    bool IsSuccessful() const override { return false; }
};

/// Paid with silver or gold.
class TransactionResult_InGame final : public CannonTransactionResult {
public:
    using Conversion = Template::Shop::Impl::IPurchaseScenarioAdapter::SuggestInGameCurrencyConversionResult;

    TransactionResult_InGame(std::shared_ptr<IShopItem_Cannon> item, bool isSuccessful,
                             std::shared_ptr<const Conversion> conversionResult = nullptr)
        : CannonTransactionResult(std::move(item)),
          ConversionResult(std::move(conversionResult)),
          _isSuccessful(isSuccessful) {}

    bool IsSuccessful() const override { return _isSuccessful; }

    /// The conversion that priced the purchase, or none.
    const std::shared_ptr<const Conversion> ConversionResult;

private:
    bool _isSuccessful;
};

}  // namespace Vuroza::Shop
