/*
 * Picks a sprite by index for one image, which is found on first use if none was configured.
 */
#include "screens/widgets/looks/UIVariableImage.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIVariableImage, Component);

void UIVariableImage::Describe(Fields<UIVariableImage>& fields) {
    fields.Add("variableSprites", &UIVariableImage::_variableSprites)
        .Add("turnOffOnNullSprites", &UIVariableImage::_turnOffOnNullSprites)
        .Add("controlledImage", &UIVariableImage::_controlledImage);
}

void UIVariableImage::SetVariant(int variant) {
    if (!_controlledImage) _controlledImage = Get<Image>();
    // With three sprites, 0 to 2 are valid; 3 or -1 leaves the picture as it was.
    if (variant < 0 || variant >= std::ssize(_variableSprites)) return;
    const auto& sprite = _variableSprites[variant];
    _controlledImage->SetSprite(sprite.value_or(Sprite()));
    // An empty entry keeps the image enabled, without a sprite, unless the flag is set.
    _controlledImage->SetEnabled(sprite || !_turnOffOnNullSprites);
}

}  // namespace GameCore
