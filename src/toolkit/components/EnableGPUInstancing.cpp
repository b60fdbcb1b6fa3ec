/*
 * Clears the shader values set on one mesh as soon as its component is created. The mesh comes
 * from content or from an editor call.
 */
#include "toolkit/components/EnableGPUInstancing.h"

#include "engine/content/Fields.h"
#include "engine/render/Mesh.h"

using namespace Engine;

namespace Template::Tools {

REGISTER_TYPE(EnableGPUInstancing, Component);

void EnableGPUInstancing::Describe(Fields<EnableGPUInstancing>& fields) {
    fields.Add("meshRenderer", &EnableGPUInstancing::_meshRenderer);
}

// Replaces whatever mesh was set before.
void EnableGPUInstancing::EditorGetMeshRenderer() { _meshRenderer = Get<Mesh>(); }

void EnableGPUInstancing::OnCreated() {
    if (_meshRenderer) _meshRenderer->ClearProperties();
}

}  // namespace Template::Tools
