/*
 * Shows a checkout page as a small window with its address, a status and a pay button, loading the
 * page over HTTP without rendering it. Load and Show both lead to Navigate, which reports through
 * the page events, or raises OnMessageReceived for an address with a registered scheme. Pay is
 * itself a navigation, to the success path on the same origin. The address, the loaded flag and
 * the running request are shared by these steps, and Stop ends both the routine and the request.
 */
#include "platform/payments/TestCheckoutView.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/SceneObject.h"
#include "platform/Recorder.h"

using namespace Engine;

namespace Platform {

REGISTER_TYPE(TestCheckoutView, Component);

namespace {

constexpr int PageTimeoutSec = 10;

/// What the window may show of an address: never its query, which may carry a payment's secrets.
std::string Shown(const std::string& url) {
    const auto parsed = Url::Parse(url);
    // An address that does not parse is shown as empty text, as its query could not be cut off.
    return parsed ? parsed->WithoutQuery() : "";
}

class DesktopWebBrowsing final : public IWebBrowsing {
public:
    Ref<IWebView> AddWebView(SceneObject& object) override {
        const auto original = Resources::Load<TestCheckoutView>("platform/test-checkout");
        if (!original) return nullptr;
        const auto view = Instantiate(original, object.GetTransform());
        // Starts hidden, so a Load before the first Show only stores the address, and Show starts
        // the navigation.
        view->GetObject()->SetActive(false);
        return view.As<IWebView>();
    }

    bool IsSafeBrowsingAvailable() const override { return false; }

    void OpenSafeBrowsing(const std::string& url, std::function<void()> onClosed) override {
        // Nothing on a desktop can be watched closing; it counts as closed at once.
        Recorder("webview").Record("safeBrowsing", {{"url", Shown(url)}});
        // Runs before this call returns, so the caller must have its own state ready by then.
        if (onClosed) onClosed();
    }
};

}  // namespace

std::shared_ptr<IWebBrowsing> IWebBrowsing::MakeDefault() { return std::make_shared<DesktopWebBrowsing>(); }

void TestCheckoutView::Describe(Fields<TestCheckoutView>& fields) {
    fields.Required("address", &TestCheckoutView::_address)
        .Required("status", &TestCheckoutView::_status)
        .Required("pay", &TestCheckoutView::_pay)
        .Required("group", &TestCheckoutView::_group)
        .Operation("Pay", &TestCheckoutView::Pay)
        .Operation("Cancel", &TestCheckoutView::Cancel);
}

void TestCheckoutView::Load(const std::string& url) {
    _navigation.Stop();
    if (GetObject()->IsActiveInHierarchy()) {
        _navigation = StartRoutine(Navigate(url));
    } else {
        _url = url;
    }
}

void TestCheckoutView::Show(float) {
    GetObject()->SetActive(true);
    // A finished fade leaves the group nearly transparent, so the alpha is restored here.
    _group->SetAlpha(1);
    if (!_url.empty() && !_loaded && !_request) _navigation = StartRoutine(Navigate(_url));
}

void TestCheckoutView::Hide(float fadeSeconds) {
    Stop();
    if (GetObject()->IsActiveInHierarchy()) StartRoutine(FadeOut(fadeSeconds));
}

void TestCheckoutView::Stop() {
    _navigation.Stop();
    // The member is cleared before the abort, so the view no longer counts the request as running.
    if (const auto request = std::exchange(_request, nullptr)) request->Abort();
}

bool TestCheckoutView::CanPay() const {
    const auto parsed = Url::Parse(_url);
    // Paying needs a loaded page on a loopback address that is not yet the success page. Once Pay
    // has led there, the button stays hidden.
    return _loaded && parsed && parsed->IsLoopback() && _url.find(CheckoutSuccessPath) == std::string::npos;
}

void TestCheckoutView::Pay() {
    if (!CanPay()) return;
    const auto parsed = Url::Parse(_url);
    // Keeps the origin and the query of the current page and replaces only its path.
    Load(parsed->Origin() + std::string(CheckoutSuccessPath) + parsed->query);
}

void TestCheckoutView::Cancel() {
    // A handler that returns false keeps the window open; with no handler it closes.
    if (OnShouldClose && !OnShouldClose()) return;
    Hide(0.4f);
}

// The address is taken by value because the routine outlives the caller's string across its wait.
Routine TestCheckoutView::Navigate(std::string url) {
    _url = url;
    _loaded = false;
    _pay->GetObject()->SetActive(false);
    _address->SetText(Shown(url));
    ShowStatus("UI/TestCheckout.Loading", 0);
    const auto parsed = Url::Parse(url);
    // Such an address is a message to the game, not a page: nothing is requested, and _loaded
    // stays false.
    if (parsed && std::ranges::find(_schemes, parsed->scheme) != _schemes.end()) {
        OnMessageReceived.Raise(url);
        co_return;
    }
    OnPageStarted.Raise(url);
    // A handler of OnPageStarted may have hidden the view, and then no request is sent.
    if (!GetObject()->IsActiveInHierarchy()) co_return;

    _request = WebRequest::Get(url);
    _request->SetTimeout(PageTimeoutSec);
    // This copy keeps the request readable after the member is cleared below.
    const auto request = _request;
    co_await request->Send();
    _request = nullptr;
    const int status = request->ResponseCode();
    _loaded = request->IsSuccess();
    ShowStatus(_loaded ? "UI/TestCheckout.Loaded" : "UI/TestCheckout.Failed", status);
    _pay->GetObject()->SetActive(CanPay());
    OnPageFinished.Raise(status, url);
}

Routine TestCheckoutView::FadeOut(float seconds) {
    const float start = Time::UnscaledNow();
    // With 0 seconds the loop is skipped, so nothing is divided by zero and the view goes at once.
    // With 0.4 s, the alpha after 0.1 s is 0.75.
    while (Time::UnscaledNow() - start < seconds) {
        _group->SetAlpha(1 - (Time::UnscaledNow() - start) / seconds);
        co_await NextFrame;
    }
    GetObject()->SetActive(false);
}

void TestCheckoutView::ShowStatus(const std::string& term, int status) {
    _status->SetText(
        Localization::ApplyParameters(Localization::Translate(term), {{"status", std::to_string(status)}}));
}

}  // namespace Platform
