#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "ui/elements/UIElement.h"

namespace GameCore {

/// The surface behind the hangar's screens on which a drag turns the view.
class UIDrag : public UIElement, public Engine::IPressHandler, public Engine::IDragHandler {
public:
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;

    /// Pixels since the last event. A press raises it with zero, so that a listener's inertia stops.
    static inline Engine::Static<Engine::Event<Engine::Vector2>> OnDragging;
};

}  // namespace GameCore
