#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/content/Enum.h"
#include "engine/scene/Component.h"
#include "shop/purchasing/Purchasing.h"
#include "shop/purchasing/yoomoney/Product_Yoomoney.h"
#include "toolkit/tasks/Task.h"

namespace CorvellKit::RestAPI {
class IYoomoneyRestAPI;
}

namespace Platform {
class IWebView;
}

// The two checkouts of the YooMoney back-end. Each task ends with a final outcome (`UserCancelledPurchase` or
// `PurchaseFailed`), or with none: the player went through the payment, and the backend must now tell how it ended.
namespace Template::Purchasing::Yoomoney {

using CheckoutResult = std::shared_ptr<const IPurchaseResult>;
using RestApiPtr = std::shared_ptr<CorvellKit::RestAPI::IYoomoneyRestAPI>;

/// Whether a payment address from the backend may be opened: an absolute https address, or in the develop build an
/// http one of a loopback host.
bool IsOpenablePaymentUrl(const std::string& url);

/// One payment page, in the application's web view or in the system's safe-browsing tab.
class WebViewPuchasingSession : public Engine::Receiver {
public:
    WebViewPuchasingSession() = default;
    WebViewPuchasingSession(const WebViewPuchasingSession&) = delete;
    ~WebViewPuchasingSession() { Dispose(); }

    /// True when a payment was attempted: the success page was seen, or the safe-browsing tab was closed. Throws
    /// "Session is already running." while a page is open.
    Tools::Task<bool> ShowPaymentPage(std::string paymentUrl, bool autoCloseWindowAfterPurchase,
                                      bool disableSafeBrowsing);
    /// Hides a view that is still open and destroys its object.
    void Dispose();

    bool IsRunning() const { return _isOpen; }

private:
    void OpenInAppView(const std::string& paymentUrl, bool autoClose);
    bool IsSuccessPage(const std::string& url) const;
    void OnSuccessPage();
    void CloseView();

    Engine::Ref<Engine::SceneObject> _webViewSceneObject;
    Engine::Ref<Platform::IWebView> _webView;
    bool _paymentTryHappened = false;
    bool _isWebViewClosed = false;
    bool _isOpen = false;  ///< from the page's start until the session has seen it closed
};

/// The provider's web checkout: the backend gives the page's address, and the player pays on it.
class PurchasingYoomoneyWebViewTokenization : public Engine::Component {
public:
    static void Describe(Engine::Fields<PurchasingYoomoneyWebViewTokenization>& fields);

    /// `isTest` is not used: the backend decides whether the page takes real money.
    Tools::Task<CheckoutResult> PerformTokenization(std::shared_ptr<const Product_Yoomoney> product, RestApiPtr restApi,
                                                    bool isTest, bool disableSafeBrowsing);

    /// Close the view as soon as the success page starts loading.
    bool AutoCloseWindowAfterPurchase = true;
};

/// The provider's SDK, through the phone's plugin: card or wallet to a payment token, the backend creates the
/// payment from it, and the SDK confirms it.
class PurchasingYoomoneyAndroidSdkTokenization : public Engine::Component {
public:
    enum class SdkTestMode { Disabled = 0, TestMode = 1, TestFail = 2 };

    struct TokenizationSuccess {
        std::string PaymentToken;
        int PaymentMethodType = 0;
    };
    struct PaymentCancelled {};
    struct PaymentError {
        int ErrorCode = 0;
        std::string ErrorDescription;
        std::string ErrorFailingUrl;
    };
    struct ConfirmationFinished {};
    struct AndroidException {
        std::string Message;
    };
    using IYooKassaCallbackResult =
        std::variant<TokenizationSuccess, PaymentCancelled, PaymentError, ConfirmationFinished, AndroidException>;

    static constexpr std::string_view SceneObjectNameForAndroidCallback = "PurchasingYoomoney";
    static constexpr std::string_view StartTokenizationAndroidMethodName = "startTokenization";
    static constexpr std::string_view StartTestTokenizationAndroidMethodName = "startTestTokenization";
    static constexpr std::string_view StartConfirmationAndroidMethodName = "startConfirmation";

    static void Describe(Engine::Fields<PurchasingYoomoneyAndroidSdkTokenization>& fields);

    Tools::Task<CheckoutResult> PerformTokenization(RestApiPtr restApi, std::shared_ptr<const Product_Yoomoney> product,
                                                    bool isTest);

    SdkTestMode TestMode() const { return _testMode; }
    void SetTestMode(SdkTestMode mode) { _testMode = mode; }
    /// The backend created the last checkout's payment from its token, and may have charged the card: however the
    /// checkout ended after that, the payment stays remembered for the backend to tell how it ended.
    bool IsPaymentCreated() const { return _paymentCreated; }

    // What the plugin calls by name.
    void AndroidCallback_OnTokenizationFinished(std::string json);
    void AndroidCallback_OnTokenizationCanceled() { _nativeCallbackResult = PaymentCancelled{}; }
    void AndroidCallback_OnConfirmationCanceled() { _nativeCallbackResult = PaymentCancelled{}; }
    void AndroidCallback_OnTokenizationError(std::string json);
    void AndroidCallback_OnConfirmationError(std::string json);
    void AndroidCallback_OnConfirmationFinished() { _nativeCallbackResult = ConfirmationFinished{}; }
    void AndroidCallback_OnNativeCodeError(std::string message) { _nativeCallbackResult = AndroidException{message}; }

protected:
    void OnStarted() override;

private:
    Tools::Task<CheckoutResult> Run(RestApiPtr restApi, std::shared_ptr<const Product_Yoomoney> product, bool isTest);
    Engine::Routine WaitForCallback();
    enum class Stage { Tokenization, Confirmation };

    /// The result for a callback that is not the expected success, or none.
    CheckoutResult FailureOf(const std::shared_ptr<const Product_Yoomoney>& product, Stage stage) const;
    void Log(const std::string& message) const;

    SdkTestMode _testMode = SdkTestMode::Disabled;
    bool _showLog = false;
    std::optional<IYooKassaCallbackResult> _nativeCallbackResult;
    bool _paymentCreated = false;
};

ENUM_NAMES(PurchasingYoomoneyAndroidSdkTokenization::SdkTestMode, Disabled, TestMode, TestFail);

}  // namespace Template::Purchasing::Yoomoney
