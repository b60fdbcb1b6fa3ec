#include "shop/purchasing/yoomoney/Purchasing_Yoomoney.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "screens/dialogs/Dialog.h"
#include "services/kit/network/IRestAPI.h"
#include "shop/purchasing/yoomoney/YoomoneyCheckout.h"
#include "shop/purchasing/yoomoney/YoomoneyConfig.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using CorvellKit::RestAPI::Yoomoney::PaymentStatus;

namespace Template::Purchasing::Yoomoney {

REGISTER_TYPE(Purchasing_Yoomoney, PurchasingBase);

struct Purchasing_Yoomoney::CheckAnswer {
    std::optional<PaymentStatus> status;  ///< none: still pending, as far as the game can tell
    CorvellKit::RestAPI::Yoomoney::PayResult payResult;
};

namespace {

std::string KindOf(const IPurchaseResult& result) {
    if (dynamic_cast<const PurchaseSuccessful*>(&result)) return "PurchaseSuccessful";
    if (dynamic_cast<const PurchaseFailed*>(&result)) return "PurchaseFailed";
    if (dynamic_cast<const UserCancelledPurchase*>(&result)) return "UserCancelledPurchase";
    return "IPurchaseResult";
}

}  // namespace

void Purchasing_Yoomoney::Describe(Fields<Purchasing_Yoomoney>& fields) {
    fields.Required("webViewTokenization", &Purchasing_Yoomoney::_webViewTokenization)
        .Required("androidSdkTokenization", &Purchasing_Yoomoney::_androidSdkTokenization)
        .Add("view", &Purchasing_Yoomoney::View)
        .Add("catalogueRetrySeconds", &Purchasing_Yoomoney::_catalogueRetrySeconds);
}

std::string Purchasing_Yoomoney::Transaction::ToString() const {
    return fmt::format("Transaction {{product: {}, finished: {}}}", _product ? _product->ProductId() : "",
                       IsFinished());
}

Routine Purchasing_Yoomoney::Initialize(std::shared_ptr<CorvellKit::RestAPI::IYoomoneyRestAPI> restApi) {
    if (!restApi) throw std::invalid_argument("Value cannot be null. (Parameter 'restApi')");
    _restApi = std::move(restApi);
    while (true) {
        (void)co_await GetProducts();
        if (_products) co_return;
        Log("The backend's catalogue could not be loaded; trying again.");
        co_await RealSeconds(_catalogueRetrySeconds);
    }
}

Tools::Task<std::vector<std::shared_ptr<const IProduct>>> Purchasing_Yoomoney::GetProducts() {
    const auto request = _restApi->GetProducts();
    co_await request->WaitForResponse();
    std::vector<std::shared_ptr<const IProduct>> listed;
    const auto& response = request->GetResponse();
    if (!request->IsSuccess() || !response) {
        Log::Error("Yoomoney products request failed: " + request->Outcome().message);
        co_return listed;
    }
    std::vector<std::shared_ptr<const Product_Yoomoney>> products;
    for (const auto& record : response->products) {
        products.push_back(std::make_shared<const Product_Yoomoney>(record.name, record.price));
        listed.push_back(products.back());
    }
    _products = std::move(products);
    co_return listed;
}

Tools::Task<std::shared_ptr<const IProduct>> Purchasing_Yoomoney::GetProduct(std::string productId) {
    const auto request = _restApi->GetProduct(productId);
    co_await request->WaitForResponse();
    const auto& record = request->GetResponse();
    if (!request->IsSuccess() || !record) co_return nullptr;
    co_return std::make_shared<const Product_Yoomoney>(record->name, record->price);
}

Tools::Task<std::shared_ptr<const IInitializationResult>> Purchasing_Yoomoney::WaitInitialization() {
    while (!IsInitialized()) co_await NextFrame;
    co_return std::make_shared<const InitializationSuccess>();
}

Tools::Task<bool> Purchasing_Yoomoney::CheckIsPurchased(std::shared_ptr<const IProduct>) {
    throw std::logic_error("The method or operation is not implemented.");
}

Tools::Task<std::vector<std::shared_ptr<const IPurchaseResult>>> Purchasing_Yoomoney::RestorePurchases() {
    return Tools::Task<std::vector<std::shared_ptr<const IPurchaseResult>>>::CreateFakeTask({});
}

bool Purchasing_Yoomoney::TryCheckIsPurchased(const IProduct&, bool&) const {
    throw std::logic_error("The method or operation is not implemented.");
}

bool Purchasing_Yoomoney::TryGetProducts(std::vector<std::shared_ptr<const IProduct>>& products) const {
    products.clear();
    if (!IsInitialized()) return false;
    products.assign(_products->begin(), _products->end());
    return true;
}

bool Purchasing_Yoomoney::TryGetProduct(const std::string& productId, std::shared_ptr<const IProduct>& product) const {
    product = nullptr;
    if (!IsInitialized()) return false;
    product = FindYoomoneyProduct(productId);
    return true;
}

std::shared_ptr<const Product_Yoomoney> Purchasing_Yoomoney::FindYoomoneyProduct(const std::string& productId) const {
    if (!_products) return nullptr;
    for (const auto& product : *_products) {
        if (product->ProductId() == productId) return product;
    }
    return nullptr;
}

Purchasing_Yoomoney::YoomoneyTestMode Purchasing_Yoomoney::TestMode() const {
    return static_cast<YoomoneyTestMode>(_androidSdkTokenization->TestMode());
}

void Purchasing_Yoomoney::SetTestMode(YoomoneyTestMode mode) {
    if (static_cast<int>(mode) > 2 || static_cast<int>(mode) < 0) {
        throw std::logic_error(fmt::format("The test mode {} is not implemented.", static_cast<int>(mode)));
    }
    _androidSdkTokenization->SetTestMode(static_cast<PurchasingYoomoneyAndroidSdkTokenization::SdkTestMode>(mode));
}

std::string Purchasing_Yoomoney::UserMail() { return Preferences::GetString(UserMailPrefsKey, ""); }

void Purchasing_Yoomoney::SetUserMail(const std::string& mail) { Preferences::SetString(UserMailPrefsKey, mail); }

std::string Purchasing_Yoomoney::WaitProduct() { return Preferences::GetString(WaitProductPrefsKey, ""); }

bool Purchasing_Yoomoney::IsClosedCheckout() {
    const std::string id = WaitProduct();
    return !id.empty() && Preferences::GetString(ClosedCheckoutPrefsKey, "") == id;
}

void Purchasing_Yoomoney::TellPaymentNotConfirmed() {
    if (!GameCore::UIManager::Instance()) return;
    GameCore::Dialog::ShowSimpleMessage(Loc::Localized("UI/Purchase.NotConfirmed.Header"),
                                        Loc::Localized("UI/Purchase.NotConfirmed"), Loc::Localized("UI/Saving.Ok"));
}

Tools::Task<bool> Purchasing_Yoomoney::RememberPayment(std::string productId) {
    Preferences::SetString(WaitProductPrefsKey, productId);
    Preferences::DeleteKey(ClosedCheckoutPrefsKey);
    Preferences::CommitThisFrame();
    // The end of this frame commits it.
    co_await NextFrame;
    if (CanRememberPayment()) co_return true;
    // The payment is not made, so there is nothing to remember once saving works again.
    ForgetPayment(productId);
    co_return false;
}

void Purchasing_Yoomoney::ForgetPayment(const std::string& productId) {
    if (WaitProduct() == productId) ForgetWaitProduct();
}

void Purchasing_Yoomoney::ForgetWaitProduct() {
    Preferences::DeleteKey(WaitProductPrefsKey);
    Preferences::DeleteKey(ClosedCheckoutPrefsKey);
    Preferences::CommitThisFrame();
}

TransactionPtr Purchasing_Yoomoney::CreateTransaction(const std::string& productId, bool testPurchase) {
    const auto product = FindYoomoneyProduct(productId);
    if (!IsInitialized() || !product) throw std::logic_error("Product " + productId + " doesn't exist");
    return std::make_shared<Transaction>(product, testPurchase);
}

TransactionPtr Purchasing_Yoomoney::StartPurchase(const std::string& productId, bool testPurchase,
                                                  const std::string& tenjinInstallId) {
    RequireStartable(productId);
    const bool busy = !_runningTransactions.List().empty();
    if (!busy && WaitProduct().empty()) return PurchasingBase::StartPurchase(productId, testPurchase, tenjinInstallId);

    // The backend's check names no payment, so a second one could be taken for the first.
    const auto transaction = std::static_pointer_cast<Transaction>(CreateTransaction(productId, testPurchase));
    Log("Purchase of " + productId + " refused: another payment is being processed.");
    transaction->SetResult(std::make_shared<PurchaseFailed>(transaction->Product(), AnotherPaymentError));
    _runningTransactions.Add(transaction);
    return transaction;
}

Routine Purchasing_Yoomoney::PerformTransaction(TransactionPtr transactionBase) {
    const auto transaction = std::static_pointer_cast<Transaction>(transactionBase);
    const auto& product = transaction->YoomoneyProduct();
    const std::string id = product->ProductId();

    CheckoutResult checkout;
    switch (View) {
        case ViewType::Native:
            checkout =
                co_await _androidSdkTokenization->PerformTokenization(_restApi, product, transaction->IsTestPurchase());
            break;
        case ViewType::WebView:
        case ViewType::WebViewDisableSafeBrowsing:
            checkout = co_await _webViewTokenization->PerformTokenization(
                product, _restApi, transaction->IsTestPurchase(), View == ViewType::WebViewDisableSafeBrowsing);
            break;
        default: throw std::logic_error(fmt::format("The view type {} is not implemented.", static_cast<int>(View)));
    }
    Log("Tokenization result for product " + id + " is " + (checkout ? KindOf(*checkout) : "success"));
    if (checkout) {
        // The checkout has forgotten what it remembered, unless the payment may have been made all the same: a page
        // closed before its success page, or a payment that the backend created from the card's token and whose
        // confirmation the player left or that failed.
        const bool mayBePaid =
            WaitProduct() == id &&
            (View == ViewType::Native ? _androidSdkTokenization->IsPaymentCreated()
                                      : std::dynamic_pointer_cast<const UserCancelledPurchase>(checkout) != nullptr);
        transaction->SetResult(mayBePaid ? co_await SettleClosedCheckout(product, checkout) : checkout);
        co_return;
    }

    // Remembered by the checkout, once it had the payment's address.
    for (int pending = 0;;) {
        const CheckAnswer answer = co_await CheckPayment();
        if (answer.status == PaymentStatus::Processed) {
            if (answer.payResult.success) {
                // Forgotten when the goods are granted, by `ConsumeTransactionImpl` in the same frame: the caller
                // may grant a frame later, or not at all in this run, and the next start must still find it.
                transaction->SetResult(
                    std::make_shared<PurchaseSuccessful>(product, answer.payResult.originalPaymentId));
                co_return;
            }
            transaction->SetResult(std::make_shared<PurchaseFailed>(product, answer.payResult.error));
            break;
        }
        if (answer.status == PaymentStatus::NotFound || answer.status == PaymentStatus::Cancelled) {
            transaction->SetResult(std::make_shared<UserCancelledPurchase>(product));
            break;
        }
        co_await RealSeconds(1);
        if (++pending >= CheckPaymentDelay) {
            // The payment may still go through: it stays remembered, and a later start grants it.
            Log("Payment for " + id + " is still pending; it will be checked again at the next start.");
            transaction->SetResult(std::make_shared<UserCancelledPurchase>(product));
            TellPaymentNotConfirmed();
            co_return;
        }
    }
    // The outcome is known, and there is nothing to grant.
    ForgetWaitProduct();
}

Tools::Task<std::shared_ptr<const IPurchaseResult>> Purchasing_Yoomoney::SettleClosedCheckout(
    std::shared_ptr<const Product_Yoomoney> product, std::shared_ptr<const IPurchaseResult> cancelled) {
    // A page closed after paying and before the provider's success page leaves the money taken, and so may a
    // confirmation left or failed once the bank had taken it.
    const std::string id = product->ProductId();
    const CheckAnswer answer = co_await CheckPayment();
    if (answer.status == PaymentStatus::Processed && answer.payResult.success) {
        Log("Payment for " + id + " went through although its checkout ended first.");
        // Forgotten with its goods, as any paid one.
        co_return std::make_shared<PurchaseSuccessful>(product, answer.payResult.originalPaymentId);
    }
    if (answer.status && answer.status != PaymentStatus::Pending) {
        ForgetWaitProduct();
        co_return cancelled;
    }
    Log("Payment for " + id + " is not known yet; it will be checked again before the next purchase or start.");
    Preferences::SetString(ClosedCheckoutPrefsKey, id);
    Preferences::CommitThisFrame();
    co_return cancelled;
}

void Purchasing_Yoomoney::ConsumeTransactionImpl(const TransactionPtr& transaction) {
    // The backend needs no confirmation; the paid payment is forgotten with its goods.
    if (!std::dynamic_pointer_cast<const PurchaseSuccessful>(transaction->Result())) return;
    ForgetPayment(transaction->Product()->ProductId());
}

Routine Purchasing_Yoomoney::RestoreProduct(bool beforePurchase) {
    // A second check beside a running one could report the same payment twice.
    if (_isRestoring) {
        co_await Until([this] { return !_isRestoring; });
        co_return;
    }
    const std::string id = WaitProduct();
    if (id.empty()) co_return;
    _isRestoring = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_isRestoring};
    for (int checks = 1;; ++checks) {
        const CheckAnswer answer = co_await CheckPayment();
        if (answer.status == PaymentStatus::Processed) {
            if (answer.payResult.success) {
                // Paid, though the backend may list the product no more: the shop grants it from its own record.
                // Forgotten only once granted, by `ClearRestoreProductId`.
                if (!FindYoomoneyProduct(id)) Log("Payment for " + id + " went through; its product is not listed.");
                restoreProductId = id;
                co_return;
            }
            break;
        }
        if (answer.status == PaymentStatus::NotFound || answer.status == PaymentStatus::Cancelled) break;
        if (checks >= RestoreCheckCount) {
            // Left before its end and still unpaid by the backend's own word: most likely never made, and it must not
            // hold up the purchase that waits for it. A check that failed or did not answer tells nothing of it, and
            // with no purchase waiting it is kept for the next start to ask again.
            if (beforePurchase && IsClosedCheckout() && answer.status == PaymentStatus::Pending) {
                Log("Payment for " + id + ", whose page was closed, is still not paid; it is forgotten.");
                break;
            }
            Log("Payment for " + id + " is still pending; it will be checked again at the next start.");
            co_return;
        }
        co_await RealSeconds(1);
    }
    ForgetWaitProduct();
}

