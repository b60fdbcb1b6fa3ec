#include "ui/bubbles/UIBubble.h"

#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "ui/audio/InterfaceSounds.h"

using namespace Engine;

namespace GameCore {

namespace {

constexpr float TailOverlap = 5.0f;  ///< canvas units of the tail that lie on the body
/// Canvas units kept free at each edge of the screen, as by every screen.
constexpr float ScreenMargin = 32.0f;

bool IsZero(Vector2 vector) { return SqrLength(vector) < 1e-10f; }

}  // namespace

REGISTER_TYPE(UIBubble, UIElementAnimated);

void UIBubble::Describe(Fields<UIBubble>& fields) {
    fields.Required("textTemplate", &UIBubble::textTemplate)
        .Required("line", &UIBubble::line)
        .Required("layoutRect", &UIBubble::layoutRect)
        .Required("layoutGroup", &UIBubble::layoutGroup)
        .Required("contentSizeFitter", &UIBubble::contentSizeFitter)
        .Required("layoutElement", &UIBubble::layoutElement)
        .Required("tailWide", &UIBubble::tailWide)
        .Required("tailThin", &UIBubble::tailThin);
}

void UIBubble::Set(BubbleSettings newSettings) {
    settings = std::move(newSettings);
    _askedDirection = settings.direction;
    aliveTimer = 0.0f;
    _hasFlipped = false;
}

void UIBubble::ClearContent() {
    textTemplate->GetObject()->SetActive(false);
    textPool.DeactivateAll();
    line->GetObject()->SetActive(false);
}

Ref<Label> UIBubble::AddText(std::string text) {
    const Ref<Label> label = textPool.Get(textTemplate, layoutRect);
    label->GetTransform()->SetAsLastSibling();
    label->GetObject()->SetActive(true);
    label->SetText(std::move(text));
    label->SetAlignment(settings.textAlignment);
    return label;
}

void UIBubble::AddLine() {
    line->SetAsLastSibling();
    line->GetObject()->SetActive(true);
}

UIBubble& UIBubble::Rebuild() {
    SetPosition();
    SetDirection();
    SetWidth();
    SetMinHeight();
    layoutGroup->SetSpacing(settings.elementSpacing);
    isRebuild = true;
    return *this;
}

void UIBubble::SetPosition() {
    const Ref<Transform> transform = GetTransform();
    _placedBy = settings.target->BubbleTargetPosition();
    transform->SetPosition({_placedBy, 0.0f});
    transform->SetLocalPosition(transform->LocalPosition() + Vector3(settings.offset, 0.0f));
}

void UIBubble::FollowTarget() {
    if (!settings.target || !settings.target->Exists()) return;
    if (settings.target->BubbleTargetPosition() == _placedBy) return;
    // Laid out afresh, as if opened there: a shift or flip that kept it off an edge may no longer be needed.
    settings.direction = _askedDirection;
    _hasFlipped = false;
    Rebuild();
}

void UIBubble::SetDirection() {
    if (IsZero(settings.direction)) settings.direction = {0.0f, 1.0f};
    const Vector2 direction = settings.direction;
    const bool isSideways = direction.x != 0.0f;
    tailThin->GetObject()->SetActive(isSideways);
    tailWide->GetObject()->SetActive(!isSideways);
    tailThin->SetLocalEulerAngles({0.0f, 0.0f, direction.x < 0.0f ? 180.0f : 0.0f});
    tailWide->SetLocalEulerAngles({0.0f, 0.0f, direction.y > 0.0f ? 180.0f : 0.0f});

    const float gap = (isSideways ? tailThin->Size().x : tailWide->Size().y) - TailOverlap;
    if (direction.y > 0.0f) {
        PlaceBody({0.0f, 1.0f}, gap, Alignment::LowerCenter);
    } else if (direction.x > 0.0f) {
        PlaceBody({1.0f, 0.0f}, gap, Alignment::MiddleRight);
    } else if (direction.x < 0.0f) {
        PlaceBody({-1.0f, 0.0f}, gap, Alignment::MiddleLeft);
    } else {
        PlaceBody({0.0f, -1.0f}, gap, Alignment::UpperCenter);
    }
}

void UIBubble::PlaceBody(Vector2 side, float gap, Alignment lines) {
    layoutRect->SetPivot((1.0f - side) * 0.5f);
    layoutRect->SetAnchoredPosition(side * gap);
    layoutGroup->SetChildAlignment(lines);
}

void UIBubble::SetWidth() {
    contentSizeFitter->SetFits(AxisX, settings.width == 0.0f);
    layoutRect->SetSize(AxisX, settings.width);
}

void UIBubble::SetMinHeight() {
    if (!defaultMinHeight) defaultMinHeight = layoutElement->MinHeight();
    layoutElement->SetMinHeight(Approximately(settings.minHeight, 0.0f) ? *defaultMinHeight : settings.minHeight);
}

void UIBubble::OnEnabled() { PlayInterfaceSound("TapPause"); }

void UIBubble::OnDisabled() {
    const Event<> listeners = std::move(OnHide);
    UIElementAnimated::OnDisabled();
    listeners.Raise();
}

void UIBubble::OnFrame() {
    if (IsActive()) {
        aliveTimer += Time::UnscaledDelta();
        const bool timedOut = settings.timeOut > 0.0f && aliveTimer > settings.timeOut;
        if (timedOut || (settings.isClosable && Input::WasPointerReleased())) Hide();
        FollowTarget();
    }
    if (!std::exchange(isRebuild, false)) return;
    FitToScreen();
    if (settings.canAlignByRightSideTarget) {
        const float x = (settings.targetWidth - layoutRect->Size().x) * 0.5f;
        layoutRect->SetAnchoredPosition({x, layoutRect->AnchoredPosition().y});
    }
}

Vector2 UIBubble::Overflow() const {
    const Rect screen = RectTransform::Of(GetTransform()->Parent())->GetRect();
    const Vector2 margin{ScreenMargin, ScreenMargin};
    const Rect room = Rect::FromMinMax(screen.Min() + margin, screen.Max() - margin);
    const Vector2 origin = GetTransform()->LocalPosition() + layoutRect->LocalPosition();
    const Vector2 low = origin + layoutRect->GetRect().Min() - room.Min();
    const Vector2 high = origin + layoutRect->GetRect().Max() - room.Max();
    Vector2 overflow;
    for (const Axis axis : {AxisX, AxisY}) overflow[axis] = high[axis] > 0.0f ? high[axis] : std::min(low[axis], 0.0f);
    return overflow;
}

void UIBubble::FitToScreen() {
    Layout::RebuildNow(layoutRect);
    const Vector2 overflow = Overflow();
    Vector2 flipped;
    for (const Axis axis : {AxisX, AxisY}) {
        if (overflow[axis] * settings.direction[axis] > 0.0f) flipped[axis] = -settings.direction[axis];
    }
    if (_hasFlipped || IsZero(flipped)) {
        layoutRect->SetAnchoredPosition(layoutRect->AnchoredPosition() - overflow);
        return;
    }
    _hasFlipped = true;
    settings.direction = flipped;
    Rebuild();
}

}  // namespace GameCore
