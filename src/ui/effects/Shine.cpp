/*
 * Draws a moving band of light by rewriting the material of a graphic. On every late frame the
 * base class reads the material, lets `UpdateShader` fill in its fields and writes it back.
 * `ShineAnimation` merely changes `shinePosition` on the neighbouring component, and the new value
 * reaches the graphic with that component's next late-frame pass.
 */
#include "ui/effects/Shine.h"

#include "engine/canvas/graphics/Graphic.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace Moxley::UISystem::Components {

REGISTER_TYPE(UISpriteColorBase, Component);
REGISTER_TYPE(UIColorShine, UISpriteColorBase);
REGISTER_TYPE(ShineAnimation, Component);

void UISpriteColorBase::OnEnabled() {
    uispriteRenderer = Get<Graphic>();
    if (uispriteRenderer) return;
    Log::Warning("'{0}' without UISpriteRenderer, disabled.", TypeName());
    SetEnabled(false);
}

void UISpriteColorBase::OnDisabled() {
    if (uispriteRenderer) uispriteRenderer->SetMaterial({});
}

void UISpriteColorBase::OnLateFrame() {
    // Looks again if the graphic has gone since enabling.
    if (!uispriteRenderer) uispriteRenderer = Get<Graphic>();
    if (!uispriteRenderer) return;
    // Starting from the current material keeps the fields that `UpdateShader` does not set.
    GraphicMaterial material = uispriteRenderer->GetMaterial();
    UpdateShader(material);
    uispriteRenderer->SetMaterial(material);
}

void UIColorShine::Describe(Fields<UIColorShine>& fields) {
    fields.Add("shinePosition", &UIColorShine::shinePosition)
        .Add("shineWidth", &UIColorShine::shineWidth)
        .Add("shineEmission", &UIColorShine::shineEmission);
}

void UIColorShine::UpdateShader(GraphicMaterial& material) const {
    material.shineLocation = shinePosition;
    material.shineWidth = shineWidth;
    material.emissionGain = shineEmission;
}

void ShineAnimation::Describe(Fields<ShineAnimation>& fields) {
    fields.Required("animCurve", &ShineAnimation::animCurve).Add("speed", &ShineAnimation::speed);
}

void ShineAnimation::OnEnabled() {
    // Each enabling starts the sweep from the beginning of the curve.
    t = 0.0f;
    m_UIColorShine = Get<UIColorShine>();
}

void ShineAnimation::OnDisabled() {
    // The band would stay frozen in the middle of the picture.
    if (m_UIColorShine) m_UIColorShine->shinePosition = animCurve.Evaluate(0.0f);
}

void ShineAnimation::OnFrame() {
    // Unscaled time keeps the band moving while the game's time is stopped. At speed 0.5, curve
    // time 1 is reached after two seconds.
    t += speed * Time::UnscaledDelta();
    m_UIColorShine->shinePosition = animCurve.Evaluate(t);
}

}  // namespace Moxley::UISystem::Components
