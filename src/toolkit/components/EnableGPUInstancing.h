#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Mesh;
}  // namespace Engine

namespace Template::Tools {

/// Drops a mesh's own shader values at creation, so that it is drawn like the other copies of its model.
class EnableGPUInstancing : public Engine::Component {
public:
    static void Describe(Engine::Fields<EnableGPUInstancing>& fields);

    /// Takes the mesh of the own object.
    void EditorGetMeshRenderer();

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::Mesh> _meshRenderer;
};

}  // namespace Template::Tools
