/*
 * Builds tweens that write a transform's position, rotation or scale. Those towards a given value
 * go through `TweenProperty`; those by an amount hand `TweenWith` a function that reads the start
 * pose once the delay is over and returns the step. Such a step computes from that start, not from
 * the previous frame's pose, so no error builds up.
 */
#include "engine/tween/TransformTweens.h"

namespace Engine {
namespace {

// Rises to 1 at a third of the time and is back at 0 at the end, so that the scale finishes where
// it began: 1/6 gives 0.75, 2/3 gives 0.25.
float PunchStrength(float progress) {
    constexpr float Peak = 1.0f / 3.0f;
    if (progress < Peak) return Evaluate(Ease::OutQuad, progress / Peak);
    return 1.0f - Evaluate(Ease::OutQuad, InverseLerp(Peak, 1.0f, progress));
}

}  // namespace

Tween TweenMoveBy(const Ref<Transform>& transform, Vector3 offset, float duration) {
    return TweenWith(transform, duration, [=]() -> TweenStep {
        const Vector3 start = transform->Position();
        return [=](float progress) { transform->SetPosition(start + offset * progress); };
    });
}

Tween TweenLocalMove(const Ref<Transform>& transform, Vector3 localPosition, float duration) {
    return TweenProperty(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, localPosition, duration);
}

Tween TweenLocalRotate(const Ref<Transform>& transform, Quaternion localRotation, float duration) {
    return TweenProperty(transform, &Transform::LocalRotation, &Transform::SetLocalRotation, localRotation, duration);
}

Tween TweenLocalRotateBy(const Ref<Transform>& transform, Vector3 eulerAngles, float duration) {
    return TweenWith(transform, duration, [=]() -> TweenStep {
        const Quaternion start = transform->LocalRotation();
        // Scales the angles before making the rotation, as a blend between two rotations would
        // lose full turns: two turns, a quarter of the way, are half a turn.
        return [=](float progress) { transform->SetLocalRotation(start * Euler(eulerAngles * progress)); };
    });
}

Tween TweenScale(const Ref<Transform>& transform, Vector3 scale, float duration) {
    return TweenProperty(transform, &Transform::LocalScale, &Transform::SetLocalScale, scale, duration);
}

Tween TweenScale(const Ref<Transform>& transform, float scale, float duration) {
    return TweenScale(transform, One * scale, duration);
}

Tween TweenScaleY(const Ref<Transform>& transform, float scaleY, float duration) {
    const auto get = [](Transform& target) { return target.LocalScale().y; };
    const auto set = [](Transform& target, float y) {
        // Reads x and z afresh at each step, so that what else changes them meanwhile is kept.
        target.SetLocalScale({target.LocalScale().x, y, target.LocalScale().z});
    };
    return TweenProperty(transform, get, set, scaleY, duration);
}

Tween TweenPunchScale(const Ref<Transform>& transform, Vector3 punch, float duration) {
    const auto begin = [=]() -> TweenStep {
        const Vector3 start = transform->LocalScale();
        return [=](float progress) { transform->SetLocalScale(start + punch * PunchStrength(progress)); };
    };
    // `PunchStrength` has its own easing, which the default `OutQuad` would bend again.
    return TweenWith(transform, duration, begin).SetEase(Ease::Linear);
}

}  // namespace Engine
