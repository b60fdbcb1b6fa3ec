/*
 * Turns a walkable grid and the current holes into a Detour mesh, tile by tile, and finds the
 * nearest points on it. `Touch` only collects tile indices; `Update` rebuilds those tiles from
 * fresh copies of the grid's layers, so a mended hole leaves no trace. Lookups widen step by step,
 * measure with the grid's heights, and leave the exact ground to a raycast.
 */
#include "engine/navigation/pathfinding/NavigationMesh.h"

#include <recastnavigation/DetourNavMeshBuilder.h>

#include "engine/core/Log.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/physics/Physics.h"

namespace Engine::Pathfinding {
namespace {

constexpr int MostPolygonsInTile = 256;
constexpr int MostSearchNodes = 8192;
constexpr float OutlineError = 1.0f;  ///< cells by which the edge of the mesh is straightened
constexpr unsigned short WalkableFlag = 1;

/// How far a flat polygon may be above or below the ground, or its neighbour in the next tile.
constexpr float PolygonHeightError = 2.5f;  ///< m

/// A search for the nearest point widens from the first of these until it has passed the second.
constexpr float FirstReach = 2.0f;    ///< m
constexpr float LastReach = 2000.0f;  ///< m

/// The outlines and polygons of one layer.
struct Polygons {
    // Each step reads what the one before has made, so the first failure ends the chain; the
    // destructor frees the results either way. `regions` is needed only in here, and `climb` is in
    // height steps.
    Polygons(WalkableGrid::Layer& source, int climb) {
        std::vector<unsigned char> regions(source.areas.size());
        dtTileCacheLayer layer{&source.header, 0, source.heights.data(), source.areas.data(), source.connections.data(),
                               regions.data()};
        isBuilt = dtStatusSucceed(dtBuildTileCacheRegions(&allocator, layer, climb)) &&
                  dtStatusSucceed(dtBuildTileCacheContours(&allocator, layer, climb, OutlineError, *outlines)) &&
                  dtStatusSucceed(dtBuildTileCachePolyMesh(&allocator, *outlines, *mesh)) &&
                  mesh->npolys <= MostPolygonsInTile;
    }

    ~Polygons() {
        dtFreeTileCachePolyMesh(&allocator, mesh);
        dtFreeTileCacheContourSet(&allocator, outlines);
    }

