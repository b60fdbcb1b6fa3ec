#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/economy/ResourcePack.h"

namespace Engine {
class Label;
}  // namespace Engine

namespace GameCore {

class StateSwitcher;

/// The count of one resource on the result, which flies to the header at the end.
class UIRewardContainer : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIRewardContainer>& fields);

    /// The resource's name, and the total so far.
    void Set();
    void SetState(bool isWin);
    /// Sets the totals to 0; the texts stay.
    void Reset();
    /// Counts up by the pack's amount of this resource over the time.
    void AddAmountWithAnimation(const ResourcePack& resourcePack, float duration);
    void AddAmountWithAnimation(int64_t amount, float duration);
    /// Flies this resource of the pack to the header, whose counter stops short of the new level's reward that the
    /// header leaves out for the level's window (`Player::LevelRewardOutOfHeader`): one that this pay reached, or an
    /// earlier result left out.
    void PlayEffect(const ResourcePack& resourcePack);
    /// Shows the total at once.
    void ForceAnimation();

    ResourceType Type() const { return resourceType; }
    int64_t Amount() const { return _resourceAmount; }
    bool IsCounting() const { return RewardTween.IsPlaying(); }

    Engine::Tween RewardTween;

private:
    void ShowAmount(int64_t amount);

    Engine::Ref<Engine::Label> titleText;
    Engine::Ref<Engine::Label> amountText;
    Engine::Ref<StateSwitcher> stateSwitcher;
    ResourceType resourceType = ResourceType::SoftCurrency;
    int64_t _resourceAmount = 0;
    int64_t _animationAmount = 0;
    std::vector<Engine::Tween> _tweens;
};

}  // namespace GameCore
