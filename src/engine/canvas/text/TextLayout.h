#pragma once

#include <vector>

#include "engine/canvas/text/RichText.h"

namespace Engine {

class Font;

/// A rich text broken into lines. Canvas units; the first line's top is at y = 0 and the lines go down.
struct TextLayout {
    /// Shares of the font size, chosen so that capitals and digits stand in the middle of a line.
    static constexpr float Ascent = 0.9f;
    static constexpr float Descent = 0.25f;

    struct Options {
        float fontSize = 32.0f;
        float scale = 1.0f;  ///< Shrinks the whole text, sizes given in tags too.
        bool bold = false;
        float width = 0.0f;  ///< of the box that the lines are aligned in
        bool wrap = true;
        float align = 0.0f;          ///< 0 left, 1 right
        float lineSpacing = 1.0f;    ///< factor
        float letterSpacing = 0.0f;  ///< share of the font size
    };

    /// Where one character of the text stands.
    struct Place {
        const Font* font = nullptr;
        Vector2 pen;  ///< on the baseline
        float size = 0.0f;
        float advance = 0.0f;

        Rect Cell() const { return {pen.x, pen.y - Descent * size, advance, (Ascent + Descent) * size}; }
        /// The picture of an inline sprite.
        Rect SpriteRect() const;
    };

    static TextLayout Arrange(const RichText& text, const Options& options);

    std::vector<Place> places;  ///< One for each character.
    Vector2 size;               ///< The longest line, and the height of all.
    int lineCount = 0;
    bool splitsWord = false;  ///< Some word is longer than a line.
};

}  // namespace Engine
