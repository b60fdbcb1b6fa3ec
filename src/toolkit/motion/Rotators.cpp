/*
 * Three independent components that turn their object: one every frame, one once at its start, and
 * one late in the frame towards or away from the main camera.
 */
#include "toolkit/motion/Rotators.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(RotateObject, Component);
REGISTER_TYPE(RandomRotation, Component);
REGISTER_TYPE(LookAtCamera, Component);

void RotateObject::Describe(Fields<RotateObject>& fields) {
    fields.Add("axis", &RotateObject::axis).Add("turnSpeed", &RotateObject::turnSpeed);
}

void RotateObject::OnFrame() {
    const Ref<Transform> transform = GetTransform();
    // Multiplying on the right applies the turn in the object's own space; on the left it would be
    // in the parent's.
    transform->SetLocalRotation(transform->LocalRotation() * AngleAxis(turnSpeed * Time::Delta(), axis));
}

void RandomRotation::Describe(Fields<RandomRotation>& fields) {
    fields.Add("randomizeX", &RandomRotation::_randomizeX)
        .Add("randomizeY", &RandomRotation::_randomizeY)
        .Add("randomizeZ", &RandomRotation::_randomizeZ);
}

void RandomRotation::OnStarted() {
    // Starting from the present angles leaves the axes that are not chosen as they were.
    Vector3 angles = GetTransform()->EulerAngles();
    for (int axis = 0; bool randomize : {_randomizeX, _randomizeY, _randomizeZ}) {
        if (randomize) angles[axis] = static_cast<float>(Random::Range(0, 360));
        // Advances for skipped axes too, so each flag stays matched to its angle.
        ++axis;
    }
    GetTransform()->SetEulerAngles(angles);
}

void LookAtCamera::Describe(Fields<LookAtCamera>& fields) {
    fields.Add("invertDirection", &LookAtCamera::_invertDirection).Add("rotateYOnly", &LookAtCamera::_rotateYOnly);
}

void LookAtCamera::OnLateFrame() {
    // A pooled object outlives the camera of the scene in which it was made.
    if (!_cameraTransform && Camera::Main()) _cameraTransform = Camera::Main()->GetTransform();
    // Without a camera the object keeps its rotation, and the search is repeated next frame.
    if (!_cameraTransform) return;

    const Ref<Transform> transform = GetTransform();
    const Vector3 toCamera = _cameraTransform->Position() - transform->Position();
    if (_rotateYOnly) {
        // Dropping the vertical part keeps the object level however high the camera is.
        transform->SetRotation(LookRotation(ProjectOnPlane(-toCamera, Up)));
    } else {
        transform->LookAt(transform->Position() + (_invertDirection ? -toCamera : toCamera), _cameraTransform->Up());
    }
}

}  // namespace GameCore
