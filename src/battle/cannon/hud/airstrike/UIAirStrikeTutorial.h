#pragma once

#include <functional>

#include "missions/tutorial/UISlideIterator.h"

namespace GameCore {

/// The window that brings in the air strike: it uncovers the strike's button on the gun's screen, with a line to it,
/// and closes on a tap anywhere once its delay has run out.
class UIAirStrikeTutorial : public UIElement {
public:
    static void Describe(Engine::Fields<UIAirStrikeTutorial>& fields);

    /// Run once the window has closed.
    void Set(std::function<void()> complete) { onComplete = std::move(complete); }

    /// The main layer's dimming overlay.
    static Engine::Ref<UIFocusFader> GetUIFocusFader();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnLateFrame() override;
    void Close();

    Engine::Ref<Engine::Button> screenButton;
    Engine::Ref<UICommonButton> mainButton;
    Engine::Ref<Engine::Polyline> line;
    Timer delayClickTimer{0.5f, true};
    SliderScreenData data;
    Engine::Ref<UIFocus> _uiFocus;
    std::function<void()> onComplete;
};

}  // namespace GameCore
