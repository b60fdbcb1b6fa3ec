#include "toolkit/extensions/LODExtensions.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/models/Model.h"

namespace Template::Tools::LODExtensions {

using namespace Engine;

namespace {

std::vector<Ref<Mesh>> MeshesOf(const LodGroup::Level& level) {
    return level.object ? level.object->GetAllInChildren<Mesh>() : std::vector<Ref<Mesh>>();
}

bool IsSeen(const Ref<Mesh>& mesh) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !mesh->IsActiveAndEnabled() || !camera->cullingMask.Contains(mesh->GetObject()->Layer()))
        return false;
    const View view = camera->ViewAt(camera->PixelSize());
    return mesh->IsShownIn(view) && view.frustum.Touches(mesh->WorldBounds());
}

}  // namespace

bool TryGetActiveLODLevel(const Ref<LodGroup>& group, int& activeLodIndex, LodGroup::Level& activeLod) {
    const std::vector<LodGroup::Level>& levels = group->Levels();
    const auto active = std::ranges::find_if(
        levels, [](const LodGroup::Level& level) { return std::ranges::any_of(MeshesOf(level), IsSeen); });
    const bool found = active != levels.end();
    activeLodIndex = found ? static_cast<int>(active - levels.begin()) : -1;
    activeLod = found ? *active : LodGroup::Level();
    return found;
}

void CountVerticesAndTris(const LodGroup::Level& level, int& vertices, int& tris) {
    vertices = tris = 0;
    for (const Ref<Mesh>& mesh : MeshesOf(level)) {
        const std::shared_ptr<const Model> model = mesh->GetModel();
        if (!model || model->path.empty()) continue;
        vertices += static_cast<int>(model->vertices.size());
        tris += model->TriangleCount();
    }
}

}  // namespace Template::Tools::LODExtensions
