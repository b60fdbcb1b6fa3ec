/*
 * Converts alignments into points, directions and pivots, and uses them to move, re-pivot and
 * anchor rectangles. `PlaceBubble` tries sides in the order given by `IterateValues`, measures
 * each try with `WorldRect` and `Contains`, and ends by restoring the pivot. Alignments are
 * converted through `ViewportPoint`, which throws on values outside `UpperLeft` to `LowerRight`.
 */
#include "toolkit/canvas/RectTransformExtensions.h"

#include "engine/core/Log.h"

using namespace Engine;

namespace {

Vector2 ViewportPoint(Alignment anchor) {
    if (anchor < Alignment::UpperLeft || anchor > Alignment::LowerRight) {
        throw std::logic_error(fmt::format("Didn't account for {}", static_cast<int>(anchor)));
    }
    return ToPoint(anchor);
}

}  // namespace

namespace Template::Tools::RectTransformExtensions {

namespace {

using enum Alignment;
// `MiddleCenter` is no side and has no place here; asked for it, `PlaceBubble` gets an empty list
// and leaves the bubble where it was.
constexpr Alignment textAnchorsInOrder[] = {UpperCenter, UpperRight, MiddleRight, LowerRight,
                                            UpperLeft,   MiddleLeft, LowerLeft,   LowerCenter};

}  // namespace

void PlaceBubble(const Ref<RectTransform>& bubble, const Ref<RectTransform>& target, Alignment bubblePosition,
                 const Ref<RectTransform>& displayArea) {
    const Vector2 bubblePivot = bubble->Pivot();
    const Rect area = target->GetRect();
    for (const Alignment anchor : IterateValues(textAnchorsInOrder, bubblePosition)) {
        const Vector2 direction = ToDirection(anchor);
        // The bubble's pivot goes to the side facing the target, so that the two points meet: for
        // `UpperCenter` the direction (0, 1) gives the bubble pivot (0.5, 0) and the target's
        // point (0.5, 1).
        bubble->SetPivot(ToPivot(-direction));
        bubble->SetPosition(target->TransformPoint({area.Min() + area.Size() * ToPivot(direction), 0.0f}));
        if (!displayArea || Contains(WorldRect(displayArea), WorldRect(bubble))) break;
    }
    SetPivotPreservingPosition(bubble, bubblePivot);
}

std::vector<Alignment> IterateValues(std::span<const Alignment> customOrder, Alignment startAnchor) {
    const auto start = std::ranges::find(customOrder, startAnchor);
    if (start == customOrder.end()) {
        Log::Error("Start anchor not found in the custom order array.");
        return {};
    }
    std::vector<Alignment> anchors;
    std::ranges::rotate_copy(customOrder, start, std::back_inserter(anchors));
    return anchors;
}

Vector2 ToDirection(Alignment anchor) { return ViewportPoint(anchor) * 2.0f - 1.0f; }

Vector2 ToPivot(Vector2 direction) { return glm::clamp((direction + 1.0f) * 0.5f, 0.0f, 1.0f); }

void SetPivotPreservingPosition(const Ref<RectTransform>& rectTransform, Vector2 pivot) {
    // Local coordinates start at the pivot, so going from pivot x 0 to 0.5 at width 200 means the
    // local point x 100. It has to be found before `SetPivot` changes that origin.
    const Vector3 position =
        rectTransform->TransformPoint({rectTransform->Size() * (pivot - rectTransform->Pivot()), 0.0f});
    rectTransform->SetPivot(pivot);
    rectTransform->SetPosition(position);
}

Rect WorldRect(const Ref<RectTransform>& rectTransform) {
    const std::array<Vector3, 4> corners = rectTransform->WorldCorners();
    return Rect::FromMinMax(corners[0], corners[2]);
}

bool Contains(const Rect& rect, const Rect& another) {
    return rect.x <= another.x && rect.y <= another.y && rect.XMax() >= another.XMax() && rect.YMax() >= another.YMax();
}

}  // namespace Template::Tools::RectTransformExtensions

void Utils::RectTransformPresetApplyUtils::ApplyAnchorPreset(const Ref<RectTransform>& rectTransform,
                                                             Alignment presetToApply, bool alsoSetPivot,
                                                             bool alsoSetPosition) {
    const Vector2 point = ViewportPoint(presetToApply);
    // Read before the anchors change, since the size depends on them. With both anchors on one
    // point, the size delta is the size itself.
    const Vector2 size = rectTransform->Size();
    rectTransform->SetAnchors(point, point);
    rectTransform->SetSizeDelta(size);

    if (alsoSetPivot) {
        const Vector3 position =
            rectTransform->LocalPosition() + Vector3((point - rectTransform->Pivot()) * size, 0.0f);
        rectTransform->SetPivot(point);
        rectTransform->SetLocalPosition(position);
    }
    if (alsoSetPosition) {
        if (!RectTransform::Of(rectTransform->Parent())) {
            throw std::logic_error(fmt::format("{0} needs to have a parent to be positioned relative to it.",
                                               rectTransform->GetObject()->Name()));
        }
        rectTransform->SetLocalPosition({Vector2(rectTransform->LocalPosition()), 0.0f});
        // The pivot's offset from the anchor: at `UpperRight`, a 100 by 40 rectangle with a
        // centred pivot gets (-50, -20), which lays its corner on the parent's.
        rectTransform->SetAnchoredPosition((rectTransform->Pivot() - point) * size);
    }
}
