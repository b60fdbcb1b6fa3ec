#pragma once

#include "engine/canvas/CanvasComponent.h"

/// What a player can see and press, for the driver and the tests. Screen pixels.
namespace Engine::Visibility {

struct Shown {
    Ref<Surface> surface;
    Rect rect;  ///< The part that is not clipped away.
};

/// Back to front; covered ones too, but none that are faded out or off the screen.
std::vector<Shown> Surfaces();

/// Whether it or something below it in the hierarchy is among the `Surfaces`.
bool IsShown(const Ref<SceneObject>& object);
/// The shown labels that hold this text, whatever the case and the line breaks. Those that hold nothing else come
/// first.
std::vector<Ref<SceneObject>> LabelsWith(std::string_view text);
/// Whether it has a handler for presses, clicks or drags.
bool AnswersPointers(const Ref<SceneObject>& object);

/// A point at which a tap goes to the object or to the control that it is part of; none if it is hidden or covered.
std::optional<Vector2> TapPoint(const Ref<SceneObject>& object);

}  // namespace Engine::Visibility
