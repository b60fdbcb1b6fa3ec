/*
 * Carries a purchase through its life for back-ends that supply only the single steps.
 * StartPurchase lists a new transaction and starts the routine that brings its result, and
 * ConsumeTransaction takes it off the list again. The running list is the state these calls share.
 * A start that is not allowed throws, while a wrong consume or cancel is logged and ignored.
 */
#include "shop/purchasing/PurchasingBase.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace Template::Purchasing {

REGISTER_TYPE(PurchasingBase, Component);

namespace {

std::string IdOf(const TransactionPtr& transaction) {
    return transaction && transaction->Product() ? transaction->Product()->ProductId() : "";
}

}  // namespace

void PurchasingBase::Describe(Fields<PurchasingBase>& fields) { fields.Add("showLog", &PurchasingBase::ShowLog); }

TransactionPtr PurchasingBase::StartPurchase(const std::string& productId, bool testPurchase, const std::string&) {
    // Throws before anything is created, so a refused start leaves the list as it was.
    RequireStartable(productId);
    TransactionPtr transaction = CreateTransaction(productId, testPurchase);
    _runningTransactions.Add(transaction);
    StartRoutine(PerformTransaction(transaction));
    return transaction;
}

void PurchasingBase::ConsumeTransaction(const TransactionPtr& transaction) {
    const std::string id = IdOf(transaction);
    if (!_runningTransactions.Contains(transaction)) {
        Log::Error("Trying to consume transaction for " + id + " but it is not running.");
        return;
    }
    if (!transaction->IsFinished()) {
        Log::Error("Trying to consume transaction for " + id + " but it is not finished.");
        return;
    }
    // The hook runs while the transaction is still listed: if it throws, the transaction stays
    // there and can be consumed again.
    ConsumeTransactionImpl(transaction);
    _runningTransactions.Remove(transaction);
    Log("Transaction consumed for purchase " + id + ".");
}

void PurchasingBase::RequestCancelTransaction(const TransactionPtr& transaction) {
    const std::string id = IdOf(transaction);
    if (!_runningTransactions.Contains(transaction)) {
        Log::Error("Trying to cancel transaction for " + id + " but it is not running.");
        return;
    }
    if (transaction->IsFinished()) {
        Log::Error("Trying to cancel transaction for " + id + " but it is already finished.");
        return;
    }
    // Only a request: the transaction stays listed, and this method gives it no result itself.
    CancelTransactionImpl(transaction);
    Log("Transaction cancellation requested for purchase " + id + ".");
}

void PurchasingBase::Log(const std::string& message) const {
    if (ShowLog) Log::Info("<color=white>[Purchasing " + PurchasingName() + "]</color> " + message);
}

}  // namespace Template::Purchasing
