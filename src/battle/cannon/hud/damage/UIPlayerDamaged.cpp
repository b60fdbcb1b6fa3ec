/*
 * Lights and fades a glow for the side of each hit. OnStarted makes an entry for each assigned
 * glow, keyed by its object's instance id; ShowHit picks the glow, ShowDamageEffect restarts its
 * tween, and ClearCachedTween then resets glows whose tween no longer plays. A glow at rest is
 * inactive with alpha 1.
 */
#include "battle/cannon/hud/damage/UIPlayerDamaged.h"

#include <stdexcept>

#include "engine/canvas/Canvas.h"
#include "engine/content/Fields.h"
#include "engine/tween/Ease.h"

using namespace Engine;

namespace GameCore {

namespace {

constexpr float Hold = 1.2f;  ///< s at full strength
constexpr float Fade = 1.8f;  ///< s

}  // namespace

REGISTER_TYPE(UIPlayerDamaged, UIElement);

void UIPlayerDamaged::Describe(Fields<UIPlayerDamaged>& fields) {
    fields.Add("topImage", &UIPlayerDamaged::_topImage)
        .Add("bottomImage", &UIPlayerDamaged::_bottomImage)
        .Add("rightImage", &UIPlayerDamaged::_rightImage)
        .Add("leftImage", &UIPlayerDamaged::_leftImage);
}

std::string UIPlayerDamaged::KeyOf(const Ref<CanvasGroup>& overlay) {
    return std::to_string(overlay->GetObject()->InstanceId());
}

void UIPlayerDamaged::OnStarted() {
    // The map is filled only while empty, so another start keeps the entries and the tweens they
    // hold.
    if (_damageTweenSettings.empty()) {
        for (const auto& overlay : {_topImage, _bottomImage, _rightImage, _leftImage}) {
            if (overlay) _damageTweenSettings.insert_or_assign(KeyOf(overlay), DamageTweenSettings(overlay));
        }
    }
    ResetAllCanvases();
    GetObject()->SetActive(true);
}

void UIPlayerDamaged::OnDisabled() {
    ResetAllCanvases();
    UIElement::OnDisabled();
}

void UIPlayerDamaged::ResetCanvas(const Ref<CanvasGroup>& overlay) {
    if (!overlay) return;
    overlay->GetObject()->SetActive(false);
    // The fade ends at alpha 0, so without this a glow would be invisible when it is next lit.
    overlay->SetAlpha(1);
}

void UIPlayerDamaged::ResetAllCanvases() {
    for (auto& [key, settings] : _damageTweenSettings) {
        ResetCanvas(settings.CanvasGroup());
        // A fade left running would go on lowering the alpha that was just reset.
        if (settings.Tween) settings.Tween.Kill();
    }
}

void UIPlayerDamaged::ShowHit(HitDirectory hitDirectory) {
    switch (hitDirectory) {
        case HitDirectory::Top: ShowDamageEffect(_topImage); break;
        case HitDirectory::Bottom: ShowDamageEffect(_bottomImage); break;
        case HitDirectory::Left: ShowDamageEffect(_leftImage); break;
        case HitDirectory::Right: ShowDamageEffect(_rightImage); break;
        default: throw std::out_of_range("hitDirectory");
    }
    ClearCachedTween();
}

void UIPlayerDamaged::ShowDamageEffect(const Ref<CanvasGroup>& overlay) {
    if (!overlay) return;
    DamageTweenSettings* settings = _damageTweenSettings.TryGet(KeyOf(overlay));
    if (!settings) return;
    // The old tween must go before the reset, or two tweens would write the same alpha when an
    // edge is hit twice in quick succession.
    settings->Tween.Kill();
    ResetCanvas(overlay);
    overlay->GetObject()->SetActive(true);
    // The glow stays full for 1.2 s and then fades over 1.8 s, 3 s in all; another hit on the same
    // edge starts that over.
    settings->Tween = TweenProperty(overlay, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0.0f, Fade).SetDelay(Hold);
}

// This runs on a hit, not when a fade ends, so a faded glow stays active at alpha 0 until the next
// hit or until the element is disabled.
void UIPlayerDamaged::ClearCachedTween() {
    for (auto& [key, settings] : _damageTweenSettings) {
        if (settings.Tween && !settings.Tween.IsPlaying()) ResetCanvas(settings.CanvasGroup());
    }
}

}  // namespace GameCore
