#pragma once

#include <recastnavigation/DetourTileCacheBuilder.h>

#include <vector>

#include "engine/core/Geometry.h"

namespace Engine {
struct AgentType;
}

namespace Engine::Pathfinding {

struct Site;

/// Where one agent type can stand on a site, cell by cell, in square tiles. This is the slow half of making a
/// navigation mesh, and it never changes: obstacles are cut out of a copy of a tile.
class WalkableGrid {
public:
    static constexpr float HeightStep = 0.2f;  ///< m

    /// One storey of a tile; a bridge has its own.
    struct Layer {
        dtTileCacheLayerHeader header;
        std::vector<unsigned char> heights;  ///< steps above the header's lowest corner
        std::vector<unsigned char> areas;
        std::vector<unsigned char> connections;
    };

    /// Uses all processor cores; the result does not depend on how many there are.
    WalkableGrid(const Site& site, const AgentType& type);

    Vector3 Origin() const { return _origin; }
    float Cell() const { return _cell; }                     ///< m
    float TileSide() const { return _cell * _cellsInTile; }  ///< m
    int TileCount() const { return static_cast<int>(_tiles.size()); }
    int LayerCount() const;
    Vector2Int TileAt(int index) const { return {index % _tileCounts.x, index / _tileCounts.x}; }

    const std::vector<Layer>& Layers(int index) const { return _tiles[index]; }

    /// The indices of the tiles under a box.
    std::vector<int> TilesUnder(const Bounds& box) const;

    /// To within a step and the slope over a cell.
    float HeightAt(Vector2Int tile, int layer, Vector3 point) const;

private:
    std::vector<Layer> Rasterise(const Site& site, const AgentType& type, int index,
                                 const std::vector<Vector3>& corners) const;

    Vector3 _origin;
    float _cell;
    int _cellsInTile;
    int _borderCells;  ///< that a tile must see of its neighbours
    Vector2Int _tileCounts;
    std::vector<std::vector<Layer>> _tiles;
};

}  // namespace Engine::Pathfinding
