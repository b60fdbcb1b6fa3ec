#pragma once

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

// Each starts from the pose that the transform has when the tween begins, and has that transform as its target.

namespace Engine {

/// By an offset in world space.
Tween TweenMoveBy(const Ref<Transform>& transform, Vector3 offset, float duration);
Tween TweenLocalMove(const Ref<Transform>& transform, Vector3 localPosition, float duration);

/// The shortest way round.
Tween TweenLocalRotate(const Ref<Transform>& transform, Quaternion localRotation, float duration);
/// About the transform's own axes, by angles that may exceed a full turn.
Tween TweenLocalRotateBy(const Ref<Transform>& transform, Vector3 eulerAngles, float duration);

Tween TweenScale(const Ref<Transform>& transform, Vector3 scale, float duration);
Tween TweenScale(const Ref<Transform>& transform, float scale, float duration);
Tween TweenScaleY(const Ref<Transform>& transform, float scaleY, float duration);
/// Quickly adds `punch` to the scale, then settles back.
Tween TweenPunchScale(const Ref<Transform>& transform, Vector3 punch, float duration);

}  // namespace Engine
