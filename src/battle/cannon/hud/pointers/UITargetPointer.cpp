/*
 * Draws one pointer in whichever state its handler gives it. Set swaps the marker for the arrow
 * and moves the whole object, while the preset methods switch between the common and the unique
 * holder. The hit flash runs apart from both, on a single tween shared by the two damage images.
 * Nearly every part is optional and tested before use.
 */
#include "battle/cannon/hud/pointers/UITargetPointer.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"
#include "engine/tween/Ease.h"

using namespace Engine;

namespace GameCore {

namespace {

// Full alpha is held this long before the fade begins, so a flash lasts 1.5 s in all.
constexpr float FlashHold = 0.5f;  ///< s
constexpr float FlashFade = 1.0f;  ///< s

void Show(const auto& part, bool shown) {
    if (part) part->GetObject()->SetActive(shown);
}

}  // namespace

REGISTER_TYPE(UITargetPointer, Component);

void UITargetPointer::Describe(Fields<UITargetPointer>& fields) {
    fields.Add("targetIndicator", &UITargetPointer::targetIndicator)
        .Add("commonDamageIndicator", &UITargetPointer::_commonDamageIndicator)
        .Add("offscreenTargetIndicator", &UITargetPointer::offscreenTargetIndicator)
        .Add("uniqueIndicator", &UITargetPointer::uniqueIndicator)
        .Add("uniqueDamageIndicator", &UITargetPointer::_uniqueDamageIndicator)
        .Add("pointerHolder", &UITargetPointer::pointerHolder)
        .Add("uniqueIcon", &UITargetPointer::uniqueIcon)
        .Add("commonPresetHolder", &UITargetPointer::commonPresetHolder)
        .Add("uniquePresetHolder", &UITargetPointer::uniquePresetHolder);
}

Ref<RectTransform> UITargetPointer::Rect() {
    if (!rectTransform) rectTransform = RectTransform::Of(GetObject());
    return rectTransform;
}

void UITargetPointer::Set(Vector3 position, Quaternion rotation, bool outOfSight) {
    Show(targetIndicator, !outOfSight);
    Show(offscreenTargetIndicator, outOfSight);
    // In sight the rotation is ignored, and the arrow keeps its last turn until it is needed
    // again.
    if (outOfSight) {
        if (offscreenTargetIndicator) offscreenTargetIndicator->GetTransform()->SetRotation(rotation);
        if (pointerHolder) pointerHolder->SetRotation(rotation);
    }
    GetTransform()->SetPosition(position);
}

void UITargetPointer::SetColor(Color color) {
    if (targetIndicator) targetIndicator->SetColor(color);
    if (offscreenTargetIndicator) offscreenTargetIndicator->SetColor(color);
}

void UITargetPointer::EnableUniquePreset() {
    if (uniquePresetHolder) uniquePresetHolder->SetActive(true);
    if (commonPresetHolder) commonPresetHolder->SetActive(false);
}

void UITargetPointer::ResetToDefaultPreset() {
    if (uniquePresetHolder) uniquePresetHolder->SetActive(false);
    if (commonPresetHolder) commonPresetHolder->SetActive(true);
    // The handler takes a pointer with a sprite here as unique, so a leftover sprite would carry
    // that state over to the next target.
    if (uniqueIcon) uniqueIcon->SetSprite({});
}

void UITargetPointer::ShowPlayerHitEffect(bool isUniqueUnit) {
    ShowDamageEffect(isUniqueUnit ? _uniqueDamageIndicator : _commonDamageIndicator);
}

void UITargetPointer::ShowDamageEffect(const Ref<Image>& image) {
    // The running tween must stop first, or it would go on lowering the alpha that is set to 1
    // below. A second hit during the fade therefore starts the full hold again.
    _damageIndicatorTween.Kill();
    if (!image) return;
    image->GetObject()->SetActive(true);
    image->SetAlpha(1);
    _damageIndicatorTween = TweenProperty(image, &Image::Alpha, &Image::SetAlpha, 0.0f, FlashFade)
                                .SetDelay(FlashHold)
                                .SetEase(Ease::Linear);
}

// Stops the flash as well as hiding it, so that a pointer enabled again does not come back with a
// half-faded image or a tween still running.
void UITargetPointer::OnDisabled() {
    Show(_commonDamageIndicator, false);
    Show(_uniqueDamageIndicator, false);
    _damageIndicatorTween.Kill();
}

}  // namespace GameCore
