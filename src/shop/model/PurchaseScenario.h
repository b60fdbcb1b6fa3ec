#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "shop/model/Prices.h"
#include "shop/model/Shop.h"

namespace Template::Shop::Impl {

/// The game's side of a purchase as the player goes through it: what may be bought now, what the player can pay, and
/// what to offer when silver or gold is lacking. Each task may show dialogs before it answers.
class IPurchaseScenarioAdapter {
public:
    struct CheckEnoughInGameCurrencyResult {
        bool HasEnough() const { return NotEnoughAmount == 0; }
        float NotEnoughAmount = 0;  ///< 0 when the player can pay
    };

    struct CheckPurchaseAllowedResult {
        bool IsPurchaseAllowed = false;
        std::string Error;  ///< the reason to show; may be empty
    };

    /// Travels with the purchase to the transaction, as its arguments.
    struct SuggestInGameCurrencyConversionResult : IPurchaseArguments {
        SuggestInGameCurrencyConversionResult(bool isAccepted, std::vector<ShopItemPricePtr> finalPrice,
                                              float notEnoughAmountWithoutConversion,
                                              float notEnoughForConversionAmount)
            : IsAccepted(isAccepted),
              FinalPrice(std::move(finalPrice)),
              NotEnoughAmountWithoutConversion(notEnoughAmountWithoutConversion),
              NotEnoughForConversionAmount(notEnoughForConversionAmount) {}

        bool IsAccepted;
        std::vector<ShopItemPricePtr> FinalPrice;
        float NotEnoughAmountWithoutConversion;
        float NotEnoughForConversionAmount;  ///< gold still missing to pay the conversion
    };

    struct SuggestBuyInGameCurrencyResult {
        bool IsAccepted = false;
        ShopItemPtr ChosenOffer;
    };

    struct SuggestBuyHardCurrencyResult {
        bool IsAccepted = false;
        ShopItemPtr ChosenHardCurrencyOffer;
    };

    using ConversionPtr = std::shared_ptr<const SuggestInGameCurrencyConversionResult>;

    virtual ~IPurchaseScenarioAdapter() = default;

    virtual Tools::Task<CheckEnoughInGameCurrencyResult> CheckHasEnoughInGameResources(
        std::shared_ptr<ShopItemPrices::IShopItemPrice_InGameResource> price,
        PurchaseArgumentsPtr purchaseArguments) = 0;
    virtual Tools::Task<CheckPurchaseAllowedResult> CheckPurchaseAllowed(
        std::shared_ptr<IShopItemWithProperties> shopItem, PurchaseArgumentsPtr purchaseArguments) = 0;
    virtual bool IsCurrencyConversionSupported() const = 0;
    virtual Tools::Task<ConversionPtr> SuggestCurrencyConversion(
        ShopItemPtr shopItem, std::shared_ptr<ShopItemPrices::IShopItemPrice_SoftCurrency> price,
        PurchaseArgumentsPtr purchaseArguments, CheckEnoughInGameCurrencyResult notEnoughResult) = 0;
    virtual bool IsBuySoftCurrencySupported() const = 0;
    virtual Tools::Task<SuggestBuyInGameCurrencyResult> SuggestBuySoftCurrency(
        ShopItemPtr tryingToBuyItem, PurchaseArgumentsPtr purchaseArguments,
        CheckEnoughInGameCurrencyResult notEnoughResult) = 0;
    /// None when there is nothing to offer.
    virtual std::optional<Tools::Task<SuggestBuyHardCurrencyResult>> SuggestBuyHardCurrency(
        ShopItemPtr tryingToBuyItem, PurchaseArgumentsPtr purchaseArguments, float notEnoughHardCurrency) = 0;
};

}  // namespace Template::Shop::Impl

/// How a purchase scenario ended. A result whose name says the item was bought says only that its transaction ran:
/// its `TransactionResult` tells whether the payment went through.
namespace Template::Shop::Impl::PurchaseScenarioResults {

using Adapter = IPurchaseScenarioAdapter;

class IPurchaseScenarioResult {
public:
    explicit IPurchaseScenarioResult(std::shared_ptr<IShopItemWithProperties> item) : ShopItem(std::move(item)) {}
    virtual ~IPurchaseScenarioResult() = default;

    const std::shared_ptr<IShopItemWithProperties> ShopItem;
};
using ScenarioResultPtr = std::shared_ptr<const IPurchaseScenarioResult>;

/// The adapter refused.
class PurchaseNotAllowed final : public IPurchaseScenarioResult {
public:
    PurchaseNotAllowed(std::shared_ptr<IShopItemWithProperties> item, Adapter::CheckPurchaseAllowedResult checkResult)
        : IPurchaseScenarioResult(std::move(item)), CheckResult(std::move(checkResult)) {}

    const Adapter::CheckPurchaseAllowedResult CheckResult;
};

/// A result that carries the item's own transaction.
class WithTransaction {
public:
    explicit WithTransaction(TransactionResultPtr result) : TransactionResult(std::move(result)) {}
    const TransactionResultPtr TransactionResult;
};

/// A store or free item's transaction ended.
class GenericTransactionResult final : public IPurchaseScenarioResult, public WithTransaction {
public:
    GenericTransactionResult(std::shared_ptr<IShopItemWithProperties> item, TransactionResultPtr result)
        : IPurchaseScenarioResult(std::move(item)), WithTransaction(std::move(result)) {}
};

/// An ad-priced item's transaction ended.
class WatchAdsResult final : public IPurchaseScenarioResult, public WithTransaction {
public:
    WatchAdsResult(std::shared_ptr<IShopItemWithProperties> item, TransactionResultPtr result)
        : IPurchaseScenarioResult(std::move(item)), WithTransaction(std::move(result)) {}
};

/// A purchase for one currency; `PriceKind` is the hard or the soft currency's price.
template <class PriceKind>
class CurrencyPurchaseResult : public IPurchaseScenarioResult {
public:
    CurrencyPurchaseResult(std::shared_ptr<IShopItemWithProperties> item, std::shared_ptr<PriceKind> price)
        : IPurchaseScenarioResult(std::move(item)), Price(std::move(price)) {}

