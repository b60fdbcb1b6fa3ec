#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "platform/Service.h"

namespace Engine {
class SceneObject;
}

namespace Platform {

/// A web page shown over the whole game in the application's own view, one page at a time. Its events come on the
/// main thread.
class IWebView {
public:
    virtual ~IWebView() = default;

    /// In screen pixels.
    virtual void SetFrame(Engine::Rect frame) = 0;
    /// Navigations to an address of this scheme are not loaded, but raised as `OnMessageReceived` with the address.
    virtual void AddUrlScheme(const std::string& scheme) = 0;
    virtual void Load(const std::string& url) = 0;
    /// Shown at once; `fadeSeconds` is the time the view may take to come in.
    virtual void Show(float fadeSeconds) = 0;
    /// Fades out over `fadeSeconds`, then is hidden.
    virtual void Hide(float fadeSeconds) = 0;
    /// Stops loading.
    virtual void Stop() = 0;

    /// The address of a page that starts loading.
    Engine::Event<std::string> OnPageStarted;
    /// The HTTP status and the address of a page that has loaded; the status is 0 when none came.
    Engine::Event<int, std::string> OnPageFinished;
    Engine::Event<std::string> OnMessageReceived;
    /// The player asks to close the view; the view closes when this answers true, or when there is no handler.
    std::function<bool()> OnShouldClose;
};

/// Where the system shows web pages for the game: the application's own web view, and the system's safe-browsing tab
/// (a browser over the game that the game cannot watch).
///
/// The desktop stand-in has no browser. Its web view is the window "Test checkout", which fetches the page without
/// rendering it and says so; for a page of a loopback host it offers Pay, which goes to the test provider's success
/// page, and Cancel, which asks to close. It offers no safe-browsing tab.
class IWebBrowsing : public Service<IWebBrowsing> {
public:
    static std::shared_ptr<IWebBrowsing> MakeDefault();

    /// A web view carried by `object`, which ends with it.
    virtual Engine::Ref<IWebView> AddWebView(Engine::SceneObject& object) = 0;

    virtual bool IsSafeBrowsingAvailable() const = 0;
    /// Opens the address in the safe-browsing tab; `onClosed` is called once, when the player has closed it.
    virtual void OpenSafeBrowsing(const std::string& url, std::function<void()> onClosed) = 0;
};

/// The test provider's success page, as the stand-in's Pay opens it.
inline constexpr std::string_view CheckoutSuccessPath = "/checkout/payments/v2/success?";

}  // namespace Platform
