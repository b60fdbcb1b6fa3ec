#pragma once

#include <span>

#include "engine/canvas/RectTransform.h"

/// Placing and measuring rectangles of a canvas.
namespace Template::Tools::RectTransformExtensions {

/// Puts `bubble` beside `target`, on the first side from `bubblePosition` on where it lies inside `displayArea`, which
/// may be none. If no side fits it stays on the last one tried. Both keep their pivots.
void PlaceBubble(const Engine::Ref<Engine::RectTransform>& bubble, const Engine::Ref<Engine::RectTransform>& target,
                 Engine::Alignment bubblePosition, const Engine::Ref<Engine::RectTransform>& displayArea = nullptr);

/// All of `customOrder`, from `startAnchor` on and wrapping round. Logs an error and gives nothing if that is not in
/// it.
std::vector<Engine::Alignment> IterateValues(std::span<const Engine::Alignment> customOrder,
                                             Engine::Alignment startAnchor);

/// -1, 0 or 1 on each axis.
Engine::Vector2 ToDirection(Engine::Alignment anchor);
Engine::Vector2 ToPivot(Engine::Vector2 direction);

/// The rectangle stays where it is on the screen.
void SetPivotPreservingPosition(const Engine::Ref<Engine::RectTransform>& rectTransform, Engine::Vector2 pivot);

/// From the lower-left world corner to the upper-right.
Engine::Rect WorldRect(const Engine::Ref<Engine::RectTransform>& rectTransform);
/// Edges included.
bool Contains(const Engine::Rect& rect, const Engine::Rect& another);

}  // namespace Template::Tools::RectTransformExtensions

namespace Utils::RectTransformPresetApplyUtils {

/// Anchors the rectangle to one point of its parent, keeping its size. `alsoSetPosition` lays the same point of its own
/// on that one, and throws if there is no parent rectangle.
void ApplyAnchorPreset(const Engine::Ref<Engine::RectTransform>& rectTransform, Engine::Alignment presetToApply,
                       bool alsoSetPivot = false, bool alsoSetPosition = false);

}  // namespace Utils::RectTransformPresetApplyUtils
