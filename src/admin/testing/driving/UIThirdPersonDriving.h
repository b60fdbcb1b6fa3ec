#pragma once

#include "engine/canvas/CanvasComponent.h"
#include "engine/canvas/events/PointerEvent.h"

namespace Engine {
class CameraOrbit;
class Joystick;
}  // namespace Engine

namespace Vuroza::UnitComponents {
class Drivable;
class MoveTowardsTargetBase;
}  // namespace Vuroza::UnitComponents

namespace Velmora::ThirdPersonDriving {

/// An area of the screen that is dragged to turn the driving camera.
class UICameraPanInput : public Engine::Surface, public Engine::IDragHandler {
public:
    static void Describe(Engine::Fields<UICameraPanInput>& fields);

    bool IsDragging() const { return _isDragging; }
    /// From where the drag began, in screen pixels.
    Engine::Vector2 CurrentDrag() const { return _currentDrag; }

    bool DragsAtOnce() const override { return true; }
    void OnBeginDrag(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override { _isDragging = false; }

    Engine::Event<Engine::Vector2> OnDragEvent;

private:
    Engine::Vector2 _dragStartPos;
    Engine::Vector2 _currentDrag;
    bool _isDragging = false;
};

/// The screen of the driving test: drives the test car from its stick or the keys, and turns the camera round it by
/// dragging.
class UIThirdPersonDriving : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIThirdPersonDriving>& fields);

    /// The stick points where to go as seen by the camera, and the car's own driver steers there.
    bool InputRelativeToCamera = false;

private:
    void OnFrame() override;
    Engine::Vector2 DriveInput();
    void PanCamera();

    Engine::Ref<Vuroza::UnitComponents::Drivable> _target;
    Engine::Ref<Vuroza::UnitComponents::MoveTowardsTargetBase> _driving;
    Engine::Ref<Engine::Joystick> _uiJoystick;
    Engine::Ref<Engine::CameraOrbit> _orbitalFollow;
    Engine::Ref<UICameraPanInput> _cameraPanInput;
    float _cameraDragSensitivity = 1.0f;
    bool _invertYDrag = true;
    Engine::Vector2 _previousDrag;
    Engine::Ref<Engine::Transform> _camera;

    Engine::Vector2 _smoothedKeys;  ///< the keys' axes, eased in and out
};

}  // namespace Velmora::ThirdPersonDriving
