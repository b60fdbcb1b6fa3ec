#pragma once

#include "engine/content/Enum.h"
#include "engine/scene/Component.h"
#include "platform/billing/StoreBilling.h"
#include "shop/purchasing/Purchasing.h"

namespace Template::Purchasing::StoreIAP {

/// Sells through the store's in-app billing (`Platform::IStoreBilling`). Every paid purchase is answered "pending", so
/// that the store keeps it until the game has granted its goods and consumed the transaction; one that a kill left
/// unconsumed comes back as a restored transaction at the next start.
class Purchasing_StoreIAP : public Engine::Component, public IPurchasing, public Platform::IStoreListener {
public:
    enum class InitializationState { PendingInitialize, Initializing, SuccessfullyInitialized, FailedToInitialize };

    class Transaction;

    static void Describe(Engine::Fields<Purchasing_StoreIAP>& fields);

    /// Ends once the store has initialised; a store that fails or stays silent keeps it waiting.
    Engine::Routine Initialize();
    InitializationState State() const { return _initializationState; }
    /// A handler added after the end of initialisation is called at once, and not kept.
    void AddInitializedHandler(Engine::Receiver* receiver, std::function<void(InitializationState)> handler);

    const GameCore::IObservableList<TransactionPtr>& RunningTransactions() const override {
        return _runningTransactions;
    }
    bool IsInitialized() const override { return _initializationState == InitializationState::SuccessfullyInitialized; }
    bool TryGetProducts(std::vector<std::shared_ptr<const IProduct>>& products) const override;
    bool TryGetProduct(const std::string& productId, std::shared_ptr<const IProduct>& product) const override;
    TransactionPtr StartPurchase(const std::string& productId, bool testPurchase,
                                 const std::string& tenjinInstallId) override;
    void ConsumeTransaction(const TransactionPtr& transaction) override;
    /// Throws while not initialised.
    bool TryCheckIsPurchased(const IProduct& nonConsumableProduct, bool& isPurchased) const override;
    /// The store cannot cancel a purchase: this only logs.
    void RequestCancelTransaction(const TransactionPtr& transaction) const;

    void OnInitialized() override;
    void OnInitializeFailed(Platform::StoreInitializationFailure reason, const std::string& message) override;
    Platform::StoreProcessingResult ProcessPurchase(const std::shared_ptr<Platform::StoreProduct>& product) override;
    void OnPurchaseFailed(const std::shared_ptr<Platform::StoreProduct>& product,
                          Platform::StorePurchaseFailure reason) override;

private:
    std::shared_ptr<Transaction> Running(const Platform::StoreProduct* product) const;
    std::shared_ptr<const Product_StoreIAP> Wrapped(const std::shared_ptr<Platform::StoreProduct>& product) const;
    Engine::Routine PerformTransaction(std::shared_ptr<Transaction> transaction);
    void ConfirmPurchase(const std::string& productId);
    void SetState(InitializationState state);
    void Log(const std::string& message) const;

    GameCore::ObservableList<TransactionPtr> _runningTransactions;
    bool _showLog = true;
    InitializationState _initializationState = InitializationState::PendingInitialize;
    Engine::Event<InitializationState> _initializedEvent;
    bool _initializeAsked = false;
    /// One wrapper a product, so that products keep their identity.
    mutable std::vector<std::shared_ptr<const Product_StoreIAP>> _wrapped;
};

ENUM_NAMES(Purchasing_StoreIAP::InitializationState, PendingInitialize, Initializing, SuccessfullyInitialized,
           FailedToInitialize);

class Purchasing_StoreIAP::Transaction final : public ITransaction {
public:
    enum class TransactionStatus { AwaitingPayment = 0, Restored = 1, Finished = 4, Cancelled = 5 };

    Transaction(std::shared_ptr<const Product_StoreIAP> product, bool isRestored)
        : _product(std::move(product)),
          _status(isRestored ? TransactionStatus::Restored : TransactionStatus::AwaitingPayment),
          _isRestored(isRestored) {}

    std::shared_ptr<const IProduct> Product() const override { return _product; }
    const std::shared_ptr<const Product_StoreIAP>& StoreProduct() const { return _product; }
    std::shared_ptr<const IPurchaseResult> Result() const override { return _result; }
    bool IsRestoredTransaction() const override { return _isRestored; }
    TransactionStatus Status() const { return _status; }
    std::string ToString() const override;

    void SetFinished(std::shared_ptr<const IPurchaseResult> result);
    /// Too late once there is a result.
    void SetCancelled();
    bool CheckCancelled() const { return _status == TransactionStatus::Cancelled; }

private:
    std::shared_ptr<const Product_StoreIAP> _product;
    TransactionStatus _status;
    std::shared_ptr<const IPurchaseResult> _result;
    bool _isRestored;
};

ENUM_NAMES(Purchasing_StoreIAP::Transaction::TransactionStatus, AwaitingPayment, Restored, Finished, Cancelled);

}  // namespace Template::Purchasing::StoreIAP
