/*
 * Switches what the battle camera draws as the gun camera changes between sight and normal view.
 * It listens to two events while enabled and writes the culling mask for each.
 */
#include "battle/cannon/cameras/CameraController.h"

#include "battle/cannon/gun/CannonCamera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "game/GameTagsAndLayers.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(CameraController, GameSingleton<CameraController>);

void CameraController::Describe(Fields<CameraController>& fields) {
    fields.Required("mainCamera", &CameraController::_mainCamera).Add("IgnoreLayers", &CameraController::IgnoreLayers);
}

Ref<CameraBrain> CameraController::CameraRigBrain() const { return _mainCamera->Get<CameraBrain>(); }

void CameraController::SetCullingMask(LayerMask mask) { _mainCamera->cullingMask = mask; }

void CameraController::OnEnabled() {
    // `IgnoreLayers` is read when the event fires, so a change to it shows at the next switch of
    // view, not at once.
    CannonCamera::OnSetZoomView->Subscribe(
        this, [this] { SetCullingMask(GameTagsAndLayers::ALL_LAYERS_WITHOUT_CANNON & ~IgnoreLayers); });
    CannonCamera::OnSetNormalView->Subscribe(this, [this] { SetCullingMask(~IgnoreLayers); });
}

void CameraController::OnDisabled() {
    // The events are static and outlive this object; a subscription left behind would call into it
    // after it is gone.
    CannonCamera::OnSetZoomView->UnsubscribeAll(this);
    CannonCamera::OnSetNormalView->UnsubscribeAll(this);
}

}  // namespace GameCore
