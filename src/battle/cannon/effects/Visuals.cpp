#include "battle/cannon/effects/Visuals.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/content/Fields.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/tween/Tween.h"

namespace GameCore {

using namespace Engine;

namespace {

template <class Value>
void StartLoop(const Ref<Renderer>& renderer, Value Renderer::* channel, Value end, float duration, Ease ease,
               LoopType loopType) {
    if (duration <= 0) return;
    TweenValue(renderer, (*renderer).*channel, end, duration,
               [renderer, channel](Value value) { (*renderer).*channel = value; })
        .SetEase(ease)
        .SetLoops(Tween::Endless, loopType);
}

}  // namespace

REGISTER_TYPE(LookAt, Component);

void LookAt::Describe(Fields<LookAt>& fields) { fields.Add("lookAt", &LookAt::_lookAt); }

void LookAt::OnLateFrame() { GetTransform()->SetRotation(LookRotation(_lookAt)); }

REGISTER_TYPE(ShownInView, Component);

void ShownInView::Describe(Fields<ShownInView>& fields) {
    fields.Required("camera", &ShownInView::_camera).Required("target", &ShownInView::_target);
}

void ShownInView::OnLateFrame() { _target->SetActive(VirtualCamera::Foremost() == _camera); }

REGISTER_TYPE(MaterialLoopAnimation, Component);

void MaterialLoopAnimation::Describe(Fields<MaterialLoopAnimation>& fields) {
    using Self = MaterialLoopAnimation;
    fields.Add("startOnEnabled", &Self::_startOnEnabled)
        .Add("endTiling", &Self::_endTiling)
        .Add("tilingDuration", &Self::_tilingDuration)
        .Add("tilingEase", &Self::_tilingEase)
        .Add("tilingLoopType", &Self::_tilingLoopType)
        .Add("endOffset", &Self::_endOffset)
        .Add("offsetDuration", &Self::_offsetDuration)
        .Add("offsetEase", &Self::_offsetEase)
        .Add("offsetLoopType", &Self::_offsetLoopType)
        .Add("endColor", &Self::_endColor)
        .Add("colorDuration", &Self::_colorDuration)
        .Add("colorEase", &Self::_colorEase)
        .Add("colorLoopType", &Self::_colorLoopType)
        .Operation("StartAnimation", &Self::StartAnimation);
}

void MaterialLoopAnimation::OnEnabled() {
    if (_startOnEnabled) StartAnimation();
}

void MaterialLoopAnimation::StartAnimation() {
    const auto renderer = Get<Renderer>();
    if (!renderer || std::exchange(_isStarted, true)) return;
    StartLoop(renderer, &Renderer::textureTiling, _endTiling, _tilingDuration, _tilingEase, _tilingLoopType);
    StartLoop(renderer, &Renderer::textureOffset, _endOffset, _offsetDuration, _offsetEase, _offsetLoopType);
    StartLoop(renderer, &Renderer::color, _endColor, _colorDuration, _colorEase, _colorLoopType);
}

void ParticleSizeData::Describe(Fields<ParticleSizeData>& fields) {
    fields.Add("particleSystem", &ParticleSizeData::particleSystem).Add("coef", &ParticleSizeData::coef);
}

REGISTER_TYPE(ParticleSize, Component);

void ParticleSize::Describe(Fields<ParticleSize>& fields) { fields.Add("particles", &ParticleSize::_particles); }

void ParticleSize::SetSize(float size) {
    for (const auto& [particleSystem, coef] : _particles) {
        if (particleSystem) particleSystem->startSize = coef * size;
    }
}

REGISTER_TYPE(RadiusScale, Component);

void RadiusScale::Describe(Fields<RadiusScale>& fields) { fields.Add("coef", &RadiusScale::_coef); }

void RadiusScale::SetScale(float radius) {
    Vector3 scale = GetTransform()->LocalScale();
    for (int axis = 0; axis < Vector3::length(); ++axis) {
        if (_coef[axis] > 0) scale[axis] = _coef[axis] * radius;
    }
    GetTransform()->SetLocalScale(scale);
}

}  // namespace GameCore
