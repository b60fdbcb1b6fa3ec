#pragma once

#include <string>

#include "engine/core/Color.h"

namespace Engine {

class ContentNode;

/// An outline and a shadow for text, by its name in content/canvas/font-materials.yaml. The default has neither.
struct FontMaterial {
    static FontMaterial FromContent(const ContentNode& name);
    /// Throws if there is no such material.
    static FontMaterial Named(std::string_view name);

    std::string name;
    float outline = 0.0f;  ///< share of the font size
    Color outlineColor = Color::Black;
    Vector2 shadow;  ///< shares of the font size, right and up
    Color shadowColor = Color::Clear;

    bool operator==(const FontMaterial&) const = default;
};

/// The look of a label, by its name in content/canvas/label-styles.yaml.
struct LabelStyle {
    static LabelStyle FromContent(const ContentNode& name);
    /// Throws if there is no such style.
    static LabelStyle Named(std::string_view name);

    float size = 32.0f;  ///< canvas units
    bool bold = false;
    bool upper = false;
    float letterSpacing = 0.0f;  ///< share of the font size
    float lineSpacing = 1.0f;    ///< factor
    Color color;
    FontMaterial material;
};

}  // namespace Engine
