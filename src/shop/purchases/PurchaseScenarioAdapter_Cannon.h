#pragma once

#include "shop/model/PurchaseScenario.h"

namespace Vuroza::Shop {

/// The game's answers to the purchase scenario: the wallet pays silver and gold prices, a daily offer that is
/// reloading cannot be bought, and a lack of silver or gold is offered the shop's packs. The game converts no
/// currency. Keeps no state: one adapter serves any number of purchases.
class PurchaseScenarioAdapter_Cannon final : public Template::Shop::Impl::IPurchaseScenarioAdapter {
public:
    Template::Tools::Task<CheckEnoughInGameCurrencyResult> CheckHasEnoughInGameResources(
        std::shared_ptr<Template::Shop::Impl::ShopItemPrices::IShopItemPrice_InGameResource> price,
        Template::Shop::PurchaseArgumentsPtr purchaseArguments) override;
    Template::Tools::Task<CheckPurchaseAllowedResult> CheckPurchaseAllowed(
        std::shared_ptr<Template::Shop::Impl::IShopItemWithProperties> shopItem,
        Template::Shop::PurchaseArgumentsPtr purchaseArguments) override;
    bool IsCurrencyConversionSupported() const override { return false; }
    /// Only a scenario that was told conversion is supported asks; here it is a programming error.
    Template::Tools::Task<ConversionPtr> SuggestCurrencyConversion(
        Template::Shop::ShopItemPtr shopItem,
        std::shared_ptr<Template::Shop::Impl::ShopItemPrices::IShopItemPrice_SoftCurrency> price,
        Template::Shop::PurchaseArgumentsPtr purchaseArguments,
        CheckEnoughInGameCurrencyResult notEnoughResult) override;
    bool IsBuySoftCurrencySupported() const override { return true; }
    Template::Tools::Task<SuggestBuyInGameCurrencyResult> SuggestBuySoftCurrency(
        Template::Shop::ShopItemPtr tryingToBuyItem, Template::Shop::PurchaseArgumentsPtr purchaseArguments,
        CheckEnoughInGameCurrencyResult notEnoughResult) override;
    std::optional<Template::Tools::Task<SuggestBuyHardCurrencyResult>> SuggestBuyHardCurrency(
        Template::Shop::ShopItemPtr tryingToBuyItem, Template::Shop::PurchaseArgumentsPtr purchaseArguments,
        float notEnoughHardCurrency) override;
};

}  // namespace Vuroza::Shop
