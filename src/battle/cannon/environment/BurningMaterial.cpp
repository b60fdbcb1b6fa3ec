/*
 * Passes the settings of a fire to several renderers when enabled, and puts the fire out there
 * when disabled. The values are written once per enabling, not each frame; the late frame serves
 * only the debug sphere.
 */
#include "battle/cannon/environment/BurningMaterial.h"

#include "engine/content/Fields.h"
#include "engine/render/Renderer.h"
#include "toolkit/debug/Gizmos.h"

namespace GameCore {

using namespace Engine;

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
        // Each renderer gets the centre in its own local space, hence the way through world space.
        // A centre at world (5, 0, 0) is (2, 0, 0) for an unrotated, unscaled renderer at (3, 0,
        // 0).
        const Vector3 local = renderer->GetTransform()->InverseTransformPoint(centre);
        renderer->SetProperty("_Fire_Position", Vector4(local, 0));
    }
}

void BurningMaterial::OnDisabled() {
    for (const auto& renderer : _renderers) {
        // Only the radius is cleared; the other properties stay, and ApplyFire writes the radius
        // back on the next enabling.
        if (renderer) renderer->SetProperty("_Fire_Radius", 0.0f);
    }
}

void BurningMaterial::OnLateFrame() {
    if (!_drawGizmos) return;
    Gizmos::SetColor(_gizmosColor);
    Gizmos::DrawSphere(GetTransform()->TransformPoint(_firePositionLocalSpace), _fireRadius);
}

}  // namespace GameCore
