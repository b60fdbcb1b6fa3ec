/*
 * Holds the tutorial nodes that draw over the screen: veil with a hole, bubble, finger, commander,
 * message, text, highlight, raised control and tween. `Entry` finds its control where it needs
 * one, fills an element, shows it and arranges for completion by a tap or by the node's link.
 * `Exit` takes the same things away and clears `OnComplete`. Most elements belong to the cover
 * layer and are opened and closed as a `UIState`, while the last three node types add objects or
 * components of their own and destroy them. `Exit` must also cope with an `Entry` that returned
 * early, so what a node holds is tested before use.
 */
#include "missions/tutorial/graph/UINodes.h"

#include "battle/cannon/hud/messages/UIMessage.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Button.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/configs/ColorCollection.h"
#include "missions/tutorial/UIFocusFader.h"
#include "screens/widgets/animations/UIHighlightAnimation.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"
#include "ui/bubbles/UIBubble.h"
#include "ui/elements/UIManager.h"
#include "ui/elements/UIState.h"

namespace GameCore {

using namespace Engine;

namespace {

/// The term's text, or the text as written where it has none.
std::string LocalizedOrAsWritten(const std::string& text) {
    std::string localized = Loc::Localized(text);
    return localized.empty() ? text : localized;
}

// The path is looked up from the screen called `templateName`, not from the layer, and an empty
// path means the screen itself. A missing layer, screen or control gives null alike.
Ref<SceneObject> FindControlIn(const Ref<UILayer>& layer, const std::string& templateName, const std::string& path) {
    if (!layer) return nullptr;
    const Ref<Transform> screen = layer->GetTransform()->Find(templateName);
    if (!screen) return nullptr;
    const Ref<Transform> control = path.empty() ? screen : screen->Find(path);
    return control ? control->GetObject() : nullptr;
}

/// The overlay, the commander and the message line that the battle and the intro show on other layers have a
/// tutorial instance of their own: closing it must not hide theirs.
constexpr std::string_view OwnInstance = "Tutorial";

/// Off the cover layer's stack: closing it must not bring back what was shown before, the loading cover for one.
template <class T>
std::pair<std::shared_ptr<UIState>, Ref<T>> CoverState(std::string_view key = {}) {
    const auto state = UIState::Of({UIKey<T>(std::string(key))});
    state->DontAddToStack = true;
    // The key is the one the state was built with, so closing the state hides the very element
    // returned here.
    return {state, UIManager::CoverLayer()->GetElement<T>(std::string(key))};
}

/// Above what the cover layer's stack shows: the veil first, the nodes' other elements over it.
int CoverOrder(bool isVeil) {
    const auto cover = UIManager::CoverLayer();
    // With a top of 100 and a step of 10 the veil stands at 110 and the other elements at 100 + 10
    // * `LessonSteps`. They stay over the veil only while `LessonSteps` is above 1.
    return cover->GetTopSortingOrder() + cover->SortingOrderStep() * (isVeil ? 1 : UIManager::LessonSteps);
}

/// Off the stack each state would take the order of the stack's top, which may be a cover hidden long ago.
void AddToCover(const std::shared_ptr<UIState>& state, const Ref<UIElement>& element, bool isVeil = false) {
    UIManager::CoverLayer()->AddState(state);
    // Applied after the state is added, so that it replaces the order the layer gave.
    element->ApplySorting(CoverOrder(isVeil));
}

// Takes the caller's pointer by reference and empties it, so a second call, or one for a node that
// never showed anything, does nothing.
void Close(std::shared_ptr<UIState>& state) {
    if (state) UIManager::CoverLayer()->CloseState(state);
    state = nullptr;
}

}  // namespace

REGISTER_TYPE(TutorialControlNode, TutorialNodeBase);

void TutorialControlNode::Describe(Fields<TutorialControlNode>& fields) {
    fields.Add("templateName", &TutorialControlNode::templateName)
        .Add("targetElementPath", &TutorialControlNode::targetElementPath)
        .Add("isCloseByTap", &TutorialControlNode::isCloseByTap);
}

Ref<SceneObject> TutorialControlNode::FindControl(const Ref<UILayer>& layer, bool logMissing) {
    const auto control = FindControlIn(layer, templateName, targetElementPath);
    // Written on each search, so a node entered again does not keep the result of an earlier try.
    _controlMissing = !control;
    if (_controlMissing) {
        const std::string message =
            fmt::format("Tutorial node {}: no control {} under {}", Name(), targetElementPath, templateName);
        // Callers choose the severity: the focus, highlight, bring-to-front and tween nodes report
        // an error, the bubble and the finger only a warning.
        logMissing ? Log::Error("{}", message) : Log::Warning("{}", message);
    }
    return control;
}

REGISTER_TYPE(SetFocusNode, TutorialControlNode);

void SetFocusNode::Describe(Fields<SetFocusNode>& fields) {
    // The strings are the names that authored content uses, and some differ from the member, as
    // `allowGlowFrame` does from `_allowGlowFrame`. Renaming a member is harmless; renaming a
    // string loses the authored value.
    fields.Add("holeSize", &SetFocusNode::holeSize)
        .Add("offset", &SetFocusNode::offset)
        .Add("isClickAnywhere", &SetFocusNode::isClickAnywhere)
        .Add("isTranslateClick", &SetFocusNode::isTranslateClick)
        .Add("allowGlowFrame", &SetFocusNode::_allowGlowFrame)
        .Add("allowAnimation", &SetFocusNode::_allowAnimation)
        .Add("allowLoopAnimation", &SetFocusNode::_allowLoopAnimation)
        .Add("canClickAfterDelay", &SetFocusNode::_canClickAfterDelay);
}

void SetFocusNode::Entry() {
    const Ref<SceneObject> control = FindControl(UIManager::MainLayer(), true);
    // A fader without a hole would leave the player nothing to press.
    if (!control) return;
    auto [state, fader] = CoverState<UIFocusFader>(OwnInstance);
    _uiFaderState = state;
    std::function<void()> clickAction;
    if (isCloseByTap)
        clickAction = [self = Ref<SetFocusNode>(this)] {
            // Raises `OnComplete`, from which the producer calls `Exit` on this node. The
            // reference is tested because the fader can hold the action longer than the node
            // lives.
            if (self) self->Complete();
        };
    // `_hole` goes along so that `Exit` can hide this node's own hole in a fader that other focus
    // nodes share.
    fader->Set(UIFocus::FocusSettings(control, holeSize, offset, clickAction, true, _allowGlowFrame, _allowAnimation,
                                      _allowLoopAnimation, _canClickAfterDelay),
               _hole, isClickAnywhere);
    // Hooked whether or not a tap closes the node, so either one may complete it. The commander
    // and text nodes choose one of the two instead.
    HookGoNextAction();
    AddToCover(_uiFaderState, fader, true);
}

void SetFocusNode::Exit() {
    // Read before `Close` empties the state. It is false when `Entry` found no control, and then
    // no click is passed on.
    const bool shown = _uiFaderState != nullptr;
    // A node that follows at once may show the overlay again before it has gone, with this hole still in it.
    if (_hole) _hole->HideFocus();
    _hole = nullptr;
    Close(_uiFaderState);
    // The veil is closed before the click, so whatever the button opens does not come up under
    // this node's overlay.
    if (shown && isTranslateClick && !_isStopping) {
        // Searched again, because the screen may have changed since `Entry`. `FindControlIn`
        // leaves `_controlMissing` as `Entry` set it.
        const auto control = FindControlIn(UIManager::MainLayer(), templateName, targetElementPath);
        const auto button = control ? control->Get<Button>() : nullptr;
        if (button) {
            button->Click();
        } else {
            Log::Error("Not found Button element to translate Click");
        }
    }
    OnComplete.Clear();
    ReleaseGoNextAction();
}

void SetFocusNode::Stop() {
    // Makes `Exit` skip the translated click: a scene that goes away must not press a button for
    // the player. The rest of the cleanup is the same.
    _isStopping = true;
    Exit();
    _isStopping = false;
}

REGISTER_TYPE(ShowBubbleNode, TutorialControlNode);

void ShowBubbleNode::Describe(Fields<ShowBubbleNode>& fields) {
    fields.Add("bubbleText", &ShowBubbleNode::bubbleText)
        .Add("isClosableBeforeExit", &ShowBubbleNode::isClosableBeforeExit)
        .Add("bubbleRectSide", &ShowBubbleNode::bubbleRectSide)
        .Add("bubbleDirection", &ShowBubbleNode::bubbleDirection)
        .Add("bubbleSize", &ShowBubbleNode::bubbleSize)
        .Add("bubbleOffset", &ShowBubbleNode::bubbleOffset)
        .Add("elementSpacing", &ShowBubbleNode::_elementSpacing)
        .Add("textAlignment", &ShowBubbleNode::_textAlignment)
        .Add("isMainLayer", &ShowBubbleNode::isMainLayer);
}

Vector2 ShowBubbleNode::GetBubbleDirection(BubbleDirection direction) {
    switch (direction) {
        case BubbleDirection::Up: return {0, 1};
        case BubbleDirection::Down: return {0, -1};
        case BubbleDirection::Right: return {1, 0};
        case BubbleDirection::Left: return {-1, 0};
    }
    // Reached only by a value outside the enum, which gives no direction at all.
    return {0, 0};
}

void ShowBubbleNode::Entry() {
    // The bubble may explain a control of the main screen or one on the cover layer itself; the
    // flag picks where to look.
    const Ref<SceneObject> control = FindControl(isMainLayer ? UIManager::MainLayer() : UIManager::CoverLayer(), false);
    // No state is held yet, so the later `Exit` has nothing to close.
    if (!control) return;
    auto [state, bubble] = CoverState<UIBubble>();
    _uiBubbleState = state;
    _uiBubble = bubble;
    BubbleSettings settings(RectTransformBubbleTarget(control, bubbleRectSide));
    settings.text = Loc::Localized(bubbleText);
    settings.offset = bubbleOffset;
    settings.direction = GetBubbleDirection(bubbleDirection);
    settings.isClosable = isClosableBeforeExit;
    // The size is used unevenly: x is the width, y only the least height, so a long text can make
    // the bubble taller.
    settings.width = bubbleSize.x;
    settings.minHeight = bubbleSize.y;
    settings.elementSpacing = _elementSpacing;
    settings.textAlignment = _textAlignment;
    HookGoNextAction();
    AddToCover(_uiBubbleState, bubble);
    // Comes after `AddToCover`, because it sets a sorting order of its own that must be the last
    // one applied.
    SetTutorialBubble(bubble, settings);
}

void ShowBubbleNode::SetTutorialBubble(const Ref<UIBubble>& bubble, BubbleSettings settings) {
    // One over the main layer's top would lie under the lesson's own veil, dimmed like the screen it explains.
    const int order = isMainLayer ? CoverOrder(false) : UIManager::CoverLayer()->GetTopSortingOrder() * 2;
    // Copied out before the settings are moved into the bubble, as it is needed again below.
    const std::string text = settings.text;
    // Bubble nodes share one element, which may still hold the content of an earlier one.
    bubble->ClearContent();
    bubble->Set(std::move(settings));
    // For a control on the main layer this is the usual order over the veil. For one on the cover
    // layer it is twice the layer's top, so a top of 100 gives 200.
    bubble->ApplySorting(order);
    bubble->AddText(text);
    // Rebuilt once the text is in and before it is shown, so the bubble appears with a layout that
    // fits its content.
    bubble->Rebuild();
    bubble->Show();
}

void ShowBubbleNode::Exit() {
    // From here on a late completion no longer reaches the producer, which would otherwise walk
    // the outputs twice.
    OnComplete.Clear();
    // Null when `Entry` found no control.
    if (_uiBubble) _uiBubble->ClearContent();
    _uiBubble = nullptr;
    Close(_uiBubbleState);
}

REGISTER_TYPE(ShowFingerNode, TutorialControlNode);

void ShowFingerNode::Describe(Fields<ShowFingerNode>& fields) {
    fields.Add("fingerType", &ShowFingerNode::fingerType)
        .Add("direction", &ShowFingerNode::direction)
        .Add("offset", &ShowFingerNode::offset);
}

void ShowFingerNode::Entry() {
    const Ref<SceneObject> control = FindControl(UIManager::MainLayer(), false);
    if (!control) return;
    auto [state, fingers] = CoverState<UIFingers>();
    _uiFingerState = state;
    // Aimed at the control before the state is added, so the finger does not appear at the place
    // of an earlier lesson.
    fingers->Set(control, offset, fingerType, direction);
    HookGoNextAction();
    AddToCover(_uiFingerState, fingers);
}

void ShowFingerNode::Exit() {
    // Does nothing when `Entry` gave up for want of a control.
    Close(_uiFingerState);
    OnComplete.Clear();
}

REGISTER_TYPE(ShowGeneralNode, TutorialNodeBase);

void ShowGeneralNode::Describe(Fields<ShowGeneralNode>& fields) {
    fields.Add("text", &ShowGeneralNode::text)
        .Add("isClickAnywhere", &ShowGeneralNode::isClickAnywhere)
        .Add("align", &ShowGeneralNode::align)
        .Add("isCloseByTap", &ShowGeneralNode::isCloseByTap);
}

void ShowGeneralNode::Entry() {
    auto [state, commander] = CoverState<UICommander>(OwnInstance);
    _uiGeneralState = state;
    commander->SetSpeech({LocalizedOrAsWritten(text)});
    // Tests the authored text: with none, the commander stands there without a text block.
    commander->ShowTextBlock(!text.empty());
    commander->SetClickAnywhere(isClickAnywhere);
    commander->SetAlign(align);
    AddToCover(_uiGeneralState, commander);
    // Either the tap or the link completes the node, not both: with `isCloseByTap` set, the link
    // is not hooked.
    if (isCloseByTap) {
        // The element is shared and may keep this action after the node has gone, hence the tested
        // reference. A tap after `Exit` finds `OnComplete` cleared and completes nothing.
        commander->CloseAction() = [self = Ref<ShowGeneralNode>(this)] {
            if (self) self->Complete();
        };
    } else {
        HookGoNextAction();
    }
}

void ShowGeneralNode::Exit() {
    Close(_uiGeneralState);
    OnComplete.Clear();
    ReleaseGoNextAction();
}

REGISTER_TYPE(ShowMessageNode, TutorialNodeBase);

void ShowMessageNode::Describe(Fields<ShowMessageNode>& fields) {
    fields.Add("text", &ShowMessageNode::text)
        .Add("messageState", &ShowMessageNode::messageState)
        .Add("isCloseByTap", &ShowMessageNode::isCloseByTap);
}

std::string ShowMessageNode::PositiveColor() {
    // An opening rich text tag such as `<color=#00FF00>`. It is put before the message and not
    // closed, so it colours the text to its end.
    return "<color=#" + ToHexRgb(ConfigsProvider::GetConfig<ColorCollection>()->PositiveMessageColor()) + ">";
}

std::string ShowMessageNode::NegativeColor() {
    return "<color=#" + ToHexRgb(ConfigsProvider::GetConfig<ColorCollection>()->NegativeMessageColor()) + ">";
}

std::string ShowMessageNode::GetColorCode() const {
    switch (messageState) {
        case MessageState::Positive: return PositiveColor();
        case MessageState::Negative: return NegativeColor();
    }
    // Any other state adds no tag, and the text keeps the line's own colour.
    return {};
}

void ShowMessageNode::Entry() {
    auto [state, message] = CoverState<UISingleMessage>(OwnInstance);
    _uiMessageState = state;
    // Shown first: an inactive line cannot start its fade.
    AddToCover(_uiMessageState, message);
    // The colour tag is joined on after the lookup, since a text with the tag in it would not
    // match its localization term.
    message->ShowMessage(GetColorCode() + LocalizedOrAsWritten(text),
                         ConfigsProvider::GetConfig<ColorCollection>()->TextMaterials().BlackShadow(), false);
    HookGoNextAction();
}

void ShowMessageNode::Exit() {
    // Closes only the tutorial's own message line; one that the battle shows at the same time
    // stays.
    Close(_uiMessageState);
    OnComplete.Clear();
    ReleaseGoNextAction();
}

REGISTER_TYPE(ShowTextNode, TutorialNodeBase);

void ShowTextNode::Describe(Fields<ShowTextNode>& fields) {
    fields.Add("text", &ShowTextNode::text)
        .Add("coords", &ShowTextNode::coords)
        .Add("isCloseByTap", &ShowTextNode::isCloseByTap);
}

void ShowTextNode::Entry() {
    auto [state, tutorialText] = CoverState<UITutorialText>();
    _uiTextState = state;
    // Place and text are set before the state is added, so the element does not come up with the
    // words of an earlier node.
    tutorialText->SetText(coords, {LocalizedOrAsWritten(text)});
    AddToCover(_uiTextState, tutorialText);
    // As with the commander, the tap takes the place of the link.
    if (isCloseByTap) {
        tutorialText->CloseAction() = [self = Ref<ShowTextNode>(this)] {
            if (self) self->Complete();
        };
    } else {
        HookGoNextAction();
    }
}

void ShowTextNode::Exit() {
    Close(_uiTextState);
    OnComplete.Clear();
    ReleaseGoNextAction();
}

REGISTER_TYPE(HighlightElementNode, TutorialControlNode);

void HighlightElementNode::Describe(Fields<HighlightElementNode>& fields) {
    fields.Add("highlightAnimationTemplate", &HighlightElementNode::highlightAnimationTemplate)
        .Add("fromSize", &HighlightElementNode::fromSize)
        .Add("animationOffset", &HighlightElementNode::animationOffset);
}

void HighlightElementNode::Entry() {
    const Ref<SceneObject> control = FindControl(UIManager::MainLayer(), true);
    if (!control || !highlightAnimationTemplate) return;
    const auto cover = UIManager::CoverLayer();
    // A fresh instance placed directly under the cover layer, with no `UIState`, so `Exit` has to
    // destroy it instead of closing it.
    animationInstance = Instantiate(highlightAnimationTemplate, cover->GetTransform());
    animationInstance->PlaceOver(control);
    animationInstance->SetAnimationSize(fromSize, animationOffset);
    // One above the order that `AddToCover` gives, so the highlight also lies over the lesson's
    // other elements.
    animationInstance->SetCanvasOrder(CoverOrder(false) + 1);
    HookGoNextAction();
}

void HighlightElementNode::Exit() {
    // The whole object goes, not just the animation component, because it was instantiated for
    // this node alone.
    if (animationInstance) Destroy(animationInstance->GetObject());
    animationInstance = nullptr;
    OnComplete.Clear();
    ReleaseGoNextAction();
}

REGISTER_TYPE(BringToFrontElementNode, TutorialControlNode);

void BringToFrontElementNode::Entry() {
    const Ref<SceneObject> control = FindControl(UIManager::MainLayer(), true);
    if (!control) return;
    // The control stays where it is in its screen, keeping parent and layout; only its drawing
    // order changes through the added canvas.
    elementCanvas = control->Add<Canvas>();
    // Without the override the control would go on being sorted with the canvas it lies in, and
    // the order set next would not lift it over the veil.
    elementCanvas->SetOverrideSorting(true);
    elementCanvas->SetSortingOrder(CoverOrder(false) + 1);
    // Switched off and on again so that the control's components are enabled anew with the added
    // canvas in place.
    control->SetActive(false);
    control->SetActive(true);
    HookGoNextAction();
}

void BringToFrontElementNode::Exit() {
    // Destroys the added canvas only. The control itself belongs to its screen and falls back to
    // its former order.
    if (elementCanvas) Destroy(elementCanvas);
    elementCanvas = nullptr;
    OnComplete.Clear();
    ReleaseGoNextAction();
}

REGISTER_TYPE(AddTweenAnimationNode, TutorialControlNode);

void AddTweenAnimationNode::Describe(Fields<AddTweenAnimationNode>& fields) {
    fields.Add("duration", &AddTweenAnimationNode::duration)
        .Add("delay", &AddTweenAnimationNode::delay)
        .Add("animationCurve", &AddTweenAnimationNode::animationCurve)
        .Add("animationType", &AddTweenAnimationNode::animationType)
        .Add("ignoreTimeScale", &AddTweenAnimationNode::ignoreTimeScale)
        .Add("tweenerData", &AddTweenAnimationNode::tweenerData);
}

void AddTweenAnimationNode::Entry() {
    const Ref<SceneObject> control = FindControl(UIManager::MainLayer(), true);
    if (!control) return;
    elementTeener = control->Add<DunmarTweener>();
    elementTeener->SetDuration(duration);
    elementTeener->SetDelay(delay);
    elementTeener->SetCurve(animationCurve);
    elementTeener->SetAnimType(animationType);
    elementTeener->SetIgnoreTimeScale(ignoreTimeScale);
    // The tweens are added on top of the shared duration, delay and curve, and playing starts only
    // when all are in.
    for (const TweenData& data : tweenerData) elementTeener->AddTween(data);
    elementTeener->Play(true, 0);
    HookGoNextAction();
}

void AddTweenAnimationNode::Exit() {
    if (elementTeener) {
        // Returns the control to the start of its tweens before the component goes. A scale tween
        // from 1 to 1.2 cut off at 1.1 would otherwise leave the control at 1.1.
        elementTeener->SetProgress(0);
        // Only the added component is removed; the control stays.
        Destroy(elementTeener);
    }
    elementTeener = nullptr;
    OnComplete.Clear();
    ReleaseGoNextAction();
}

}  // namespace GameCore
