/*
 * Paints the given texture over the whole rectangle of its object, passing on the graphic's own
 * colour.
 */
#include "engine/canvas/graphics/CameraImage.h"

#include "engine/canvas/drawing/Painter.h"
#include "engine/content/Fields.h"

namespace Engine {

REGISTER_TYPE(CameraImage, Graphic);

void CameraImage::Paint(Painter& painter) const {
    if (_texture) painter.Picture(GetRectTransform()->GetRect(), _texture, GetColor());
}

}  // namespace Engine
