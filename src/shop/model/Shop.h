#pragma once

#include "shop/model/ShopTypes.h"
#include "toolkit/routines/Runners.h"
#include "ui/observable/ObservableList.h"

namespace Template::Shop {

/// The base of items: it keeps whether a transaction of the item is under way, and reports its start and end.
class ShopItem : public Tools::RunCoroutinesBase, public virtual IShopItemManageable {
public:
    using StartedEvent = Engine::Event<ShopItemPtr, PurchaseArgumentsPtr>;

    FinishedEvent& TransactionFinishedEvent() override { return _transactionFinishedEvent; }
    bool IsAllowedToBuy() const override { return true; }
    void OnTransactionStarted(const PurchaseArgumentsPtr& purchaseArguments) override;
    void OnTransactionFinished(const TransactionResultPtr& purchaseResult) override;

    bool IsTransactionInProgress() const { return _isTransactionInProgress; }

    Engine::Event<ShopItemPtr> IsTransactionInProgressEvent;
    StartedEvent TransactionStartedEvent;

protected:
    explicit ShopItem(Engine::Ref<Engine::Component> runner) : RunCoroutinesBase(std::move(runner)) {}

    ShopItemPtr Self() { return Engine::SharedFrom<IShopItem>(this); }

private:
    void SetTransactionInProgress(bool inProgress);

    bool _isTransactionInProgress = false;
    FinishedEvent _transactionFinishedEvent;
};

/// The one shop: its items, and the transactions that it runs for them.
class IShop {
public:
    virtual ~IShop() = default;

    virtual const GameCore::IObservableList<ShopItemPtr>& ShopItems() const = 0;
    virtual Tools::Task<TransactionResultPtr> StartTransaction(const ShopItemPtr& item,
                                                               const PurchaseArgumentsPtr& purchaseArguments) = 0;
};

class Shop final : public Tools::RunCoroutinesBase, public IShop {
public:
    Shop(Engine::Ref<Engine::Component> runner, std::shared_ptr<IShopTransactionImpl> transactionImpl);

    const GameCore::IObservableList<ShopItemPtr>& ShopItems() const override { return _shopItems; }
    /// The owner adds and removes the items.
    GameCore::ObservableList<ShopItemPtr>& Items() { return _shopItems; }

    /// The item is in the shop and may be bought now, as `StartTransaction` requires.
    bool IsForSale(const ShopItemPtr& item) const;
    /// Starts the purchase in this frame: a free or in-game item is paid and granted before this returns. The shop runs
    /// the transaction itself, so it completes whether or not the returned task is ever run. Throws if the item is not
    /// in the shop, or not to be bought now.
    Tools::Task<TransactionResultPtr> StartTransaction(const ShopItemPtr& item,
                                                       const PurchaseArgumentsPtr& purchaseArguments) override;

    /// Grants a product that a payment provider reports as paid in an earlier run, through the item of that key.
    void ReStoreProduct(const std::string& productId);

    IShopItem::FinishedEvent TransactionFinishedEvent;
    ShopItem::StartedEvent TransactionStartedEvent;

private:
    Engine::Routine RunTransaction(std::shared_ptr<IShopItemManageable> item, PurchaseArgumentsPtr purchaseArguments,
                                   Tools::Task<TransactionResultPtr> transaction);

    std::shared_ptr<IShopTransactionImpl> _transactionImpl;
    GameCore::ObservableList<ShopItemPtr> _shopItems;
};

}  // namespace Template::Shop

namespace Template::Shop::Impl::TransactionResults {

/// The plain result, of a free item's transaction.
class TransactionResult : public ITransactionResult {
public:
    explicit TransactionResult(std::shared_ptr<IShopItemWithProperties> item) : ShopItem(std::move(item)) {}
    TransactionResult(std::shared_ptr<IShopItemWithProperties> item, std::string error)
        : ShopItem(std::move(item)), _isSuccessful(false), _error(std::move(error)) {}

    bool IsSuccessful() const override { return _isSuccessful; }
    virtual std::string Error() const { return _error; }

    const std::shared_ptr<IShopItemWithProperties> ShopItem;

private:
    bool _isSuccessful = true;
    std::string _error;
};

}  // namespace Template::Shop::Impl::TransactionResults
