/*
 * Shows the gun's view by turning on one of four virtual cameras and the other three off, then
 * telling listeners which view came on. `Initialize` must run before the first zoom, as the zoom
 * reads its angle from the data stored there. The switches pass through `SwitchTo`, which also
 * stops a zoom in progress, so the last view asked for wins. Two static events carry the change
 * outward; `MoveOnZoom` listens to both and slides its object between two local positions.
 */
#include "battle/cannon/gun/CannonCamera.h"

#include "battle/cannon/cameras/CameraController.h"
#include "battle/cannon/hud/pointers/UITargetPointerHandler.h"
#include "battle/cannon/hud/widgets/CannonAim.h"
#include "battle/cannon/records/CannonStats.h"
#include "battle/units/PlayerUnit.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraStages.h"
#include "engine/content/Fields.h"
#include "engine/tween/TransformTweens.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr std::string_view NormalCameraName = "vcam Normal";
constexpr std::string_view ScopeCameraName = "vcam Scope";

// Lets the wait in `ZoomIn` follow the same clock as the camera blend, so that a slowed or paused
// game does not part the two. False with no controller.
bool CamerasIgnoreTimeScale() {
    const auto controller = CameraController::Instance();
    return controller && controller->CameraRigBrain()->ignoreTimeScale;
}

}  // namespace

REGISTER_TYPE(CannonCamera, Component);

void CannonCamera::Describe(Fields<CannonCamera>& fields) {
    fields.Add("cannonAimUIKey", &CannonCamera::cannonAimUIKey)
        .Required("normalVC", &CannonCamera::normalVC)
        .Required("scopeVC", &CannonCamera::scopeVC)
        .Required("zoomVC", &CannonCamera::zoomVC)
        .Required("wreckedVC", &CannonCamera::wreckedVC)
        .Add("lookAtOrigin", &CannonCamera::lookAtOrigin)
        .Add("lookAt", &CannonCamera::lookAt)
        .Required("blenderSettings", &CannonCamera::blenderSettings);
}

void CannonCamera::Initialize(std::shared_ptr<const ZoomData> data) {
    _data = std::move(data);
    SetNormalFOV(_data->NormalFOV());
    SetZoomFOV(_data->ZoomFOV());
    // Until the gun is wrecked this camera must be off, as `IsWrecked` reads nothing but its
    // active flag.
    wreckedVC->GetObject()->SetActive(false);
    PreheatingUI();
}

void CannonCamera::PreheatingUI() {
    if (!UIManager::Instance()) return;
    UIManager::SceneLayer()->GetElement<CannonAim>(cannonAimUIKey);
    UIManager::SceneLayer()->GetElement<UITargetPointerHandler>();
}

void CannonCamera::SetNormalFOV(float fov) {
    normalVC->SetFieldOfView(fov);
    scopeVC->SetFieldOfView(fov);
}

void CannonCamera::SetZoomFOV(float fov) { zoomVC->SetFieldOfView(fov); }

void CannonCamera::SwitchTo(const Ref<VirtualCamera>& shown) {
    _currentProcess.Stop();
    for (const auto& camera : {normalVC, scopeVC, zoomVC, wreckedVC}) camera->GetObject()->SetActive(camera == shown);
}

void CannonCamera::SetNormalView(bool) {
    _currentViewState = CannonViewType::Normal;
    SwitchTo(normalVC);
    UIManager::SceneLayer()->Clean();
    OnSetNormalView->Raise();
}

void CannonCamera::SetZoomView(bool animate) {
    _currentViewState = CannonViewType::Zoom;
    // Undoes whatever `SetZoomFOV` set during an earlier zoom.
    SetZoomFOV(_data->ZoomFOV());
    if (!animate) return SetZoomedView();

    // Goes before the routine starts: `SwitchTo` stops `_currentProcess`, and would stop the new
    // zoom if the two were swapped.
    SetScopedView();
    _currentProcess = StartRoutine(ZoomIn());
}

Routine CannonCamera::ZoomIn() {
    co_await Delay{FromNormalToScope().BlendTime(), CamerasIgnoreTimeScale()};
    SetZoomedView();
}

CameraBlend CannonCamera::FromNormalToScope() const {
    // A pair that the settings do not list is treated as a cut.
    return blenderSettings->Find(NormalCameraName, ScopeCameraName).value_or(CameraBlend{.style = BlendStyle::Cut});
}

CameraBlend CannonCamera::FromScopeToNormal() const {
    return blenderSettings->Find(ScopeCameraName, NormalCameraName).value_or(CameraBlend{.style = BlendStyle::Cut});
}

void CannonCamera::SetZoomedView() {
    SwitchTo(zoomVC);
    OnSetZoomView->Raise();
    if (UIManager::Instance()) {
        UIManager::SceneLayer()->SetState({UIKey<CannonAim>(cannonAimUIKey), UIKey<UITargetPointerHandler>()});
    }
}

void CannonCamera::SetPlayerUnit(const Ref<PlayerUnit>& playerUnit) {
    if (UIManager::Instance()) UIManager::SceneLayer()->GetElement<UITargetPointerHandler>()->Set(playerUnit);
    // The wreck is seen where the unit that stands for the gun is: the gun's own one stands down, and a view that
    // keeps looking at it sees where the gun stood when it stood down, not where it stands after a move.
    if (playerUnit && wreckedVC) wreckedVC->SetLookAt(playerUnit->TargetPoint());
}

void CannonCamera::SetWreckedView(bool shake) {
    UIManager::SceneLayer()->Clean();
    if (const auto noise = wreckedVC->Get<CameraNoise>()) noise->SetEnabled(shake);
    // Also stops a zoom that is under way, which would otherwise switch from the wreck to the
    // sight when its wait ends.
    SwitchTo(wreckedVC);
}

bool CannonCamera::IsWrecked() const { return wreckedVC->GetObject()->IsActiveSelf(); }

// Turns on no camera in place of the wreck's; `CannonController::Revive` picks the normal view
// right after.
void CannonCamera::Revive() { wreckedVC->GetObject()->SetActive(false); }

REGISTER_TYPE(MoveOnZoom, Component);

void MoveOnZoom::Describe(Fields<MoveOnZoom>& fields) {
    fields.Required("targetPosition", &MoveOnZoom::targetPosition)
        .Add("inDuration", &MoveOnZoom::inDuration)
        .Add("outDuration", &MoveOnZoom::outDuration)
        .Add("inEase", &MoveOnZoom::inEase)
        .Add("outEase", &MoveOnZoom::outEase);
}

// Taken before any zoom can move the object, so it is the place that the object slides back to.
void MoveOnZoom::OnCreated() { defaultPosition = GetTransform()->LocalPosition(); }

void MoveOnZoom::OnEnabled() {
    CannonCamera::OnSetZoomView->Subscribe(this, [this] { MoveTo(targetPosition, inDuration, inEase); });
    CannonCamera::OnSetNormalView->Subscribe(this, [this] { MoveTo(defaultPosition, outDuration, outEase); });
}

void MoveOnZoom::OnDisabled() {
    CannonCamera::OnSetZoomView->UnsubscribeAll(this);
    CannonCamera::OnSetNormalView->UnsubscribeAll(this);
}

void MoveOnZoom::MoveTo(Vector3 position, float duration, Ease ease) {
    // A quick toggle can come in mid-slide; the old tween has to go, or both would pull at the
    // position.
    KillTweens(GetTransform());
    TweenLocalMove(GetTransform(), position, duration).SetEase(ease);
}

}  // namespace GameCore
