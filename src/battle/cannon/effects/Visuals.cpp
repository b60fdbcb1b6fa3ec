/*
 * Gives scene objects small visual behaviours that share no state. Two of them act in every late
 * frame, one fixing a rotation and the other toggling an object by the current view. Another
 * starts endless tweens on its renderer once, through the StartLoop template. The remaining two
 * apply a size or a radius when they are called.
 */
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
    // A duration of 0 leaves the channel as it is, so one loop can be left out alone.
    if (duration <= 0) return;
    // The loop starts from the value the renderer holds now, so that value is one end of a
    // back-and-forth run.
    TweenValue(renderer, (*renderer).*channel, end, duration,
               [renderer, channel](Value value) { (*renderer).*channel = value; })
        .SetEase(ease)
        .SetLoops(Tween::Endless, loopType);
}

}  // namespace

REGISTER_TYPE(LookAt, Component);

void LookAt::Describe(Fields<LookAt>& fields) { fields.Add("lookAt", &LookAt::lookAt); }

// lookAt is a direction, not a point, so the object's position plays no part.
void LookAt::OnLateFrame() { GetTransform()->SetRotation(LookRotation(lookAt)); }

REGISTER_TYPE(ShownInView, Component);

void ShownInView::Describe(Fields<ShownInView>& fields) {
    fields.Required("camera", &ShownInView::_camera).Required("target", &ShownInView::_target);
}

void ShownInView::OnLateFrame() { _target->SetActive(VirtualCamera::Foremost() == _camera); }

REGISTER_TYPE(MaterialLoopAnimation, Component);

void MaterialLoopAnimation::Describe(Fields<MaterialLoopAnimation>& fields) {
    using Self = MaterialLoopAnimation;
    fields.Add("startOnEnabled", &Self::startOnEnabled)
        .Add("endTiling", &Self::endTiling)
        .Add("tilingDuration", &Self::tilingDuration)
        .Add("tilingEase", &Self::tilingEase)
        .Add("tilingLoopType", &Self::tilingLoopType)
        .Add("endOffset", &Self::endOffset)
        .Add("offsetDuration", &Self::offsetDuration)
        .Add("offsetEase", &Self::offsetEase)
        .Add("offsetLoopType", &Self::offsetLoopType)
        .Add("endColor", &Self::endColor)
        .Add("colorDuration", &Self::colorDuration)
        .Add("colorEase", &Self::colorEase)
        .Add("colorLoopType", &Self::colorLoopType)
        .Operation("StartAnimation", &Self::StartAnimation);
}

void MaterialLoopAnimation::OnEnabled() {
    if (startOnEnabled) StartAnimation();
}

void MaterialLoopAnimation::StartAnimation() {
    const auto renderer = Get<Renderer>();
    // The renderer is tested first, so a call without one leaves _isStarted false and a later call
    // can still start the loops. Once set, the flag keeps a second enabling from putting rival
    // tweens on the same channels.
    if (!renderer || std::exchange(_isStarted, true)) return;
    StartLoop(renderer, &Renderer::textureTiling, endTiling, tilingDuration, tilingEase, tilingLoopType);
    StartLoop(renderer, &Renderer::textureOffset, endOffset, offsetDuration, offsetEase, offsetLoopType);
    StartLoop(renderer, &Renderer::color, endColor, colorDuration, colorEase, colorLoopType);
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
        // Axes with a factor of 0 or less keep the scale read above: _coef (1, 1, 0) and radius 3
        // change (4, 4, 4) to (3, 3, 4).
        if (_coef[axis] > 0) scale[axis] = _coef[axis] * radius;
    }
    GetTransform()->SetLocalScale(scale);
}

}  // namespace GameCore
