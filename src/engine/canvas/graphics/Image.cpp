/*
 * Turns a sprite into quads. `Paint` snaps the drawn rectangle, cuts it down to the filled share
 * and draws it as one quad or, for a sprite with a border, as nine slices. A straight fill needs
 * one cut; a round one sets two cuts for each half of the dial and draws the picture again for
 * each. Cuts are set before the quads that they trim, so the order of calls matters.
 */
#include "engine/canvas/graphics/Image.h"

#include "engine/canvas/drawing/Painter.h"
#include "engine/content/Fields.h"

namespace Engine {

namespace {

/// The four lines that part a length into border, middle and border.
using Slices = std::array<float, 4>;

Slices Slice(float start, float length, float low, float high) {
    return {start, start + low, start + length - high, start + length};
}

}  // namespace

REGISTER_TYPE(Image, Graphic);

void Image::Describe(Fields<Image>& fields) {
    fields.Add("sprite", &Image::_sprite)
        .Add("stretch", &Image::_stretch)
        .Add("sliceScale", &Image::_sliceScale)
        .Add("fill", &Image::_fill)
        .Add("fillAmount", &Image::_fillAmount);
}

// Only a change of size matters to the layout: swapping one 64 by 64 picture for another marks
// nothing.
void Image::SetSprite(Sprite sprite) {
    if (std::exchange(_sprite, sprite).Size() != sprite.Size()) MarkLayoutDirty();
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    const Ref<RectTransform> rect = GetRectTransform();
    // Both anchors move to the point between them that the pivot marks: anchors 0 and 1 with a
    // pivot of 0.5 both become 0.5.
    const Vector2 anchor = glm::mix(rect->AnchorMin(), rect->AnchorMax(), rect->Pivot());
    rect->SetAnchors(anchor, anchor);
    rect->SetSize(_sprite.Size());
}

// A NaN that got through would fail both comparisons in `Paint` and show the whole picture, so it
// counts as empty.
void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : Clamp01(amount); }

LayoutSize Image::Measure(Axis axis) const {
    const Axis other = axis == AxisX ? AxisY : AxisX;
    // A picture that keeps its proportions follows the size requested along the other axis: 200 by
    // 100 with a requested height of 50 has a zoom of 0.5 and asks for a width of 100. Any other
    // asks for the sprite's own size.
    const float requested = GetRectTransform()->RequestedSize(other);
    const float zoom = KeepsProportions() && requested > 0.0f ? requested / _sprite.Size()[other] : 1.0f;
    const float size = _sprite.Size()[axis] * zoom;
    return {size, size};
}

void Image::Paint(Painter& painter) const {
    if (!_sprite || _fillAmount <= 0.0f) return;
    const Rect rect = painter.Snap(DrawnRect());
    if (rect.IsEmpty()) return;
    if (_fillAmount < 1.0f) {
        // A sector sets cuts of its own, so it leaves before the straight cut is made.
        if (_fill == FillMode::Clockwise || _fill == FillMode::Anticlockwise) return PaintSector(painter, rect);
        painter.SetCuts({LinearCut(rect)});
    }
    PaintWhole(painter, rect);
}

// The solid sprite measures 1 by 1 and would be held to a square if it were not left out here.
bool Image::KeepsProportions() const {
    return _sprite && !_stretch && !_sprite.IsSolid() && _sprite.Border() == Insets();
}

Rect Image::DrawnRect() const {
    const Rect rect = GetRectTransform()->GetRect();
    if (!KeepsProportions()) return rect;
    // The smaller zoom fits the whole picture inside, centred: 200 by 100 in a square of 100 has
    // zooms of 0.5 and 1, and is drawn 100 by 50.
    const Vector2 zoom = rect.Size() / _sprite.Size();
    const Vector2 half = _sprite.Size() * std::min(zoom.x, zoom.y) * 0.5f;
    return Rect::FromMinMax(rect.Center() - half, rect.Center() + half);
}

void Image::PaintWhole(Painter& painter, const Rect& rect) const {
    if (_sprite.Border() != Insets()) return PaintSlices(painter, rect);
    const Vector2 zoom = rect.Size() / _sprite.Size();
    // The larger zoom sets the resolution that is asked for, so the direction that is stretched
    // most still gets enough pixels.
    painter.Quad(rect, painter.GetAtlas().Find(_sprite, painter.PixelsPerUnit(std::max(zoom.x, zoom.y))), GetColor());
}

