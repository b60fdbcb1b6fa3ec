/*
 * Turns a site's triangles into layers of walkable cells, tile by tile, with Recast. The
 * constructor sorts the triangles by the tiles that can see them and rasterises the tiles in
 * parallel. Each tile passes through height spans, filters, clearing and erosion before Keep packs
 * its layers. LayerAt unpacks a copy and HeightAt reads the packed heights directly; both rely on
 * the cell order and the run order that Keep wrote.
 */
#include "engine/navigation/pathfinding/WalkableGrid.h"

#include <recastnavigation/Recast.h>

#include <climits>

#include "engine/core/Process.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/navigation/pathfinding/Site.h"

namespace Engine::Pathfinding {
namespace {

/// A polygon is flat and may fill its tile, so larger tiles would stray too far from rolling ground.
constexpr float IdealTileSide = 24.0f;  ///< m
constexpr int MostThreads = 8;
// Recast fills the cells of a layer that have no ground with this value.
constexpr unsigned char NoHeight = 0xff;

// Starts from the first point, as an empty box at the origin would draw the origin in. Needs at
// least one point.
Bounds BoundsOf(std::span<const Vector3> points) {
    Bounds bounds{points.front(), Zero};
    for (Vector3 point : points) bounds.Encapsulate(point);
    return bounds;
}

std::vector<unsigned char> AreasOf(const std::vector<Vector3>& corners, float slope) {
    std::vector<unsigned char> areas;
    for (size_t first = 0; first < corners.size(); first += 3) {
        const Plane face(corners[first], corners[first + 1], corners[first + 2]);
        // The y of a unit normal is the cosine of the slope. At a limit of 45 degrees, about 0.71,
        // a face of 30 degrees has 0.87 and passes, one of 60 has 0.5 and fails, and a ceiling is
        // negative.
        areas.push_back(face.normal.y >= std::cos(slope * DegToRad) ? RC_WALKABLE_AREA : RC_NULL_AREA);
    }
    return areas;
}

// The bounds are a cheap first test. A point exactly on a face counts as inside.
bool IsInside(const Site::Solid& solid, Vector3 point) {
    return solid.bounds.Contains(point) &&
           std::ranges::all_of(solid.faces, [&](const Plane& face) { return face.SignedDistance(point) <= 0.0f; });
}

/// Takes out the ground under water, inside solids and beyond the region.
void ClearForbiddenGround(const Site& site, const Bounds& tile, float climb, rcCompactHeightfield& field) {
    std::vector<const Site::Solid*> solids;
    for (const Site::Solid& solid : site.solids) {
        if (solid.bounds.Intersects(tile)) solids.push_back(&solid);
    }
    const Vector3 origin = tile.Min();
    // Only the far sides need a check: the grid starts at the region's near corner, but its last
    // tiles may overrun the far one.
    const Vector3 limit = site.region.Max();
    for (int z = 0; z < field.height; ++z) {
        for (int x = 0; x < field.width; ++x) {
            const rcCompactCell& cell = field.cells[x + z * field.width];
            for (unsigned span = cell.index; span < cell.index + cell.count; ++span) {
                const Vector3 point =
                    origin + Vector3((x + 0.5f) * field.cs, field.spans[span].y * field.ch, (z + 0.5f) * field.cs);
                // Ground on top of a solid touches its face and would count as inside, so the
                // point is raised by the climb. A solid lower than that does not clear the ground
                // beneath it either.
                const auto holdsIt = [&](const Site::Solid* solid) { return IsInside(*solid, point + Up * climb); };
                const bool isBeyond = point.x > limit.x || point.z > limit.z;
                if (isBeyond || point.y < site.waterLevel || std::ranges::any_of(solids, holdsIt)) {
                    field.areas[span] = RC_NULL_AREA;
                }
            }
        }
    }
}

WalkableGrid::KeptLayer Keep(const rcHeightfieldLayer& layer, Vector2Int tile, int storey) {
    const int cells = layer.width * layer.height;
    WalkableGrid::KeptLayer kept{.header = {.tx = tile.x, .ty = tile.y, .tlayer = storey},
                                 .heights = {layer.heights, layer.heights + cells}};
    rcVcopy(kept.header.bmin, layer.bmin);
    rcVcopy(kept.header.bmax, layer.bmax);
    // The header holds sizes in one byte, so a tile may have at most 255 cells a side; 24 m in
    // cells of 0.1 m makes 240.
    kept.header.width = static_cast<unsigned char>(layer.width);
    kept.header.height = static_cast<unsigned char>(layer.height);
    // Areas go first and connections second; LayerAt reads them back in this order.
    WalkableGrid::Runs::Append({layer.areas, layer.areas + cells}, kept.runs);
    WalkableGrid::Runs::Append({layer.cons, layer.cons + cells}, kept.runs);
    kept.runs.shrink_to_fit();
    return kept;
}

}  // namespace

// Stores pairs of length and value, splitting runs at 255: 300 zeros and a 5 become 255 0, 45 0, 1
// 5. A call never lengthens a run from an earlier one, so Read can stop exactly between them.
void WalkableGrid::Runs::Append(std::span<const unsigned char> bytes, std::vector<unsigned char>& runs) {
    for (size_t first = 0; first < bytes.size();) {
        size_t end = first + 1;
        while (end < bytes.size() && end - first < UCHAR_MAX && bytes[end] == bytes[first]) ++end;
        runs.push_back(static_cast<unsigned char>(end - first));
        runs.push_back(bytes[first]);
        first = end;
    }
}

size_t WalkableGrid::Runs::Read(std::span<const unsigned char> runs, size_t first, size_t count,
                                std::vector<unsigned char>& bytes) {
    bytes.clear();
    bytes.reserve(count);
    // Whole runs are copied, so count must be what one Append was given.
    for (; bytes.size() < count; first += 2) bytes.insert(bytes.end(), runs[first], runs[first + 1]);
    return first;
}

// The initialisers build on one another: TileSide needs the cell and the cells in a tile, and the
// tiles need their counts. The members must stay declared in this order. A cell of 0.25 m and a
// radius of 0.5 m give 96 cells, or 24 m, a tile and a border of 4 cells; a region 100 m wide then
// takes 5 tiles.
WalkableGrid::WalkableGrid(const Site& site, const AgentType& type)
    : _origin(site.region.Min() * Vector3(1.0f, 0.0f, 1.0f)),
      _cell(type.cell),
      _cellsInTile(RoundToInt(IdealTileSide / type.cell)),
      _borderCells(CeilToInt(type.radius / type.cell) + 2),
      _tileCounts(std::max(CeilToInt(site.region.size.x / TileSide()), 1),
                  std::max(CeilToInt(site.region.size.z / TileSide()), 1)),
      _tiles(_tileCounts.x * _tileCounts.y) {
    std::vector<std::vector<Vector3>> cornersByTile(_tiles.size());
    for (size_t first = 0; first < site.corners.size(); first += 3) {
        const std::span triangle(&site.corners[first], 3);
        Bounds reach = BoundsOf(triangle);
        // Grows the box by one border on each side, so a triangle also reaches the neighbours that
        // see it in their borders.
        reach.size += 2.0f * _borderCells * _cell;
        for (int index : TilesUnder(reach)) {
            cornersByTile[index].insert(cornersByTile[index].end(), triangle.begin(), triangle.end());
        }
    }
    // Each call writes only its own element of _tiles, which already has its full size, so no lock
    // is needed.
    Process::ForEachInParallel(
        TileCount(),
        [&](int index) {
            // Rasterise reads the first corner, so a tile without triangles is passed over and
            // keeps no layers.
            if (!cornersByTile[index].empty()) _tiles[index] = Rasterise(site, type, index, cornersByTile[index]);
        },
        MostThreads);
}

WalkableGrid::Layer WalkableGrid::LayerAt(int index, int storey) const {
    const KeptLayer& kept = _tiles[index][storey];
    Layer layer{.header = kept.header, .heights = kept.heights};
    const size_t cells = kept.heights.size();
    // The inner call runs first and returns where the connections begin. Both arrays hold one byte
    // a cell, as the heights do.
    Runs::Read(kept.runs, Runs::Read(kept.runs, 0, cells, layer.areas), cells, layer.connections);
    return layer;
}

std::vector<WalkableGrid::KeptLayer> WalkableGrid::Rasterise(const Site& site, const AgentType& type, int index,
                                                             const std::vector<Vector3>& corners) const {
    const int side = _cellsInTile + 2 * _borderCells;
    const Bounds geometry = BoundsOf(corners);
    // Starts one border before the tile: with 96 cells of 0.25 m and a border of 4, tile 1 begins
    // at 23 m instead of 24.
    const Vector2 corner = Vector2(TileAt(index) * _cellsInTile - _borderCells) * _cell;
    // A whole metre is five height steps, so tiles with different lowest points still share the
    // same steps.
    const Vector3 min = _origin + Vector3(corner.x, std::floor(geometry.Min().y) - 1.0f, corner.y);
    const Vector3 max{min.x + side * _cell, geometry.Max().y + type.height, min.z + side * _cell};
    // Rounded up, so that nobody is let under a ceiling that is too low: 1.7 m needs 9 steps, not
    // 8.
    const int headroom = CeilToInt(type.height / HeightStep);
    const int climb = RoundToInt(type.climb / HeightStep);

    rcContext context(false);
    rcHeightfield solid;
    const std::vector<unsigned char> areas = AreasOf(corners, type.slope);
    rcCreateHeightfield(&context, solid, side, side, &min.x, &max.x, _cell, HeightStep);
    rcRasterizeTriangles(&context, &corners.front().x, areas.data(), static_cast<int>(areas.size()), solid);
    // Comes before the headroom filter, since it can make a span walkable again that the other has
    // cleared.
    rcFilterLowHangingWalkableObstacles(&context, climb, solid);
    rcFilterWalkableLowHeightSpans(&context, headroom, solid);

    rcCompactHeightfield open;
    rcBuildCompactHeightfield(&context, headroom, climb, solid, open);
    // Comes before the erosion, so that the margin of the agent's radius also grows around the
    // cleared ground.
    ClearForbiddenGround(site, Bounds::FromMinMax(min, max), type.climb, open);
    // At least one cell, even for a radius that rounds to none. The border is wider than this
    // margin, so erosion at the tile's edge sees enough of the neighbours.
    rcErodeWalkableArea(&context, std::max(RoundToInt(type.radius / _cell), 1), open);

    rcHeightfieldLayerSet storeys;
    // Leaves the border out of the layers, which therefore measure _cellsInTile a side.
    rcBuildHeightfieldLayers(&context, open, _borderCells, headroom, storeys);
    std::vector<KeptLayer> layers;
    for (int storey = 0; storey < storeys.nlayers; ++storey) {
        layers.push_back(Keep(storeys.layers[storey], TileAt(index), storey));
    }
    return layers;
}

int WalkableGrid::LayerCount() const {
    int count = 0;
    for (const std::vector<KeptLayer>& layers : _tiles) count += static_cast<int>(layers.size());
    return count;
}

// Height plays no part. With tiles of 24 m, a box from -3 to 30 m spans columns -1 to 1, clamped
// to 0 and 1; a box wholly outside gives none.
std::vector<int> WalkableGrid::TilesUnder(const Bounds& box) const {
    const Vector3 low = (box.Min() - _origin) / TileSide();
    const Vector3 high = (box.Max() - _origin) / TileSide();
    std::vector<int> indices;
    for (int z = std::max(FloorToInt(low.z), 0); z <= std::min(FloorToInt(high.z), _tileCounts.y - 1); ++z) {
        for (int x = std::max(FloorToInt(low.x), 0); x <= std::min(FloorToInt(high.x), _tileCounts.x - 1); ++x) {
            indices.push_back(x + z * _tileCounts.x);
        }
    }
    return indices;
}

float WalkableGrid::HeightAt(Vector2Int tile, int layer, Vector3 point) const {
    const KeptLayer& storey = _tiles[tile.x + tile.y * _tileCounts.x][layer];
    const float* corner = storey.header.bmin;
    const Vector2Int under(FloorToInt((point.x - corner[0]) / _cell), FloorToInt((point.z - corner[2]) / _cell));

    // A polygon's edge is straightened, and may cut across cells that are not walkable.
    for (int reach : {0, 1, 2}) {
        for (Vector2Int direction : {Vector2Int(1, 0), {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
            const Vector2Int cell = glm::clamp(under + direction * reach, 0, _cellsInTile - 1);
            const unsigned char height = storey.heights[cell.x + cell.y * _cellsInTile];
            if (height != NoHeight) return corner[1] + height * HeightStep;
        }
    }
    return point.y;
}

}  // namespace Engine::Pathfinding
