#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace Engine {

/// The coverage of one character at one size.
struct GlyphBitmap {
    int width = 0;                  ///< px
    int height = 0;                 ///< px
    int left = 0;                   ///< px from the pen to the left edge
    int top = 0;                    ///< px from the baseline up to the top edge
    std::vector<uint8_t> coverage;  ///< Top row first.
};

/// One face of a font file. Measures are shares of the font size and need no graphics device.
class Font {
public:
    /// A file that cannot be read as a whole font.
    struct Unreadable : std::runtime_error {
        using runtime_error::runtime_error;
    };

    /// Throws `Unreadable` if the file is not a font, or not all of one.
    explicit Font(const std::filesystem::path& file);
    ~Font();

    float Advance(char32_t character) const;
    float Kerning(char32_t left, char32_t right) const;

    /// All in pixels: `shift` moves the character right by part of one, `outline` fattens it on every side. A font
    /// without the rouble sign draws it as its Cyrillic Er crossed by a bar.
    GlyphBitmap Rasterise(char32_t character, float size, float shift, float outline) const;

private:
    struct Face;
    struct Glyph {
        unsigned index;
        float advance;
        bool isBarredEr = false;  ///< a rouble sign drawn as the Cyrillic Er with a bar, for a font without one
    };

    const Glyph& Find(char32_t character) const;

    std::unique_ptr<Face> _face;
    mutable std::unordered_map<char32_t, Glyph> _glyphs;
};

}  // namespace Engine
