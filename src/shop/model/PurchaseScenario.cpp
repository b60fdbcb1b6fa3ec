/*
 * Takes the player through buying one item, from permission through payment to a result object.
 * `RunPurchaseScenario` checks the item, and `PurchaseImpl` then picks a branch by the kind of
 * price. Lacking silver leads into one of two loops that repeat until the item is paid for, the
 * player declines or a pack fails; lacking gold gets a single offer. A failed payment is reported
 * inside a result, while an item or price of the wrong kind throws.
 */
#include "shop/model/PurchaseScenario.h"

#include <stdexcept>

using namespace Engine;

namespace Template::Shop::Impl::PurchaseScenario {

using namespace PurchaseScenarioResults;
using namespace ShopItemPrices;
using AdapterPtr = std::shared_ptr<IPurchaseScenarioAdapter>;
using ShopPtr = std::shared_ptr<IShop>;
using ItemPtr = std::shared_ptr<IShopItemWithProperties>;
using Result = Tools::Task<ScenarioResultPtr>;

namespace {

/// Starts the shop's transaction of an item and waits for its end.
Tools::Task<TransactionResultPtr> Transact(ShopPtr shop, ShopItemPtr item, PurchaseArgumentsPtr arguments) {
    // The pointers are taken by value, so the coroutine keeps its own shares of them while it is
    // suspended.
    co_return co_await shop->StartTransaction(item, arguments);
}

// Covers lacking silver with gold. If the conversion still lacks 30 gold, a pack is offered for
// 30; after a successful pack the conversion is suggested anew, so the player must accept it
// again.
Result PaySoftCurrencyWithConversion(AdapterPtr adapter, ShopPtr shop, ItemPtr item,
                                     IPurchaseScenarioAdapter::CheckEnoughInGameCurrencyResult shortfall) {
    // The price is read again from the item, which must still give a silver one.
    const auto price = std::dynamic_pointer_cast<IShopItemPrice_SoftCurrency>(item->Price());
    while (true) {
        const auto conversion = co_await adapter->SuggestCurrencyConversion(item, price, nullptr, shortfall);
        if (!conversion->IsAccepted) {
            co_return std::make_shared<DeniedSoftCurrencyConversion>(item, price, shortfall, conversion);
        }
        // An exact comparison: the adapter has to report precisely 0 when the gold suffices.
        if (conversion->NotEnoughForConversionAmount == 0) {
            // The conversion goes along as the purchase arguments, so the transaction can see the
            // final price that the player accepted.
            const auto result = co_await Transact(shop, item, conversion);
            co_return std::make_shared<UsedHardCurrencyForConversion>(item, price, shortfall, conversion, result);
        }
        auto offer = adapter->SuggestBuyHardCurrency(item, nullptr, conversion->NotEnoughForConversionAmount);
        const auto answer = offer ? std::optional(co_await *offer) : std::nullopt;
        // Having nothing to offer and a refused offer end the same way.
        if (!answer || !answer->IsAccepted) {
            co_return std::make_shared<NotEnoughHardCurrencyForConversion>(item, price, shortfall, conversion);
        }
        const auto packResult = co_await Transact(shop, answer->ChosenHardCurrencyOffer, nullptr);
        if (!packResult->IsSuccessful()) {
            co_return std::make_shared<NotEnoughHardCurrencyForConversion>(item, price, shortfall, conversion);
        }
    }
}

Result PaySoftCurrencyWithShopOffer(AdapterPtr adapter, ShopPtr shop, ItemPtr item,
                                    IPurchaseScenarioAdapter::CheckEnoughInGameCurrencyResult shortfall) {
    const auto price = std::dynamic_pointer_cast<IShopItemPrice_SoftCurrency>(item->Price());
    while (true) {
        // Every pass offers packs for the first shortfall, not a newer one.
        const auto answer = co_await adapter->SuggestBuySoftCurrency(item, nullptr, shortfall);
        if (!answer.IsAccepted) co_return std::make_shared<NotEnoughSoftCurrency>(item, price);
        const auto packResult = co_await Transact(shop, answer.ChosenOffer, nullptr);
        if (!packResult->IsSuccessful()) co_return std::make_shared<NotEnoughSoftCurrency>(item, price);
        // A bought pack may still be too small, so the balance is checked again. Lacking 100
        // silver and buying 60 leaves 40 missing: the loop goes round, and the next offer is again
        // made for 100.
        const auto check = co_await adapter->CheckHasEnoughInGameResources(price, nullptr);
        if (check.HasEnough()) {
            const auto result = co_await Transact(shop, item, nullptr);
            co_return std::make_shared<UsedSoftCurrencyOnly>(item, price, result);
        }
    }
}

Result PurchaseImpl(AdapterPtr adapter, ShopPtr shop, ItemPtr item) {
    // Asked before any balance check, so a refused item never leads to an offer to buy currency.
    const auto allowed = co_await adapter->CheckPurchaseAllowed(item, nullptr);
    if (!allowed.IsPurchaseAllowed) co_return std::make_shared<PurchaseNotAllowed>(item, allowed);

    const ShopItemPricePtr price = item->Price();
    if (const auto soft = std::dynamic_pointer_cast<IShopItemPrice_SoftCurrency>(price)) {
        const auto check = co_await adapter->CheckHasEnoughInGameResources(soft, nullptr);
        if (check.HasEnough()) {
            const auto result = co_await Transact(shop, item, nullptr);
            co_return std::make_shared<UsedSoftCurrencyOnly>(item, soft, result);
        }
        // Conversion wins when the adapter supports both ways; packs are offered only without it.
        if (adapter->IsCurrencyConversionSupported()) {
            co_return co_await PaySoftCurrencyWithConversion(adapter, shop, item, check);
        }
        if (adapter->IsBuySoftCurrencySupported()) {
            co_return co_await PaySoftCurrencyWithShopOffer(adapter, shop, item, check);
        }
        co_return std::make_shared<NotEnoughSoftCurrency>(item, soft);
    }
    if (const auto hard = std::dynamic_pointer_cast<IShopItemPrice_HardCurrency>(price)) {
        const auto check = co_await adapter->CheckHasEnoughInGameResources(hard, nullptr);
        if (check.HasEnough()) {
            const auto result = co_await Transact(shop, item, nullptr);
            co_return std::make_shared<UsedHardCurrencyOnly>(item, hard, result);
        }
        // With a price of 500 gold and 420 held, the offer is made for the missing 80.
        auto offer = adapter->SuggestBuyHardCurrency(item, nullptr, check.NotEnoughAmount);
        const auto answer = offer ? std::optional(co_await *offer) : std::nullopt;
        if (!answer || !answer->IsAccepted) co_return std::make_shared<NotEnoughHardCurrency>(item, hard);
        // The pack is bought in place of the item: the player buys the item anew.
        const auto packResult = co_await Transact(shop, answer->ChosenHardCurrencyOffer, nullptr);
        co_return std::make_shared<AdditionalHardCurrencyPurchase>(item, hard, answer->ChosenHardCurrencyOffer,
                                                                   packResult);
    }
    if (std::dynamic_pointer_cast<ShopItemPrice_ViewAds>(price)) {
        co_return std::make_shared<WatchAdsResult>(item, co_await Transact(shop, item, nullptr));
    }
    // Neither kind has a balance to check, so the transaction starts directly and its own result
    // tells how it went.
    if (std::dynamic_pointer_cast<IShopItemPrice_IAP>(price) || std::dynamic_pointer_cast<ShopItemPrice_Free>(price)) {
        co_return std::make_shared<GenericTransactionResult>(item, co_await Transact(shop, item, nullptr));
    }
    // A null price ends here too, since casting a null pointer gives null in every branch above.
    throw std::logic_error("The price of " + item->Key() + " is of no known kind");
}

}  // namespace

Result RunPurchaseScenario(AdapterPtr purchaseScenarioAdapter, ShopPtr shop, ShopItemPtr item) {
    // This function is no coroutine, so the check runs during the call and not when the task is
    // run. A null item also fails the cast, and the message then says "none".
    auto withProperties = std::dynamic_pointer_cast<IShopItemWithProperties>(item);
    if (!withProperties) {
        throw std::logic_error("A purchase scenario needs an item with properties: " + (item ? item->Key() : "none"));
    }
    return PurchaseImpl(std::move(purchaseScenarioAdapter), std::move(shop), std::move(withProperties));
}

}  // namespace Template::Shop::Impl::PurchaseScenario
