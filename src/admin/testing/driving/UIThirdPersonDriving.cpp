/*
 * Turns stick or key input into driving each frame, then turns an orbit camera by how far a drag
 * has moved. Depending on InputRelativeToCamera, the input becomes either a goal point for the
 * driving component or direct input for the car. The drag area only records the offset from where
 * its drag began, and PanCamera polls it and works out the change since the last frame.
 */
#include "admin/testing/driving/UIThirdPersonDriving.h"

#include "battle/units/movement/driving/Drivable.h"
#include "battle/units/movement/driving/VehicleDriving.h"
#include "engine/camera/CameraStages.h"
#include "engine/canvas/controls/Joystick.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace Engine;
using Vuroza::UnitComponents::Drivable;
using Vuroza::UnitComponents::MoveTowardsTargetBase;

namespace Velmora::ThirdPersonDriving {
namespace {

constexpr float ReachAhead = 3.0f;       ///< m: how far ahead of the car a full push sets its goal
constexpr float KeysSensitivity = 3.0f;  ///< units a second that the keys' axes move towards what is held

}  // namespace

REGISTER_TYPE(UICameraPanInput, Surface);
REGISTER_TYPE(UIThirdPersonDriving, Component);

void UICameraPanInput::Describe(Fields<UICameraPanInput>& fields) {}

void UICameraPanInput::OnBeginDrag(const PointerEvent& event) {
    _dragStartPos = event.position;
    _isDragging = true;
    // Cleared so that the last drag's offset is not read as this one's before the first OnDrag.
    _currentDrag = {};
}

void UICameraPanInput::OnDrag(const PointerEvent& event) {
    _currentDrag = event.position - _dragStartPos;
    OnDragEvent.Raise(_currentDrag);
}

void UIThirdPersonDriving::Describe(Fields<UIThirdPersonDriving>& fields) {
    fields.Required("target", &UIThirdPersonDriving::_target)
        .Required("driving", &UIThirdPersonDriving::_driving)
        .Add("uiJoystick", &UIThirdPersonDriving::_uiJoystick)
        .Required("orbitalFollow", &UIThirdPersonDriving::_orbitalFollow)
        .Required("cameraPanInput", &UIThirdPersonDriving::_cameraPanInput)
        .Add("cameraDragSensitivity", &UIThirdPersonDriving::_cameraDragSensitivity)
        .Add("invertYDrag", &UIThirdPersonDriving::_invertYDrag)
        .Add("InputRelativeToCamera", &UIThirdPersonDriving::InputRelativeToCamera)
        .Required("camera", &UIThirdPersonDriving::_camera);
}

// The keys are eased on every call, even while the stick wins, so their value is up to date when
// the stick is let go. At 0.02 s a frame the step is 0.06, and a held key takes 17 frames to go
// from 0 to 1.
Vector2 UIThirdPersonDriving::DriveInput() {
    const Vector2 keys = Input::KeyAxes();
    const float step = KeysSensitivity * Time::UnscaledDelta();
    for (int axis = 0; axis < 2; axis++) {
        // The clamp prevents overshoot: from 0.97 towards 1 the axis moves by 0.03, not by the
        // full step.
        _smoothedKeys[axis] += std::clamp(keys[axis] - _smoothedKeys[axis], -step, step);
    }
    if (_uiJoystick) {
        const Vector2 stick = _uiJoystick->Direction();
        if (glm::dot(stick, stick) > 0.0f) return stick;
    }
    return _smoothedKeys;
}

void UIThirdPersonDriving::OnFrame() {
    const Vector2 input = DriveInput();
    const float magnitude = glm::length(input);
    if (InputRelativeToCamera) {
        const Vector3 local = _camera->TransformDirection({input.x, 0.0f, input.y});
        const float length = glm::length(local);
        const Vector3 direction = length > 1e-5f ? local / length : Vector3();
        // A push of 0.5 puts the goal 1.5 m from the car. With no input the direction is zero and
        // the goal is the car's own position.
        _driving->SetTargetPosition(_target->GetTransform()->Position() + direction * magnitude * ReachAhead);
    } else {
        // The second value takes its size from the whole push and only its sign from y: (0.6,
        // -0.8) gives (0.6, -1). A push straight to the side has y = 0 and counts as forward.
        _target->SetInput01({input.x, input.y >= 0.0f ? magnitude : -magnitude});
        _target->SetBrake01(0.0f);
    }
    PanCamera();
}

void UIThirdPersonDriving::PanCamera() {
    if (!_cameraPanInput->IsDragging()) {
        // A new drag counts its offset from zero again, so the remembered one has to go back to
        // zero too, or the camera would jump by the old drag's length.
        _previousDrag = {};
        return;
    }
    const Vector2 delta = _cameraPanInput->CurrentDrag() - _previousDrag;
    const float scale = Time::Delta() * _cameraDragSensitivity;
    _orbitalFollow->horizontalAngle += delta.x * scale;
    _orbitalFollow->verticalAngle += (_invertYDrag ? -delta.y : delta.y) * scale;
    _previousDrag = _cameraPanInput->CurrentDrag();
}

}  // namespace Velmora::ThirdPersonDriving
