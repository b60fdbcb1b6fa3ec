/*
 * Plays one light-beam showing at a time as a routine: fade in, hold or travel, fade out, then
 * call the settings' end callback. Show stores the settings and picks the routine: Follow when
 * there is a target to ride on, Move for a sweep through world space. Both are built from Phase,
 * which feeds elapsed time to a small step function. Follow changes the beam's alpha only, while
 * Move dims and brightens the lamp along with it.
 */
#include "battle/cannon/environment/SunlightEffect.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Environment.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Wait.h"

namespace GameCore {

using namespace Engine;

void SunlightEffect::EffectSettings::Describe(Fields<EffectSettings>& fields) {
    fields.Add("target", &EffectSettings::target)
        .Add("color", &EffectSettings::color)
        .Add("offset", &EffectSettings::offset)
        .Add("startPos", &EffectSettings::startPos)
        .Add("moveDirection", &EffectSettings::moveDirection)
        .Add("speed", &EffectSettings::speed)
        .Add("moveTime", &EffectSettings::moveTime)
        .Add("showInTime", &EffectSettings::showInTime)
        .Add("showOutTime", &EffectSettings::showOutTime);
}

REGISTER_TYPE(SunlightEffect, Component);

void SunlightEffect::Describe(Fields<SunlightEffect>& fields) {
    fields.Required("meshRenderer", &SunlightEffect::meshRenderer)
        .Add("spotlight", &SunlightEffect::spotlight)
        .Add("effectSettings", &SunlightEffect::effectSettings);
}

// The beam starts invisible, until a showing fades it in.
void SunlightEffect::OnCreated() { SetAlpha(0); }

void SunlightEffect::Show(EffectSettings settings) {
    // Routines of an earlier showing must stop before the settings they read are replaced;
    // otherwise two fades would write the same alpha. The callback of the showing cut short is not
    // called.
    StopAllRoutines();
    GetObject()->SetActive(true);
    effectSettings = std::move(settings);
    const Ref<Transform> transform = GetTransform();
    if (effectSettings.target) {
        transform->SetParent(effectSettings.target, /*keepWorldPose=*/true);
        transform->SetLocalPosition(effectSettings.offset);
        StartRoutine(Follow());
    } else {
        transform->SetPosition(effectSettings.startPos);
        StartRoutine(Move());
    }
}

float SunlightEffect::Alpha() const { return meshRenderer->color.a; }

void SunlightEffect::PutAway() {
    StopAllRoutines();
    SetAlpha(0);
    // A unit destroyed with the beam on it would take the beam along.
    GetTransform()->SetParent(nullptr, /*keepWorldPose=*/true);
    GetObject()->SetActive(false);
}

void SunlightEffect::SetAlpha(float alpha) { meshRenderer->color.a = std::clamp(alpha, 0.0f, 1.0f); }

void SunlightEffect::SetLight(float share) {
    // Does nothing without a lamp, or before a sweep has stored the full colour. A share of 0
    // gives black, 1 the stored colour.
    if (spotlight && _lightColor) spotlight->color = Lerp(Color(0, 0, 0, 1), *_lightColor, share);
}

Routine SunlightEffect::Phase(float seconds, std::function<void(float)> step) {
    // The extra frame makes sure a step lands at or past the end, so fades finish fully. With 0.5
    // s and frames of 0.25 s, the step gets 0, 0.25, 0.5 and 0.75; the last gives a share of 1.5,
    // which callers must clamp.
    for (float t = 0;; t += Time::Delta()) {
        step(t);
        if (t >= seconds + Time::Delta()) co_return;
        co_await NextFrame;
    }
}

Routine SunlightEffect::Follow() {
    const float in = effectSettings.showInTime, out = effectSettings.showOutTime;
    // The overshoot of the last step is cut by the clamp in SetAlpha. A fade time of 0 skips the
    // division and shows the beam at full alpha at once.
    co_await Phase(in, [this, in](float t) { SetAlpha(in > 0 ? t / in : 1); });
    co_await Seconds(effectSettings.moveTime);
    co_await Phase(out, [this, out](float t) { SetAlpha(out > 0 ? 1 - t / out : 0); });
    End();
}

Routine SunlightEffect::Move() {
    const float in = effectSettings.showInTime, out = effectSettings.showOutTime;
    // Must come before the fade-in, whose first step has a share of 0 and turns the lamp black.
    if (spotlight && !_lightColor) _lightColor = spotlight->color;
    co_await Phase(in, [this, in](float t) {
        const float share = in > 0 ? std::clamp(t / in, 0.0f, 1.0f) : 1;
        SetLight(share);
        SetAlpha(share);
    });
    // The direction is not normalized, so its length scales the speed: a length of 2 at speed 3
    // moves 6 m/s.
    const Vector3 velocity = effectSettings.moveDirection * effectSettings.speed;
    co_await Phase(effectSettings.moveTime, [this, velocity](float) {
        GetTransform()->SetPosition(GetTransform()->Position() + velocity * Time::Delta());
    });
    co_await Phase(out, [this, out](float t) {
        const float share = out > 0 ? std::clamp(1 - t / out, 0.0f, 1.0f) : 0;
        SetLight(share);
        SetAlpha(share);
    });
    End();
}

void SunlightEffect::End() {
    // The callback is copied first because it may call Show, which replaces the settings that hold
    // it.
    if (const auto onEnd = effectSettings.OnEnd) onEnd();
}

}  // namespace GameCore
