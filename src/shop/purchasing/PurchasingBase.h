#pragma once

#include "engine/scene/Component.h"
#include "shop/purchasing/Purchasing.h"
#include "toolkit/tasks/Task.h"

namespace Template::Purchasing {

/// A back-end that drives each purchase by a routine of its own: it keeps the running list, refuses what may not start
/// and writes the log under its name. Subclasses say how a transaction is made, paid, consumed and cancelled.
class PurchasingBase : public Engine::Component, public IPurchasing {
public:
    static void Describe(Engine::Fields<PurchasingBase>& fields);

    const GameCore::IObservableList<TransactionPtr>& RunningTransactions() const override {
        return _runningTransactions;
    }
    TransactionPtr StartPurchase(const std::string& productId, bool testPurchase,
                                 const std::string& tenjinInstallId) override;
    void ConsumeTransaction(const TransactionPtr& transaction) override;
    /// Asks the back-end to cancel a running transaction that has no result yet.
    void RequestCancelTransaction(const TransactionPtr& transaction);

    virtual Tools::Task<std::shared_ptr<const IInitializationResult>> WaitInitialization() = 0;
    virtual Tools::Task<std::vector<std::shared_ptr<const IProduct>>> GetProducts() = 0;
    virtual Tools::Task<std::shared_ptr<const IProduct>> GetProduct(std::string productId) = 0;
    virtual Tools::Task<bool> CheckIsPurchased(std::shared_ptr<const IProduct> product) = 0;

    bool ShowLog = true;

protected:
    /// A new transaction with no result.
    virtual TransactionPtr CreateTransaction(const std::string& productId, bool testPurchase) = 0;
    /// Drives the transaction to its result.
    virtual Engine::Routine PerformTransaction(TransactionPtr transaction) = 0;
    virtual void ConsumeTransactionImpl(const TransactionPtr& transaction) = 0;
    virtual void CancelTransactionImpl(const TransactionPtr& transaction) = 0;
    /// The name in the log's prefix.
    virtual std::string PurchasingName() const = 0;

    void Log(const std::string& message) const;

    GameCore::ObservableList<TransactionPtr> _runningTransactions;
};

}  // namespace Template::Purchasing
