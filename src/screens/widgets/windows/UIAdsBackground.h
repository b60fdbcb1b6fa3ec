#pragma once

#include "engine/canvas/RectTransform.h"

namespace Template::Ads {
class AdsManager;
}

namespace GameCore {

/// The frame under the ad banner during a battle: templates/ui/ads-background.yaml.
class UIAdsBackground : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIAdsBackground>& fields);

    /// Hides the frame. From the first call on it follows the banner.
    void Init();

private:
    void AdsManagerOnBannerStateChanged(bool isShown);

    Engine::Ref<Engine::RectTransform> background;  ///< with its pivot in the middle of its lower edge
    Engine::Ref<Engine::SceneObject> imageObject;   ///< optional
    Engine::Ref<Template::Ads::AdsManager> _ads;
    bool isInited = false;
};

}  // namespace GameCore