void Purchasing_Yoomoney::ClearRestoreProductId(bool granted) {
    const std::string id = std::exchange(restoreProductId, {});
    if (id.empty()) return;
    if (granted) {
        ++grantedRestores;
        lastGrantedRestore = id;
    } else {
        // Paid by the backend's word: what is left to do is the grant, which needs no check and no place in the queue.
        Log("Payment for " + id + " went through; its goods are kept until the shop can grant them.");
        std::vector<std::string> kept = PaidNotGranted();
        kept.push_back(id);
        Preferences::SetString(PaidNotGrantedPrefsKey, Text::Join(kept, ";"));
    }
    ForgetWaitProduct();
}

std::vector<std::string> Purchasing_Yoomoney::PaidNotGranted() {
    return Text::SplitNonEmpty(Preferences::GetString(PaidNotGrantedPrefsKey, ""), ';');
}

void Purchasing_Yoomoney::ForgetPaidNotGranted(const std::string& productId) {
    std::vector<std::string> kept = PaidNotGranted();
    const auto granted = std::ranges::find(kept, productId);
    if (granted == kept.end()) return;
    kept.erase(granted);
    if (kept.empty()) {
        Preferences::DeleteKey(PaidNotGrantedPrefsKey);
    } else {
        Preferences::SetString(PaidNotGrantedPrefsKey, Text::Join(kept, ";"));
    }
    Preferences::CommitThisFrame();
}

