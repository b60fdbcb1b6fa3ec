#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Color.h"

namespace Engine {

/// A text with its tags taken out and turned into the look of each character.
///
/// Tags: `<b>`, `<color=#RRGGBB>`, `<size=70%>`, `<size=23>`, `<align="center">`, `<link="id">`, `<br>` and
/// `<sprite="Name" index=N color=#RRGGBB tint=1>`. An open tag lasts to the end; anything else in angle brackets is
/// text.
struct RichText {
    static constexpr char32_t SpriteCharacter = 0xFFFC;
    static constexpr int NoLink = -1;

    struct Character {
        char32_t code = 0;
        bool bold = false;
        std::optional<Color> color;  ///< The label's own when empty.
        float sizeShare = 1.0f;      ///< of the label's font size
        float fixedSize = 0.0f;      ///< Canvas units; takes the place of the share when above 0.
        std::optional<float> align;  ///< 0 left, 1 right
        int link = NoLink;           ///< index into `links`
        Sprite sprite;
    };

    static RichText Parse(std::string_view markup, bool upperCase = false);
    /// Takes angle brackets as they are, for what the player has typed.
    static RichText Literal(std::string_view text);

    /// What a reader sees, without the sprites.
    std::string PlainText() const;

    std::vector<Character> characters;
    std::vector<std::string> links;  ///< ids, in order of appearance
};

}  // namespace Engine
