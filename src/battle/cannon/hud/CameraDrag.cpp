/*
 * Turns a pointer drag into a local offset of the target around its origin. The press records the
 * click point, each drag event works out the wanted position from it, and the late frame moves the
 * target there at a limited speed, or back to the origin after release. Nothing moves until
 * Initialize has supplied both transforms.
 */
#include "battle/cannon/hud/CameraDrag.h"

#include "engine/canvas/Canvas.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace GameCore {

namespace {

/// Canvas pixels of drag, at scale 1, that take the target to `radius`.
constexpr float FullDrag = 480.0f;
// Compared with a squared length, so it stands for a distance of 0.00001 m.
constexpr float AtRest = 1e-10f;  ///< m², squared

Vector3 StepTowards(Vector3 from, Vector3 to, float maxStep) {
    const Vector3 way = to - from;
    const float length = Length(way);
    // Landing on `to` when it is within one step prevents overshoot: at speed 10 and a frame of
    // 0.02 s the step is 0.2 m, so a point 0.15 m away is reached at once.
    return length <= maxStep || length == 0 ? to : from + way / length * maxStep;
}

}  // namespace

REGISTER_TYPE(CameraDrag, Component);

void CameraDrag::Describe(Fields<CameraDrag>& fields) {
    fields.Add("canDrag", &CameraDrag::canDrag)
        .Add("speed", &CameraDrag::speed)
        .Add("returnSpeed", &CameraDrag::returnSpeed)
        .Add("radius", &CameraDrag::radius);
}

void CameraDrag::OnCreated() { canvas = GetInParents<Canvas>(); }

void CameraDrag::Initialize(const Ref<Transform>& origin_, const Ref<Transform>& target_) {
    origin = origin_;
    target = target_;
}

void CameraDrag::SetToOrigin() {
    if (origin && target) target->SetLocalPosition(origin->LocalPosition());
}

void CameraDrag::OnPointerDown(const PointerEvent& event) {
    if (!origin) return;
    // Read at the press. Without it OnDrag still updates the input, but OnLateFrame ignores the
    // wanted position.
    isDragging = canDrag;
    targetPosition = origin->LocalPosition();
    clickPoint = event.position;
}

void CameraDrag::OnPointerUp(const PointerEvent&) { isDragging = false; }

void CameraDrag::OnDrag(const PointerEvent& event) {
    if (!origin) return;
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Dividing by the canvas scale keeps the feel equal across resolutions: at scale 2, a drag of
    // 480 pixels gives 0.5, which with a radius of 5 is 2.5 m.
    input = (event.position - clickPoint) / (scale * FullDrag);
    // Limits the offset to a circle, so a diagonal drag reaches no further than a straight one.
    if (Length(input) > 1) input = Normalized(input);
    targetPosition = origin->LocalPosition() + Vector3(input.x * radius, input.y * radius, 0);
}

void CameraDrag::OnLateFrame() {
    if (!origin || !target) return;
    const Vector3 position = target->LocalPosition();
    if (isDragging) {
        target->SetLocalPosition(StepTowards(position, targetPosition, speed * Time::Delta()));
    } else if (SqrLength(position - origin->LocalPosition()) >= AtRest) {
        target->SetLocalPosition(StepTowards(position, origin->LocalPosition(), returnSpeed * Time::Delta()));
    }
}

}  // namespace GameCore
