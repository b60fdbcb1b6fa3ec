/*
 * Starts up to three endless tweens on one renderer, for texture tiling, texture offset and color,
 * each with its own end value, duration, ease and loop type. StartAnimation begins them, on
 * enabling or when called as an operation, and a flag keeps a second call from stacking more.
 */
#include "battle/cannon/effects/MaterialLoopAnimation.h"

#include "engine/content/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace GameCore {

using namespace Engine;

namespace {

template <class Value>
void StartLoop(const Ref<Renderer>& renderer, Value Renderer::* channel, Value end, float duration, Ease ease,
               LoopType loopType) {
    // A duration of 0 or less leaves the channel as it is, so one channel can be animated alone.
    if (duration <= 0) return;
    // The tween starts from the renderer's present value. The setter holds its own copies, since
    // it still runs after this function has returned.
    TweenValue(renderer, (*renderer).*channel, end, duration,
               [renderer, channel](Value value) { (*renderer).*channel = value; })
        .SetEase(ease)
        .SetLoops(Tween::Endless, loopType);
}

}  // namespace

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
    // The flag is set only once a renderer is found, so a call without one can be repeated later.
    if (!renderer || std::exchange(_isStarted, true)) return;
    StartLoop(renderer, &Renderer::textureTiling, endTiling, tilingDuration, tilingEase, tilingLoopType);
    StartLoop(renderer, &Renderer::textureOffset, endOffset, offsetDuration, offsetEase, offsetLoopType);
    StartLoop(renderer, &Renderer::color, endColor, colorDuration, colorEase, colorLoopType);
}

}  // namespace GameCore
