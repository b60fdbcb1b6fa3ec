#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/DateTime.h"
#include "shop/controllers/NoAdsPurchaseController.h"
#include "shop/model/Shop.h"
#include "shop/purchases/ShopTransactionImpl_Cannon.h"
#include "shop/purchasing/Purchasing.h"
#include "shop/purchasing/yoomoney/Purchasing_Yoomoney.h"
#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {
class BaseSubscriptionController;
class CannonData;
struct CannonKey;
struct CannonPromoTemplateData;
struct DiscountCostData;
}  // namespace GameCore

namespace Template::Shop::Impl::ShopItemPrices {
class ShopItemPrice_IAP;
}

namespace Vuroza::Shop {

class DailyGoldPurchaseController;
class IShopItem_Cannon;
class IShopItem_PremiumCannon;
class ResourcePromoController;
class ShopDataSource;
class ShopItemData_NoAds;
class ShopItemData_ResourcePromo;
class ShopItemData_StartCannon;
class StarterPackPurchaseController;
class IShopItemData_Cannon;

/// Owns the game's one shop: builds its items from the catalogue, keeps them in step with the offers, reacts to every
/// finished transaction, and grants what the store restores. `Init` runs once, from the start-up.
class ShopController : public GameCore::GameSingleton<ShopController> {
public:
    using BackupPriceHandler = std::function<void(Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP&)>;
    using PurchasingTestMode = ShopTransactionImpl_Cannon::PurchasingTestMode;
    using YoomoneyViewType = Template::Purchasing::Yoomoney::Purchasing_Yoomoney::ViewType;

    static void Describe(Engine::Fields<ShopController>& fields);

    /// Does all its work in its first step.
    Engine::Routine Init(Engine::Ref<Template::Purchasing::IPurchasing> purchasing,
                         Engine::Ref<const ShopDataSource> dataSource, BackupPriceHandler setBackupPrice);

    /// None before `Init`.
    const std::shared_ptr<Template::Shop::Shop>& Shop() const { return _shop; }
    const Engine::Ref<StarterPackPurchaseController>& StarterPackController() const { return _starterPackController; }
    const Engine::Ref<NoAdsPurchaseController>& NoAdsController() const { return _noAdsPurchaseController; }
    FirstBuyPurchaseController& FirstBuyController() { return _firstBuyPurchaseController; }
    const Engine::Ref<DailyGoldPurchaseController>& DailyGoldController() const { return _dailyGoldController; }
    const Engine::Ref<DailyGoldPurchaseController>& DailySilverController() const { return _dailySilverController; }
    const Engine::Ref<ResourcePromoController>& GetResourcePromoController() const { return _resourcePromoController; }
    const Engine::Ref<GameCore::BaseSubscriptionController>& SubscriptionController() const {
        return _subscriptionController;
    }
    const std::shared_ptr<ShopTransactionImpl_Cannon>& TransactionImpl() const { return _transactionImpl; }
    bool HasSubscription() const;
    /// The back-end is the rouble one.
    bool IsUsingYoomoney() const;
    /// The rouble back-end, or none.
    Engine::Ref<Template::Purchasing::Yoomoney::Purchasing_Yoomoney> Yoomoney() const;

    /// How purchases are paid outside production. Setting it passes the test mode on to the rouble back-end too:
    /// SkipTransaction leaves the back-end's as it is.
    PurchasingTestMode TestMode() const;
    void SetTestMode(PurchasingTestMode mode);
    /// The rouble back-end's checkout; WebView for another back-end, whose checkout does not change.
    YoomoneyViewType GetYoomoneyViewType() const;
    void SetYoomoneyViewType(YoomoneyViewType view);
    bool AutoRestorePurchases = true;

    /// The price of a product as every screen shows it: the store's own text of it and the currency code, "$1.99 USD".
    static std::string PriceText(const Template::Purchasing::IProduct& product);
    /// Sets the store's price, or else asks the backup handler and gives false.
    bool TrySetPrice(Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP& iapPrice) const;

    /// The item of that key, or one made from the catalogue's record of it when the shop does not list it now (a start
    /// cannon whose offer was shown, a starter pack that is not on offer); none when the catalogue has no such record.
    std::shared_ptr<IShopItem_Cannon> FindOrCreateItem(const std::string& key);

    /// The money of a payment that an earlier run took and this one grants (its own run ended before counting it),
    /// into the revenue totals and the product analytics, in the frame of its goods. The product is the shop's own
    /// back-end's, or that of `backEnd` where another took the payment.
    void CountRestoredPayment(const IShopItem_Cannon& item, const std::string& productId,
                              const Template::Purchasing::IPurchasing* backEnd = nullptr) const;
    /// While the shop sells through the rouble back-end, grants what the store restores all the same: a payment that
    /// the store took at a start that went on with it (the store answered late, say) and that no run granted yet. It
    /// is the item of the same store product, and the store forgets it in the frame of its goods.
    void GrantStoreRestores(Engine::Ref<Template::Purchasing::IPurchasing> store);

