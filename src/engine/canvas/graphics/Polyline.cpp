/*
 * Draws a line as one quad for each pair of neighbouring points. Both quads at a bend take the
 * same `Mitre` offset there, scaled to half the stroke's width, so they meet without a gap or an
 * overlap. With fewer than two points no quad is drawn.
 */
#include "engine/canvas/graphics/Polyline.h"

#include "engine/canvas/drawing/Painter.h"
#include "engine/content/Fields.h"

namespace Engine {

namespace {

/// Keeps the spike of a very sharp bend short.
constexpr float SmallestMitreCosine = 0.5f;

Vector2 LeftOf(Vector2 from, Vector2 to) { return Normalized(Vector2(from.y - to.y, to.x - from.x)); }

}  // namespace

REGISTER_TYPE(Polyline, Graphic);

void Polyline::Describe(Fields<Polyline>& fields) {
    fields.Add("points", &Polyline::_points).Add("thickness", &Polyline::_thickness);
}

void Polyline::Paint(Painter& painter) const {
    const AtlasRegion& stroke = painter.GetAtlas().Stroke(_thickness * painter.PixelsPerUnit());
    const float halfWidth = stroke.bounds.height * 0.5f / painter.PixelsPerUnit();
    for (size_t index = 1; index < _points.size(); index++) {
        const Vector2 from = _points[index - 1];
        const Vector2 to = _points[index];
        const Vector2 fromEdge = Mitre(index - 1) * halfWidth;
        const Vector2 toEdge = Mitre(index) * halfWidth;
        painter.Quad({from - fromEdge, from + fromEdge, to + toEdge, to - toEdge}, stroke, GetColor());
    }
}

Vector2 Polyline::Mitre(size_t index) const {
    const Vector2 point = _points[index];
    const Vector2 arriving = index > 0 ? LeftOf(_points[index - 1], point) : Vector2();
    const Vector2 leaving = index + 1 < _points.size() ? LeftOf(point, _points[index + 1]) : Vector2();
    const Vector2 middle = Normalized(arriving + leaving);
    // Dividing by the cosine lengthens the offset so that the line keeps its width through the
    // bend: a right angle gives 1 / 0.707, about 1.41 half widths. The floor of 0.5 stops it at 2.
    return middle / std::max({Dot(middle, arriving), Dot(middle, leaving), SmallestMitreCosine});
}

}  // namespace Engine
