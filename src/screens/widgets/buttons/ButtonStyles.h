#pragma once

#include <optional>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/canvas/text/LabelStyle.h"
#include "engine/content/Enum.h"
#include "engine/scene/Object.h"

namespace GameCore {

enum class ButtonViewPreset { gray, orange, green, blue };
ENUM_NAMES(ButtonViewPreset, gray, orange, green, blue);

enum class TextStyle { Normal, Title };
ENUM_NAMES(TextStyle, Normal, Title);

/// The background of each button preset.
class CommonButtonCollection : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<CommonButtonCollection>& fields);

    Engine::Sprite GetButtonSprite(ButtonViewPreset preset) const;

private:
    Engine::Sprite _green;
    Engine::Sprite _gray;
    Engine::Sprite _blue;
    Engine::Sprite _orange;
};

/// An outline and shadow under the name that code asks for.
struct MaterialPreset {
    static void Describe(Engine::Fields<MaterialPreset>& fields);

    std::string key;
    Engine::FontMaterial materialPreset;
};

/// A style of lettering, with the materials that go with it.
struct FontAssetPreset {
    static void Describe(Engine::Fields<FontAssetPreset>& fields);

    /// Throws if the key is listed twice.
    std::optional<Engine::FontMaterial> GetMaterialPreset(std::string_view presetKey) const;

    TextStyle key = TextStyle::Normal;
    Engine::LabelStyle fontAsset;
    std::vector<MaterialPreset> materialPresets;
};

class TextStyleCollection : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<TextStyleCollection>& fields);

    /// None if the style is not listed; throws if it is listed twice.
    const FontAssetPreset* GetPreset(TextStyle style) const;

private:
    std::vector<FontAssetPreset> fontAssetPresets;
};

}  // namespace GameCore
