/*
 * Checks that an item may be sold, lets the transaction implementation perform the purchase, and
 * reports its course through events. StartTransaction launches RunTransaction, which tells the
 * item of the start before the shop, and the shop of the end before the item. The item's progress
 * flag therefore still reads true while the shop's finish handlers run.
 */
#include "shop/model/Shop.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

using namespace Engine;

namespace Template::Shop {

void ShopItem::SetTransactionInProgress(bool inProgress) {
    // Setting the same value again raises nothing, so listeners hear only of changes.
    if (_isTransactionInProgress == inProgress) return;
    _isTransactionInProgress = inProgress;
    IsTransactionInProgressEvent.Raise(Self());
}

void ShopItem::OnTransactionStarted(const PurchaseArgumentsPtr& purchaseArguments) {
    SetTransactionInProgress(true);
    TransactionStartedEvent.Raise(Self(), purchaseArguments);
}

void ShopItem::OnTransactionFinished(const TransactionResultPtr& purchaseResult) {
    // Cleared before the finish event, so its handlers already find the item out of its
    // transaction.
    SetTransactionInProgress(false);
    _transactionFinishedEvent.Raise(Self(), purchaseResult);
}

Shop::Shop(Ref<Component> runner, std::shared_ptr<IShopTransactionImpl> transactionImpl)
    : RunCoroutinesBase(std::move(runner)), _transactionImpl(std::move(transactionImpl)) {}

// Answers false where StartTransaction throws, so callers can ask first.
bool Shop::IsForSale(const ShopItemPtr& item) const {
    if (!item || !_shopItems.Contains(item)) return false;
    const auto manageable = std::dynamic_pointer_cast<IShopItemManageable>(item);
    return manageable && manageable->IsAllowedToBuy();
}

Tools::Task<TransactionResultPtr> Shop::StartTransaction(const ShopItemPtr& item,
                                                         const PurchaseArgumentsPtr& purchaseArguments) {
    if (!item || !_shopItems.Contains(item)) {
        throw std::logic_error("Trying to buy item which is not present in Shop");
    }
    auto manageable = std::dynamic_pointer_cast<IShopItemManageable>(item);
    if (!manageable->IsAllowedToBuy()) throw std::logic_error("Trying to buy item which is not allowed to buy");
    // This may already pay and grant, so the start events can come after the goods. If it throws,
    // no event has been raised.
    auto transaction = _transactionImpl->PerformTransaction(item, purchaseArguments);
    StartCoroutine(RunTransaction(std::move(manageable), purchaseArguments, transaction));
    return Tools::Task<TransactionResultPtr>::CreateWaitTask(transaction);
}

// The parameters are values because the coroutine outlives the call that starts it; references
// could dangle across the await.
Routine Shop::RunTransaction(std::shared_ptr<IShopItemManageable> item, PurchaseArgumentsPtr purchaseArguments,
                             Tools::Task<TransactionResultPtr> transaction) {
    // An exception in a handler of the shop's events is logged by the event, and the transaction goes on.
    item->OnTransactionStarted(purchaseArguments);
    TransactionStartedEvent.Raise(item, purchaseArguments);
    co_await transaction.Execute();
    const TransactionResultPtr result = transaction.Result();
    TransactionFinishedEvent.Raise(item, result);
    item->OnTransactionFinished(result);
}

void Shop::ReStoreProduct(const std::string& productId) {
    Log::Info("TEST Shop ReStoreProduct productId = " + productId);
    ShopItemPtr found;
    for (const ShopItemPtr& item : _shopItems) {
        if (item->Key() != productId) continue;
        // The scan goes on after a match so that a duplicate key throws instead of the first item
        // winning.
        if (found) throw std::logic_error("Sequence contains more than one matching element");
        found = item;
    }
    // With no match this passes null, which the interface permits.
    _transactionImpl->RestoreProduct(found);
}

}  // namespace Template::Shop
