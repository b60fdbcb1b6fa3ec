#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
class RectTransform;
}  // namespace Engine

namespace Platform {

/// What a desktop shows in place of a full-screen ad. It runs on real time, and removes itself when it ends.
class PlaceholderAdCard : public Engine::Component {
public:
    static void Describe(Engine::Fields<PlaceholderAdCard>& fields);

    /// A rewarded ad promises its reward, unless it plays at a placement that grants none.
    void Play(bool isRewarded, const std::string& placement);

    /// Raised once, with whether it was watched to its end.
    Engine::Event<bool> OnClosed;

private:
    Engine::Routine CountDown();
    void Skip() { Close(false); }
    void Close(bool isWatched);

    Engine::Ref<Engine::Image> _progress;
    Engine::Ref<Engine::Label> _secondsLeft;
    Engine::Ref<Engine::SceneObject> _rewardHint;
    /// Where the game shows a rewarded ad in place of an interstitial, and gives nothing for it.
    std::vector<std::string> _unrewardedPlacements;
    float _duration = 3.0f;  ///< s
    bool _isClosed = false;
};

/// What a desktop shows in place of a banner.
class PlaceholderAdBanner : public Engine::Component {
public:
    static void Describe(Engine::Fields<PlaceholderAdBanner>& fields);

    bool IsShown() const;
    void SetShown(bool isShown);
    /// Pixels.
    Engine::Rect ScreenRect() const;

private:
    Engine::Ref<Engine::RectTransform> _strip;
};

}  // namespace Platform