void Image::PaintSlices(Painter& painter, const Rect& rect) const {
    const Insets border = _sprite.Border();
    // Borders that do not fit shrink alike in both directions, so that corners keep their shape.
    const Vector2 room = rect.Size() / glm::max(border.Total(), 1.0f);
    // Borders of 20 on both sides of a width of 30 leave room for 0.75, so a scale of 1 drops to
    // that. The `max` above keeps an axis without borders from dividing by zero.
    const float zoom = std::min({_sliceScale, room.x, room.y});
    const AtlasRegion& whole = painter.GetAtlas().Find(_sprite, painter.PixelsPerUnit(zoom));

    // The inner lines are snapped, and the border widths are then measured back from them, so that
    // the same widths serve the quads and the atlas coordinates.
    const Vector2 low = painter.Snap(rect.Min() + border.Low() * zoom) - rect.Min();
    const Vector2 high = rect.Max() - painter.Snap(rect.Max() - border.High() * zoom);
    // Atlas length for each drawn unit: a sprite 64 wide at a zoom of 0.5 would cover 32 units, so
    // a border of 8 units reads a quarter of the region.
    const Vector2 uvPerUnit = whole.uv.Size() / (_sprite.Size() * zoom);
    const Slices xs = Slice(rect.x, rect.width, low.x, high.x);
    const Slices ys = Slice(rect.y, rect.height, low.y, high.y);
    const Slices us = Slice(whole.uv.x, whole.uv.width, low.x * uvPerUnit.x, high.x * uvPerUnit.x);
    const Slices vs = Slice(whole.uv.y, whole.uv.height, low.y * uvPerUnit.y, high.y * uvPerUnit.y);

    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 3; column++) {
            const Rect slice = Rect::FromMinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            // An even middle is most of a panel's pixels, and is cheaper drawn plain than read from the atlas.
            if (row == 1 && column == 1 && whole.middle) {
                painter.Shaded(slice, GetColor() * whole.middle->bottom, GetColor() * whole.middle->top);
                continue;
            }
            const AtlasRegion part{whole.page, Rect::FromMinMax({us[column], vs[row]}, {us[column + 1], vs[row + 1]}),
                                   {},         whole.plain,
                                   {},         whole.outline};
            painter.Quad(slice, part, GetColor());
        }
    }
}

// A sector of more than half a turn is not convex, so each half of the dial is drawn by itself.
void Image::PaintSector(Painter& painter, const Rect& rect) const {
    const float turn = _fill == FillMode::Clockwise ? 1.0f : -1.0f;
    // Keeps the points whose dot product with the normal is at most the limit: the side that a
    // hand from the centre has just swept when it has turned by `share`. `turn` mirrors it for the
    // other direction.
    const auto before = [&](float share) {
        const float angle = share * 2.0f * Pi;
        const Vector2 normal(turn * std::cos(angle), -std::sin(angle));
        return HalfPlane{normal, Dot(normal, rect.Center())};
    };
    for (const float start : {0.0f, 0.5f}) {
        if (_fillAmount <= start) return;
        const HalfPlane passed = before(start);
        // The first cut drops what lies before the start of this half, the second what lies past
        // the fill. Clockwise at 0.25, they keep what is right of the centre and what is above it:
        // the upper right quarter.
        painter.SetCuts({{-passed.normal, -passed.limit}, before(std::min(_fillAmount, start + 0.5f))});
        PaintWhole(painter, rect);
    }
}

// A falling direction flips both signs: `Left` at 0.25 over x from 0 to 100 gives a normal of -1
// and a limit of -100 + 25 = -75, which keeps x from 75 up.
HalfPlane Image::LinearCut(const Rect& rect) const {
    const Axis axis = _fill == FillMode::Right || _fill == FillMode::Left ? AxisX : AxisY;
    const bool rises = _fill == FillMode::Right || _fill == FillMode::Up;
    HalfPlane cut;
    cut.normal[axis] = rises ? 1.0f : -1.0f;
    cut.limit = (rises ? rect.Min()[axis] : -rect.Max()[axis]) + _fillAmount * rect.Size()[axis];
    return cut;
}

}  // namespace Engine
