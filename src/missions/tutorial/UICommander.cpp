/*
 * Runs three tutorial elements: a commander who speaks from a corner, a text placed freely on the
 * screen, and a finger that points at a control. Both texts pass their messages and taps to a
 * TutorialPages, which shows the first message at once, one more for each OnContinue, and then
 * runs the close action. The commander's layout is mirrored as a whole from its align value. The
 * finger stores its target, type and offset first and places its picture from them, then compares
 * the target's centre each late frame and places the picture again when it has moved.
 */
#include "missions/tutorial/UICommander.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Screen.h"
#include "ui/audio/InterfaceSounds.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr Vector2 ReferenceScreen{1920, 1080};

}  // namespace

// Pages

void TutorialPages::SetPages(std::vector<std::string> messages, const Ref<Label>& label) {
    // An empty list leaves the label's old text standing, and the next OnContinue goes straight to
    // the close action. CloseAction itself is not touched here, so it may be set before or after
    // the pages.
    _messages = std::move(messages);
    counter = 0;
    if (!_messages.empty() && label) label->SetText(_messages.front());
}

// The first message is already on show, so the counter moves before it is tested. With two
// messages the first tap makes it 1 and shows _messages[1]; the second makes it 2 and closes.
void TutorialPages::OnContinue(const Ref<Label>& label) {
    PlayTapSound();
    counter++;
    if (counter < std::ssize(_messages)) {
        if (label) label->SetText(_messages[counter]);
        return;
    }
    // The action is taken out of the member before it runs, so later taps find nothing to run, and
    // a new CloseAction set from inside the action is kept.
    if (auto action = std::exchange(CloseAction, nullptr)) action();
}

// The commander

REGISTER_TYPE(UICommander, UIElementAnimated);

void UICommander::Describe(Fields<UICommander>& fields) {
    fields.Add("commander", &UICommander::commander)
        .Add("commanderOffset", &UICommander::commanderOffset)
        .Add("textHolder", &UICommander::textHolder)
        .Add("textBackground", &UICommander::textBackground)
        .Required("textLabel", &UICommander::textLabel)
        .Add("textHolderOffset", &UICommander::textHolderOffset)
        .Add("textOffset", &UICommander::textOffset)
        .Add("backgroundButton", &UICommander::backgroundButton)
        .Add("align", &UICommander::align)
        .Operation("OnContinue", &UICommander::OnContinue);
}

void UICommander::OnCreated() {
    UIElementAnimated::OnCreated();
    ApplyAlign(align);
}

// Each disabling puts the commander back on the right, even if the fields had him on the left, so
// a caller that wants him on the left must call SetAlign again for the next showing.
void UICommander::OnDisabled() {
    UIElementAnimated::OnDisabled();
    SetAlign(CommanderAlign::Right);
}

void UICommander::SetSpeech(std::vector<std::string> messages) { _pages.SetPages(std::move(messages), textLabel); }

void UICommander::OnContinue() { _pages.OnContinue(textLabel); }

void UICommander::ShowTextBlock(bool show) {
    if (textHolder) textHolder->GetObject()->SetActive(show);
}

void UICommander::SetClickAnywhere(bool clickAnywhere) {
    if (backgroundButton) backgroundButton->SetCatchesInput(clickAnywhere);
}

void UICommander::SetAlign(CommanderAlign value) {
    align = value;
    ApplyAlign(value);
}

// The two offsets have opposite signs. On the right, a commanderOffset of 40 puts the commander at
// x = +40 from his anchor, while a textHolderOffset of 40 puts the holder at -40; on the left both
// flip. The y positions are kept.
void UICommander::ApplyAlign(CommanderAlign value) {
    const bool right = value == CommanderAlign::Right;
    const Vector2 corner(right ? 1.0f : 0.0f, 0.0f);
    if (commander) {
        commander->SetAnchors(corner, corner);
        commander->SetAnchoredPosition({right ? commanderOffset : -commanderOffset, commander->AnchoredPosition().y});
        const Vector3 scale = commander->LocalScale();
        // Taking the absolute value first lets the same align be applied repeatedly without
        // flipping him back: an x scale of 0.8 or -0.8 becomes -0.8 on the left and 0.8 on the
        // right.
        commander->SetLocalScale({right ? std::abs(scale.x) : -std::abs(scale.x), scale.y, scale.z});
    }
    if (!textHolder) return;
    textHolder->SetPivot(corner);
    textHolder->SetAnchors(corner, corner);
    textHolder->SetAnchoredPosition({right ? -textHolderOffset : textHolderOffset, textHolder->AnchoredPosition().y});
    if (textBackground) textBackground->GetTransform()->SetLocalScale({right ? 1.0f : -1.0f, 1, 1});
    if (const auto text = RectTransform::Of(textLabel)) {
        text->SetAnchoredPosition({right ? -textOffset : textOffset, text->AnchoredPosition().y});
    }
}

// The free text

REGISTER_TYPE(UITutorialText, UIElementAnimated);

