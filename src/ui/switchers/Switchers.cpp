/*
 * Applies to UI objects the value authored for a state. Each `Describe` ties content keys to
 * members, and each `Switch` looks its state up with `ValueForState`, then writes to the target at
 * once, with no transition. `EnabledSwitcher` and `TextSwitcher` leave one step to a virtual
 * method, which lets `SetActiveSwitcher` and `LocalizedTextSwitcher` reuse the lookup. None of
 * these switchers remembers the state or a former value, so going back takes another `Switch` with
 * the earlier name.
 */
#include "ui/switchers/Switchers.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "toolkit/text/Loc.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(ColorSwitcher, SwitchableElement);
REGISTER_TYPE(EnabledSwitcher, SwitchableElement);
// Has no `Describe` of its own, since it adds no members to those of `EnabledSwitcher`.
REGISTER_TYPE(SetActiveSwitcher, EnabledSwitcher);
REGISTER_TYPE(SceneObjectSwitcher, SwitchableElement);
REGISTER_TYPE(LayoutSwitcher, SwitchableElement);
REGISTER_TYPE(RectTransformSwitcher, SwitchableElement);
REGISTER_TYPE(SpriteSwitcher, SwitchableElement);
REGISTER_TYPE(TextSwitcher, SwitchableElement);
REGISTER_TYPE(LocalizedTextSwitcher, TextSwitcher);

void ColorSwitcher::Describe(Fields<ColorSwitcher>& fields) {
    fields.Required("targetGraphic", &ColorSwitcher::targetGraphic)
        .Add("switchableColors", &ColorSwitcher::switchableColors);
}

void ColorSwitcher::Switch(const std::string& state) {
    if (const Color* color = ValueForState(switchableColors, state)) targetGraphic->SetColor(*color);
}

void EnabledSwitcher::Describe(Fields<EnabledSwitcher>& fields) {
    fields.Add("targetElements", &EnabledSwitcher::targetElements)
        .Add("switchableList", &EnabledSwitcher::switchableList);
}

void EnabledSwitcher::Switch(const std::string& state) {
    // `on` tells two cases apart: null is a state that was not authored, a pointer to false is an
    // authored off. With `{Win: true, Lose: false}`, `Lose` switches the targets off and `Draw`
    // leaves them alone.
    const bool* on = ValueForState(switchableList, state);
    if (!on) return;
    for (const auto& target : targetElements) {
        if (target) Apply(*target, *on);
    }
}

void SceneObjectSwitcher::Describe(Fields<SceneObjectSwitcher>& fields) {
    fields.Add("targetSceneObjects", &SceneObjectSwitcher::_targetSceneObjects)
        .Add("stateSettings", &SceneObjectSwitcher::_stateSettings);
}

void SceneObjectSwitcher::Switch(const std::string& state) {
    const bool* active = ValueForState(_stateSettings, state);
    if (!active) return;
    for (const auto& target : _targetSceneObjects) target->SetActive(*active);
}

void SerializableLayoutSettings::Describe(Fields<SerializableLayoutSettings>& fields) {
    fields.Add("padding", &SerializableLayoutSettings::padding)
        .Add("spacing", &SerializableLayoutSettings::spacing)
        .Add("childAlignment", &SerializableLayoutSettings::childAlignment)
        .Add("reversAlignment", &SerializableLayoutSettings::reversAlignment);
}

void LayoutSwitcher::Describe(Fields<LayoutSwitcher>& fields) {
    fields.Required("layoutGroup", &LayoutSwitcher::layoutGroup)
        .Add("switchableSettings", &LayoutSwitcher::switchableSettings);
}

void LayoutSwitcher::Switch(const std::string& state) {
    const auto* entry = ValueForState(switchableSettings, state);
    // The first test is for a state missing from the map, the second for one that is there with an
    // empty optional.
    if (!entry || !*entry) return;
    const SerializableLayoutSettings& settings = **entry;
    // All four are written, so a setting left at its default, such as a spacing of 0, overwrites
    // the group's present one too.
    layoutGroup->SetPadding(settings.padding);
    layoutGroup->SetSpacing(settings.spacing);
    layoutGroup->SetChildAlignment(settings.childAlignment);
    layoutGroup->SetReversed(settings.reversAlignment);
}

void SerializableRectTransform::Describe(Fields<SerializableRectTransform>& fields) {
    fields.Required("AnchoredPosition", &SerializableRectTransform::AnchoredPosition)
        .Required("SizeDelta", &SerializableRectTransform::SizeDelta);
}

void RectTransformSwitcher::Describe(Fields<RectTransformSwitcher>& fields) {
    fields.Required("targetRect", &RectTransformSwitcher::targetRect)
        .Add("switchableRects", &RectTransformSwitcher::switchableRects);
}

void RectTransformSwitcher::Switch(const std::string& state) {
    const auto* rect = ValueForState(switchableRects, state);
    if (!rect || !*rect) return;
    targetRect->SetAnchoredPosition((*rect)->AnchoredPosition);
    targetRect->SetSizeDelta((*rect)->SizeDelta);
}

void SpriteSwitcher::Describe(Fields<SpriteSwitcher>& fields) {
    fields.Required("targetImage", &SpriteSwitcher::targetImage)
        .Add("switchableSprites", &SpriteSwitcher::switchableSprites);
}

void SpriteSwitcher::Switch(const std::string& state) {
    const auto* sprite = ValueForState(switchableSprites, state);
    // An empty entry keeps the present sprite, so no state can clear the image.
    if (sprite && *sprite) targetImage->SetSprite(**sprite);
}

void TextSwitcher::Describe(Fields<TextSwitcher>& fields) {
    fields.Required("textElement", &TextSwitcher::textElement).Add("switchableTexts", &TextSwitcher::switchableTexts);
}

void TextSwitcher::Switch(const std::string& state) {
    const std::string* text = ValueForState(switchableTexts, state);
    // Writes in either case. A missing state gives the empty text directly, without `Shown`, so no
    // term is looked up for it.
    textElement->SetText(text ? Shown(*text) : "");
}

std::string LocalizedTextSwitcher::Shown(const std::string& authored) const { return Loc::Localized(authored); }

}  // namespace GameCore
