/*
 * Looks up authored button backgrounds and lettering by key. Sprites come from a fixed set of
 * fields, while fonts and their materials are lists searched by one shared helper. A missing key
 * is an ordinary result there, but a key listed twice is an authoring error and throws.
 */
#include "screens/widgets/buttons/ButtonStyles.h"

#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

namespace {

template <class Preset, class Key>
const Preset* FindSingle(const std::vector<Preset>& presets, const Key& key) {
    // The search goes on after a match, since stopping there would hide a duplicate. The result
    // points into the vector, so it holds only while the vector is unchanged.
    const Preset* found = nullptr;
    for (const Preset& preset : presets) {
        if (preset.key != key) continue;
        if (found) throw std::logic_error(fmt::format("There is more than one text preset '{}'", key));
        found = &preset;
    }
    return found;
}

}  // namespace

REGISTER_TYPE(CommonButtonCollection, DataAsset);
REGISTER_TYPE(TextStyleCollection, DataAsset);

void CommonButtonCollection::Describe(Fields<CommonButtonCollection>& fields) {
    fields.Required("green", &CommonButtonCollection::_green)
        .Required("gray", &CommonButtonCollection::_gray)
        .Required("blue", &CommonButtonCollection::_blue)
        .Required("orange", &CommonButtonCollection::_orange);
}

Sprite CommonButtonCollection::GetButtonSprite(ButtonViewPreset preset) const {
    switch (preset) {
        case ButtonViewPreset::gray: return _gray;
        case ButtonViewPreset::orange: return _orange;
        case ButtonViewPreset::green: return _green;
        case ButtonViewPreset::blue: return _blue;
    }
    // Reached only with a value outside the enum, as each named preset returns above.
    throw std::logic_error("Нужно подумать о том, где какие кнопки располагать");
}

void MaterialPreset::Describe(Fields<MaterialPreset>& fields) {
    fields.Required("key", &MaterialPreset::key).Required("materialPreset", &MaterialPreset::materialPreset);
}

void FontAssetPreset::Describe(Fields<FontAssetPreset>& fields) {
    fields.Required("key", &FontAssetPreset::key)
        .Required("fontAsset", &FontAssetPreset::fontAsset)
        .Add("materialPresets", &FontAssetPreset::materialPresets);
}

std::optional<FontMaterial> FontAssetPreset::GetMaterialPreset(std::string_view presetKey) const {
    const MaterialPreset* preset = FindSingle(materialPresets, presetKey);
    // The material is copied out, so the caller keeps no pointer into the list.
    return preset ? std::optional(preset->materialPreset) : std::nullopt;
}

void TextStyleCollection::Describe(Fields<TextStyleCollection>& fields) {
    fields.Add("fontAssetPresets", &TextStyleCollection::fontAssetPresets);
}

const FontAssetPreset* TextStyleCollection::GetPreset(TextStyle style) const {
    // The caller gets a pointer into this asset's own list and must not outlive it.
    return FindSingle(fontAssetPresets, style);
}

}  // namespace GameCore
