#pragma once

#include "engine/core/Curve.h"
#include "missions/tutorial/UICommander.h"
#include "missions/tutorial/graph/TutorialGraph.h"
#include "ui/bubbles/BubbleSettings.h"
#include "ui/tweener/DunmarTweener.h"
#include "ui/tweener/TweenData.h"

namespace Engine {
class Canvas;
}

namespace GameCore {

class UIBubble;
class UIFocus;
class UIHighlightAnimation;
class UILayer;
class UIState;

ENUM_NAMES(RectTransformBubbleTarget::RectSide, Left, Right, Center, Top, Bottom);

/// A node that points at one control: the layer's screen object `templateName`, then `targetElementPath` below it.
/// A control that is not there is logged; the node then shows nothing and does not wait.
class TutorialControlNode : public TutorialNodeBase {
public:
    static void Describe(Engine::Fields<TutorialControlNode>& fields);

    /// Waits when a tap is to close it or its link has a trigger.
    bool IsNotInstantCompletion() override { return !_controlMissing && (isCloseByTap || HasTrigger()); }
    bool MayWait() const override { return isCloseByTap || TutorialNodeBase::MayWait(); }

protected:
    /// None, and the node done, when the control is missing; `logMissing` names it in the log.
    Engine::Ref<Engine::SceneObject> FindControl(const Engine::Ref<UILayer>& layer, bool logMissing);

    std::string templateName;
    std::string targetElementPath;
    bool isCloseByTap = true;

private:
    bool _controlMissing = false;
};

/// Dims the screen but for a hole over the control; a tap on the hole completes the node, and may go on to the control.
class SetFocusNode final : public TutorialControlNode {
public:
    static void Describe(Engine::Fields<SetFocusNode>& fields);

    void Entry() override;
    void Exit() override;
    /// Without passing the tap on: the screen it was for is going.
    void Stop() override;

private:
    Engine::Vector2 holeSize;
    Engine::Vector2 offset;
    bool isClickAnywhere = false;
    bool isTranslateClick = false;  ///< the control gets the tap too
    bool _allowGlowFrame = true;
    bool _allowAnimation = true;
    bool _allowLoopAnimation = true;
    float _canClickAfterDelay = 0;  ///< s
    std::shared_ptr<UIState> _uiFaderState;
    Engine::Ref<UIFocus> _hole;
    bool _isStopping = false;
};

enum class BubbleDirection { Up, Down, Right, Left };
ENUM_NAMES(BubbleDirection, Up, Down, Right, Left);

/// A tooltip bubble at a control.
class ShowBubbleNode : public TutorialControlNode {
public:
    static void Describe(Engine::Fields<ShowBubbleNode>& fields);

    void Entry() override;
    void Exit() override;

    static Engine::Vector2 GetBubbleDirection(BubbleDirection direction);
    void SetTutorialBubble(const Engine::Ref<UIBubble>& bubble, BubbleSettings settings);

private:
    std::string bubbleText;  ///< a term
    bool isClosableBeforeExit = false;
    RectTransformBubbleTarget::RectSide bubbleRectSide = RectTransformBubbleTarget::RectSide::Top;
    BubbleDirection bubbleDirection = BubbleDirection::Up;
    Engine::Vector2 bubbleSize;
    Engine::Vector2 bubbleOffset;
    float _elementSpacing = 20;
    Engine::Alignment _textAlignment = Engine::Alignment::MiddleLeft;
    bool isMainLayer = false;
    std::shared_ptr<UIState> _uiBubbleState;
    Engine::Ref<UIBubble> _uiBubble;
};

/// A finger at a control.
class ShowFingerNode : public TutorialControlNode {
public:
    static void Describe(Engine::Fields<ShowFingerNode>& fields);

    void Entry() override;
    void Exit() override;

private:
    UIFingers::FingerType fingerType = UIFingers::FingerType::Arrowed;
    UIFingers::FingerDirection direction = UIFingers::FingerDirection::Up;
    Engine::Vector2 offset;
    std::shared_ptr<UIState> _uiFingerState;
};

/// The commander's speech; paging past it completes the node.
class ShowGeneralNode : public TutorialNodeBase {
public:
    static void Describe(Engine::Fields<ShowGeneralNode>& fields);

    bool IsNotInstantCompletion() override { return isCloseByTap || HasTrigger(); }
    bool MayWait() const override { return isCloseByTap || TutorialNodeBase::MayWait(); }
    void Entry() override;
    void Exit() override;

private:
    std::string text;  ///< a term, or the text itself
    bool isClickAnywhere = false;
    CommanderAlign align = CommanderAlign::Right;
    std::shared_ptr<UIState> _uiGeneralState;
    bool isCloseByTap = true;
};

/// A line of the battle's messages, green or red.
class ShowMessageNode : public TutorialNodeBase {
public:
    enum class MessageState { Positive, Negative };

    static void Describe(Engine::Fields<ShowMessageNode>& fields);

    bool IsNotInstantCompletion() override { return isCloseByTap || HasTrigger(); }
    bool MayWait() const override { return isCloseByTap || TutorialNodeBase::MayWait(); }
    void Entry() override;
    void Exit() override;

    /// "<color=#RRGGBB>" of the colour collection's message colours.
    static std::string PositiveColor();
    static std::string NegativeColor();
    std::string GetColorCode() const;

private:
    std::string text;
    MessageState messageState = MessageState::Positive;
    bool isCloseByTap = true;
    std::shared_ptr<UIState> _uiMessageState;
};

ENUM_NAMES(ShowMessageNode::MessageState, Positive, Negative);

/// A tutorial text at a point of a 1920 x 1080 screen; paging past it completes the node.
class ShowTextNode final : public TutorialNodeBase {
public:
    static void Describe(Engine::Fields<ShowTextNode>& fields);

    bool IsNotInstantCompletion() override { return isCloseByTap || HasTrigger(); }
    bool MayWait() const override { return isCloseByTap || TutorialNodeBase::MayWait(); }
    void Entry() override;
    void Exit() override;

private:
    std::string text;
    Engine::Vector2 coords;
    bool isCloseByTap = true;
    std::shared_ptr<UIState> _uiTextState;
};

/// Frames that grow out of a control, above the overlays.
class HighlightElementNode : public TutorialControlNode {
public:
    static void Describe(Engine::Fields<HighlightElementNode>& fields);

    void Entry() override;
    void Exit() override;

private:
    Engine::Ref<UIHighlightAnimation> highlightAnimationTemplate;
    Engine::Vector2 fromSize;
    Engine::Vector2 animationOffset;
    Engine::Ref<UIHighlightAnimation> animationInstance;
};

/// Lifts a control above the overlays.
class BringToFrontElementNode : public TutorialControlNode {
public:
    void Entry() override;
    void Exit() override;

private:
    Engine::Ref<Engine::Canvas> elementCanvas;
};

/// Plays a tween on a control.
class AddTweenAnimationNode : public TutorialControlNode {
public:
    static void Describe(Engine::Fields<AddTweenAnimationNode>& fields);

    void Entry() override;
    void Exit() override;

private:
    float duration = 1;  ///< s
    float delay = 0;     ///< s
    Engine::Curve animationCurve = Engine::Curve::Linear(0, 0, 1, 1);
    DunmarTweener::AnimTypeEnum animationType = DunmarTweener::AnimTypeEnum::One;
    bool ignoreTimeScale = true;
    std::vector<TweenData> tweenerData;
    Engine::Ref<DunmarTweener> elementTeener;
};

}  // namespace GameCore
