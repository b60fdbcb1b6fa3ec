/*
 * Draws a laid-out text as quads from the painter's atlas, in up to three passes over the same
 * characters. Characters and places are matched by index, so the layout must have been arranged
 * from this very text. Glyphs are looked up at their size in pixels, and the bounds found are
 * scaled back to canvas units.
 */
#include "engine/canvas/text/TextPainting.h"

#include "engine/canvas/drawing/Painter.h"

namespace Engine {

namespace {

/// One pass over all characters, so that no outline covers its neighbour's letter.
struct Layer {
    Vector2 offset;              ///< shares of the font size
    float outline = 0.0f;        ///< share of the font size
    std::optional<Color> color;  ///< Each character's own when empty.
};

void PaintGlyph(Painter& painter, char32_t code, const TextLayout::Place& place, Vector2 pen, float outline,
                Color color) {
    const float scale = painter.PixelsPerUnit();
    int phase = 0;
    if (painter.IsPixelAligned()) {
        const float x = painter.ToScreen(pen).x;
        const float fraction = x - std::floor(x);
        // The phase stands for the part of a pixel that is then taken off the pen; with 4 phases,
        // 0.6 would give phase 2. The upper limit matters because the fraction of a tiny negative
        // x can round to 1.
        phase = std::min(FloorToInt(fraction * Atlas::GlyphPhases), Atlas::GlyphPhases - 1);
        pen.x -= fraction / scale;
    }
    const AtlasRegion& glyph = painter.GetAtlas().Find(*place.font, code, place.size * scale, phase, outline * scale);
    painter.Quad(Rect::FromMinMax(pen + glyph.bounds.Min() / scale, pen + glyph.bounds.Max() / scale), glyph, color);
}

void PaintSprite(Painter& painter, const Sprite& sprite, Rect rect, Vector2 origin, Color color) {
    // The rectangle's height over the sprite's own is the scale it is drawn at, so the lookup is
    // for the pixels it will cover.
    const AtlasRegion& region = painter.GetAtlas().Find(sprite, painter.PixelsPerUnit(rect.height / sprite.Size().y));
    painter.Quad(painter.Snap(Rect::FromMinMax(origin + rect.Min(), origin + rect.Max())), region, color);
}

void PaintLayer(Painter& painter, const RichText& text, const TextLayout& layout, Vector2 origin, Color color,
                const Layer& layer) {
    for (size_t index = 0; index < text.characters.size(); index++) {
        const RichText::Character& character = text.characters[index];
        const TextLayout::Place& place = layout.places[index];
        const std::optional<Color>& given = layer.color ? layer.color : character.color;
        // The label's alpha fades tagged colours, shadow and outline along with the text: 0.8
        // under a label at 0.5 becomes 0.4.
        const Color shown = given ? given->WithAlpha(given->a * color.a) : color;
        if (character.sprite) {
            // Sprites are drawn only in the pass without a layer colour, so they get neither
            // shadow nor outline.
            if (!layer.color) PaintSprite(painter, character.sprite, place.SpriteRect(), origin, shown);
        } else if (character.code > U' ') {
            const float pixel = 1.0f / painter.PixelsPerUnit();
            // Rounded to whole pixels: 1.6 units at 2 pixels per unit are 3.2 pixels, drawn as 3.
            const Vector2 offset = glm::round(layer.offset * place.size / pixel) * pixel;
            // Only y is snapped, as `PaintGlyph` needs the fraction of x to choose a phase.
            const Vector2 pen(origin.x + place.pen.x, painter.Snap(origin + place.pen).y);
            PaintGlyph(painter, character.code, place, pen + offset, layer.outline * place.size, shown);
        }
    }
}

}  // namespace

void PaintText(Painter& painter, const RichText& text, const TextLayout& layout, Vector2 origin, Color color,
               const FontMaterial& material) {
    // The shadow is as thick as the outline, so it matches the outlined shape and not just the
    // bare letters.
    if (material.shadowColor.a > 0.0f) {
        PaintLayer(painter, text, layout, origin, color, {material.shadow, material.outline, material.shadowColor});
    }
    if (material.outline > 0.0f) {
        PaintLayer(painter, text, layout, origin, color, {{}, material.outline, material.outlineColor});
    }
    PaintLayer(painter, text, layout, origin, color, {});
}

}  // namespace Engine