void UITutorialText::Describe(Fields<UITutorialText>& fields) {
    fields.Required("holder", &UITutorialText::holder)
        .Required("textLabel", &UITutorialText::textLabel)
        .Operation("OnContinue", &UITutorialText::OnContinue);
}

// The position is authored on a 1920 x 1080 screen and lands on the same share of the screen in pixels. The holder
// is placed in units of its canvas, which the canvas's scale turns into pixels.
void UITutorialText::SetText(Vector2 position, std::vector<std::string> messages) {
    const Ref<Canvas> canvas = holder->GetInParents<Canvas>();
    // Without a canvas above the holder, a unit counts as one pixel.
    const float pixelsPerUnit = canvas ? canvas->ScaleFactor() : 1.0f;
    // On a 2560 x 1440 screen with a scale factor of 2, the position (960, 540) becomes (1280,
    // 720) pixels and then (640, 360) units.
    holder->SetAnchoredPosition(position * Vector2(Screen::Size()) / ReferenceScreen / pixelsPerUnit);
    _pages.SetPages(std::move(messages), textLabel);
}

void UITutorialText::OnContinue() { _pages.OnContinue(textLabel); }

// The finger

REGISTER_TYPE(UIFingers, UIElementAnimated);

void UIFingers::Describe(Fields<UIFingers>& fields) {
    fields.Add("leftFinger", &UIFingers::leftFinger)
        .Add("rightFinger", &UIFingers::rightFinger)
        .Add("roundedFinger", &UIFingers::roundedFinger)
        .Add("handFinger", &UIFingers::handFinger)
        .Add("fingerType", &UIFingers::fingerType);
}

// The pictures are optional fields, so the result can be null and callers have to test it.
Ref<RectTransform> UIFingers::Picture(FingerType type) const {
    switch (type) {
        case FingerType::Arrowed: return leftFinger;
        case FingerType::Pressing: return rightFinger;
        case FingerType::Rounded: return roundedFinger;
        case FingerType::Hand: return handFinger;
    }
    return nullptr;
}

// The members are stored before anything is placed, because PlaceOverTarget reads them rather than
// taking them as arguments.
void UIFingers::Set(Ref<SceneObject> newTarget, Vector2 newOffset, FingerType type, FingerDirection direction) {
    target = std::move(newTarget);
    fingerType = type;
    offset = newOffset;
    const Ref<RectTransform> picture = Picture(type);
    if (!picture) return;
    if (target) {
        PlaceOverTarget(picture);
    } else {
        picture->SetAnchoredPosition(picture->AnchoredPosition() + offset);
    }
    if (type == FingerType::Hand) {
        // Indexed by the value of FingerDirection, so the order must stay Up, Down, Right, Left.
        // Only the hand is turned.
        constexpr float Turns[] = {0, 180, -90, 90};
        picture->SetLocalRotation(Euler(0, 0, Turns[static_cast<int>(direction)]));
    }
    // Called directly so that the pictures switch to the new type even if the element was enabled
    // already.
    OnEnabled();
}

// Needs a target; both callers check for one. SetPosition overwrites the place from last time
// before the offset is added, so following a moving target does not add the offset up.
void UIFingers::PlaceOverTarget(const Ref<RectTransform>& picture) {
    const Rect control = RectTransform::Of(target)->ScreenRect();
    _placedOver = control.Center();
    picture->SetPosition(Vector3(_placedOver, 0));
    if (fingerType == FingerType::Rounded) {
        // Round the control rather than on it: a ring of a round button's own size is lost on the button.
        constexpr float Margin = 1.15f;
        const Ref<RectTransform> holder = RectTransform::Of(GetTransform());
        // Pixels per unit are measured on this element: 1920 units across 2560 pixels give 1.333.
        // A control of 120 x 80 pixels then gets a ring of 120 * 1.15 / 1.333 = 103.5 units each
        // way. A width of zero falls back to 1 to avoid dividing by it.
        const float pixelsPerUnit = holder->Size().x > 0 ? holder->ScreenRect().width / holder->Size().x : 1;
        picture->SetSize(Vector2(std::max(control.width, control.height) * Margin / pixelsPerUnit));
    }
    picture->SetAnchoredPosition(picture->AnchoredPosition() + offset);
}

void UIFingers::OnLateFrame() {
    // Compared with the stored centre, not with the picture's own position, which also includes
    // the offset.
    if (!target || RectTransform::Of(target)->ScreenRect().Center() == _placedOver) return;
    if (const Ref<RectTransform> picture = Picture(fingerType)) PlaceOverTarget(picture);
}

void UIFingers::OnEnabled() {
    UIElementAnimated::OnEnabled();
    for (const FingerType type : {FingerType::Arrowed, FingerType::Pressing, FingerType::Rounded, FingerType::Hand}) {
        if (const auto picture = Picture(type)) picture->GetObject()->SetActive(type == fingerType);
    }
}

}  // namespace GameCore
