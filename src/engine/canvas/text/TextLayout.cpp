/*
 * Breaks a rich text into lines and gives every character a pen position. All characters are
 * measured first, as their advances do not depend on the line they land on. Then the end of a line
 * is found and the line placed, in turn, until the text is used up. The height gathered so far in
 * the layout is where the next line starts, so lines must be placed from top to bottom.
 */
#include "engine/canvas/text/TextLayout.h"

#include "engine/canvas/text/Typography.h"

namespace Engine {

namespace {

/// Shares of the font size.
constexpr float SpriteHeight = 1.1f;
constexpr float SpriteMargin = 0.05f;

// In canvas units. It keeps rounding in the summed advances from wrapping a text that just fits
// its box.
constexpr float WidthTolerance = 0.01f;

bool IsBlank(char32_t code) { return code == U' ' || code == U'\n'; }

class Typesetter {
public:
    Typesetter(const RichText& text, const TextLayout::Options& options)
        : _characters(text.characters), _options(options) {}

    TextLayout Run() {
        MeasureCharacters();
        // `FindLineEnd` returns an index beyond `start` in every case, so the loop ends and no
        // line is without characters. A line break at the very end of the text adds no empty line
        // after it.
        for (size_t start = 0; start < _characters.size();) {
            const size_t end = FindLineEnd(start);
            PlaceLine(start, end);
            start = end;
        }
        return std::move(_layout);
    }

private:
    void MeasureCharacters() {
        _layout.places.reserve(_characters.size());
        for (size_t index = 0; index < _characters.size(); index++) {
            const RichText::Character& character = _characters[index];
            TextLayout::Place& place = _layout.places.emplace_back();
            place.font = &Typography::GetFont(character.bold || _options.bold);
            // At font size 32 and scale 0.5, a share of 0.75 gives 12, while a fixed size of 23
            // gives 11.5.
            place.size = character.fixedSize > 0.0f ? character.fixedSize : character.sizeShare * _options.fontSize;
            place.size *= _options.scale;
            place.advance = place.size * AdvanceOf(index, *place.font);
        }
    }

    // In shares of the character's size. A sprite twice as wide as high takes 1.1 * 2 + 2 * 0.05 =
    // 2.3. Kerning with the next character is part of this one's advance.
    float AdvanceOf(size_t index, const Font& font) const {
        const RichText::Character& character = _characters[index];
        if (character.code == U'\n') return 0.0f;
        if (character.sprite) {
            const Vector2 size = character.sprite.Size();
            return SpriteHeight * size.x / size.y + 2.0f * SpriteMargin;
        }
        const bool isLast = index + 1 == _characters.size();
        const float kerning = isLast ? 0.0f : font.Kerning(character.code, _characters[index + 1].code);
        return font.Advance(character.code) + kerning + (isLast ? 0.0f : _options.letterSpacing);
    }

    size_t FindLineEnd(size_t start) {
        float width = 0.0f;
        size_t lastBreak = start;
        for (size_t index = start; index < _characters.size(); index++) {
            const char32_t code = _characters[index].code;
            if (code == U'\n') return index + 1;
            width += _layout.places[index].advance;
            // Spaces may hang over the edge, and the first character is accepted however wide it
            // is. With advances of 10 and a width of 35, "ab cd" overflows at "c" and breaks after
            // the space.
            if (_options.wrap && code != U' ' && index > start && width > _options.width + WidthTolerance) {
                if (lastBreak > start) return lastBreak;
                _layout.splitsWord = true;
                return index;
            }
            if (IsBreakAfter(index, start)) lastBreak = index + 1;
        }
        return _characters.size();
    }

    /// A minus sign or the stroke of "3/10" is no place to end a line.
    bool IsBreakAfter(size_t index, size_t lineStart) const {
        const char32_t code = _characters[index].code;
        if (code == U' ') return true;
        // Codes from "A" up include letters but no digits, so "well-known" may break after the
        // hyphen and "3/10" may not.
        return (code == U'-' || code == U'/') && index > lineStart && _characters[index - 1].code >= U'A';
    }

    void PlaceLine(size_t start, size_t end) {
        const auto line = std::span(_layout.places).subspan(start, end - start);
        // Blanks at the end do not count towards the width, or they would push centred and
        // right-aligned text to the left.
        size_t inkEnd = end;
        while (inkEnd > start && IsBlank(_characters[inkEnd - 1].code)) inkEnd--;
        float width = 0.0f;
        for (const TextLayout::Place& place : line.first(inkEnd - start)) width += place.advance;

        // The largest character sets the height of the line, blanks and the line break included,
        // so an empty line is as high as its line break's size.
        const float size = std::ranges::max(line, {}, &TextLayout::Place::size).size;
        const float height = (TextLayout::Ascent + TextLayout::Descent) * size;
        // The extra spacing goes above each line but the first, which keeps the top of the text at
        // 0.
        if (_layout.lineCount > 0) _layout.size.y += height * (_options.lineSpacing - 1.0f);

        // The first character decides the alignment of the whole line. A line of 80 centred in a
        // box of 200 starts at x = 60.
        Vector2 pen((_options.width - width) * _characters[start].align.value_or(_options.align),
                    -_layout.size.y - TextLayout::Ascent * size);
        for (TextLayout::Place& place : line) {
            place.pen = pen;
            pen.x += place.advance;
        }
        _layout.size = {std::max(_layout.size.x, width), _layout.size.y + height};
        _layout.lineCount++;
    }

    const std::vector<RichText::Character>& _characters;
    const TextLayout::Options& _options;
    TextLayout _layout;
};

}  // namespace

// Takes the margins that `AdvanceOf` added off again: a square sprite at size 20 has an advance of
// 24 and a picture of 22 by 22.
Rect TextLayout::Place::SpriteRect() const {
    const Vector2 half(advance * 0.5f - SpriteMargin * size, SpriteHeight * size * 0.5f);
    return Rect::FromMinMax(Cell().Center() - half, Cell().Center() + half);
}

TextLayout TextLayout::Arrange(const RichText& text, const Options& options) { return Typesetter(text, options).Run(); }

}  // namespace Engine
