#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
class Canvas;
}

namespace GameCore {

/// A finger dragged over the battle moves the gun's look target aside, within `radius`; let go, it slides back.
class CameraDrag : public Engine::Component, public Engine::IPressHandler, public Engine::IDragHandler {
public:
    static void Describe(Engine::Fields<CameraDrag>& fields);

    /// The target moves; `origin` is its place of rest, beside it under one parent.
    void Initialize(const Engine::Ref<Engine::Transform>& origin, const Engine::Ref<Engine::Transform>& target);
    /// Puts the target at rest at once.
    void SetToOrigin();

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    void OnDrag(const Engine::PointerEvent& event) override;

    bool canDrag = true;
    Engine::Vector2 Input() const { return input; }

protected:
    void OnCreated() override;

private:
    void OnLateFrame() override;

    float speed = 10;        ///< m/s while dragged
    float returnSpeed = 10;  ///< m/s after
    float radius = 5;        ///< m
    bool isDragging = false;
    Engine::Vector2 input;  ///< no longer than 1
    Engine::Vector2 clickPoint;
    Engine::Vector3 targetPosition;  ///< local
    Engine::Ref<Engine::Transform> origin;
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::Canvas> canvas;
};

}  // namespace GameCore
