#pragma once

#include "engine/canvas/text/LabelStyle.h"
#include "engine/canvas/text/TextLayout.h"

namespace Engine {

class Painter;

/// Draws the shadow, the outline and then the characters. `origin` is the layout's upper-left corner.
void PaintText(Painter& painter, const RichText& text, const TextLayout& layout, Vector2 origin, Color color,
               const FontMaterial& material);

}  // namespace Engine
