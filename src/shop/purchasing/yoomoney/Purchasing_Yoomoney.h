#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/content/Enum.h"
#include "shop/purchasing/PurchasingBase.h"
#include "shop/purchasing/yoomoney/Product_Yoomoney.h"

namespace CorvellKit {
class BaseRequestBase;
}

namespace CorvellKit::RestAPI {
class IYoomoneyRestAPI;
}

namespace Template::Purchasing::Yoomoney {

class PurchasingYoomoneyAndroidSdkTokenization;
class PurchasingYoomoneyWebViewTokenization;

/// Sells the shop's real-money items in roubles through the payment provider. The products and the state of a payment
/// live on the maker's backend; the money is taken on the provider's web checkout or through its SDK, and then the
/// backend is asked once a second until it knows how the payment ended. A payment is remembered from the moment its
/// address comes until its outcome is known, so that a later start grants it; a paid one is forgotten with its goods,
/// in one commit.
///
/// The backend's payment check names no payment: one payment is under way at a time, whatever the product.
class Purchasing_Yoomoney : public PurchasingBase {
public:
    enum class ViewType { WebView = 0, WebViewDisableSafeBrowsing = 1, Native = 2 };
    enum class YoomoneyTestMode { Disabled = 0, TestMode = 1, TestFail = 2 };
    class Transaction;

    /// Pending answers after which a purchase is given up, its payment still remembered.
    static constexpr int CheckPaymentDelay = 45;
    /// Checks that the restore at start-up makes at most.
    static constexpr int RestoreCheckCount = 10;
    static constexpr std::string_view WaitProductPrefsKey = "CorvellGames.Purchasing_Yoomoney.WaitProduct";
    static constexpr std::string_view UserMailPrefsKey = "Purchasing_Yoomoney/userMail";
    /// The product of a remembered payment whose page the player closed before the provider's success page, or whose
    /// confirmation in the provider's SDK the player left or that failed, while the backend could not yet tell whether
    /// it was paid.
    static constexpr std::string_view ClosedCheckoutPrefsKey = "CorvellGames.Purchasing_Yoomoney.ClosedCheckout";
    /// Products paid for that the shop could not grant, as it does not know them, separated by ";". The backend's
    /// word on them is in, so they hold up no payment; each start offers them to the shop again.
    static constexpr std::string_view PaidNotGrantedPrefsKey = "CorvellGames.Purchasing_Yoomoney.PaidNotGranted";

    static void Describe(Engine::Fields<Purchasing_Yoomoney>& fields);

    /// Loads the catalogue; tries again every few seconds until it has it. Throws without a backend.
    Engine::Routine Initialize(std::shared_ptr<CorvellKit::RestAPI::IYoomoneyRestAPI> restApi);
    /// Asks the backend how the remembered payment ended; afterwards `RestoreProductId` holds its product if it was
    /// paid. The payment stays remembered while its outcome is unknown, except one whose page was closed that the
    /// backend still calls pending when a purchase waits for it (`beforePurchase`).
    Engine::Routine RestoreProduct(bool beforePurchase = false);
    const std::string& RestoreProductId() const { return restoreProductId; }
    /// To be called once the restored product has been granted: the payment is forgotten in the same frame. Goods that
    /// the shop could not grant are kept among the paid ones not granted, for a later start, and the payment, whose
    /// outcome is known, no longer holds up the next one.
    void ClearRestoreProductId(bool granted = true);
    /// How many remembered payments this run has found paid and granted, and the product of the last of them.
    int GrantedRestoreCount() const { return grantedRestores; }
    const std::string& LastGrantedRestore() const { return lastGrantedRestore; }
    /// The products paid for and not granted yet, oldest first.
    static std::vector<std::string> PaidNotGranted();
    /// To be called in the frame that grants one of them: it is forgotten in the same commit.
    static void ForgetPaidNotGranted(const std::string& productId);
    /// The product of a payment that was handed to the provider and whose outcome is not known; empty for none.
    static std::string WaitProduct();
    /// Remembers the payment of a product before anything can be paid on it: once its page has an address, or before
    /// the backend creates it from a card's token. A kill while the page is still open, while a bank confirms or
    /// while the backend answers, leaves it for the next start to ask about. The task says whether it reached the
    /// disk; if it did not, nothing is remembered, and the payment must not be made.
    static Tools::Task<bool> RememberPayment(std::string productId);
    /// Forgets the remembered payment of a product once it has ended with nothing paid; any other is kept.
    static void ForgetPayment(const std::string& productId);
    /// Whether the remembered payment is one whose checkout ended before its success page or its confirmation (see
    /// `ClosedCheckoutPrefsKey`). Such a payment holds up no later purchase for long: the restore before it asks about
    /// it, and one that the backend still calls pending then is forgotten.
    static bool IsClosedCheckout();
    /// Tells the player that a payment went to the provider and is not confirmed: the money may have been taken, and
    /// what it buys comes once a later check finds it paid.
    static void TellPaymentNotConfirmed();

