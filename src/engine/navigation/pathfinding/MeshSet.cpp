/*
 * Hands out one mesh for each agent type and keeps the holes that they all share. `MeshOf` makes a
 * missing mesh and applies pending changes, while `Cut` and `Mend` merely mark tiles, so several
 * changes cost one rebuild. Walkable grids are cached apart from the meshes and outlive them when
 * a scene changes.
 */
#include "engine/navigation/pathfinding/MeshSet.h"

#include "engine/navigation/NavigationSettings.h"
#include "engine/navigation/pathfinding/Site.h"
#include "engine/scene/Scenes.h"

namespace Engine::Pathfinding {
namespace {

Static<MeshSet> theMeshes;

}  // namespace

MeshSet::MeshSet() : _entries(NavigationSettings::Current().agentTypes.size()) {
    Scenes::OnLoaded().Subscribe(this, &MeshSet::DropMeshes);
    Scenes::OnUnloaded().Subscribe(this, &MeshSet::DropMeshes);
}

MeshSet& MeshSet::Current() { return *theMeshes; }

MeshSet::View MeshSet::MeshOf(int agentTypeId) {
    Entry& entry = _entries.at(agentTypeId);
    if (!entry.mesh) {
        const AgentType& type = NavigationSettings::Current().agentTypes[agentTypeId];
        entry.mesh = std::make_unique<NavigationMesh>(GridOf(agentTypeId), type);
        ++entry.generation;
    }
    // A new mesh starts with all its tiles touched, so this first update builds it with every hole
    // known by then.
    if (entry.mesh->Update(_holes)) ++entry.revision;
    return {*entry.mesh, entry.generation, entry.revision};
}

void MeshSet::BuildOrdered() {
    for (int agentTypeId : std::exchange(_ordered, {})) MeshOf(agentTypeId);
}

void MeshSet::Cut(int id, const Hole& hole) {
    // Touches the tiles under the old place too, which would otherwise keep the old hole after a
    // move.
    Mend(id);
    _holes[id] = hole;
    Touch(hole);
}

void MeshSet::Mend(int id) {
    if (const auto removed = _holes.extract(id)) Touch(removed.mapped());
}

void MeshSet::Touch(const Hole& hole) {
    for (const Entry& entry : _entries) {
        if (entry.mesh) entry.mesh->Touch(hole);
    }
}

void MeshSet::DropMeshes() {
    // The holes stay, since their obstacles take them back themselves. The counts go on as well,
    // so a route can tell a remade mesh from the one it knew.
    for (Entry& entry : _entries) entry.mesh.reset();
}

std::shared_ptr<const WalkableGrid> MeshSet::GridOf(int agentTypeId) {
    const Site site = Site::Survey();
    const std::size_t fingerprint = site.Fingerprint();
    for (const CachedGrid& cached : _cache) {
        if (cached.fingerprint == fingerprint && cached.agentTypeId == agentTypeId) return cached.grid;
    }

    // A grid takes one or two megabytes; only the grids of the newest site are kept, for when it is loaded again.
    std::erase_if(_cache, [&](const CachedGrid& cached) { return cached.fingerprint != fingerprint; });
    const AgentType& type = NavigationSettings::Current().agentTypes[agentTypeId];
    _cache.push_back({fingerprint, agentTypeId, std::make_shared<WalkableGrid>(site, type)});
    ++_buildCount;
    return _cache.back().grid;
}

}  // namespace Engine::Pathfinding
