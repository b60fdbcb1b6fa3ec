#pragma once

#include <functional>

#include "game/economy/ResourcePack.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class DunmarTweener;
class UICommonButton;

/// Shows on `counter`, once a second, the whole seconds left of `seconds` on the scaled clock, rounded up; then 0 for
/// as long as the routine runs.
Engine::Routine RunCountdownCounter(Engine::Ref<Engine::Label> counter, float seconds);

/// While the player's gun is destroyed: the seconds to its return, and a return at once for gold until shortly before.
class UIPvpRespawn : public UIElementAnimated {
public:
    static void Describe(Engine::Fields<UIPvpRespawn>& fields);

    /// `buyRespawn` answers whether the respawn was bought.
    void RunCountdown(float respawnTimeSec, const ResourcePack& price, int64_t playerGold,
                      std::function<bool()> buyRespawn);
    void OnBuyRespawnPressed();
    /// The match is over: the respawn is offered no more, and a press buys nothing, nor tells of a lack of gold.
    void WithdrawPurchase();

    bool IsRespawnPurchased() const { return _respawnPurchased; }

private:
    Engine::Routine HidePurchaseLater(float delaySec);

    Engine::Ref<Engine::Label> _counterText;
    Engine::Ref<Engine::Label> _goldText;
    Engine::Ref<UICommonButton> _purchaseButton;
    Engine::Ref<DunmarTweener> _hidePurchaseButton;
    float _hidePurchaseWhenLessSecs = 2;  ///< s
    bool _respawnPurchased = false;
    bool _purchaseWithdrawn = false;
    std::function<bool()> _buyRespawn;
};

/// While the player's gun moves to another firing position: the seconds left, and a bar that empties.
class UICannonTransition : public UIElementAnimated {
public:
    static void Describe(Engine::Fields<UICannonTransition>& fields);

    void RunCountdown(float transitionTimeSec);

private:
    Engine::Routine EmptyProgressBar(float transitionTimeSec);

    Engine::Ref<Engine::Label> _counterText;
    Engine::Ref<Engine::Image> _progressBar;  ///< optional
};

}  // namespace GameCore
