#pragma once

#include "engine/content/Enum.h"
#include "engine/core/Ref.h"
#include "shop/model/PurchaseScenario.h"
#include "shop/model/ShopTypes.h"
#include "shop/purchasing/Purchasing.h"

namespace GameCore {
class BaseSubscriptionController;
}

namespace Vuroza::Shop {

class DailyGoldPurchaseController;
class IShopItem_Cannon;
class NoAdsPurchaseController;
class ResourcePromoController;
class StarterPackPurchaseController;

/// Pays for the game's items by the kind of their price, grants their goods and applies what else buying them does.
class ShopTransactionImpl_Cannon final : public Template::Shop::IShopTransactionImpl, public Engine::Receiver {
public:
    enum class PurchasingTestMode {
        Disabled,                   ///< the store takes real money
        SkipTransaction,            ///< the store is not asked: every purchase is free
        TransactionTest,            ///< the store is asked for a test purchase
        TransactionTestAlwaysFail,  ///< likewise
    };

    ShopTransactionImpl_Cannon(Engine::Ref<Template::Purchasing::IPurchasing> purchasing,
                               Engine::Ref<StarterPackPurchaseController> starterPackController,
                               Engine::Ref<NoAdsPurchaseController> noAdsController,
                               Engine::Ref<DailyGoldPurchaseController> dailyGoldController,
                               Engine::Ref<ResourcePromoController> resourcePromoController,
                               Engine::Ref<DailyGoldPurchaseController> dailySilverController,
                               Engine::Ref<GameCore::BaseSubscriptionController> subscriptionController);

    Template::Tools::Task<Template::Shop::TransactionResultPtr> PerformTransaction(
        const Template::Shop::ShopItemPtr& item,
        const Template::Shop::PurchaseArgumentsPtr& purchaseArguments) override;
    /// Grants without payment.
    void RestoreProduct(const Template::Shop::ShopItemPtr& shopItem) override;

    /// Grants the goods of a purchase that the store was not asked for, as if it had gone through.
    std::shared_ptr<const Template::Shop::ITransactionResult> FinishTestTransaction(
        const std::shared_ptr<IShopItem_Cannon>& item);
    /// Grants the goods of a successful purchase, and consumes the transaction whatever its outcome.
    std::shared_ptr<const Template::Shop::ITransactionResult> FinishPurchasingTransaction(
        const Template::Purchasing::TransactionPtr& transaction, const std::shared_ptr<IShopItem_Cannon>& item);
    /// Likewise for what a back-end restores, which consumes it (the shop's own, or the store's while the shop sells
    /// through another): a starter pack is recorded as bought whatever is on offer, and the start cannon's gun becomes
    /// the player's.
    void FinishRestoredTransaction(const Template::Purchasing::TransactionPtr& transaction,
                                   const std::shared_ptr<IShopItem_Cannon>& item,
                                   Template::Purchasing::IPurchasing& backEnd);
    void GivePurchasedConsumables(const std::shared_ptr<IShopItem_Cannon>& item, bool isRestored = false);

    PurchasingTestMode TestMode = PurchasingTestMode::Disabled;

private:
    Engine::Routine RunIapPurchase(std::shared_ptr<IShopItem_Cannon> item,
                                   Template::Tools::TaskContext<Template::Shop::TransactionResultPtr> context);
    Engine::Routine RunAdsTransaction(std::shared_ptr<IShopItem_Cannon> item,
                                      Template::Tools::TaskContext<Template::Shop::TransactionResultPtr> context);
    using ConversionResult = Template::Shop::Impl::IPurchaseScenarioAdapter::SuggestInGameCurrencyConversionResult;

    /// Pays the conversion's final price when one is given, else the item's own price.
    Template::Shop::TransactionResultPtr RunInGamePurchase(
        const std::shared_ptr<IShopItem_Cannon>& item, const std::shared_ptr<const ConversionResult>& conversionResult);

    Engine::Ref<Template::Purchasing::IPurchasing> _purchasing;
    Engine::Ref<StarterPackPurchaseController> _starterPackController;
    Engine::Ref<NoAdsPurchaseController> _noAdsController;
    Engine::Ref<DailyGoldPurchaseController> _dailyGoldController;
    Engine::Ref<ResourcePromoController> _resourcePromoController;
    Engine::Ref<DailyGoldPurchaseController> _dailySilverController;
    Engine::Ref<GameCore::BaseSubscriptionController> _subscriptionController;
};

ENUM_NAMES(ShopTransactionImpl_Cannon::PurchasingTestMode, Disabled, SkipTransaction, TransactionTest,
           TransactionTestAlwaysFail);

}  // namespace Vuroza::Shop
