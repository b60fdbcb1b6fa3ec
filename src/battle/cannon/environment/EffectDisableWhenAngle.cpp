/*
 * Lowers the alpha of a particle system's start colour according to the horizontal angle between
 * the effect and the main camera. OnCreated keeps the original colour, and in each frame FadeAt
 * turns the angle into a fraction from 0 to 1 that is taken off that colour's alpha. Without a
 * camera the frame is skipped and the last colour stays.
 */
#include "battle/cannon/environment/EffectDisableWhenAngle.h"

#include "battle/cannon/cameras/CameraController.h"
#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ParticleSystem.h"
#include "toolkit/debug/Gizmos.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(EffectDisableWhenAngle, Component);

void EffectDisableWhenAngle::Describe(Fields<EffectDisableWhenAngle>& fields) {
    fields.Required("target", &EffectDisableWhenAngle::_target)
        .Add("angle", &EffectDisableWhenAngle::_angle)
        .Add("alphaSmoothAngle", &EffectDisableWhenAngle::_alphaSmoothAngle)
        .Add("spriteStretchedAlongZ", &EffectDisableWhenAngle::_spriteStretchedAlongZ)
        .Add("drawGizmos", &EffectDisableWhenAngle::_drawGizmos)
        .Add("gizmosColor", &EffectDisableWhenAngle::_gizmosColor);
}

float EffectDisableWhenAngle::FadeAt(Vector3 facing, Vector3 toCamera, float angle, float smoothAngle,
                                     bool stretchedAlongZ) {
    const Vector2 from(facing.x, facing.z), to(toCamera.x, toCamera.z);
    // With the camera straight above, or the effect facing straight up, there is no horizontal
    // direction to measure, so the effect stays shown.
    if (Length(from) == 0 || Length(to) == 0) return 0;
    const float between = std::abs(SignedAngle(from, to));
    // The view is 0 face-on and 90 edge-on, alike from front and back. A between of 150 gives 30
    // for a sprite across z, and 60 for one along z.
    const float view = stretchedAlongZ ? std::abs(90 - between) : std::min(between, 180 - between);
    // With no span to fade over, the range's two ends coincide and nothing fades.
    if (smoothAngle <= 0) return 0;
    // With angle 60 and smoothAngle 30 the fade runs from 30 to 60 degrees: a view of 45 gives
    // 0.5.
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
    Color color = _defaultColor;
    color.a *= 1 - fade;
    _target->startColor = color;
    if (_drawGizmos) DrawVisibleEdges();
}

void EffectDisableWhenAngle::DrawVisibleEdges() const {
    constexpr float Reach = 3;  ///< m
    const Ref<Transform> effect = _target->GetTransform();
    const Vector3 axis = _spriteStretchedAlongZ ? effect->Right() : effect->Forward();
    const float visible = _angle - _alphaSmoothAngle;
    Gizmos::SetColor(_gizmosColor);
    for (const float side : {-visible, visible, 180 - visible, 180 + visible}) {
        Gizmos::DrawLine(effect->Position(), effect->Position() + AngleAxis(side, Up) * axis * Reach);
    }
}

}  // namespace GameCore
