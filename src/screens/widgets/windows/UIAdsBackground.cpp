/*
 * Shows, sizes and places a frame to match the ad banner each time the ads manager reports a
 * change.
 */
#include "screens/widgets/windows/UIAdsBackground.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/scene/Scenes.h"
#include "services/analytics/ads/AdsManager.h"

using namespace Engine;

namespace GameCore {

namespace {

constexpr float ExtraWidth = 28.0f;  ///< px
constexpr float Sink = 9.0f;         ///< px below the safe area

}  // namespace

REGISTER_TYPE(UIAdsBackground, Component);

void UIAdsBackground::Describe(Fields<UIAdsBackground>& fields) {
    fields.Add("background", &UIAdsBackground::background).Add("imageObject", &UIAdsBackground::imageObject);
}

void UIAdsBackground::Init() {
    if (imageObject) imageObject->SetActive(false);
    // The hiding above runs on each call, but the subscription is made once, so repeated calls do
    // not double the handler.
    if (std::exchange(isInited, true)) return;
    _ads = Scenes::Find<Template::Ads::AdsManager>();
    if (_ads) _ads->OnBannerStateChanged.Subscribe(this, &UIAdsBackground::AdsManagerOnBannerStateChanged);
}

void UIAdsBackground::AdsManagerOnBannerStateChanged(bool isShown) {
    if (!background) return Log::Info("BANNER background is null");
    if (imageObject) imageObject->SetActive(isShown);
    if (!isShown) return;

    // Only a found manager can call this handler, so it is used unchecked here.
    const Vector2 pixels = _ads->BannerRect().Size() + Vector2(ExtraWidth, 0.0f);
    // Pixels become local units: a 700 px banner gives 728, or 364 at world scale 2.
    background->SetSize(pixels / Vector2(background->WorldScale()));
    background->SetPosition({Screen::Size().x * 0.5f, Screen::SafeArea().y - Sink, 0.0f});
}

}  // namespace GameCore
