#pragma once

#include "engine/canvas/CanvasComponent.h"
#include "engine/canvas/events/PointerEvent.h"

namespace Velmora::UI {

/// An area of the screen that reports how far a finger moved on it in the last frame.
class Touchpad : public Engine::Surface,
                 public Engine::IPressHandler,
                 public Engine::IHoverHandler,
                 public Engine::IDragHandler {
public:
    static void Describe(Engine::Fields<Touchpad>& fields);

    Engine::Vector2 Delta() const { return _delta; }
    bool IsTouching() const { return _isTouching; }

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerMove(const Engine::PointerEvent& event) override { currentPosition = event.position; }
    bool DragsAtOnce() const override { return true; }
    void OnDrag(const Engine::PointerEvent& event) override { currentPosition = event.position; }

    Engine::Event<> OnDown;
    Engine::Event<> OnUp;

private:
    void OnFrame() override;

    Engine::Vector2 previousPosition;  ///< screen pixels
    Engine::Vector2 currentPosition;
    Engine::Vector2 _delta;
    bool _isTouching = false;
};

}  // namespace Velmora::UI
