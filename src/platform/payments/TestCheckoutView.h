#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "platform/payments/WebView.h"

namespace Engine {
class Button;
class CanvasGroup;
class Label;
class WebRequest;
}  // namespace Engine

namespace Platform {

/// The desktop's stand-in for a web view: a window titled "Test checkout" that fetches each page through the engine's
/// web requests and shows its address and status, never its content.
class TestCheckoutView : public Engine::Component, public IWebView {
public:
    static void Describe(Engine::Fields<TestCheckoutView>& fields);

    void SetFrame(Engine::Rect) override {}
    void AddUrlScheme(const std::string& scheme) override { _schemes.push_back(scheme); }
    void Load(const std::string& url) override;
    void Show(float fadeSeconds) override;
    void Hide(float fadeSeconds) override;
    void Stop() override;

    /// Whether Pay is offered: the page is the local test provider's and has loaded.
    bool CanPay() const;
    /// Bound to the buttons.
    void Pay();
    void Cancel();

private:
    Engine::Routine Navigate(std::string url);
    Engine::Routine FadeOut(float seconds);
    void ShowStatus(const std::string& term, int status);

    Engine::Ref<Engine::Label> _address;
    Engine::Ref<Engine::Label> _status;
    Engine::Ref<Engine::Button> _pay;
    Engine::Ref<Engine::CanvasGroup> _group;
    std::vector<std::string> _schemes;
    std::string _url;
    bool _loaded = false;
    std::shared_ptr<Engine::WebRequest> _request;
    Engine::RoutineHandle _navigation;
};

}  // namespace Platform
