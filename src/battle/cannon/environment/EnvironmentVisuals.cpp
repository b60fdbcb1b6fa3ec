/*
 * Drives sky, terrain, fire, particles and debris through separate components that call nothing of
 * each other. Some change shared things, such as the current environment or terrain, and remember
 * what is needed to undo it; others write to the particle systems or renderers assigned to them.
 * They act on lifecycle calls, on the cannon camera's zoom events, or in each frame or physics
 * step.
 */
#include "battle/cannon/environment/EnvironmentVisuals.h"

#include "battle/cannon/cameras/CameraController.h"
#include "battle/cannon/gun/CannonCamera.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/terrain/Terrain.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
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
    // Inactive terrains are tinted too, so one switched on later matches the weather.
    for (const auto& terrain : Scenes::FindAll<Terrain>(Inactive::Include))
        terrain->color = enable ? _rainyTerrainMaterial : _clearTerrainMaterial;
    // The sky is swapped without its rotation, a separate value that RotateSkybox writes.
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
    // Computed from the clock and the starting angle, so no error adds up: at 0.5 degrees a
    // second, 60 s put the sky 30 degrees on.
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
    // Once unsubscribed, no event would bring the detail distance back if the gun is still zoomed
    // in, so it is undone here; when nothing was added, this does nothing.
    OnNormalView();
}

void TerrainBasemapDistanceWhenAiming::OnZoomView() {
    const auto terrain = GetTerrain();
    // The flag lets the distance be added once however often the zoom event comes: two in a row
    // add 500 m, not 1000.
    if (_isBasemapAdjusted || !terrain) return;
    terrain->detailDistance += _addBasemapDistanceWhenAiming;
    _isBasemapAdjusted = true;
}

void TerrainBasemapDistanceWhenAiming::OnNormalView() {
    const auto terrain = GetTerrain();
    // Subtracts only after OnZoomView has added, so a normal view with no zoom before it leaves
    // the distance alone. The added amount must not change in between, or the original distance
    // does not come back.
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

// The centre goes to world space once, then into each renderer's local space, so the glow stays
// fixed to a mesh that moves afterwards. Changed fields take effect on the next enabling.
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

REGISTER_TYPE(EffectDisableWhenAngle, Component);

void EffectDisableWhenAngle::Describe(Fields<EffectDisableWhenAngle>& fields) {
    fields.Required("target", &EffectDisableWhenAngle::_target)
        .Add("angle", &EffectDisableWhenAngle::_angle)
        .Add("alphaSmoothAngle", &EffectDisableWhenAngle::_alphaSmoothAngle)
        .Add("spriteStretchedAlongZ", &EffectDisableWhenAngle::_spriteStretchedAlongZ)
        .Add("drawGizmos", &EffectDisableWhenAngle::_drawGizmos)
        .Add("gizmosColor", &EffectDisableWhenAngle::_gizmosColor);
}

// Folds the angle so that both faces count alike, then maps the last smoothAngle degrees before
// angle onto 0 to 1. With 60 and 30, a camera 40 degrees off the face gives (40 - 30) / 30, about
// 0.33.
float EffectDisableWhenAngle::FadeAt(Vector3 facing, Vector3 toCamera, float angle, float smoothAngle,
                                     bool stretchedAlongZ) {
    const Vector2 from(facing.x, facing.z), to(toCamera.x, toCamera.z);
    if (Length(from) == 0 || Length(to) == 0) return 0;
    const float between = std::abs(SignedAngle(from, to));
    const float view = stretchedAlongZ ? std::abs(90 - between) : std::min(between, 180 - between);
    // With no span to fade over, the range's two ends coincide and nothing fades.
    if (smoothAngle <= 0) return 0;
    return std::clamp((view - (angle - smoothAngle)) / smoothAngle, 0.0f, 1.0f);
}

void EffectDisableWhenAngle::OnCreated() { _defaultColor = _target->startColor; }

void EffectDisableWhenAngle::OnFrame() {
    const auto controller = CameraController::Instance();
    if (!controller || !controller->MainCamera()) return;
    const Ref<Transform> effect = _target->GetTransform();
    const float fade =
        FadeAt(effect->Forward(), controller->MainCamera()->GetTransform()->Position() - effect->Position(), _angle,
               _alphaSmoothAngle, _spriteStretchedAlongZ);
    // Starts from the stored colour, because scaling the current alpha would compound frame by
    // frame. An alpha of 0.8 with a fade of 0.5 gives 0.4 however long the view lasts.
    Color color = _defaultColor;
    color.a *= 1 - fade;
    _target->startColor = color;
    if (_drawGizmos) DrawVisibleEdges();
}

void EffectDisableWhenAngle::DrawVisibleEdges() const {
    constexpr float Reach = 3;  ///< m
    const Ref<Transform> effect = _target->GetTransform();
    // A sprite along z shows its faces sideways, so its wedges open about Right instead of
    // Forward.
    const Vector3 axis = _spriteStretchedAlongZ ? effect->Right() : effect->Forward();
    const float visible = _angle - _alphaSmoothAngle;
    Gizmos::SetColor(_gizmosColor);
    // Two lines bound the front wedge and two the back one; for 60 and 30 they stand at -30, 30,
    // 150 and 210 degrees from the axis.
    for (const float side : {-visible, visible, 180 - visible, 180 + visible}) {
        Gizmos::DrawLine(effect->Position(), effect->Position() + AngleAxis(side, Up) * axis * Reach);
    }
}

REGISTER_TYPE(VehicleMovementVFX, Component);

void VehicleMovementVFX::Describe(Fields<VehicleMovementVFX>& fields) {
    fields.Required("ridigbody", &VehicleMovementVFX::_ridigbody)
        .Required("particles", &VehicleMovementVFX::_particles);
}

void VehicleMovementVFX::OnPhysicsStep() {
    constexpr float MovingSpeed = 0.1f;  ///< m/s

    const float speed = Length(_ridigbody->Velocity());
    // Testing IsEmitting means Play and Stop are called only on a change. A speed of exactly 0.1
    // changes nothing, and vertical motion counts too.
    if (speed > MovingSpeed && !_particles->IsEmitting()) {
        _particles->Play();
    } else if (speed < MovingSpeed && _particles->IsEmitting()) {
        _particles->Stop();
    }
}

REGISTER_TYPE(GraveRigidbody, Component);

void GraveRigidbody::Describe(Fields<GraveRigidbody>& fields) {
    fields.Add("delay", &GraveRigidbody::delay)
        .Add("hideDuration", &GraveRigidbody::hideDuration)
        .Add("hideHeight", &GraveRigidbody::hideHeight);
}

// Runs as one timed chain: with the defaults the piece lies for 8 s, sinks 2 m over the next 3 s
// and is switched off at 11 s.
void GraveRigidbody::OnEnabled() {
    const Ref<SceneObject> object = GetObject();
    TweenSequence(this)
        .AppendInterval(delay)
        .AppendCallback([object] {
            // Comes before the move, so that physics stops driving the body while the tween lowers
            // it. The object is checked since it may be gone after the delay, and a piece without
            // a body still sinks.
            if (const auto body = object ? object->Get<Rigidbody>() : nullptr) body->SetKinematic(true);
        })
        .Append(TweenMoveBy(GetTransform(), Down * hideHeight, hideDuration).SetEase(Ease::InSine))
        .AppendCallback([object] {
            if (object) object->SetActive(false);
        });
}

}  // namespace GameCore
