#pragma once

#include "engine/core/Receiver.h"
#include "engine/navigation/pathfinding/NavigationMesh.h"

namespace Engine::Pathfinding {

/// The navigation meshes of the loaded scenes, one for each agent type, made on first need and dropped when a scene
/// comes or goes.
class MeshSet : public Receiver {
public:
    /// A mesh as it is now. Polygons last at most as long as its generation; `revision` also counts its holes.
    struct View {
        NavigationMesh& mesh;
        int generation;
        int revision;
    };

    MeshSet();

    static MeshSet& Current();

    View MeshOf(int agentTypeId);

    /// Has that mesh made in the coming frame, so that it does not fall due in the middle of a battle.
    void Order(int agentTypeId) { _ordered.insert(agentTypeId); }
    void BuildOrdered();

    /// A hole replaces the one with the same id.
    void Cut(int id, const Hole& hole);
    void Mend(int id);

    int BuildCount() const { return _buildCount; }

private:
    struct Entry {
        std::unique_ptr<NavigationMesh> mesh;
        int generation = 0;
        int revision = 0;
    };

    struct CachedGrid {
        std::size_t fingerprint;
        int agentTypeId;
        std::shared_ptr<const WalkableGrid> grid;
    };

    void DropMeshes();
    void Touch(const Hole& hole);
    std::shared_ptr<const WalkableGrid> GridOf(int agentTypeId);

    std::vector<Entry> _entries;  ///< by agent type
    Holes _holes;
    std::set<int> _ordered;
    std::vector<CachedGrid> _cache;  ///< of one site, one for each agent type that asked
    int _buildCount = 0;
};

}  // namespace Engine::Pathfinding
