#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "toolkit/tasks/Task.h"

// The words of the shop, which knows no game types: items, what they cost, what they deliver and how they are shown.
// The game supplies the concrete goods, prices, items and the transaction implementation.

namespace Template::Shop {

class IShopItem;
using ShopItemPtr = std::shared_ptr<IShopItem>;

/// Whatever a caller passes along with a purchase.
class IPurchaseArguments {
public:
    virtual ~IPurchaseArguments() = default;
};
using PurchaseArgumentsPtr = std::shared_ptr<const IPurchaseArguments>;

/// How a transaction ended. Told apart by type tests.
class ITransactionResult {
public:
    virtual ~ITransactionResult() = default;
    virtual bool IsSuccessful() const = 0;
};
using TransactionResultPtr = std::shared_ptr<const ITransactionResult>;

/// Something the shop sells. Items are shared, and live while the shop's list or a holder keeps them.
class IShopItem : public virtual Engine::Receiver {
public:
    using FinishedEvent = Engine::Event<ShopItemPtr, TransactionResultPtr>;

    virtual std::string Key() const = 0;
    /// Raised after the item's transaction has ended, with its result.
    virtual FinishedEvent& TransactionFinishedEvent() = 0;
};

/// What the shop asks of its items.
class IShopItemManageable : public virtual IShopItem {
public:
    virtual bool IsAllowedToBuy() const = 0;
    virtual void OnTransactionStarted(const PurchaseArgumentsPtr& purchaseArguments) = 0;
    virtual void OnTransactionFinished(const TransactionResultPtr& purchaseResult) = 0;
};

/// Pays for an item and grants it. Supplied by the game.
class IShopTransactionImpl {
public:
    virtual ~IShopTransactionImpl() = default;

    /// May pay and grant inside the call already.
    virtual Tools::Task<TransactionResultPtr> PerformTransaction(const ShopItemPtr& item,
                                                                 const PurchaseArgumentsPtr& purchaseArguments) = 0;
    /// Grants what a payment provider reports as paid in an earlier run; the item may be none.
    virtual void RestoreProduct(const ShopItemPtr& shopItem) = 0;
};

}  // namespace Template::Shop

namespace Template::Shop::Impl {

/// A kind of price. Kinds form diamonds, and are told apart by type tests in an order that matters.
class IShopItemPrice {
public:
    virtual ~IShopItemPrice() = default;
};
using ShopItemPricePtr = std::shared_ptr<IShopItemPrice>;

/// What an item delivers.
class IShopItemConsumable {
public:
    virtual ~IShopItemConsumable() = default;
    virtual std::string Key() const = 0;
};
using ConsumablePtr = std::shared_ptr<IShopItemConsumable>;

/// A decoration of an item's card.
class IShopItemViewProperty {
public:
    virtual ~IShopItemViewProperty() = default;
    virtual std::string Key() const = 0;
};
using ViewPropertyPtr = std::shared_ptr<IShopItemViewProperty>;

class IShopItemWithProperties : public virtual IShopItem {
public:
    virtual ShopItemPricePtr Price() const = 0;
    virtual ConsumablePtr Consumable() const = 0;
    virtual std::vector<ViewPropertyPtr> ViewProperties() const = 0;
};

/// An item that may want the player's attention, which a badge shows.
class IShopItemWithNotification : public virtual IShopItem {
public:
    virtual bool IsNotificationActive() const = 0;
    Engine::Event<std::shared_ptr<IShopItemWithNotification>> NotificationChangedEvent;
};

}  // namespace Template::Shop::Impl
