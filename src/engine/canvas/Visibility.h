#pragma once

#include "engine/canvas/CanvasOrder.h"

/// What a player can see and press, for the driver and the tests. Screen pixels.
namespace Engine::Visibility {

struct Shown {
    Ref<Surface> surface;
    Rect rect;  ///< The part that is not clipped away.
};

/// What is on the screen at one moment, gathered once, when first asked, for any number of questions. Not to be kept
/// across anything that can change the scene, such as a frame. The functions below each ask a fresh one.
class Snapshot {
public:
    /// Back to front; covered ones too, but none that are faded out or off the screen.
    const std::vector<Shown>& Surfaces() const;

    /// Whether it or something below it in the hierarchy is among the `Surfaces`.
    bool IsShown(const Ref<SceneObject>& object) const;
    /// The shown labels that hold this text, whatever the case and the line breaks. Those that hold nothing else come
    /// first.
    std::vector<Ref<SceneObject>> LabelsWith(std::string_view text) const;
    /// A point at which a tap goes to the object or to the control that it is part of; none if it is hidden or
    /// covered, or stands in a window that holds taps back for now.
    std::optional<Vector2> TapPoint(const Ref<SceneObject>& object) const;

private:
    void Gather() const;
    /// Its own visible rectangle if it has one, then those of the things below it, frontmost first.
    std::vector<Rect> ShownRects(const Ref<SceneObject>& object) const;

    mutable bool _gathered = false;
    mutable std::vector<PlacedSurface> _placed;
    mutable std::vector<Shown> _shown;
};

std::vector<Shown> Surfaces();
bool IsShown(const Ref<SceneObject>& object);
std::vector<Ref<SceneObject>> LabelsWith(std::string_view text);
/// Whether it has a handler for presses, clicks or drags.
bool AnswersPointers(const Ref<SceneObject>& object);
std::optional<Vector2> TapPoint(const Ref<SceneObject>& object);

}  // namespace Engine::Visibility
