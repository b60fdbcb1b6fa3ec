#pragma once

#include "engine/routine/Routine.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class Label;
}

namespace Vuroza::Shop::UI {

/// Covers the screen, so that nothing else is pressed while the store takes a payment. A close button comes in after
/// a while, and a countdown over the last seconds before it tells the player how long that is.
class UIShop_LoadingIndicator : public GameCore::UIElementAnimated {
public:
    static void Describe(Engine::Fields<UIShop_LoadingIndicator>& fields);

    /// Bound to the close button.
    void OnClosePressed();

protected:
    void OnEnabled() override;

private:
    /// s of game time before the countdown shows
    static constexpr int QuietSeconds = 5;

    Engine::Routine Countdown(int count);

    Engine::Ref<Engine::Label> timerText;
    Engine::Ref<GameCore::DunmarTweener> closeButtonTweener;
    int delay = 0;
};

}  // namespace Vuroza::Shop::UI
