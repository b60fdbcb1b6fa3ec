#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shop/purchasing/Products.h"
#include "ui/observable/ObservableList.h"

namespace Template::Purchasing {

/// How a payment ended. Told apart by type tests.
class IPurchaseResult {
public:
    virtual ~IPurchaseResult() = default;
    /// None for a test purchase.
    virtual std::shared_ptr<const IProduct> Product() const = 0;
};

/// A payment that went through.
class IPurchaseSuccessful : public virtual IPurchaseResult {
public:
    virtual std::string TransactionId() const = 0;
};

class PurchaseSuccessful final : public IPurchaseSuccessful {
public:
    PurchaseSuccessful(std::shared_ptr<const IProduct> product, std::string transactionId)
        : _product(std::move(product)), _transactionId(std::move(transactionId)) {}

    std::shared_ptr<const IProduct> Product() const override { return _product; }
    std::string TransactionId() const override { return _transactionId; }

private:
    std::shared_ptr<const IProduct> _product;
    std::string _transactionId;
};

/// Why a payment ends before it begins while the game cannot be saved.
inline constexpr const char* CannotRememberError = "The game cannot be saved, so the payment could not be remembered";
/// Why a payment is refused while another one is still under way.
inline constexpr const char* AnotherPaymentError = "Another payment is being processed";

/// Whether what a payment begun now brings would reach the disk; while the game cannot be saved, false, and the player
/// is told that the purchase has not started.
bool CanRememberPayment();

class PurchaseFailed final : public IPurchaseResult {
public:
    PurchaseFailed(std::shared_ptr<const IProduct> product, std::string error)
        : _product(std::move(product)), _error(std::move(error)) {}

    std::shared_ptr<const IProduct> Product() const override { return _product; }
    const std::string& Error() const { return _error; }

private:
    std::shared_ptr<const IProduct> _product;
    std::string _error;
};

class UserCancelledPurchase final : public IPurchaseResult {
public:
    explicit UserCancelledPurchase(std::shared_ptr<const IProduct> product) : _product(std::move(product)) {}

    std::shared_ptr<const IProduct> Product() const override { return _product; }

private:
    std::shared_ptr<const IProduct> _product;
};

/// What the game records when it skips the store outside production.
class TestPurchase final : public IPurchaseSuccessful {
public:
    std::shared_ptr<const IProduct> Product() const override { return nullptr; }
    std::string TransactionId() const override { return "TestPurchase"; }
};

/// One purchase, from its start (or its discovery) until the game consumes it.
class ITransaction {
public:
    virtual ~ITransaction() = default;

    virtual std::shared_ptr<const IProduct> Product() const = 0;
    bool IsFinished() const { return Result() != nullptr; }
    /// None until finished.
    virtual std::shared_ptr<const IPurchaseResult> Result() const = 0;
    /// Paid in an earlier run and never consumed: the back-end found it pending.
    virtual bool IsRestoredTransaction() const = 0;
    /// For the log; never the receipt.
    virtual std::string ToString() const = 0;
};

using TransactionPtr = std::shared_ptr<ITransaction>;

/// A marker of how a back-end's initialisation ended.
class IInitializationResult {
public:
    virtual ~IInitializationResult() = default;
};

class InitializationSuccess final : public IInitializationResult {};

/// A way to take real money. Every call is on the main thread.
///
/// One purchase: read `IsInitialized`; `StartPurchase`; wait a frame at a time until the transaction `IsFinished`;
/// grant the goods if its `Result` is an `IPurchaseSuccessful`; `ConsumeTransaction`. A restored transaction follows
/// the same steps from the wait on.
class IPurchasing {
public:
    virtual ~IPurchasing() = default;

    /// Started or found, and not yet consumed.
    virtual const GameCore::IObservableList<TransactionPtr>& RunningTransactions() const = 0;
    virtual bool IsInitialized() const = 0;
    /// False, and no products, while not initialised.
    virtual bool TryGetProducts(std::vector<std::shared_ptr<const IProduct>>& products) const = 0;
    /// False while not initialised; true with no product for an unknown id.
    virtual bool TryGetProduct(const std::string& productId, std::shared_ptr<const IProduct>& product) const = 0;
    /// Throws while not initialised, or while a purchase of the product runs. The install id is the attribution SDK's.
    virtual TransactionPtr StartPurchase(const std::string& productId, bool testPurchase,
                                         const std::string& tenjinInstallId) = 0;
    /// The goods are granted, or given up: the transaction leaves the running list.
    virtual void ConsumeTransaction(const TransactionPtr& transaction) = 0;
    /// Whether the back-end could tell whether a product that is not consumed is owned.
    virtual bool TryCheckIsPurchased(const IProduct& nonConsumableProduct, bool& isPurchased) const = 0;

    /// Throws the not-initialised error, or the already-running one for a product that is being bought.
    void RequireStartable(const std::string& productId) const;

    /// The product of a known id, or none: also none while not initialised.
    std::shared_ptr<const IProduct> FindProduct(const std::string& productId) const {
        std::shared_ptr<const IProduct> product;
        return TryGetProduct(productId, product) ? product : nullptr;
    }
};

}  // namespace Template::Purchasing
