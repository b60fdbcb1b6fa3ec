#pragma once

#include "engine/canvas/CanvasComponent.h"
#include "engine/canvas/events/PointerEvent.h"

namespace Engine {

/// A control that the player aims with.
class IInputSender {
public:
    virtual ~IInputSender() = default;

    /// Raised while the player moves it.
    Event<Vector2> OnInput;
};

/// An on-screen stick that answers presses anywhere in its own rectangle.
class Joystick final : public Surface, public IInputSender, public IPressHandler, public IDragHandler {
public:
    static void Describe(Fields<Joystick>& fields);

    /// No longer than 1; zero while it is not held.
    Vector2 Direction() const { return _direction; }
    float Horizontal() const { return _direction.x; }
    float Vertical() const { return _direction.y; }
    /// By a pointer or by keys.
    bool IsHeld() const { return _pointer.has_value() || _keysHeldFor.has_value(); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnEnabled() override { LetGo(); }
    void OnDisabled() override { LetGo(); }

private:
    void OnFrame() override;
    bool CanFollowKeys();
    float Radius() const;
    void Deflect(Vector2 direction);
    void LetGo();

    Ref<RectTransform> _background;  ///< The ring; full deflection is at its edge.
    Ref<RectTransform> _handle;      ///< A child of the ring, anchored to its middle.
    bool _floating = false;          ///< The ring appears under the finger, and is hidden between presses.
    float _deadZone = 0.05f;         ///< share of the radius
    float _handleRange = 0.6f;       ///< How far the handle goes, as a share of the radius.
    bool _followKeys = false;        ///< the arrow keys and WASD
    float _keyStart = 0.25f;         ///< A key deflects this far at once, so that a short press aims finely...
    float _keyRampTime = 0.5f;       ///< ...and fully after this many real seconds.

    Vector2 _direction;
    std::optional<int> _pointer;
    std::optional<float> _keysHeldFor;  ///< s
};

}  // namespace Engine
