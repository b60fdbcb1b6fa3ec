#pragma once

#include <functional>

#include "engine/canvas/events/PointerEvent.h"
#include "toolkit/pools/ObjectPool.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class Button;
class Graphic;
class RectTransform;
}  // namespace Engine

namespace GameCore {

class DunmarTweener;

/// One hole of the tutorial's dimming overlay, over a control that the player is to look at or press.
class UIFocus : public Engine::Component {
public:
    struct FocusSettings {
        FocusSettings(Engine::Ref<Engine::SceneObject> target, Engine::Vector2 holeSize, Engine::Vector2 offset,
                      std::function<void()> clickAction, bool isShowOnEnable, bool showFrame, bool allowAnimation,
                      bool allowLoopAnimation, float canClickAfterDelay)
            : Target(std::move(target)),
              HoleSize(holeSize),
              Offset(offset),
              ClickAction(std::move(clickAction)),
              IsShowOnEnable(isShowOnEnable),
              ShowFrame(showFrame),
              AllowAnimation(allowAnimation),
              AllowLoopAnimation(allowLoopAnimation),
              CanClickAfterDelay(canClickAfterDelay) {}

        Engine::Ref<Engine::SceneObject> Target;
        Engine::Vector2 HoleSize;  ///< canvas units
        Engine::Vector2 Offset;    ///< from the target's centre
        std::function<void()> ClickAction;
        bool IsShowOnEnable = true;
        bool ShowFrame = true;
        bool AllowAnimation = true;
        bool AllowLoopAnimation = true;
        float CanClickAfterDelay = 0;  ///< s of game time before the hole takes a click
    };

    static void Describe(Engine::Fields<UIFocus>& fields);

    /// Over its target, shut.
    void Set(FocusSettings newSettings);
    void ShowFocusOnCurrentTarget();
    void HideFocus();
    /// Closes, moves to the new target, and opens there.
    void Retarget(FocusSettings newSettings);
    /// How far each side of a hole of this size pulses, so that both grow by the same amount.
    static Engine::Vector3 CalculateProportionalScale(Engine::Vector2 holeSize, float targetScale);

    const FocusSettings& Settings() const { return *settings; }

protected:
    void OnEnabled() override;

private:
    /// Keeps the hole over its target when that moves, as a resized window moves it.
    void OnLateFrame() override;
    void PlaceOverTarget();
    void TakeKeysOfTarget();
    Engine::Routine Show();
    Engine::Routine Hide(bool deactivate);
    Engine::Routine RetargetRoutine(FocusSettings newSettings);
    Engine::Routine EnableClickAfterDelay(float delay);
    void SetTweenEnds();

    Engine::Ref<DunmarTweener> holeTweener;  ///< with the tweens "Width" and "Height"
    Engine::Ref<DunmarTweener> loopTweener;  ///< with the tween "Scale"
    float loopTweenerTargetScale = 1.1f;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::SceneObject> _glowObject;
    std::optional<FocusSettings> settings;
    Engine::Vector2 _placedOver;  ///< the target's centre when the hole was last put over it, screen pixels
};

/// The tutorial's dimming overlay, with pooled round and square holes over the controls it points out.
class UIFocusFader : public UIElementAnimated, public Engine::IClickHandler {
public:
    static void Describe(Engine::Fields<UIFocusFader>& fields);

    /// A hole whose width and height are equal is round. The caller has the hole until the fader goes.
    void Set(UIFocus::FocusSettings settings, Engine::Ref<UIFocus>& hole, bool clickAnywhere);
    /// Clamped to 0..1.
    void SetBackgroundAlpha(float alpha);

    bool ClickAnywhere() const { return _clickAnywhere; }
    void SetClickAnywhere(bool clickAnywhere) { _clickAnywhere = clickAnywhere; }

    void OnPointerClick(const Engine::PointerEvent& event) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Ref<Engine::RectTransform> background;
    Engine::Ref<Engine::Transform> focusParent;
    Engine::Ref<DunmarTweener> showTweener;  ///< its tween "Alpha" ends at the background's alpha
    Engine::Ref<DunmarTweener> hideTweener;  ///< its tween "Alpha" starts there
    float defaultBackgroundAlpha = 0.5f;
    Engine::Ref<UIFocus> circleFocus;
    Engine::Ref<UIFocus> rectFocus;
    DunmarTools::ObjectPool<UIFocus> _circleFocusPool;
    DunmarTools::ObjectPool<UIFocus> _rectFocusPool;
    std::vector<std::function<void()>> clickAction;
    bool _clickAnywhere = false;
};

}  // namespace GameCore