    const std::shared_ptr<PriceKind> Price;
};

/// What the player held was enough (for silver, at once or after buying packs).
template <class PriceKind>
class UsedCurrencyOnly final : public CurrencyPurchaseResult<PriceKind>, public WithTransaction {
public:
    UsedCurrencyOnly(std::shared_ptr<IShopItemWithProperties> item, std::shared_ptr<PriceKind> price,
                     TransactionResultPtr result)
        : CurrencyPurchaseResult<PriceKind>(std::move(item), std::move(price)), WithTransaction(std::move(result)) {}
};

/// The currency was lacking, and nothing covered it.
template <class PriceKind>
class NotEnoughCurrency final : public CurrencyPurchaseResult<PriceKind> {
public:
    using CurrencyPurchaseResult<PriceKind>::CurrencyPurchaseResult;
};

using HardCurrencyPurchaseResult = CurrencyPurchaseResult<ShopItemPrices::IShopItemPrice_HardCurrency>;
using UsedHardCurrencyOnly = UsedCurrencyOnly<ShopItemPrices::IShopItemPrice_HardCurrency>;
using NotEnoughHardCurrency = NotEnoughCurrency<ShopItemPrices::IShopItemPrice_HardCurrency>;
using SoftCurrencyPurchaseResult = CurrencyPurchaseResult<ShopItemPrices::IShopItemPrice_SoftCurrency>;
using UsedSoftCurrencyOnly = UsedCurrencyOnly<ShopItemPrices::IShopItemPrice_SoftCurrency>;
using NotEnoughSoftCurrency = NotEnoughCurrency<ShopItemPrices::IShopItemPrice_SoftCurrency>;

/// Gold was lacking, and a gold pack was bought (or its payment failed) in place of the item, which was not bought.
class AdditionalHardCurrencyPurchase final : public HardCurrencyPurchaseResult {
public:
    AdditionalHardCurrencyPurchase(std::shared_ptr<IShopItemWithProperties> item,
                                   std::shared_ptr<ShopItemPrices::IShopItemPrice_HardCurrency> price,
                                   ShopItemPtr additionalHardOffer,
                                   TransactionResultPtr additionalHardTransactionResult)
        : HardCurrencyPurchaseResult(std::move(item), std::move(price)),
          AdditionalHardOffer(std::move(additionalHardOffer)),
          AdditionalHardTransactionResult(std::move(additionalHardTransactionResult)) {}

    const ShopItemPtr AdditionalHardOffer;
    const TransactionResultPtr AdditionalHardTransactionResult;
};

class SoftCurrencyWithConversionPurchase : public SoftCurrencyPurchaseResult {
public:
    SoftCurrencyWithConversionPurchase(std::shared_ptr<IShopItemWithProperties> item,
                                       std::shared_ptr<ShopItemPrices::IShopItemPrice_SoftCurrency> price,
                                       Adapter::CheckEnoughInGameCurrencyResult checkResult,
                                       Adapter::ConversionPtr conversion)
        : SoftCurrencyPurchaseResult(std::move(item), std::move(price)),
          CheckResult(checkResult),
          ConversionResult(std::move(conversion)) {}

    const Adapter::CheckEnoughInGameCurrencyResult CheckResult;
    const Adapter::ConversionPtr ConversionResult;
};

class DeniedSoftCurrencyConversion final : public SoftCurrencyWithConversionPurchase {
public:
    using SoftCurrencyWithConversionPurchase::SoftCurrencyWithConversionPurchase;
};

class NotEnoughHardCurrencyForConversion final : public SoftCurrencyWithConversionPurchase {
public:
    using SoftCurrencyWithConversionPurchase::SoftCurrencyWithConversionPurchase;
};

class UsedHardCurrencyForConversion final : public SoftCurrencyWithConversionPurchase, public WithTransaction {
public:
    UsedHardCurrencyForConversion(std::shared_ptr<IShopItemWithProperties> item,
                                  std::shared_ptr<ShopItemPrices::IShopItemPrice_SoftCurrency> price,
                                  Adapter::CheckEnoughInGameCurrencyResult checkResult,
                                  Adapter::ConversionPtr conversion, TransactionResultPtr result)
        : SoftCurrencyWithConversionPurchase(std::move(item), std::move(price), checkResult, std::move(conversion)),
          WithTransaction(std::move(result)) {}
};

}  // namespace Template::Shop::Impl::PurchaseScenarioResults

namespace Template::Shop::Impl::PurchaseScenario {

/// Buys one item as the player experiences it, asking the adapter at each step, and ends with one result. Nothing
/// happens until the task is run. Throws at once for an item without properties.
Tools::Task<PurchaseScenarioResults::ScenarioResultPtr> RunPurchaseScenario(
    std::shared_ptr<IPurchaseScenarioAdapter> purchaseScenarioAdapter, std::shared_ptr<IShop> shop, ShopItemPtr item);

}  // namespace Template::Shop::Impl::PurchaseScenario
