/*
 * Runs a shop purchase through one of two checkouts and hands back a purchase result, where null
 * means the backend must be asked how the payment ended. The web checkout fetches a page address,
 * remembers the payment, then lets a session show the page until a flag says it is closed. The SDK
 * checkout makes two plugin calls, tokenization and confirmation, with the backend creating the
 * payment between them. In both, outside events only store a flag or a callback result, and a
 * coroutine polls that state once per frame. The payment is remembered before the step that can
 * take money, and it is forgotten here only when the backend answers with a refusal.
 */
#include "shop/purchasing/yoomoney/YoomoneyCheckout.h"

#include <stdexcept>

#include "engine/content/Fields.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/net/Url.h"
#include "engine/scene/SceneObject.h"
#include "platform/payments/NativePlugins.h"
#include "platform/payments/WebView.h"
#include "services/kit/core/CorvellKitConfig.h"
#include "services/kit/network/IRestAPI.h"
#include "shop/purchasing/yoomoney/Purchasing_Yoomoney.h"
#include "shop/purchasing/yoomoney/YoomoneyConfig.h"

using namespace Engine;
using Platform::PluginArgument;

namespace Template::Purchasing::Yoomoney {

REGISTER_TYPE(PurchasingYoomoneyWebViewTokenization, Component);
REGISTER_TYPE(PurchasingYoomoneyAndroidSdkTokenization, Component);

namespace {

constexpr const char* UrlScheme = "ironhowl";
constexpr float FadeSeconds = 0.4f;

/// What the log may show of an address: its query can carry the payment's secrets.
std::string Loggable(const std::string& url) {
    const auto parsed = Url::Parse(url);
    return parsed ? parsed->WithoutQuery() : "(not an address)";
}

/// Waits for the backend's answer, at most the configured time; false when it has not come.
Routine AwaitAnswer(std::shared_ptr<CorvellKit::BaseRequestBase> request, bool* answered) {
    // The request is taken by shared pointer so that it outlives every suspension of this routine.
    // Time is measured unscaled, so a slowed or paused game clock does not stretch the wait.
    const float timeout = YoomoneyConfig::Get().checkTimeoutSeconds;
    const float start = Time::UnscaledNow();
    while (!request->IsComplete() && Time::UnscaledNow() - start < timeout) co_await NextFrame;
    *answered = request->IsComplete();
}

}  // namespace

bool IsOpenablePaymentUrl(const std::string& url) {
    const auto parsed = Url::Parse(url);
    if (!parsed) return false;
    if (parsed->scheme == "https") return true;
    // All three conditions must hold for plain http. A loopback host passes while the configured
    // server is not production and is refused once it is; any other http host is refused on both.
    return parsed->scheme == "http" && parsed->IsLoopback() &&
           !CorvellKit::CorvellKitConfig::Get().Server.IsProduction();
}

// The payment page.

Tools::Task<bool> WebViewPuchasingSession::ShowPaymentPage(std::string paymentUrl, bool autoCloseWindowAfterPurchase,
                                                           bool disableSafeBrowsing) {
    // Guards the flags and view references below, which belong to one page at a time. The session
    // can be used again once this task has ended, since the end clears the running flag.
    if (IsRunning()) throw std::logic_error("Session is already running.");
    _isOpen = true;
    // Cleared for each page, otherwise a reused session would report the previous page's payment
    // attempt, or end the wait below before the new page was shown.
    _paymentTryHappened = false;
    _isWebViewClosed = false;
    auto& browsing = Platform::IWebBrowsing::Current();
    // The choice decides what the result means. The in-app view can be watched, so it reports true
    // only after a success page. The safe-browsing tab reports true however it was closed, so a
    // player who leaves it without paying still sends the web checkout to the backend for the
    // answer.
    if (!browsing.IsSafeBrowsingAvailable() || disableSafeBrowsing) {
        Log::Info("Showing the payment page in the in-app web view.");
        OpenInAppView(paymentUrl, autoCloseWindowAfterPurchase);
    } else {
        Log::Info("Showing the payment page in the safe-browsing view.");
        // The callback may come after the session is gone, so it carries a reference to it and
        // checks that before touching any member.
        browsing.OpenSafeBrowsing(paymentUrl, [this, alive = Ref<Receiver>(this)] {
            if (!alive) return;
            Log::Info("Safe-browsing view is closing.");
            // The page cannot be watched there: the backend tells whether a payment was made.
            _paymentTryHappened = true;
            _isWebViewClosed = true;
        });
    }
    while (!_isWebViewClosed) co_await NextFrame;
    Log::Info("Payment window closed.");
    // Destroyed here, by the waiting task, and not in the callbacks: those run from the view's own
    // events and only raise flags. In the safe-browsing case no object was created and this does
    // nothing.
    if (_webViewSceneObject) Destroy(_webViewSceneObject);
    _webViewSceneObject = nullptr;
    _webView = nullptr;
    _isOpen = false;
    co_return _paymentTryHappened;
}

void WebViewPuchasingSession::OpenInAppView(const std::string& paymentUrl, bool autoClose) {
    _webViewSceneObject = SceneObject::Create("Purchase WebView");
    // The page has to outlast a scene change, since the waiting task still depends on its events.
    _webViewSceneObject->SurviveSceneLoads();
    _webView = Platform::IWebBrowsing::Current().AddWebView(*_webViewSceneObject);
    if (!_webView) {
        Log::Error("There is no web view to show the payment page in.");
        // Marks the page as closed so that the loop in ShowPaymentPage ends at once. No attempt
        // was recorded, so the web checkout then reports a cancelled purchase.
        _isWebViewClosed = true;
        return;
    }
    // Closing by the player raises only the closed flag. An attempt recorded earlier by the
    // success page is kept, so paying first and closing afterwards still returns true.
    _webView->OnShouldClose = [this, alive = Ref<Receiver>(this)] {
        if (alive) _isWebViewClosed = true;
        return true;
    };
    // Any message closes the page, whatever its text. It does not count as a payment attempt by
    // itself; only a success page seen before it does.
    _webView->OnMessageReceived.Subscribe(this, [this](const std::string& message) {
        Log::Info("WebView message: " + Loggable(message));
        CloseView();
    });
    if (autoClose) {
        // Reacts when the success page starts loading, so the view goes away without waiting for
        // the page to finish. The attempt is recorded before the view is closed.
        _webView->OnPageStarted.Subscribe(this, [this](const std::string& url) {
            if (IsSuccessPage(url)) {
                OnSuccessPage();
                CloseView();
            }
        });
    } else {
        // Here the page stays open for the player to read and close. The attempt is recorded only
        // once the success page has loaded with status 200; the closed flag comes later from the
        // close or message handler.
        _webView->OnPageFinished.Subscribe(this, [this](int status, const std::string& url) {
            if (status == 200 && IsSuccessPage(url)) OnSuccessPage();
        });
    }
    _webView->AddUrlScheme(UrlScheme);
    _webView->SetFrame({0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    // Loading starts only after the handlers and the scheme are in place, so that no event of the
    // first page is missed.
    _webView->Load(paymentUrl);
    _webView->Show(FadeSeconds);
}

bool WebViewPuchasingSession::IsSuccessPage(const std::string& url) const {
    // Without a configured host the path alone tells: a page taken for the success page only makes the backend be
    // asked, whereas a success page missed would leave a payment made and never granted.
    const std::string& host = YoomoneyConfig::Get().checkoutHost;
    // A substring search, so what stands before the host or after the path, such as a query, does
    // not prevent a match.
    return url.find(host + std::string(Platform::CheckoutSuccessPath)) != std::string::npos;
}

void WebViewPuchasingSession::OnSuccessPage() {
    Log::Info("Payment success page detected.");
    _paymentTryHappened = true;
}

void WebViewPuchasingSession::CloseView() {
    // The member is emptied before the view is hidden, so a second call finds nothing to hide. The
    // scene object stays until ShowPaymentPage sees the flag and destroys it.
    if (const auto view = std::exchange(_webView, nullptr)) view->Hide(FadeSeconds);
    _isWebViewClosed = true;
}

// May be called any number of times: each reference is taken out as it is used. After a page that
// ended normally both are already empty. The real work is for a session destroyed while its page
// is still open.
void WebViewPuchasingSession::Dispose() {
    if (const auto view = std::exchange(_webView, nullptr)) {
        view->Stop();
        view->Hide(FadeSeconds);
    }
    if (const auto object = std::exchange(_webViewSceneObject, nullptr)) Destroy(object);
    _isOpen = false;
}

// The web checkout.

void PurchasingYoomoneyWebViewTokenization::Describe(Fields<PurchasingYoomoneyWebViewTokenization>& fields) {
    fields.Add("autoCloseWindowAfterPurchase", &PurchasingYoomoneyWebViewTokenization::AutoCloseWindowAfterPurchase);
}

// The order is address, check, remember, show. A failure before the payment is remembered leaves
// nothing to ask the backend about, because the player has not yet seen a page to pay on.
Tools::Task<CheckoutResult> PurchasingYoomoneyWebViewTokenization::PerformTokenization(
    std::shared_ptr<const Product_Yoomoney> product, RestApiPtr restApi, bool, bool disableSafeBrowsing) {
    const auto request = restApi->GetPaymentUrl(product->ProductId(), Purchasing_Yoomoney::UserMail());
    bool answered = false;
    co_await AwaitAnswer(request, &answered);
    const auto& response = request->GetResponse();
    const std::string paymentUrl = response ? response->paymentUrl : "";
    // No answer in time and an address that may not be opened end the same way, before anything is
    // remembered or shown.
    if (!answered || !IsOpenablePaymentUrl(paymentUrl)) {
        Log::Error("Failed to get payment URL, product " + product->ProductId() +
                   " is probably not registered at Corvell backend");
        co_return std::make_shared<PurchaseFailed>(product, paymentUrl);
    }

    // Nothing is paid yet: a payment that could not be remembered must not be made, or a start after a kill would
    // know nothing of it.
    if (!co_await Purchasing_Yoomoney::RememberPayment(product->ProductId())) {
        Log::Warning("The payment page for " + product->ProductId() +
                     " is not shown: the game cannot be saved, so the payment could not be remembered.");
        co_return std::make_shared<PurchaseFailed>(product, CannotRememberError);
    }
    Log::Info("Showing WebView for url " + Loggable(paymentUrl) + "...");
    const auto session = std::make_shared<WebViewPuchasingSession>();
    const bool paymentTried =
        co_await session->ShowPaymentPage(paymentUrl, AutoCloseWindowAfterPurchase, disableSafeBrowsing);
    session->Dispose();
    if (paymentTried) {
        Log::Info("WebView closed after tokenization.");
        // Null is not an error: it tells the caller that a payment was attempted and its state has
        // to come from the backend.
        co_return nullptr;
    }
    Log::Info("WebView closed, cancelling tokenization.");
    // Still remembered: the player may have paid and closed the page before the success page came, and the back-end
    // asks about it before it is forgotten.
    co_return std::make_shared<UserCancelledPurchase>(product);
}

// The provider's SDK.

void PurchasingYoomoneyAndroidSdkTokenization::Describe(Fields<PurchasingYoomoneyAndroidSdkTokenization>& fields) {
    using Self = PurchasingYoomoneyAndroidSdkTokenization;
    // The operation names are strings that the plugin calls by, so they must stay in step with it.
    // Renaming a method in C++ alone changes nothing there, while changing a string would leave
    // the checkout waiting for a callback that no longer finds its method.
    fields.Add("testMode", &Self::_testMode)
        .Add("showLog", &Self::_showLog)
        .Operation("AndroidCallback_OnTokenizationFinished", &Self::AndroidCallback_OnTokenizationFinished)
        .Operation("AndroidCallback_OnTokenizationCanceled", &Self::AndroidCallback_OnTokenizationCanceled)
        .Operation("AndroidCallback_OnConfirmationCanceled", &Self::AndroidCallback_OnConfirmationCanceled)
        .Operation("AndroidCallback_OnTokenizationError", &Self::AndroidCallback_OnTokenizationError)
        .Operation("AndroidCallback_OnConfirmationError", &Self::AndroidCallback_OnConfirmationError)
        .Operation("AndroidCallback_OnConfirmationFinished", &Self::AndroidCallback_OnConfirmationFinished)
        .Operation("AndroidCallback_OnNativeCodeError", &Self::AndroidCallback_OnNativeCodeError);
}

void PurchasingYoomoneyAndroidSdkTokenization::OnStarted() {
    // Checked at start, since a wrong name would otherwise show only later, as a checkout whose
    // callbacks never arrive.
    if (GetObject()->Name() != SceneObjectNameForAndroidCallback) {
        throw std::logic_error("The object of PurchasingYoomoneyAndroidSdkTokenization must be named \"" +
                               std::string(SceneObjectNameForAndroidCallback) +
                               "\" for the Android callbacks to work.");
    }
}

void PurchasingYoomoneyAndroidSdkTokenization::AndroidCallback_OnTokenizationFinished(std::string json) {
    const auto object = JSONObject::Parse(json);
    if (!object) {
        // An unreadable answer is stored as an exception result and not dropped: WaitForCallback
        // ends only when some result is present.
        _nativeCallbackResult = AndroidException{"The tokenization callback could not be read"};
        return;
    }
    _nativeCallbackResult = TokenizationSuccess{object->GetString("paymentToken"), object->GetInt("paymentMethodType")};
}

namespace {

// Serves both error callbacks. The result does not say which step failed; Run supplies that
// through the stage it passes to FailureOf.
PurchasingYoomoneyAndroidSdkTokenization::IYooKassaCallbackResult ErrorFrom(const std::string& json) {
    const auto object = JSONObject::Parse(json);
    if (!object)
        return PurchasingYoomoneyAndroidSdkTokenization::AndroidException{"The error callback could not be read"};
    return PurchasingYoomoneyAndroidSdkTokenization::PaymentError{
        object->GetInt("errorCode"), object->GetString("errorDescription"), object->GetString("errorFailingUrl")};
}

}  // namespace

void PurchasingYoomoneyAndroidSdkTokenization::AndroidCallback_OnTokenizationError(std::string json) {
    _nativeCallbackResult = ErrorFrom(json);
}

void PurchasingYoomoneyAndroidSdkTokenization::AndroidCallback_OnConfirmationError(std::string json) {
    _nativeCallbackResult = ErrorFrom(json);
}

Tools::Task<CheckoutResult> PurchasingYoomoneyAndroidSdkTokenization::PerformTokenization(
    RestApiPtr restApi, std::shared_ptr<const Product_Yoomoney> product, bool isTest) {
    return Run(std::move(restApi), std::move(product), isTest);
}

// Has no time limit, as the player may take long over the SDK's screens. The stored result must be
// reset before the plugin call that will produce the next one, or this returns at once with the
// old one.
Routine PurchasingYoomoneyAndroidSdkTokenization::WaitForCallback() {
    while (!_nativeCallbackResult) co_await NextFrame;
}

// Must be called only after WaitForCallback, as it reads the stored result unchecked. It returns
// null for the two success kinds, so one that comes at the wrong stage, such as
// ConfirmationFinished during tokenization, falls through to the caller's "Unexpected callback"
// failure.
CheckoutResult PurchasingYoomoneyAndroidSdkTokenization::FailureOf(
    const std::shared_ptr<const Product_Yoomoney>& product, Stage stage) const {
    const bool isPayment = stage == Stage::Tokenization;
    if (std::holds_alternative<PaymentCancelled>(*_nativeCallbackResult)) {
        Log(isPayment ? "Received callback from YooKassa - user cancelled payment"
                      : "Received callback from YooKassa - user cancelled confirmation");
        return std::make_shared<UserCancelledPurchase>(product);
    }
    if (const auto* error = std::get_if<PaymentError>(&*_nativeCallbackResult)) {
        Log::Error(Text::Format(
            isPayment ? "Received callback from YooKassa - payment failed with code {0}, {1}, url {2}"
                      : "Received callback from YooKassa - confirmation failed with code {0}, {1}, url {2}",
            error->ErrorCode, error->ErrorDescription, Loggable(error->ErrorFailingUrl)));
        return std::make_shared<PurchaseFailed>(product, error->ErrorDescription);
    }
    if (const auto* exception = std::get_if<AndroidException>(&*_nativeCallbackResult)) {
        Log::Error("Received callback from YooKassa - Android exception happened: " + exception->Message);
        return std::make_shared<PurchaseFailed>(product, exception->Message);
    }
    return nullptr;
}

Tools::Task<CheckoutResult> PurchasingYoomoneyAndroidSdkTokenization::Run(
    RestApiPtr restApi, std::shared_ptr<const Product_Yoomoney> product, bool isTest) {
    const YoomoneyConfig& config = YoomoneyConfig::Get();
    // Leftovers of an earlier checkout are cleared first: a late callback would otherwise be taken
    // for this one's answer, and IsPaymentCreated would speak of the previous payment.
    _nativeCallbackResult.reset();
    _paymentCreated = false;
    // Either source turns test mode on. With isTest true and the component's mode Disabled, the
    // test method is called and the provider's keys are not required, but the forced-failure flag
    // stays false.
    const bool testMode = isTest || _testMode != SdkTestMode::Disabled;
    if (!testMode && !config.HasProviderKeys()) {
        const std::string message = "The payment provider's keys are not configured (configs/shop/YoomoneyConfig)";
        Log::Error("Cannot start YooKassa Android SDK: " + message);
        co_return std::make_shared<PurchaseFailed>(product, message);
    }
    Log(fmt::format("Starting tokenization with  YooKassa Android SDK, test mode: {0}", _testMode));

    // The plugin's class is released when this task ends, however it ends.
    std::unique_ptr<Platform::IPluginClass> plugin;
    // The plugin takes these by position, so the order and the empty places must be kept: eleven
    // values for a normal start, and fifteen once the four test flags are appended.
    std::vector<PluginArgument> arguments{
        product->ProductId(), std::string(),    config._clientApplicationKey, std::to_string(product->WholeRoubles()),
        std::string("RUB"),   config._shopId,   std::string("OFF"),           std::monostate(),
        std::monostate(),     std::monostate(), config._authCenterCliendId};
    if (testMode) arguments.insert(arguments.end(), {true, true, true, _testMode == SdkTestMode::TestFail});
    // Opening the class or calling it may throw. At this point no payment has been remembered or
    // created, so a plain failure is enough.
    try {
        plugin = Platform::INativePlugins::Current().OpenClass(config.AndroidPluginClassname);
        plugin->CallStatic(
            std::string(testMode ? StartTestTokenizationAndroidMethodName : StartTokenizationAndroidMethodName),
            arguments);
    } catch (const std::exception& exception) {
        Log::Error(std::string("Exception happend during YooKassa Android SDK: ") + exception.what());
        co_return std::make_shared<PurchaseFailed>(product, exception.what());
    }
    Log("Call to YooKassa Android SDK finished, waiting for callback with resulting payment token from Android "
        "plugin...");
    co_await WaitForCallback();

    const auto* token = std::get_if<TokenizationSuccess>(&*_nativeCallbackResult);
    if (!token) {
        if (auto failure = FailureOf(product, Stage::Tokenization)) co_return failure;
        co_return std::make_shared<PurchaseFailed>(product, "Unexpected callback from YooKassa");
    }
    Log("Tokenization succeeded, sending the payment token to the backend.");
    // Copied out now because the stored result, which the token pointer looks into, is reset
    // before the confirmation call that needs this value.
    const int paymentMethodType = token->PaymentMethodType;
    // The backend creates the payment from the token and may charge the card at once: the payment is remembered
    // before the request goes, so that a kill while it is answered leaves it to ask about, and it is not created at
    // all when it cannot be remembered.
    if (!co_await Purchasing_Yoomoney::RememberPayment(product->ProductId())) {
        Log::Warning("The payment for " + product->ProductId() +
                     " is not created: the game cannot be saved, so it could not be remembered.");
        co_return std::make_shared<PurchaseFailed>(product, CannotRememberError);
    }
    const auto request = restApi->CreatePayment(product->ProductId(), token->PaymentToken);
    bool answered = false;
    co_await AwaitAnswer(request, &answered);
    // Two forms of silence are treated alike: the wait ran out, or the request completed with
    // NoReply. Neither proves that no payment exists, so unlike the refusal below this branch does
    // not forget it.
    if (!answered || request->Outcome().status == CorvellKit::ErrorCode::NoReply) {
        // The backend may have created the payment, and charged the card, all the same.
        Log::Error(
            "Failed to create payment on backend after tokenization: no answer; it stays remembered, for "
            "the backend to be asked about it again.");
        co_return std::make_shared<PurchaseFailed>(product, "no answer in time");
    }
    if (!request->IsSuccess()) {
        const std::string message = request->Outcome().message;
        Log::Error("Failed to create payment on backend after tokenization: " + message);
        // The backend did answer and refused, so there is no payment left to ask about. Keeping it
        // remembered would have the backend asked about a payment that was never created.
        Purchasing_Yoomoney::ForgetPayment(product->ProductId());
        co_return std::make_shared<PurchaseFailed>(product, message);
    }
    // From here on the payment exists, and only the backend can tell whether it was paid: a confirmation that the
    // player left or that failed may have come after the bank took the money, as a web page closed before its
    // success page may.
    _paymentCreated = true;
    const auto& response = request->GetResponse();
    const std::string confirmationUrl = response ? response->paymentUrl : "";
    // Failing from here on does not forget the payment. The caller gets PurchaseFailed while
    // IsPaymentCreated stays true, which tells it that the backend still has the last word.
    if (!IsOpenablePaymentUrl(confirmationUrl)) {
        const auto outcome = request->Outcome();
        const std::string text = fmt::format("Failed to create payment on backend after tokenization: {0} {1} {2}",
                                             outcome.status, outcome.message, Loggable(confirmationUrl));
        Log::Error(text);
        co_return std::make_shared<PurchaseFailed>(product, text);
    }

    // Needed before the second wait. With the tokenization result still in place WaitForCallback
    // would return at once, FailureOf would give null for TokenizationSuccess, and the checkout
    // would end as "Unexpected callback" before the player could confirm.
    _nativeCallbackResult.reset();
    JSONObject confirmation{{"confirmationUrl", confirmationUrl},
                            {"paymentMethodType", paymentMethodType},
                            {"clientApplicationKey", config._clientApplicationKey},
                            {"shopId", config._shopId}};
    if (testMode) {
        confirmation.Add("showLogs", true)
            .Add("googlePayTestEnvironment", true)
            .Add("mockMode", true)
            .Add("completeWitError", _testMode == SdkTestMode::TestFail);
    }
    try {
        // Uses the plugin class opened for tokenization, which is why it is held for the whole
        // task and not released after the first call.
        plugin->CallStatic(std::string(StartConfirmationAndroidMethodName), {confirmation.ToString()});
    } catch (const std::exception& exception) {
        Log::Error(std::string("Exception happend during YooKassa Android SDK confirmation call: ") + exception.what());
        co_return std::make_shared<PurchaseFailed>(product, exception.what());
    }
    co_await WaitForCallback();
    // Finished means only that the SDK's confirmation step ended. Null is returned and not a
    // success, because whether the money was taken is for the backend to say.
    if (std::holds_alternative<ConfirmationFinished>(*_nativeCallbackResult)) {
        Log("Received confirmation callback from YooKassa - confirmation finished, may proceed to backend payment "
            "status polling.");
        co_return nullptr;
    }
    if (auto failure = FailureOf(product, Stage::Confirmation)) co_return failure;
    co_return std::make_shared<PurchaseFailed>(product, "Unexpected callback from YooKassa");
}

// Covers progress messages only; errors and warnings go straight to the engine's log and appear
// even when _showLog is off. Despite the shared name, Log::Info inside this class still reaches
// the engine's logger, since a name before :: is never looked up as a function.
void PurchasingYoomoneyAndroidSdkTokenization::Log(const std::string& message) const {
    if (_showLog) Log::Info("[Purchasing Yoomoney Android] " + message);
}

}  // namespace Template::Purchasing::Yoomoney