    /// The store reports the start offer's gun as bought. Never on the rouble back-end, which sells nothing for good.
    bool IsStartCannonRequireRestore() const;
    void AddStartCannonPack();
    void TryRemoveStartCannonPack();
    bool HasPremiumCannonPack() const;
    std::shared_ptr<IShopItem_PremiumCannon> GetPremiumCannonPack(
        const GameCore::CannonData& cannonData, std::optional<GameCore::DiscountCostData> discountCostData,
        std::function<Engine::TimeSpan()> timeRemaining);
    /// The picture of a catalogue record, by its key in any case.
    std::optional<Engine::Sprite> TryGetShopItemSpriteByKey(const std::string& shopItemKey) const;

    int NotificationsCount() const { return _notificationsCount; }
    void UpdateNotificationsCount();
    Engine::Event<ShopController*> OnNotificationCountChanged;

    static constexpr std::string_view StartCannonProductId = "ironhowl.cannonbuy.tutorial.off50";

private:
    std::shared_ptr<IShopItem_Cannon> CreateShopItem(const std::shared_ptr<const IShopItemData_Cannon>& record);
    /// Sets its store price, and adds it at once.
    void AddItem(const std::shared_ptr<IShopItem_Cannon>& item, bool lateNotify = false);
    void RemoveItem(const Template::Shop::ShopItemPtr& item);
    template <class Kind>
    std::shared_ptr<Kind> FindItem() const;
    Template::Shop::ShopItemPtr FindItemByKey(const std::string& key) const;

    Engine::Routine WaitPurchasingReadyAndSetPrices();
    void OnNoAdsStatusChanged();
    void OnStarterPackControllerStatusChanged();
    void CheckStarterPackItemAvailability(const std::string& key);
    void CannonsPromoManager_OnSetupPromo(const GameCore::CannonPromoTemplateData& promo,
                                          std::function<Engine::TimeSpan()> timeRemaining);
    void CannonsPromoManager_OnComplete(GameCore::CannonKey cannonKey, bool acquired);
    void OnNotificationChanged();
    /// Lists the active promotion of resources, if there is one and it is not listed yet.
    void UpdateResourcePromo();
    void OnResourcePromoStatusChanged(Vuroza::Shop::ResourcePromoController* controller);
    void OnResourcePromoBuy();
    /// Grants and consumes a transaction that `backEnd` restores.
    Engine::Routine HandleRestoredTransaction(Template::Purchasing::TransactionPtr transaction,
                                              Engine::Ref<Template::Purchasing::IPurchasing> backEnd);
    /// Starts `HandleRestoredTransaction` for each restored transaction of `backEnd`, now and as they come.
    void WatchRestoredTransactions(const Engine::Ref<Template::Purchasing::IPurchasing>& backEnd);
    /// The item of a store product: the one of its key, or else the one whose key names it with the rouble back-end's
    /// ending.
    std::shared_ptr<IShopItem_Cannon> FindOrCreateItemOfProduct(const std::string& productId);
    void OnShopTransactionFinished(Template::Shop::ShopItemPtr shopItem, Template::Shop::TransactionResultPtr result);
    /// Once the frame of the purchase is over, so that it comes over the screen that bought it.
    Engine::Routine ShowSubscriptionPurchaseReward();
    void TrackEvents(const Template::Shop::ShopItemPtr& shopItem, const Template::Shop::TransactionResultPtr& result);
    /// The money of a paid pack, into the revenue totals; once for each payment, restored or not.
    static void CountInAppRevenue(const IShopItem_Cannon& item);
    void Log(const std::string& message) const;

    std::shared_ptr<Template::Shop::Shop> _shop;
    Engine::Ref<StarterPackPurchaseController> _starterPackController;
    Engine::Ref<NoAdsPurchaseController> _noAdsPurchaseController;
    std::shared_ptr<const ShopItemData_NoAds> _noAdsData;
    std::shared_ptr<const ShopItemData_StartCannon> _startCannon;
    FirstBuyPurchaseController _firstBuyPurchaseController;
    Engine::Ref<DailyGoldPurchaseController> _dailyGoldController;
    Engine::Ref<DailyGoldPurchaseController> _dailySilverController;
    Engine::Ref<Vuroza::Shop::ResourcePromoController> _resourcePromoController;
    Engine::Ref<GameCore::BaseSubscriptionController> _subscriptionController;
    Engine::Ref<GameCore::BaseSubscriptionController> _yoomoneySubscriptionController;
    Engine::Ref<const ShopDataSource> _currentDataSource;
    std::vector<std::shared_ptr<const ShopItemData_ResourcePromo>> resourcePromoItems;
    Engine::Ref<Template::Purchasing::IPurchasing> _purchasing;
    std::shared_ptr<ShopTransactionImpl_Cannon> _transactionImpl;
    BackupPriceHandler _setBackupPrice;
    int _notificationsCount = 0;
};

}  // namespace Vuroza::Shop
