/*
 * Turns the callbacks of the store's billing into transactions that the game can wait for and
 * consume. A purchase begun here, or reported by the store unasked, gets a Transaction in the
 * running list and a PerformTransaction routine that waits for its status to change;
 * ProcessPurchase and OnPurchaseFailed bring that change. The store is answered with Pending, so a
 * paid purchase stays open on its side until ConsumeTransaction confirms it. Products and
 * purchases are refused until IsInitialized holds.
 */
#include "shop/purchasing/StoreIAP.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"

using namespace Engine;
using Platform::IStoreBilling;

namespace Template::Purchasing::StoreIAP {

namespace {

constexpr const char* NotInitialized = "IAP is not initialized yet, wait for initialization before making purchases!";

// A null result fails each cast and ends as "none", and so does a type that is not tested here,
// such as TestPurchase.
std::string KindOf(const IPurchaseResult* result) {
    if (dynamic_cast<const PurchaseSuccessful*>(result)) return "PurchaseSuccessful";
    if (dynamic_cast<const PurchaseFailed*>(result)) return "PurchaseFailed";
    if (dynamic_cast<const UserCancelledPurchase*>(result)) return "UserCancelledPurchase";
    return "none";
}

}  // namespace

REGISTER_TYPE(Purchasing_StoreIAP, Component);

void Purchasing_StoreIAP::Describe(Fields<Purchasing_StoreIAP>& fields) {
    fields.Add("showLog", &Purchasing_StoreIAP::_showLog);
}

std::string Purchasing_StoreIAP::Transaction::ToString() const {
    return fmt::format("Transaction {{product: {}, status: {}, restored: {}}}", _product ? _product->ProductId() : "",
                       _status, _isRestored);
}

// Status and result change together: PerformTransaction waits on the status, while IsFinished
// reads the result.
void Purchasing_StoreIAP::Transaction::SetFinished(std::shared_ptr<const IPurchaseResult> result) {
    _result = std::move(result);
    _status = TransactionStatus::Finished;
}

void Purchasing_StoreIAP::Transaction::SetCancelled() {
    // The first result stands: a late cancellation cannot replace a payment that went through.
    if (_result) {
        Log::Warning("Trying to cancel transaction but it is already finished.");
        return;
    }
    // A cancelled transaction has a result too, so IsFinished is true for it. ConsumeTransaction
    // looks at the status instead and refuses it.
    _result = std::make_shared<UserCancelledPurchase>(_product);
    _status = TransactionStatus::Cancelled;
}

Routine Purchasing_StoreIAP::Initialize() {
    Log("Initializing the store billing...");
    // The store is asked once, with this object as its listener; later calls only join the wait.
    if (!_initializeAsked) {
        _initializeAsked = true;
        IStoreBilling::Current().Initialize(Ref<Platform::IStoreListener>(this));
    }
    co_await Until([this] { return IsInitialized(); });
    Log("Initialized.");
}

void Purchasing_StoreIAP::AddInitializedHandler(Receiver* receiver, std::function<void(InitializationState)> handler) {
    // Once the outcome is known the handler runs before this call returns and is not subscribed.
    // Otherwise it waits for SetState.
    if (_initializationState == InitializationState::SuccessfullyInitialized ||
        _initializationState == InitializationState::FailedToInitialize) {
        return handler(_initializationState);
    }
    _initializedEvent.Subscribe(receiver, std::move(handler));
}

void Purchasing_StoreIAP::SetState(InitializationState state) {
    _initializationState = state;
    // The handlers are moved out before they are called, so each subscription is answered once.
    // The state is already set by then, so a handler added during the raise is answered directly.
    auto event = std::exchange(_initializedEvent, {});
    event.Raise(state);
}

void Purchasing_StoreIAP::OnInitialized() { SetState(InitializationState::SuccessfullyInitialized); }

void Purchasing_StoreIAP::OnInitializeFailed(Platform::StoreInitializationFailure reason, const std::string& message) {
    Log::Error("IAP initialization failed: {} Message:{}", reason, message);
    SetState(InitializationState::FailedToInitialize);
}

std::shared_ptr<const Product_StoreIAP> Purchasing_StoreIAP::Wrapped(
    const std::shared_ptr<Platform::StoreProduct>& product) const {
    if (!product) return nullptr;
    // Matched by the address of the store's object, not by id, so one object keeps one wrapper.
    // The wrapper shares ownership of it, which keeps the address from being reused by another
    // product.
    const auto found =
        std::ranges::find(_wrapped, product.get(), [](const auto& wrapper) { return &wrapper->Product(); });
    if (found != _wrapped.end()) return *found;
    return _wrapped.emplace_back(std::make_shared<const Product_StoreIAP>(product));
}

bool Purchasing_StoreIAP::TryGetProducts(std::vector<std::shared_ptr<const IProduct>>& products) const {
    products.clear();
    if (!IsInitialized()) return false;
    for (const auto& product : IStoreBilling::Current().Products()) products.push_back(Wrapped(product));
    return true;
}

bool Purchasing_StoreIAP::TryGetProduct(const std::string& productId, std::shared_ptr<const IProduct>& product) const {
    product = nullptr;
    if (!IsInitialized()) return false;
    // For an id the store does not know, null passes through Wrapped and the answer is still true:
    // it tells that the store could be asked, not that the product exists.
    product = Wrapped(IStoreBilling::Current().WithId(productId));
    return true;
}

std::shared_ptr<Purchasing_StoreIAP::Transaction> Purchasing_StoreIAP::Running(
    const Platform::StoreProduct* product) const {
    for (const TransactionPtr& transaction : _runningTransactions) {
        auto storeTransaction = std::static_pointer_cast<Transaction>(transaction);
        // Compares addresses of store objects. Transactions without a product are skipped, so a
        // null argument finds nothing.
        if (storeTransaction->StoreProduct() && &storeTransaction->StoreProduct()->Product() == product) {
            return storeTransaction;
        }
    }
    return nullptr;
}

// The test flag and the install id have no effect in this back-end.
TransactionPtr Purchasing_StoreIAP::StartPurchase(const std::string& productId, bool, const std::string&) {
    RequireStartable(productId);
    auto transaction = std::make_shared<Transaction>(Wrapped(IStoreBilling::Current().WithId(productId)), false);
    // Listed before the routine can call the store: ProcessPurchase searches this list, and would
    // take an unlisted payment for a restored one.
    _runningTransactions.Add(transaction);
    StartRoutine(PerformTransaction(transaction));
    return transaction;
}

Routine Purchasing_StoreIAP::PerformTransaction(std::shared_ptr<Transaction> transaction) {
    const std::string id = transaction->Product() ? transaction->Product()->ProductId() : "";
    Log("Running transaction for purchase " + id);
    // A restored purchase is already paid, so asking the store again would begin a second payment.
    if (!transaction->IsRestoredTransaction()) {
        // The store takes the money at once, and what it brings would be lost with the game's next close.
        if (CanRememberPayment()) {
            IStoreBilling::Current().InitiatePurchase(id);
        } else {
            transaction->SetFinished(std::make_shared<PurchaseFailed>(transaction->Product(), CannotRememberError));
        }
    }
    // Depends on the order of the enum: Finished and Cancelled have to come after Restored, and a
    // new status belongs after it only if it ends the wait.
    co_await Until([transaction] {
        return static_cast<int>(transaction->Status()) > static_cast<int>(Transaction::TransactionStatus::Restored);
    });
    if (transaction->CheckCancelled()) {
        Log("Transaction cancelled for purchase " + id);
        // Removed here because ConsumeTransaction accepts only the status Finished. A finished
        // transaction, failed or paid, stays listed until it is consumed.
        _runningTransactions.Remove(transaction);
        co_return;
    }
    if (!transaction->Result()) Log::Error("Transaction is expected to be finished.");
    Log(fmt::format("Transaction finished for purchase {} with result {}. Awaiting consumption.", id,
                    KindOf(transaction->Result().get())));
}

Platform::StoreProcessingResult Purchasing_StoreIAP::ProcessPurchase(
    const std::shared_ptr<Platform::StoreProduct>& product) {
    auto transaction = Running(product.get());
    if (transaction) {
        Log("Processing purchase " + product->id);
    } else {
        // Paid in an earlier run and never confirmed: the store reports it again.
        Log("Restoring purchase " + product->id);
        transaction = std::make_shared<Transaction>(Wrapped(product), true);
        _runningTransactions.Add(transaction);
        StartRoutine(PerformTransaction(transaction));
    }
    // A restored transaction is listed without a result and gets it only here, so whoever finds it
    // in the list has to wait for IsFinished.
    transaction->SetFinished(std::make_shared<PurchaseSuccessful>(Wrapped(product), product->transactionId));
    // Pending keeps the purchase open until ConfirmPendingPurchase. Reported as complete, it would
    // not be delivered again if the game closed before the goods were granted.
    return Platform::StoreProcessingResult::Pending;
}

void Purchasing_StoreIAP::OnPurchaseFailed(const std::shared_ptr<Platform::StoreProduct>& product,
                                           Platform::StorePurchaseFailure reason) {
    Log::Error("Purchase failed {0} with result {1}", product ? product->id : "", reason);
    const auto transaction = Running(product.get());
    if (!transaction) return;
    // A store that cannot remember the payment (its records are in the save, which cannot be written) takes none: the
    // player is told that nothing was paid, as when the purchase cannot start.
    if (reason == Platform::StorePurchaseFailure::PurchasingUnavailable && !CanRememberPayment()) {
        // The reason is tested before CanRememberPayment because that call may open a dialog,
        // which must not appear for other failures, such as a cancellation by the player.
        transaction->SetFinished(std::make_shared<PurchaseFailed>(Wrapped(product), CannotRememberError));
        return;
    }
    transaction->SetFinished(std::make_shared<PurchaseFailed>(Wrapped(product), EnumName(reason)));
}

void Purchasing_StoreIAP::ConsumeTransaction(const TransactionPtr& transaction) {
    // Null, or a transaction of another back-end, gives a null cast and is refused below as not
    // running.
    const auto storeTransaction = std::dynamic_pointer_cast<Transaction>(transaction);
    const std::string id = transaction && transaction->Product() ? transaction->Product()->ProductId() : "";
    if (!storeTransaction || !_runningTransactions.Contains(transaction)) {
        Log::Error("Trying to consume transaction for " + id + " but it is not running.");
        return;
    }
    if (storeTransaction->Status() != Transaction::TransactionStatus::Finished) {
        Log::Error(Text::Format("Trying to consume transaction for {0} but it is not finished, current status is {1}.",
                                id, storeTransaction->Status()));
        return;
    }
    // A failed purchase has nothing to confirm and only leaves the list.
    if (std::dynamic_pointer_cast<const IPurchaseSuccessful>(transaction->Result()) &&
        storeTransaction->StoreProduct()) {
        // The goods were written in this frame, and the confirmation goes with them in its commit: confirmed in a
        // later frame, a kill between the two commits would have the store deliver the purchase again.
        ConfirmPurchase(storeTransaction->StoreProduct()->ProductId());
    }
    // From here on RequireStartable lets the product be bought again.
    _runningTransactions.Remove(transaction);
    Log("Transaction consumed for purchase " + id + ".");
}

void Purchasing_StoreIAP::ConfirmPurchase(const std::string& productId) {
    IStoreBilling::Current().ConfirmPendingPurchase(IStoreBilling::Current().WithId(productId));
    // The goods and their confirmation reach the disk together, with all else of the frame, at its end.
    Preferences::CommitThisFrame();
}

bool Purchasing_StoreIAP::TryCheckIsPurchased(const IProduct& nonConsumableProduct, bool& isPurchased) const {
    // Throws where TryGetProduct would return false, so callers check IsInitialized first.
    if (!IsInitialized()) throw std::logic_error(NotInitialized);
    const auto product = IStoreBilling::Current().WithId(nonConsumableProduct.ProductId());
    if (!product) Log::Warning("IAP Product not found " + nonConsumableProduct.ProductId());
    // Ownership is read from the receipt: an unknown product, or one with an empty receipt, counts
    // as not purchased, and the method still returns true.
    isPurchased = product && !product->receipt.empty();
    return true;
}

// Passes nothing to the store and leaves the transaction unchanged: the call ends in a logged
// error, whether it is listed or not.
void Purchasing_StoreIAP::RequestCancelTransaction(const TransactionPtr& transaction) const {
    const std::string id = transaction && transaction->Product() ? transaction->Product()->ProductId() : "";
    Log::Error(
        "Trying to cancel transaction for " + id +
        (_runningTransactions.Contains(transaction) ? " but it is already finished." : " but it is not running."));
}

void Purchasing_StoreIAP::Log(const std::string& message) const {
    if (_showLog) Log::Info("<color=white>[Purchasing StoreIAP]</color> " + message);
}

}  // namespace Template::Purchasing::StoreIAP
