#pragma once

#include <recastnavigation/DetourTileCacheBuilder.h>

#include <span>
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

    /// A layer as the grid keeps it. Its areas and connections are long runs of one value, and are read only when a
    /// tile is made anew, so they are kept as runs; its heights are read point by point.
    struct KeptLayer {
        dtTileCacheLayerHeader header;
        std::vector<unsigned char> heights;
        std::vector<unsigned char> runs;  ///< the areas', then the connections': each a length of 1 to 255 and a value
    };

    /// Runs of equal bytes, as `KeptLayer` holds them.
    struct Runs {
        static void Append(std::span<const unsigned char> bytes, std::vector<unsigned char>& runs);
        /// Reads `count` bytes from the runs that start at `first`; gives where the next runs start.
        static size_t Read(std::span<const unsigned char> runs, size_t first, size_t count,
                           std::vector<unsigned char>& bytes);
    };

    /// Uses all processor cores; the result does not depend on how many there are.
    WalkableGrid(const Site& site, const AgentType& type);

    Vector3 Origin() const { return _origin; }
    float Cell() const { return _cell; }                     ///< m
    float TileSide() const { return _cell * _cellsInTile; }  ///< m
    int TileCount() const { return static_cast<int>(_tiles.size()); }
    int LayerCount() const;
    int LayerCount(int index) const { return static_cast<int>(_tiles[index].size()); }
    Vector2Int TileAt(int index) const { return {index % _tileCounts.x, index / _tileCounts.x}; }

    /// A copy of one storey of a tile, to cut holes in.
    Layer LayerAt(int index, int storey) const;

    /// The indices of the tiles under a box.
    std::vector<int> TilesUnder(const Bounds& box) const;

    /// To within a step and the slope over a cell.
    float HeightAt(Vector2Int tile, int layer, Vector3 point) const;

private:
    std::vector<KeptLayer> Rasterise(const Site& site, const AgentType& type, int index,
                                     const std::vector<Vector3>& corners) const;

    Vector3 _origin;
    float _cell;
    int _cellsInTile;
    int _borderCells;  ///< that a tile must see of its neighbours
    Vector2Int _tileCounts;
    std::vector<std::vector<KeptLayer>> _tiles;
};

}  // namespace Engine::Pathfinding