    dtTileCacheAlloc allocator;
    dtTileCacheContourSet* outlines = dtAllocTileCacheContourSet(&allocator);
    dtTileCachePolyMesh* mesh = dtAllocTileCachePolyMesh(&allocator);
    bool isBuilt;
};

// Borrows the arrays of `polygons`, which must live until the tile's data has been created.
dtNavMeshCreateParams TileOf(const dtTileCachePolyMesh& polygons, const dtTileCacheLayerHeader& header, float cell) {
    dtNavMeshCreateParams tile{};
    tile.verts = polygons.verts;
    tile.vertCount = polygons.nverts;
    tile.polys = polygons.polys;
    tile.polyAreas = polygons.areas;
    tile.polyFlags = polygons.flags;
    tile.polyCount = polygons.npolys;
    tile.nvp = DT_VERTS_PER_POLYGON;
    tile.walkableClimb = PolygonHeightError * 0.5f;  // Detour joins the edges of tiles across twice this
    tile.tileX = header.tx;
    tile.tileY = header.ty;
    tile.tileLayer = header.tlayer;
    tile.cs = cell;
    tile.ch = WalkableGrid::HeightStep;
    std::ranges::copy(header.bmin, tile.bmin);
    std::ranges::copy(header.bmax, tile.bmax);
    return tile;
}

}  // namespace

NavigationMesh::NavigationMesh(std::shared_ptr<const WalkableGrid> grid, const AgentType& type)
    : _grid(std::move(grid)), _type(type) {
    const Vector3 origin = _grid->Origin();
    // The number of layers and of polygons in each share the bits of a polygon reference. With
    // 32-bit references, 256 polygons take 8 bits and Detour wants 10 for its salt, which leaves
    // 14 bits, or 16384 layers.
    const dtNavMeshParams layout{{origin.x, origin.y, origin.z},
                                 _grid->TileSide(),
                                 _grid->TileSide(),
                                 std::max(_grid->LayerCount(), 1),
                                 MostPolygonsInTile};
    if (dtStatusFailed(_mesh.init(&layout)) || dtStatusFailed(_query.init(&_mesh, MostSearchNodes))) {
        throw std::runtime_error("The scene is too large for a navigation mesh: give it a NavigationSurface.");
    }
    for (int index = 0; index < _grid->TileCount(); ++index) _touchedTiles.insert(index);
}

// Wide enough for any heading, and for every cell that `Cut` may clear. A box of 3 by 4 m has a
// diagonal of 5 m; with a radius and cell of 0.5 m the reach is 7 m across.
Bounds NavigationMesh::ReachOf(const Hole& hole) const {
    const float across = Length(Vector2(hole.box.size.x, hole.box.size.z)) + 2.0f * (_type.radius + _type.cell);
    return {hole.box.center, {across, hole.box.size.y + 2.0f * _type.height, across}};
}

void NavigationMesh::Touch(const Hole& hole) {
    for (int index : _grid->TilesUnder(ReachOf(hole))) _touchedTiles.insert(index);
}

bool NavigationMesh::Update(const Holes& holes) {
    if (_touchedTiles.empty()) return false;
    for (int index : std::exchange(_touchedTiles, {})) {
        for (int storey = 0; storey < _grid->LayerCount(index); ++storey)
            BuildTile(_grid->LayerAt(index, storey), holes);
    }
    return true;
}

// Takes the layer by value, because `Cut` writes into it and the grid is shared and must stay
// whole.
void NavigationMesh::BuildTile(WalkableGrid::Layer layer, const Holes& holes) {
    const dtTileCacheLayerHeader& header = layer.header;
    // Detour takes no second tile at the same place, so the old one goes first. If the build then
    // fails, this place stays empty.
    _mesh.removeTile(_mesh.getTileRefAt(header.tx, header.ty, header.tlayer), nullptr, nullptr);

    for (const auto& [id, hole] : holes) Cut(hole, layer);
    const Polygons polygons(layer, RoundToInt(_type.climb / WalkableGrid::HeightStep));
    if (!polygons.isBuilt) {
        return Log::Warning("The ground near ({}, {}) is too cluttered to navigate.", header.bmin[0], header.bmin[2]);
    }
    // Detour's default filter passes only polygons that have some flag set.
    std::fill_n(polygons.mesh->flags, polygons.mesh->npolys, WalkableFlag);

    dtNavMeshCreateParams tile = TileOf(*polygons.mesh, header, _grid->Cell());
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&tile, &data, &size)) return;  // nothing is left of it
    // The mesh owns the data once it is added; after a failure it is still ours to free.
    if (dtStatusFailed(_mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(data);
}

void NavigationMesh::Cut(const Hole& hole, WalkableGrid::Layer& layer) const {
    const dtTileCacheLayerHeader& header = layer.header;
    const Vector3 origin(header.bmin[0], header.bmin[1], header.bmin[2]);
    const Bounds reach = ReachOf(hole);
    const float cell = _grid->Cell();
    // Clamped to the tile, which is taken to be square. A hole beside it gives a `low` above
    // `high`, and the loops do nothing.
    const Vector3Int low = glm::max(Vector3Int(glm::floor((reach.Min() - origin) / cell)), 0);
    const Vector3Int high = glm::min(Vector3Int(glm::floor((reach.Max() - origin) / cell)), header.width - 1);
    const float clearance = _type.radius + 0.5f * cell;

    for (int z = low.z; z <= high.z; ++z) {
        for (int x = low.x; x <= high.x; ++x) {
            const int index = x + z * header.width;
            const float height = layer.heights[index] * WalkableGrid::HeightStep;
            const Vector3 ground = origin + Vector3((x + 0.5f) * cell, height, (z + 0.5f) * cell);
            const Vector3 local = Inverse(hole.heading) * (ground - hole.box.center);
            // How far the ground lies beyond the box on each axis, zero within it. With a radius
            // and cell of 0.5 m the clearance is 0.75 m: ground 0.3 m and 0.4 m outside is 0.5 m
            // away and is cut, if it is also less than the agent's height above or below.
            const Vector3 outside = glm::max(glm::abs(local) - hole.box.Extents(), 0.0f);
            if (outside.y < _type.height && Length(Vector2(outside.x, outside.z)) < clearance) {
                layer.areas[index] = DT_TILECACHE_NULL_AREA;
            }
        }
    }
}

std::optional<Spot> NavigationMesh::Nearest(Vector3 point, float maxDistance) const {
    // Searches a little further than asked, since grounding may bring the spot closer; the true
    // distance is tested afterwards.
    std::optional<Spot> spot = Search(point, maxDistance + _type.climb, false);
    if (spot) spot->position = OnGround(*spot);
    return spot && Distance(spot->position, point) <= maxDistance ? spot : std::nullopt;
}

// Must come before the next search on the same query, which replaces the visited polygons. The
// spot keeps its rough height.
std::optional<Spot> NavigationMesh::NearestVisited(Vector3 point) const { return Search(point, Infinity, true); }

std::optional<Spot> NavigationMesh::Search(Vector3 point, float maxDistance, bool visitedOnly) const {
    if (!std::isfinite(SqrLength(point))) return std::nullopt;
    maxDistance = std::min(maxDistance, LastReach);
    // With 5 m allowed it tries 2 m, then 5 m; without a limit 2, 8, 32, 128, 512 and 2000 m. A
    // near hit thus never pays for a wide search.
    for (float reach = FirstReach;; reach *= 4.0f) {
        const std::optional<Spot> spot = SearchWithin(point, std::min(reach, maxDistance), visitedOnly);
        if (spot || !(reach < maxDistance)) return spot;
    }
}

std::optional<Spot> NavigationMesh::SearchWithin(Vector3 point, float reach, bool visitedOnly) const {
    struct Collector : dtPolyQuery {
        void process(const dtMeshTile*, dtPoly**, dtPolyRef* found, int count) override {
            polygons.insert(polygons.end(), found, found + count);
        }
        std::vector<dtPolyRef> polygons;
    } near;
    // Higher by the error of flat polygons, or one whose real ground is within reach could be
    // missed.
    const Vector3 extents = One * reach + Up * PolygonHeightError;
    _query.queryPolygons(&point.x, &extents.x, &_filter, &near);

    std::optional<Spot> nearest;
    for (dtPolyRef polygon : near.polygons) {
        if (visitedOnly && !_query.isInClosedList(polygon)) continue;
        Spot spot{polygon};
        // Detour works this out in x and z alone and returns a point inside the polygon unchanged,
        // so the height has to come from the grid.
        _query.closestPointOnPolyBoundary(polygon, &point.x, &spot.position.x);
        spot.position.y = RoughHeight(spot);
        if (Distance(spot.position, point) > reach) continue;
        // Shrinks with each hit, so that only nearer polygons replace it.
        reach = Distance(spot.position, point);
        nearest = spot;
    }
    return nearest;
}

float NavigationMesh::RoughHeight(Spot spot) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* polygon = nullptr;
    // A reference to a rebuilt tile fails here, and the spot keeps the height it came with.
    if (dtStatusFailed(_mesh.getTileAndPolyByRef(spot.polygon, &tile, &polygon))) return spot.position.y;
    return _grid->HeightAt({tile->header->x, tile->header->y}, tile->header->layer, spot.position);
}

Vector3 NavigationMesh::OnGround(Spot spot) const {
    const Vector3 rough{spot.position.x, RoughHeight(spot), spot.position.z};
    // The ray covers this much above and below the rough height. A miss, or a hit on something
    // with a rigidbody, leaves the rough height standing.
    const float error = _type.climb + WalkableGrid::HeightStep;
    const auto ground =
        Physics::Raycast({rough + Up * error, Down}, 2.0f * error, NavigationSettings::Current().layers);
    return ground && !ground->rigidbody ? Vector3(rough.x, ground->point.y, rough.z) : rough;
}

}  // namespace Engine::Pathfinding
