/*
 * Draws a mitred line, a camera's texture and a veil with holes. The veil gathers its holes from
 * the `DimmerHole`s below an object, and both painting and the pointer test use that same list, so
 * what looks open also lets pointers through. The list is built anew at each call, so a hole that
 * moves or is disabled needs to tell nobody.
 */
#include "engine/canvas/graphics/Shapes.h"

#include "engine/canvas/drawing/Painter.h"
#include "engine/content/Fields.h"

namespace Engine {

namespace {

/// Keeps the spike of a very sharp bend short.
constexpr float SmallestMitreCosine = 0.5f;

Vector2 LeftOf(Vector2 from, Vector2 to) { return Normalized(Vector2(from.y - to.y, to.x - from.x)); }

}  // namespace

REGISTER_TYPE(Polyline, Graphic);
REGISTER_TYPE(CameraImage, Graphic);
REGISTER_TYPE(Dimmer, Graphic);
REGISTER_TYPE(DimmerHole, CanvasComponent);

void Polyline::Describe(Fields<Polyline>& fields) {
    fields.Add("points", &Polyline::_points).Add("thickness", &Polyline::_thickness);
}

void Polyline::Paint(Painter& painter) const {
    const AtlasRegion& stroke = painter.GetAtlas().Stroke(_thickness * painter.PixelsPerUnit());
    // The width comes from the stroke that the atlas returned, not from `_thickness`; dividing by
    // the pixels per unit brings it back to canvas units.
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
    // An end point has one neighbour only. The missing side counts as zero, so the offset there is
    // simply square to the one segment.
    const Vector2 arriving = index > 0 ? LeftOf(_points[index - 1], point) : Vector2();
    const Vector2 leaving = index + 1 < _points.size() ? LeftOf(point, _points[index + 1]) : Vector2();
    const Vector2 middle = Normalized(arriving + leaving);
    return middle / std::max({Dot(middle, arriving), Dot(middle, leaving), SmallestMitreCosine});
}

void CameraImage::Paint(Painter& painter) const {
    if (_texture) painter.Picture(GetRectTransform()->GetRect(), _texture, GetColor());
}

void Dimmer::Describe(Fields<Dimmer>& fields) { fields.Add("holes", &Dimmer::_holes); }

// The base test comes first, so holes are gathered only for points that the veil would otherwise
// cover.
bool Dimmer::Covers(Vector2 point) const {
    return Graphic::Covers(point) &&
           std::ranges::none_of(Holes(), [point](const CanvasHole& hole) { return hole.Contains(point); });
}

void Dimmer::Paint(Painter& painter) const {
    painter.SetHoles(Holes());
    painter.Quad(GetRectTransform()->GetRect(), painter.GetAtlas().White(), GetColor());
}

std::vector<CanvasHole> Dimmer::Holes() const {
    std::vector<CanvasHole> holes;
    for (const Ref<DimmerHole>& hole : (_holes ? _holes : GetTransform())->GetAllInChildren<DimmerHole>()) {
        // Holes past the limit are passed over in the order in which the children are found.
        // Disabled and empty ones take up no place.
        if (!hole->IsActiveAndEnabled() || holes.size() == CanvasDrawState::MaxHoles) continue;
        if (const CanvasHole shape = hole->OnScreen(); !shape.rect.IsEmpty()) holes.push_back(shape);
    }
    return holes;
}

void DimmerHole::Describe(Fields<DimmerHole>& fields) {
    fields.Add("round", &DimmerHole::_round)
        .Add("cornerRadius", &DimmerHole::_cornerRadius)
        .Add("softness", &DimmerHole::_softness);
}

CanvasHole DimmerHole::OnScreen() const {
    const Rect rect = GetRectTransform()->ScreenRect();
    // The rectangle is already in screen measure, so the radius and softness must be scaled to
    // match it; `abs` keeps them positive on a mirrored object.
    const float scale = std::abs(GetTransform()->WorldScale().x);
    const float fullRadius = std::min(rect.width, rect.height) * 0.5f;
    // No radius exceeds half the shorter side: in a hole of 100 by 40, a scaled radius of 32
    // becomes 20. The softness stays at 1 or more, so the edge never fades over a width of zero.
    return {rect, _round ? fullRadius : std::min(_cornerRadius * scale, fullRadius), std::max(_softness * scale, 1.0f)};
}

}  // namespace Engine
