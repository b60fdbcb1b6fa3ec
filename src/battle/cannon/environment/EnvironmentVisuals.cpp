#include "battle/cannon/environment/EnvironmentVisuals.h"

#include "battle/cannon/gun/CannonCamera.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/terrain/Terrain.h"
#include "engine/scene/Scenes.h"
#include "toolkit/debug/Gizmos.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(WeatherController, Component);

void WeatherController::Describe(Fields<WeatherController>& fields) {
    fields.Add("clearSkybox", &WeatherController::_clearSkybox)
        .Add("rainySkybox", &WeatherController::_rainySkybox)
        .Add("clearTerrainMaterial", &WeatherController::_clearTerrainMaterial)
        .Add("rainyTerrainMaterial", &WeatherController::_rainyTerrainMaterial);
}

void WeatherController::SetRainy(bool enable) {
    for (const auto& terrain : Scenes::FindAll<Terrain>(Inactive::Include))
        terrain->color = enable ? _rainyTerrainMaterial : _clearTerrainMaterial;
    if (const auto environment = Environment::Current()) environment->sky = enable ? _rainySkybox : _clearSkybox;
}

REGISTER_TYPE(RotateSkybox, Component);

void RotateSkybox::Describe(Fields<RotateSkybox>& fields) {
    fields.Add("rotateDegPerSec", &RotateSkybox::_rotateDegPerSec);
}

void RotateSkybox::OnStarted() {
    if (const auto environment = Environment::Current()) _defaultRotation = environment->skyRotation;
}

void RotateSkybox::OnFrame() {
    if (const auto environment = Environment::Current())
        environment->skyRotation = _defaultRotation + Time::Now() * _rotateDegPerSec;
}

void RotateSkybox::OnDestroyed() {
    if (const auto environment = Environment::Current()) environment->skyRotation = _defaultRotation;
}

REGISTER_TYPE(TerrainBasemapDistanceWhenAiming, Component);

void TerrainBasemapDistanceWhenAiming::Describe(Fields<TerrainBasemapDistanceWhenAiming>& fields) {
    fields.Add("terrain", &TerrainBasemapDistanceWhenAiming::_terrain)
        .Add("addBasemapDistanceWhenAiming", &TerrainBasemapDistanceWhenAiming::_addBasemapDistanceWhenAiming);
}

Ref<Terrain> TerrainBasemapDistanceWhenAiming::GetTerrain() const { return _terrain ? _terrain : Terrain::Current(); }

void TerrainBasemapDistanceWhenAiming::OnEnabled() {
    CannonCamera::OnSetZoomView->Subscribe(this, &TerrainBasemapDistanceWhenAiming::OnZoomView);
    CannonCamera::OnSetNormalView->Subscribe(this, &TerrainBasemapDistanceWhenAiming::OnNormalView);
}

void TerrainBasemapDistanceWhenAiming::OnDisabled() {
    CannonCamera::OnSetZoomView->UnsubscribeAll(this);
    CannonCamera::OnSetNormalView->UnsubscribeAll(this);
    OnNormalView();
}

void TerrainBasemapDistanceWhenAiming::OnZoomView() {
    const auto terrain = GetTerrain();
    if (_isBasemapAdjusted || !terrain) return;
    terrain->detailDistance += _addBasemapDistanceWhenAiming;
    _isBasemapAdjusted = true;
}

void TerrainBasemapDistanceWhenAiming::OnNormalView() {
    const auto terrain = GetTerrain();
    if (!_isBasemapAdjusted || !terrain) return;
    terrain->detailDistance -= _addBasemapDistanceWhenAiming;
    _isBasemapAdjusted = false;
}

REGISTER_TYPE(BurningMaterial, Component);

void BurningMaterial::Describe(Fields<BurningMaterial>& fields) {
    fields.Add("renderers", &BurningMaterial::_renderers)
        .Add("firePositionLocalSpace", &BurningMaterial::_firePositionLocalSpace)
        .Add("fireColor", &BurningMaterial::_fireColor)
        .Add("fireRadius", &BurningMaterial::_fireRadius)
        .Add("fireTimeScale", &BurningMaterial::_fireTimeScale)
        .Add("fireFlickerAmplitudeMultiplier", &BurningMaterial::_fireFlickerAmplitudeMultiplier)
        .Add("drawGizmos", &BurningMaterial::_drawGizmos)
        .Add("gizmosColor", &BurningMaterial::_gizmosColor);
}

void BurningMaterial::OnEnabled() { ApplyFire(); }

void BurningMaterial::ApplyFire() {
    const Vector3 centre = GetTransform()->TransformPoint(_firePositionLocalSpace);
    for (const auto& renderer : _renderers) {
        if (!renderer) continue;
        renderer->SetProperty("_Fire_Color", _fireColor);
        renderer->SetProperty("_Fire_Radius", _fireRadius);
        renderer->SetProperty("_Time_Scale", _fireTimeScale);
        renderer->SetProperty("_Fire_Flicker_Amplitude_Multiplier", _fireFlickerAmplitudeMultiplier);
        const Vector3 local = renderer->GetTransform()->InverseTransformPoint(centre);
        renderer->SetProperty("_Fire_Position", Vector4(local, 0));
    }
}

void BurningMaterial::OnDisabled() {
    for (const auto& renderer : _renderers) {
        if (renderer) renderer->SetProperty("_Fire_Radius", 0.0f);
    }
}

void BurningMaterial::OnLateFrame() {
    if (!_drawGizmos) return;
    Gizmos::SetColor(_gizmosColor);
    Gizmos::DrawSphere(GetTransform()->TransformPoint(_firePositionLocalSpace), _fireRadius);
}

}  // namespace GameCore
