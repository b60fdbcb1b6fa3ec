/*
 * Registers the base types of what a canvas draws and names the fields that each lets content set.
 */
#include "engine/canvas/graphics/Graphic.h"

#include "engine/content/Fields.h"

namespace Engine {

REGISTER_TYPE(Graphic, Surface);
REGISTER_TYPE(InputCatcher, Graphic);
REGISTER_TYPE(GradientEffect, CanvasComponent);

void GraphicMaterial::Describe(Fields<GraphicMaterial>& fields) {
    fields.Add("grey", &GraphicMaterial::grey)
        .Add("shineLocation", &GraphicMaterial::shineLocation)
        .Add("shineWidth", &GraphicMaterial::shineWidth)
        .Add("emissionGain", &GraphicMaterial::emissionGain);
}

// The tint is not described, so it starts white. A colour that is left unset stays empty, and
// `GetColor` then takes the type's `DefaultColor`.
void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Add("color", &Graphic::_color).Add("material", &Graphic::_material);
}

void GradientEffect::Describe(Fields<GradientEffect>& fields) {
    fields.Add("gradient", &GradientEffect::_gradient).Add("horizontal", &GradientEffect::_horizontal);
}

}  // namespace Engine