Tools::Task<Purchasing_Yoomoney::CheckAnswer> Purchasing_Yoomoney::CheckPayment() {
    using Request = CorvellKit::RestAPI::Yoomoney::CheckPaymentRequest;
    auto request = std::dynamic_pointer_cast<Request>(_unansweredCheck);
    if (!request || request->IsGivenUp()) request = _restApi->CheckPayment();
    _unansweredCheck = nullptr;
    const float timeout = YoomoneyConfig::Get().checkTimeoutSeconds;
    const float start = Time::UnscaledNow();
    co_await Until(
        [&] { return request->IsComplete() || request->IsGivenUp() || Time::UnscaledNow() - start >= timeout; });
    CheckAnswer answer;
    if (!request->IsComplete()) {
        if (!request->IsGivenUp()) _unansweredCheck = request;
        Log("Payment check did not answer in time; it counts as pending.");
        co_return answer;
    }
    const auto& response = request->GetResponse();
    if (!request->IsSuccess() || !response) {
        Log("Payment check failed or could not be read; it counts as pending.");
        co_return answer;
    }
    // Read by name: an unknown status is not taken for NotFound.
    answer.status = ParseEnum<PaymentStatus>(response->status);
    if (!answer.status) Log("Payment check answered the unknown status \"" + response->status + "\"; pending.");
    answer.payResult = response->payResult;
    co_return answer;
}

}  // namespace Template::Purchasing::Yoomoney
