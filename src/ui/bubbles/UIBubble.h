#pragma once

#include <optional>

#include "toolkit/pools/SimplePool.h"
#include "ui/bubbles/BubbleSettings.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class ContentSizeFitter;
class Label;
class LayoutElement;
class VerticalLayout;
}  // namespace Engine

namespace GameCore {

/// One balloon of `Bubble`. Its object sits on the target; to stay on the screen its body flips over once, then shifts.
class UIBubble : public UIElementAnimated {
public:
    static void Describe(Engine::Fields<UIBubble>& fields);

    void Set(BubbleSettings newSettings);
    void ClearContent();
    Engine::Ref<Engine::Label> AddText(std::string text);
    /// Puts the one separator below what is there.
    void AddLine();
    /// Applies the settings; the next frame fits it to the screen.
    UIBubble& Rebuild();

    /// Raised when it has gone. The listeners are then dropped, since it will be somebody else's next.
    Engine::Event<> OnHide;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnFrame() override;
    void SetPosition();
    /// Back beside its target when that has moved, as a resized window moves it.
    void FollowTarget();
    void SetDirection();
    void PlaceBody(Engine::Vector2 side, float gap, Engine::Alignment lines);
    void SetWidth();
    void SetMinHeight();
    /// How far the body sticks out of the layer: negative to the left and below.
    Engine::Vector2 Overflow() const;
    void FitToScreen();

    Engine::Ref<Engine::Label> textTemplate;
    Engine::Ref<Engine::Transform> line;
    Engine::Ref<Engine::RectTransform> layoutRect;  ///< the body
    Engine::Ref<Engine::VerticalLayout> layoutGroup;
    Engine::Ref<Engine::ContentSizeFitter> contentSizeFitter;
    Engine::Ref<Engine::LayoutElement> layoutElement;
    Engine::Ref<Engine::RectTransform> tailWide;  ///< points up when it is not turned
    Engine::Ref<Engine::RectTransform> tailThin;  ///< points left

    DunmarTools::SimplePool<Engine::Label> textPool;
    BubbleSettings settings{Engine::Vector2()};
    std::optional<float> defaultMinHeight;
    float aliveTimer = 0.0f;          ///< real seconds
    Engine::Vector2 _placedBy;        ///< the target's position when it was last placed, screen pixels
    Engine::Vector2 _askedDirection;  ///< as set, before any flip off an edge
    bool isRebuild = false;
    bool _hasFlipped = false;
};

}  // namespace GameCore
