/*
 * Turns drags and wheel notches into a local position for the content, between limits worked out
 * afresh from the sizes of content and viewport. A drag places the content directly, while the
 * late frame step measures its speed. Once no pointer drags, that step moves the content on, first
 * by the wheel distance left, otherwise by its speed and a spring back to the limits. Switched-off
 * axes are left alone, and a changed position is reported at the end of the step.
 */
#include "engine/canvas/controls/ScrollView.h"

#include "engine/canvas/layout/Layout.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {

/// Each is the rate, a second, at which a difference dies away.
constexpr float Friction = 2.5f;
constexpr float SpringRate = 14.0f;
constexpr float WheelRate = 18.0f;
constexpr float VelocityTracking = 20.0f;

constexpr float OverscrollShare = 0.35f;  ///< of a drag beyond the end that the content follows
constexpr float RestSpeed = 5.0f;         ///< canvas units a second
constexpr float RestDistance = 0.25f;     ///< canvas units

// The share of a difference to cover in this time, so that the pace does not depend on the frame
// rate: at rate 14, a 60th of a second covers about 21%.
float Approach(float rate, float seconds) { return 1.0f - std::exp(-rate * seconds); }

}  // namespace

REGISTER_TYPE(ScrollView, Surface);

void ScrollView::Describe(Fields<ScrollView>& fields) {
    fields.Required("content", &ScrollView::_content)
        .Add("horizontal", &ScrollView::_horizontal)
        .Add("vertical", &ScrollView::_vertical)
        .Add("wheelStep", &ScrollView::_wheelStep);
}

Vector2 ScrollView::NormalizedPosition() const {
    const Rect limits = Limits();
    Vector2 position;
    for (const Axis axis : {AxisX, AxisY}) {
        const float range = limits.Size()[axis];
        if (range > 0.0f) position[axis] = (limits.Max()[axis] - _content->LocalPosition()[axis]) / range;
    }
    return position;
}

// The change is not raised here; the next late frame step finds and reports it.
void ScrollView::SetNormalizedPosition(Vector2 position) {
    Layout::Flush();
    StopMovement();
    MoveContent(Limits().Max() - Limits().Size() * position);
}

void ScrollView::StopMovement() {
    _velocity = {};
    _wheelLeft = {};
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    StopMovement();
    _dragPointer = event.pointer;
    _lastPosition = _content->LocalPosition();
    // Measured from where the pointer was before this event's movement, so that the content does
    // not lose that movement.
    _grabOffset = _lastPosition - Viewport()->ScreenToLocal(event.position - event.delta);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (_dragPointer != event.pointer) return;
    const Vector2 wanted = Viewport()->ScreenToLocal(event.position) + _grabOffset;
    const Rect limits = Limits();
    // Only the part beyond the limits is damped: a pointer 100 units past the end takes the
    // content 35 past it.
    MoveContent(Lerp(glm::clamp(wanted, limits.Min(), limits.Max()), wanted, OverscrollShare));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (_dragPointer == event.pointer) _dragPointer.reset();
}

void ScrollView::OnWheel(const PointerEvent& event) {
    // Most mice have one wheel, which has to move a sideways list too.
    const Vector2 notches = _vertical ? -event.wheel : Vector2(event.wheel.y - event.wheel.x, 0.0f);
    _velocity = {};
    _wheelLeft += notches * _wheelStep;
}

void ScrollView::OnDisabled() {
    StopMovement();
    _dragPointer.reset();
}

Rect ScrollView::Limits() const {
    const Rect view = Viewport()->GetRect();
    // Content smaller than the viewport counts as equally large, which leaves one allowed
    // position, set by the pivot. Content 300 wide with its pivot at the left, in a view from 0 to
    // 100, may lie from -200 to 0.
    const Vector2 size = glm::max(_content->Size() * Vector2(_content->LocalScale()), view.Size());
    const Vector2 highest = view.Min() + size * _content->Pivot();
    return Rect::FromMinMax(highest - (size - view.Size()), highest);
}

void ScrollView::MoveContent(Vector2 position) {
    Vector3 moved = _content->LocalPosition();
    if (_horizontal) moved.x = position.x;
    if (_vertical) moved.y = position.y;
    if (moved != _content->LocalPosition()) _content->SetLocalPosition(moved);
}

void ScrollView::OnLateFrame() {
    Layout::Flush();
    const float seconds = Time::UnscaledDelta();
    const Vector2 position = _content->LocalPosition();
    // A drag that was passed on by another control may end elsewhere.
    if (!Input::IsPointerHeld() && Input::TouchCount() == 0) _dragPointer.reset();
    if (!_dragPointer) {
        MoveContent({Glide(AxisX, position.x, seconds), Glide(AxisY, position.y, seconds)});
    } else if (seconds > 0.0f) {
        // Smoothed, so that one uneven frame does not decide the glide after release. A frame that
        // took no time is skipped, as it would divide by zero.
        _velocity = Lerp(_velocity, (position - _lastPosition) / seconds, Approach(VelocityTracking, seconds));
    }
    _lastPosition = _content->LocalPosition();

    const Vector2 value = NormalizedPosition();
    // Empty until the first report, so the first value is raised as well.
    if (std::exchange(_reportedValue, value) != value) OnValueChanged.Raise(value);
}

float ScrollView::Glide(Axis axis, float position, float seconds) {
    const Rect limits = Limits();
    const auto limited = [&](float value) { return Clamp(value, limits.Min()[axis], limits.Max()[axis]); };
    float& velocity = _velocity[axis];
    float& wheelLeft = _wheelLeft[axis];

    if (wheelLeft != 0.0f) {
        const float step = std::abs(wheelLeft) < RestDistance ? wheelLeft : wheelLeft * Approach(WheelRate, seconds);
        // Distance past the limits is dropped: at -50 with 140 left and the end at 0, a 60th of a
        // second moves about 36 and leaves about 14.
        wheelLeft = limited(position + wheelLeft) - limited(position + step);
        return limited(position + step);
    }

    const float beyond = position - limited(position);
    // Beyond the limits the speed dies away far faster, so that the spring soon wins.
    velocity *= 1.0f - Approach(beyond == 0.0f ? Friction : 2.0f * SpringRate, seconds);
    if (std::abs(velocity) < RestSpeed) velocity = 0.0f;
    // The last quarter unit goes in one step, since a share of the rest would never quite reach
    // the limit.
    const float pullBack = std::abs(beyond) < RestDistance ? beyond : beyond * Approach(SpringRate, seconds);
    return position + velocity * seconds - pullBack;
}

}  // namespace Engine
