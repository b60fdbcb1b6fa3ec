/*
 * Switches on a row of objects one by one, each of which plays its own tweener when enabled.
 * OnCreated prepares them, and enabling the component starts the routine that reveals them.
 * Separately, a check late in the frame compares the control's centre with the stored one and
 * moves the whole object when they differ.
 */
#include "screens/widgets/animations/UIHighlightAnimation.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Fields.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {
namespace {

void SetEnds(TweenData* channel, float from, float offset) {
    // A tweener without a channel of that tag is left as it is.
    if (!channel) return;
    channel->fromFloat = from;
    channel->toFloat = from + offset;
}

}  // namespace

REGISTER_TYPE(UIHighlightAnimation, Component);

void UIHighlightAnimation::Describe(Fields<UIHighlightAnimation>& fields) {
    fields.Required("canvas", &UIHighlightAnimation::canvas)
        .Add("tweeners", &UIHighlightAnimation::tweeners)
        .Add("delayBetweenTweeners", &UIHighlightAnimation::delayBetweenTweeners);
}

void UIHighlightAnimation::OnCreated() {
    for (const auto& tweener : tweeners) {
        tweener->GetObject()->SetActive(false);
        tweener->SetPlayOnEnable(true);
    }
}

Routine UIHighlightAnimation::StartFrames() {
    // Nothing is switched on until the next frame, so a size or place set right after enabling
    // still comes before the first reveal.
    co_await NextFrame;
    for (const auto& tweener : tweeners) {
        tweener->GetObject()->SetActive(true);
        // With 0.2 s between them, three frames appear at about 0, 0.2 and 0.4 s.
        co_await Seconds(delayBetweenTweeners);
    }
}

void UIHighlightAnimation::SetCanvasOrder(int order) {
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
}

void UIHighlightAnimation::SetAnimationSize(Vector2 from, Vector2 offset) {
    for (const auto& tweener : tweeners) {
        SetEnds(tweener->GetTween("Width"), from.x, offset.x);
        SetEnds(tweener->GetTween("Height"), from.y, offset.y);
    }
}

void UIHighlightAnimation::PlaceOver(Ref<SceneObject> control) {
    _control = std::move(control);
    // The middle of the control, as the veil's holes are placed.
    _placedOver = RectTransform::Of(_control)->ScreenRect().Center();
    GetTransform()->SetPosition(Vector3(_placedOver, 0));
}

void UIHighlightAnimation::OnLateFrame() {
    if (_control && RectTransform::Of(_control)->ScreenRect().Center() != _placedOver) PlaceOver(_control);
}

}  // namespace GameCore
