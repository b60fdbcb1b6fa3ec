#pragma once

#include "engine/canvas/graphics/GraphicMaterial.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace GameCore {

/// Puts one material, as a rule the grey one, on several images and takes it off again.
class MaterialToImages : public Engine::Component {
public:
    static void Describe(Engine::Fields<MaterialToImages>& fields);

    void Apply() { SetOnAll(material); }
    void Revert() { SetOnAll({}); }

private:
    void SetOnAll(const Engine::GraphicMaterial& shown);

    Engine::GraphicMaterial material;
    std::vector<Engine::Ref<Engine::Image>> images;
};

}  // namespace GameCore
