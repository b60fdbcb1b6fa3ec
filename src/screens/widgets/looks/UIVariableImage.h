#pragma once

#include "engine/canvas/graphics/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace GameCore {

/// Shows one of several sprites by number.
class UIVariableImage : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIVariableImage>& fields);

    /// A number out of range changes nothing.
    void SetVariant(int variant);

private:
    std::vector<std::optional<Engine::Sprite>> _variableSprites;
    bool _turnOffOnNullSprites = false;
    Engine::Ref<Engine::Image> _controlledImage;  ///< the own object's if none
};

}  // namespace GameCore
