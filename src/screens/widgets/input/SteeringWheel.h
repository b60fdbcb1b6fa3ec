#pragma once

#include "engine/canvas/controls/Joystick.h"
#include "engine/canvas/events/PointerEvent.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// A wheel whose handle follows the finger round its centre.
class SteeringWheel : public Engine::Component,
                      public Engine::IInputSender,
                      public Engine::IPressHandler,
                      public Engine::IDragHandler {
public:
    static void Describe(Engine::Fields<SteeringWheel>& fields);

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;

    /// Gets each step in degrees, clockwise positive, and returns true to block it.
    /// `OnInput` is raised with (1, 1) after each turn.
    std::function<bool(float)> OnAngleChange;

private:
    Engine::Ref<Engine::Transform> handle;
    float innerRadius = 0.0f;          ///< canvas units; a drag inside it turns nothing
    Engine::Vector2 centerPoint;       ///< px
    Engine::Vector2 lastDisplacement;  ///< px from the centre
};

}  // namespace GameCore
