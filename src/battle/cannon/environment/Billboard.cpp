/*
 * Turns a list of objects gathered at creation towards the camera in one pass. The manager waits
 * until a camera exists, keeps its transform, and then lets a time test and a movement test decide
 * whether the pass runs.
 */
#include "battle/cannon/environment/Billboard.h"

#include "battle/cannon/cameras/CameraController.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(Billboard, Component);

const Ref<Transform>& Billboard::TransformCache() {
    if (!_transformCache) _transformCache = GetTransform();
    return _transformCache;
}

REGISTER_TYPE(BillboardManager, Component);

void BillboardManager::Describe(Fields<BillboardManager>& fields) {
    fields.Add("updatePeriodSec", &BillboardManager::_updatePeriodSec);
}

// Inactive billboards are taken in too, as the search is not repeated; those created later are not
// in the list.
void BillboardManager::OnCreated() { _billboards = Scenes::FindAll<Billboard>(Inactive::Include); }

void BillboardManager::OnLateFrame() {
    if (!_cameraTransform) {
        const auto controller = CameraController::Instance();
        if (!controller || !controller->MainCamera()) return;
        _cameraTransform = controller->MainCamera()->GetTransform();
    }
    if (Time::Now() - _lastUpdateTime < _updatePeriodSec) return;
    const Vector3 camera = _cameraTransform->Position();
    // Leaving before the time is stamped lets the first move after a still spell act at once. With
    // passes 0.2 s apart, a move 0.1 s after the last one waits another 0.1 s.
    if (camera == _cameraPosCache) return;
    _lastUpdateTime = Time::Now();
    _cameraPosCache = camera;
    for (const Ref<Billboard>& billboard : _billboards) {
        if (billboard) billboard->TransformCache()->LookAt(camera, Up);
    }
}

}  // namespace GameCore
