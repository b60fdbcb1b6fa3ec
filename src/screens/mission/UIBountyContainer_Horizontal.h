#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/economy/ResourcePack.h"

namespace Engine {
class CanvasGroup;
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class StateSwitcher;

/// One bounty row of the result: the mission's reward, or one bonus on it.
class UIBountyContainer_Horizontal : public Engine::Component {
public:
    static constexpr float TweenDuration = 0.3f;  ///< s
    static constexpr float InactiveAlpha = 0.4f;

    static void Describe(Engine::Fields<UIBountyContainer_Horizontal>& fields);

    /// Shows the silver and the experience; gold is not shown in a row.
    void SetReward(const ResourcePack& resourcePack, bool isActive);
    void SetAlpha(float alpha);
    void SetTitle(std::string text);
    void SetState(bool isWin);
    /// Hidden for 0.
    void SetBadge(float value);
    /// Fades in, to full strength if the bonus applies and dimmed if not.
    void PlayAnimation(float delay);
    void ForceAnimation();
    Engine::Ref<Engine::Image> Icon() const { return iconImage; }

    Engine::Tween BountyTween;
    ResourcePack RewardPack;
    bool IsActive = false;

private:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Label> titleText;
    Engine::Ref<Engine::Label> silverRewardText;
    Engine::Ref<Engine::Label> expRewardText;
    Engine::Ref<Engine::Label> badgeText;
    Engine::Ref<StateSwitcher> stateSwitcher;
    Engine::Ref<Engine::Image> iconImage;
    std::string rewardPrefix;
};

}  // namespace GameCore