    YoomoneyTestMode TestMode() const;
    void SetTestMode(YoomoneyTestMode mode);
    /// The address for payment receipts.
    static std::string UserMail();
    static void SetUserMail(const std::string& mail);

    bool IsInitialized() const override { return _restApi && _products.has_value(); }
    bool TryGetProducts(std::vector<std::shared_ptr<const IProduct>>& products) const override;
    bool TryGetProduct(const std::string& productId, std::shared_ptr<const IProduct>& product) const override;
    /// A purchase while another payment is under way or remembered ends at once as failed.
    TransactionPtr StartPurchase(const std::string& productId, bool testPurchase,
                                 const std::string& tenjinInstallId) override;
    /// Nothing is sold for good here: throws.
    bool TryCheckIsPurchased(const IProduct& nonConsumableProduct, bool& isPurchased) const override;

    Tools::Task<std::shared_ptr<const IInitializationResult>> WaitInitialization() override;
    Tools::Task<std::vector<std::shared_ptr<const IProduct>>> GetProducts() override;
    Tools::Task<std::shared_ptr<const IProduct>> GetProduct(std::string productId) override;
    Tools::Task<bool> CheckIsPurchased(std::shared_ptr<const IProduct> product) override;
    /// Nothing to restore from the backend this way: an empty list at once.
    Tools::Task<std::vector<std::shared_ptr<const IPurchaseResult>>> RestorePurchases();

    ViewType View = ViewType::WebView;

protected:
    TransactionPtr CreateTransaction(const std::string& productId, bool testPurchase) override;
    Engine::Routine PerformTransaction(TransactionPtr transaction) override;
    /// Forgets a paid payment: the caller grants its goods in the same frame.
    void ConsumeTransactionImpl(const TransactionPtr& transaction) override;
    void CancelTransactionImpl(const TransactionPtr&) override {}
    std::string PurchasingName() const override { return "Yoomoney"; }

private:
    struct CheckAnswer;
    /// The backend's answer to one payment check. A failed or unreadable answer, one with another status than the
    /// four, and one that has not come within the time-out read as pending.
    Tools::Task<CheckAnswer> CheckPayment();
    /// The result of a purchase whose page was closed before the success page, or whose payment the backend created
    /// and whose confirmation did not finish: the player may have paid on it all the same, so the backend is asked
    /// once. Paid, it is a success; unknown, the payment stays remembered as closed; otherwise `cancelled` stands.
    Tools::Task<std::shared_ptr<const IPurchaseResult>> SettleClosedCheckout(
        std::shared_ptr<const Product_Yoomoney> product, std::shared_ptr<const IPurchaseResult> cancelled);
    std::shared_ptr<const Product_Yoomoney> FindYoomoneyProduct(const std::string& productId) const;
    static void ForgetWaitProduct();

    Engine::Ref<PurchasingYoomoneyWebViewTokenization> _webViewTokenization;
    Engine::Ref<PurchasingYoomoneyAndroidSdkTokenization> _androidSdkTokenization;
    std::shared_ptr<CorvellKit::RestAPI::IYoomoneyRestAPI> _restApi;
    std::string restoreProductId;
    int grantedRestores = 0;
    std::string lastGrantedRestore;
    std::optional<std::vector<std::shared_ptr<const Product_Yoomoney>>> _products;
    float _catalogueRetrySeconds = 5;  ///< real s between tries to load the catalogue
    /// A check that has not answered in time is still in the kit's queue: a new one would be refused as its duplicate.
    std::shared_ptr<CorvellKit::BaseRequestBase> _unansweredCheck;
    bool _isRestoring = false;
};

ENUM_NAMES(Purchasing_Yoomoney::ViewType, WebView, WebViewDisableSafeBrowsing, Native);
ENUM_NAMES(Purchasing_Yoomoney::YoomoneyTestMode, Disabled, TestMode, TestFail);

class Purchasing_Yoomoney::Transaction final : public ITransaction {
public:
    Transaction(std::shared_ptr<const Product_Yoomoney> product, bool isTestPurchase)
        : _product(std::move(product)), _isTestPurchase(isTestPurchase) {}

    std::shared_ptr<const IProduct> Product() const override { return _product; }
    const std::shared_ptr<const Product_Yoomoney>& YoomoneyProduct() const { return _product; }
    std::shared_ptr<const IPurchaseResult> Result() const override { return _result; }
    bool IsRestoredTransaction() const override { return false; }
    bool IsTestPurchase() const { return _isTestPurchase; }
    std::string ToString() const override;

    void SetResult(std::shared_ptr<const IPurchaseResult> result) { _result = std::move(result); }

private:
    std::shared_ptr<const Product_Yoomoney> _product;
    std::shared_ptr<const IPurchaseResult> _result;
    bool _isTestPurchase;
};

}  // namespace Template::Purchasing::Yoomoney
