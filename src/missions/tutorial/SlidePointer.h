#pragma once

#include "engine/core/Maths.h"
#include "engine/core/Ref.h"

namespace Engine {
class Polyline;
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace GameCore {

struct SliderScreenData;
class UIFocus;

/// Points a tutorial window at one control of the battle's screen: a hole of the main layer's dimming overlay over it,
/// and an elbow line to it from a side of the window's panel.
namespace SlidePointer {

/// Closes `hole` when it is open, then opens a new one over the slide's control and draws `line` to it. A slide that
/// names no control, or one that cannot be found, shows neither hole nor line. Returns whether it found the control.
bool PointAt(const SliderScreenData& slide, Engine::Ref<UIFocus>& hole, const Engine::Ref<Engine::Polyline>& line);

/// From the side of `from` that faces the target, across and then up or down to the rim of a hole of `holeSize`;
/// fades in over a second of real time. Hidden when either end is missing.
void UpdateLine(const Engine::Ref<Engine::Polyline>& line, const Engine::Ref<Engine::RectTransform>& from,
                const Engine::Ref<Engine::SceneObject>& target, Engine::Vector2 holeSize, Engine::Vector2 offset);

/// Bends a shown line anew when the window or the control under `hole` has moved, as a resized window moves them.
void FollowHole(const SliderScreenData& slide, const Engine::Ref<UIFocus>& hole,
                const Engine::Ref<Engine::Polyline>& line);

}  // namespace SlidePointer

}  // namespace GameCore
