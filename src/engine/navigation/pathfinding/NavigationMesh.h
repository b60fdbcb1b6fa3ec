#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/navigation/pathfinding/WalkableGrid.h"

namespace Engine::Pathfinding {

/// An upright box that nobody can walk through.
struct Hole {
    Bounds box;
    Quaternion heading;  ///< turns the box about its centre
};

using Holes = std::map<int, Hole>;

/// A point on a mesh.
struct Spot {
    dtPolyRef polygon = 0;
    Vector3 position;
};

/// The polygons of one agent type: its walkable grid with the holes cut out.
class NavigationMesh {
public:
    NavigationMesh(std::shared_ptr<const WalkableGrid> grid, const AgentType& type);

    /// Notes that a hole has come or gone.
    void Touch(const Hole& hole);

    /// Makes the touched tiles anew, which voids their polygons. False if there were none.
    bool Update(const Holes& holes);

    dtNavMeshQuery& Query() { return _query; }
    const dtQueryFilter& Filter() const { return _filter; }

    /// Within `maxDistance`, which may be infinite.
    std::optional<Spot> Nearest(Vector3 point, float maxDistance) const;

    /// The same among the polygons that the last search for a path has visited.
    std::optional<Spot> NearestVisited(Vector3 point) const;

    /// Detour's own heights are those of flat polygons, which are metres off on rolling ground.
    Vector3 OnGround(Spot spot) const;

private:
    Bounds ReachOf(const Hole& hole) const;
    void BuildTile(WalkableGrid::Layer layer, const Holes& holes);
    void Cut(const Hole& hole, WalkableGrid::Layer& layer) const;
    std::optional<Spot> Search(Vector3 point, float maxDistance, bool visitedOnly) const;
    std::optional<Spot> SearchWithin(Vector3 point, float reach, bool visitedOnly) const;
    float RoughHeight(Spot spot) const;

    std::shared_ptr<const WalkableGrid> _grid;
    const AgentType& _type;
    dtNavMesh _mesh;
    dtNavMeshQuery _query;
    dtQueryFilter _filter;
    std::set<int> _touchedTiles;
};

}  // namespace Engine::Pathfinding
