#pragma once

#include "engine/core/Maths.h"

namespace Engine {

/// The state of the mouse or of one finger. Screen pixels from the lower-left corner.
struct PointerEvent {
    int pointer = 0;
    Vector2 position;
    Vector2 delta;  ///< since this pointer's previous event
    Vector2 pressPosition;
    Vector2 wheel;  ///< notches
    bool isDragging = false;
};

// A component receives pointer events by deriving from these. An event climbs from what is under the pointer to the
// nearest object with an enabled handler of its kind, and goes to every such handler of that object.

class IPressHandler {
public:
    virtual ~IPressHandler() = default;

    virtual void OnPointerDown(const PointerEvent& event) {}
    /// Follows every `OnPointerDown`: wherever the pointer is, and also if the object has been hidden meanwhile.
    /// It comes early when the press becomes a drag of another object.
    virtual void OnPointerUp(const PointerEvent& event) {}
};

class IClickHandler {
public:
    virtual ~IClickHandler() = default;

    /// Down and up on the same object, with no drag between.
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class IHoverHandler {
public:
    virtual ~IHoverHandler() = default;

    virtual void OnPointerEnter(const PointerEvent& event) {}
    virtual void OnPointerMove(const PointerEvent& event) {}
    virtual void OnPointerExit(const PointerEvent& event) {}
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;

    /// Whether a drag begins with the first movement. Otherwise it takes a few pixels, so that a shaky tap still
    /// clicks.
    virtual bool DragsAtOnce() const { return false; }
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) {}
    virtual void OnEndDrag(const PointerEvent& event) {}
};

class IWheelHandler {
public:
    virtual ~IWheelHandler() = default;

    virtual void OnWheel(const PointerEvent& event) = 0;
};

/// Told when its object becomes, or stops being, the one selected object. A press selects before it clicks.
class ISelectionHandler {
public:
    virtual ~ISelectionHandler() = default;

    virtual bool CanBeSelected() const { return true; }
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

}  // namespace Engine
