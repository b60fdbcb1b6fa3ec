/*
 * Draws a single quad with holes cut out of it and lets points inside those holes through.
 * `Covers` and `Paint` both gather the holes afresh from the hierarchy, so what is seen and what
 * catches input follow the same shapes.
 */
#include "engine/canvas/graphics/Dimmer.h"

#include "engine/canvas/drawing/Painter.h"
#include "engine/content/Fields.h"

namespace Engine {

REGISTER_TYPE(Dimmer, Graphic);
REGISTER_TYPE(DimmerHole, CanvasComponent);

void Dimmer::Describe(Fields<Dimmer>& fields) { fields.Add("holes", &Dimmer::_holes); }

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
        // Disabled holes and those with an empty rectangle use up none of the limited places.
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
    // A mirrored object has a negative scale, which must not make the radius negative.
    const float scale = std::abs(GetTransform()->WorldScale().x);
    const float fullRadius = std::min(rect.width, rect.height) * 0.5f;
    // The radius stops at half the shorter side: 16 at scale 2 would be 32, but a 100 by 40
    // rectangle allows 20.
    return {rect, _round ? fullRadius : std::min(_cornerRadius * scale, fullRadius), std::max(_softness * scale, 1.0f)};
}

}  // namespace Engine
