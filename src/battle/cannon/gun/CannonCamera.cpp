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

bool CamerasIgnoreTimeScale() {
    const auto controller = CameraController::Instance();
    return controller && controller->CameraRigBrain()->ignoreTimeScale;
}

}  // namespace

REGISTER_TYPE(CannonCamera, Component);

void CannonCamera::Describe(Fields<CannonCamera>& fields) {
    fields.Add("cannonAimUIKey", &CannonCamera::_cannonAimUIKey)
        .Required("normalVC", &CannonCamera::_normalVC)
        .Required("scopeVC", &CannonCamera::_scopeVC)
        .Required("zoomVC", &CannonCamera::_zoomVC)
        .Required("wreckedVC", &CannonCamera::_wreckedVC)
        .Add("lookAtOrigin", &CannonCamera::_lookAtOrigin)
        .Add("lookAt", &CannonCamera::_lookAt)
        .Required("blenderSettings", &CannonCamera::_blenderSettings);
}

void CannonCamera::Initialize(std::shared_ptr<const ZoomData> data) {
    _data = std::move(data);
    SetNormalFOV(_data->NormalFOV());
    SetZoomFOV(_data->ZoomFOV());
    _wreckedVC->GetObject()->SetActive(false);
}

void CannonCamera::SetNormalFOV(float fov) {
    _normalVC->SetFieldOfView(fov);
    _scopeVC->SetFieldOfView(fov);
}

void CannonCamera::SetZoomFOV(float fov) { _zoomVC->SetFieldOfView(fov); }

void CannonCamera::SwitchTo(const Ref<VirtualCamera>& shown) {
    _currentProcess.Stop();
    for (const auto& camera : {_normalVC, _scopeVC, _zoomVC, _wreckedVC})
        camera->GetObject()->SetActive(camera == shown);
}

void CannonCamera::SetNormalView(bool) {
    _currentViewState = CannonViewType::Normal;
    SwitchTo(_normalVC);
    UIManager::SceneLayer()->Clean();
    OnSetNormalView->Raise();
}

void CannonCamera::SetZoomView(bool animate) {
    _currentViewState = CannonViewType::Zoom;
    SetZoomFOV(_data->ZoomFOV());
    if (!animate) return SetZoomedView();

    SwitchTo(_scopeVC);
    _currentProcess = StartRoutine(ZoomIn());
}

Routine CannonCamera::ZoomIn() {
    co_await Delay{FromNormalToScope().BlendTime(), CamerasIgnoreTimeScale()};
    SetZoomedView();
}

CameraBlend CannonCamera::FromNormalToScope() const {
    return _blenderSettings->Find(NormalCameraName, ScopeCameraName).value_or(CameraBlend{.style = BlendStyle::Cut});
}

CameraBlend CannonCamera::FromScopeToNormal() const {
    return _blenderSettings->Find(ScopeCameraName, NormalCameraName).value_or(CameraBlend{.style = BlendStyle::Cut});
}

void CannonCamera::SetZoomedView() {
    SwitchTo(_zoomVC);
    OnSetZoomView->Raise();
    if (UIManager::Instance()) {
        UIManager::SceneLayer()->SetState({UIKey<CannonAim>(_cannonAimUIKey), UIKey<UITargetPointerHandler>()});
    }
}

void CannonCamera::SetPlayerUnit(const Ref<PlayerUnit>& playerUnit) {
    if (UIManager::Instance()) UIManager::SceneLayer()->GetElement<UITargetPointerHandler>()->Set(playerUnit);
    // The wreck is seen where the unit that stands for the gun is: the gun's own one stands down, and a view that
    // keeps looking at it sees where the gun stood when it stood down, not where it stands after a move.
    if (playerUnit && _wreckedVC) _wreckedVC->SetLookAt(playerUnit->TargetPoint());
}

void CannonCamera::SetWreckedView(bool shake) {
    UIManager::SceneLayer()->Clean();
    if (const auto noise = _wreckedVC->Get<CameraNoise>()) noise->SetEnabled(shake);
    SwitchTo(_wreckedVC);
}

bool CannonCamera::IsWrecked() const { return _wreckedVC->GetObject()->IsActiveSelf(); }

void CannonCamera::Revive() { _wreckedVC->GetObject()->SetActive(false); }

REGISTER_TYPE(MoveOnZoom, Component);

void MoveOnZoom::Describe(Fields<MoveOnZoom>& fields) {
    fields.Required("targetPosition", &MoveOnZoom::_targetPosition)
        .Add("inDuration", &MoveOnZoom::_inDuration)
        .Add("outDuration", &MoveOnZoom::_outDuration)
        .Add("inEase", &MoveOnZoom::_inEase)
        .Add("outEase", &MoveOnZoom::_outEase);
}

void MoveOnZoom::OnCreated() { _defaultPosition = GetTransform()->LocalPosition(); }

void MoveOnZoom::OnEnabled() {
    CannonCamera::OnSetZoomView->Subscribe(this, [this] { MoveTo(_targetPosition, _inDuration, _inEase); });
    CannonCamera::OnSetNormalView->Subscribe(this, [this] { MoveTo(_defaultPosition, _outDuration, _outEase); });
}

void MoveOnZoom::OnDisabled() {
    CannonCamera::OnSetZoomView->UnsubscribeAll(this);
    CannonCamera::OnSetNormalView->UnsubscribeAll(this);
}

void MoveOnZoom::MoveTo(Vector3 position, float duration, Ease ease) {
    KillTweens(GetTransform());
    TweenLocalMove(GetTransform(), position, duration).SetEase(ease);
}

}  // namespace GameCore
