#pragma once

#include "missions/tutorial/UIFocusFader.h"
#include "toolkit/pools/Poolables.h"
#include "toolkit/timers/Timer.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Button;
class Polyline;
}  // namespace Engine

namespace GameCore {

class Selectable;
using SelectableWidget = Selectable;
class UICommonButton;

/// One slide: its picture and text, and the control of the battle's screen that it uncovers.
struct SliderScreenData {
    static void Describe(Engine::Fields<SliderScreenData>& fields);

    Engine::Ref<Engine::SceneObject> screen;
    Engine::Ref<Engine::RectTransform> fromRect;  ///< where the line to the control starts; none for no line
    std::string templateName;                     ///< the screen under the main layer; empty for no hole
    std::string targetElementPath;                ///< the control, below that screen
    Engine::Vector2 holeSize;
    Engine::Vector2 offset;
};

/// The slides before the first battle: each uncovers one control of the gun's screen, with a line to it; the last
/// button closes them.
class UISlideIterator : public UIElement {
public:
    static void Describe(Engine::Fields<UISlideIterator>& fields);

    void Set(std::function<void()> complete) { onComplete = std::move(complete); }
    int CurrentIndex() const { return _currentIndex; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnLateFrame() override;
    static Engine::Ref<UIFocusFader> Fader();
    void ClearButtonsAction();
    void SetDots();
    void SetScreen(int index);
    void Next(int index);
    void Close(int index);
    void UpdateFocus(const SliderScreenData& slide);

    Engine::Ref<Engine::Transform> dotLayout;
    Engine::Ref<SelectableWidget> dotTemplate;
    Engine::Ref<Engine::Button> screenButton;
    Engine::Ref<UICommonButton> mainButton;
    Engine::Ref<Engine::Polyline> line;
    std::vector<SliderScreenData> screens;
    Timer delayClickTimer{0.5f, true};
    float backgroundAlpha = 0.5f;
    DunmarTools::ListPoolable<SelectableWidget> dotPool;
    Engine::Ref<UIFocus> _uiFocus;
    int _currentIndex = 0;
    std::function<void()> onComplete;
};

}  // namespace GameCore
