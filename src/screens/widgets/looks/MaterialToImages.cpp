/*
 * Runs applying and reverting through one loop: the first passes the stored material, the second a
 * default one, so earlier materials are not remembered.
 */
#include "screens/widgets/looks/MaterialToImages.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(MaterialToImages, Component);

void MaterialToImages::Describe(Fields<MaterialToImages>& fields) {
    fields.Required("material", &MaterialToImages::material).Add("images", &MaterialToImages::images);
}

void MaterialToImages::SetOnAll(const GraphicMaterial& shown) {
    for (const auto& image : images) image->SetMaterial(shown);
}

}  // namespace GameCore
