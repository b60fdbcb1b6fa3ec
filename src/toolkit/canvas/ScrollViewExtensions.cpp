/*
 * Measures elements in the space of a scroll view's viewport or content, and moves the content to
 * bring an element to the middle. `GetRelativeRect` underlies the measurements;
 * `GetContentPositionToFitElement` supplies the target for both the jump and the animated move.
 * Both set the content's position directly and raise `OnValueChanged` themselves, so that
 * listeners follow.
 */
#include "toolkit/canvas/ScrollViewExtensions.h"

#include "toolkit/tweens/SimpleTween.h"

using namespace Engine;

namespace Template::Tools::ScrollViewExtensions {

namespace {

void RaiseValueChanged(const ScrollRef& scrollView) {
    scrollView->OnValueChanged.Raise(scrollView->NormalizedPosition());
}

}  // namespace

Rect GetRelativeRect(const RectRef& rectTransform, const RectRef& relativeTo) {
    std::array<Vector3, 4> corners = rectTransform->WorldCorners();
    for (Vector3& corner : corners) corner = relativeTo->InverseTransformPoint(corner);
    const auto& [lowerLeft, upperLeft, upperRight, lowerRight] = corners;
    return {lowerLeft.x, lowerLeft.y, upperRight.x - upperLeft.x, upperRight.y - lowerRight.y};
}

Rect GetRect01RelativeToContent(const ScrollRef& scrollView, const RectRef& element) {
    const Rect content = scrollView->Content()->GetRect();
    const Rect rect = GetRelativeRect(element, scrollView->Content());
    // An element from x 250 to 500, in a content that reaches from -500 to 500, gives 0.75 to 1.
    return Rect::FromMinMax((rect.Min() - content.Min()) / content.Size(),
                            (rect.Max() - content.Min()) / content.Size());
}

bool IsScrollRequired(const ScrollRef& scrollView) {
    return glm::any(glm::greaterThan(scrollView->Content()->Size(), scrollView->Viewport()->Size()));
}

bool IsCenteredOnElement(const ScrollRef& scrollView, const RectRef& element) {
    const RectRef viewport = scrollView->Viewport();
    const Vector2 apart = glm::abs(GetRelativeRect(element, viewport).Center() - viewport->GetRect().Center());
    // Strict on both axes: a middle exactly on the element's edge does not count.
    return glm::all(glm::lessThan(apart, element->Size() * 0.5f));
}

bool IsElementVisible(const ScrollRef& scrollView, const RectRef& element) {
    const RectRef viewport = scrollView->Viewport();
    return GetRelativeRect(element, viewport).Overlaps(viewport->GetRect());
}

Vector2 GetContentPositionToFitElement(const ScrollRef& scrollView, const RectRef& element) {
    const RectRef viewport = scrollView->Viewport();
    const RectRef content = scrollView->Content();
    const Vector2 contentMiddle = GetRelativeRect(content, viewport).Center();
    const Vector2 limit = (content->Size() - viewport->Size()) * 0.5f;
    // With a content 1000 wide and a viewport of 400 the limit is 300: an element 400 to the right
    // of the content's middle asks for -400 and gets -300, where the right edges of content and
    // viewport meet.
    const Vector2 offset =
        glm::min(glm::max(contentMiddle - GetRelativeRect(element, viewport).Center(), -limit), limit);
    // Adds the needed shift to the present local position, so that the content's pivot does not
    // matter.
    return viewport->GetRect().Center() + offset + Vector2(content->LocalPosition()) - contentMiddle;
}

void JumpToElement(const ScrollRef& scrollView, const RectRef& element) {
    if (!IsScrollRequired(scrollView)) return;
    scrollView->Content()->SetLocalPosition({GetContentPositionToFitElement(scrollView, element), 0.0f});
    scrollView->StopMovement();
    RaiseValueChanged(scrollView);
}

// The parameters are taken by value because the coroutine goes on after the call has returned.
Routine MoveToElement(ScrollRef scrollView, RectRef element, float timeSec, std::optional<Curve> curve) {
    scrollView->StopMovement();
    if (!IsScrollRequired(scrollView)) co_return;

    const Vector3 from = scrollView->Content()->LocalPosition();
    // Found once, so layout changes during the move are not followed.
    const Vector3 to(GetContentPositionToFitElement(scrollView, element), 0.0f);
    const Curve easing = curve.value_or(Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    const auto show = [&](float progress) {
        scrollView->Content()->SetLocalPosition(Lerp(from, to, easing.Evaluate(progress)));
        RaiseValueChanged(scrollView);
    };
    co_await SimpleTween::Tween(timeSec, show, true);
    RaiseValueChanged(scrollView);
}

void UpdateSize(const Ref<ContentSizeFitter>& fitter) {
    fitter->SetEnabled(true);
    Layout::RebuildNow(fitter->GetRectTransform());
}

}  // namespace Template::Tools::ScrollViewExtensions
