/*
 * Shows a pointer above a target and looks up effect templates by key. Show stores the settings,
 * attaches the object to the target and starts ShowRoutine, which drives the renderer's alpha
 * through fade in, hold and fade out and then calls OnEnd. The routine reads the stored settings
 * by reference, so a showing must be stopped before its settings are replaced.
 */
#include "missions/tutorial/graph/TutorialEffects.h"

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Wait.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr std::string_view CollectionPath = "Tutorial/TutorialEffectCollection";

}  // namespace

// OnEnd is not among the content fields; it is set from code.
void TrianglePointerEffect::EffectSettings::Describe(Fields<EffectSettings>& fields) {
    fields.Add("offset", &EffectSettings::offset)
        .Add("target", &EffectSettings::target)
        .Add("color", &EffectSettings::color)
        .Add("showTime", &EffectSettings::showTime)
        .Add("showInTime", &EffectSettings::showInTime)
        .Add("showOutTime", &EffectSettings::showOutTime);
}

REGISTER_TYPE(TrianglePointerEffect, Component);

// The renderer is required because Show and the alpha methods use it without a null test.
void TrianglePointerEffect::Describe(Fields<TrianglePointerEffect>& fields) {
    fields.Required("meshRenderer", &TrianglePointerEffect::meshRenderer)
        .Add("effectSettings", &TrianglePointerEffect::effectSettings);
}

// Stopping comes first: an older routine would otherwise go on with the new settings and write
// alpha against the new one. A showing cut short this way never reaches its OnEnd. Without a
// target the offset is unused.
void TrianglePointerEffect::Show(EffectSettings settings) {
    StopAllRoutines();
    GetObject()->SetActive(true);
    effectSettings = std::move(settings);
    if (effectSettings.target) {
        GetTransform()->SetParent(effectSettings.target, /*keepWorldPose=*/false);
        GetTransform()->SetLocalPosition(effectSettings.offset);
    }
    meshRenderer->color = effectSettings.color;
    StartRoutine(ShowRoutine());
}

float TrianglePointerEffect::Share(float t, float duration) { return duration > 0 ? t / duration : 1; }

float TrianglePointerEffect::Alpha() const { return meshRenderer->color.a; }

void TrianglePointerEffect::SetAlpha(float alpha) { meshRenderer->color.a = std::clamp(alpha, 0.0f, 1.0f); }

Routine TrianglePointerEffect::ShowRoutine() {
    const EffectSettings& settings = effectSettings;
    // The extra Delta gives the fade a last step at full strength. With showInTime 0.5 and frames
    // of 0.25 s, t takes 0, 0.25 and 0.5, giving alpha 0, 0.5 and 1. While Delta is 0 the time
    // does not advance and the fade holds.
    for (float t = 0; t < settings.showInTime + Time::Delta(); t += Time::Delta()) {
        SetAlpha(Share(t, settings.showInTime));
        co_await NextFrame;
    }
    SetAlpha(1);
    // The hold only waits; alpha stays at 1, whatever alpha the colour in the settings had.
    for (float t = 0; t < settings.showTime + Time::Delta(); t += Time::Delta()) co_await NextFrame;
    for (float t = 0; t < settings.showOutTime + Time::Delta(); t += Time::Delta()) {
        SetAlpha(1 - Share(t, settings.showOutTime));
        co_await NextFrame;
    }
    SetAlpha(0);
    // Called through a copy, so the running function is not the one stored in effectSettings,
    // which a new Show overwrites.
    if (const auto onEnd = effectSettings.OnEnd) onEnd();
}

void TutorialEffectCollection::EffectPair::Describe(Fields<EffectPair>& fields) {
    fields.Add("Key", &EffectPair::Key).Add("Value", &EffectPair::Value);
}

REGISTER_TYPE(TutorialEffectCollection, DataAsset);

void TutorialEffectCollection::Describe(Fields<TutorialEffectCollection>& fields) {
    fields.Add("effects", &TutorialEffectCollection::effects);
}

Ref<TutorialEffectCollection> TutorialEffectCollection::Get() {
    return Resources::Load<TutorialEffectCollection>(CollectionPath);
}

// The first pair with the key wins, so a later duplicate is never returned. The value found may
// itself be null, which PooledEffect tests for.
Ref<SceneObject> TutorialEffectCollection::GetEffect(const std::string& key) const {
    if (key.empty()) {
        Log::Error("key parameter is null or empty");
        return nullptr;
    }
    for (const EffectPair& pair : effects) {
        if (pair.Key == key) return pair.Value;
    }
    Log::Error("Effect collection does not contain VFX for key {}", key);
    return nullptr;
}

std::vector<Ref<SceneObject>> TutorialEffectCollection::GetEffects() const {
    std::vector<Ref<SceneObject>> templates;
    for (const EffectPair& pair : effects) templates.push_back(pair.Value);
    return templates;
}

}  // namespace GameCore
