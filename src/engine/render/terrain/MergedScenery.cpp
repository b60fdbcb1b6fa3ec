#include "engine/render/terrain/MergedScenery.h"

#include "engine/render/DrawQueue.h"
#include "engine/render/Quality.h"
#include "engine/render/Roster.h"
#include "engine/render/models/ModelBuilder.h"
#include "engine/render/terrain/Scenery.h"
#include "engine/render/terrain/Terrain.h"

namespace Engine {

namespace {

/// Tiles are sectors of rings round the origin, where the gun usually stands: small near it and large far away.
constexpr std::array RingRadii{24.0f, 80.0f, 150.0f, 240.0f, 370.0f};  ///< m
constexpr float SectorAngle = 30.0f;                                   ///< degrees
/// Nobody aims at scenery, so it may lose its small pieces sooner than other things.
constexpr float SceneryDetail = 0.3f;
/// A call costs the renderer about as much as a couple of hundred triangles, so a sector with fewer joins the one
/// before it in its ring, and the next joins the two while they hold fewer.
constexpr int FewestTrianglesInTile = 200;
/// m, the largest side of a thing that the terrain's detail-object distance culls.
constexpr float SmallThing = 1.2f;

bool IsSmall(const Model& model) {
    const Vector3 size = model.bounds.size;
    return std::max({size.x, size.y, size.z}) <= SmallThing;
}

Vector2Int TileOf(Vector3 position) {
    const auto ring = std::ranges::upper_bound(RingRadii, std::hypot(position.x, position.z)) - RingRadii.begin();
    return {ring, ring == 0 ? 0 : RoundToInt(std::atan2(position.x, position.z) * RadToDeg / SectorAngle)};
}

}  // namespace

void MergedScenery::Submit(DrawQueue& queue, LayerMask layers) {
    std::vector<int> sources;
    for (const Scenery* scenery : Roster<Scenery>::All()) sources.push_back(scenery->InstanceId());
    for (const Terrain* terrain : Roster<Terrain>::All()) sources.push_back(terrain->InstanceId());
    if (sources != _sources || _share != Quality::Current().sceneryShare) {
        _sources = std::move(sources);
        _share = Quality::Current().sceneryShare;
        Merge();
    }

    const Terrain* terrain = Roster<Terrain>::Latest();
    if (terrain && !terrain->drawTreesAndFoliage) return;
    const Vector3 eye = queue.view.position;
    for (const Tile& tile : _tiles) {
        const bool culled =
            terrain && tile.small && Distance(tile.model.bounds.ClosestPoint(eye), eye) > terrain->detailObjectDistance;
        if (layers.Contains(tile.layer) && !culled)
            queue.Add({.model = &tile.model,
                       .detail = SceneryDetail,
                       .pass = "scenery",
                       .partBounds = tile.copies,
                       .partSizes = tile.sizes});
    }
}

void MergedScenery::Merge() {
    struct Group {
        std::vector<Scenery::Copy> copies;
        int triangles = 0;
    };
    std::map<std::array<int, 4>, Group> groups;  ///< by layer, smallness, ring and sector, in that order
    for (const Scenery* scenery : Roster<Scenery>::All()) {
        const int layer = scenery->GetObject()->Layer();
        for (const Scenery::Copy& copy : scenery->Copies(_share)) {
            const Vector2Int tile = TileOf(Vector3(copy.matrix[3]));
            Group& group = groups[{layer, IsSmall(*copy.model) ? 1 : 0, tile.x, tile.y}];
            group.copies.push_back(copy);
            group.triangles += copy.model->TriangleCount();
        }
    }

    std::vector<Group> joined;
    std::vector<std::array<int, 3>> keys;
    for (auto& [key, group] : groups) {
        const std::array<int, 3> ring{key[0], key[1], key[2]};
        if (!keys.empty() && keys.back() == ring &&
            std::min(joined.back().triangles, group.triangles) < FewestTrianglesInTile) {
            joined.back().copies.insert(joined.back().copies.end(), group.copies.begin(), group.copies.end());
            joined.back().triangles += group.triangles;
            continue;
        }
        joined.push_back(std::move(group));
        keys.push_back(ring);
    }

    _tiles.clear();
    for (size_t i = 0; i < joined.size(); i++) {
        Tile& tile = _tiles.emplace_back(Tile{.layer = keys[i][0], .small = keys[i][1] == 1});
        ModelBuilder builder;
        for (const Scenery::Copy& copy : joined[i].copies) {
            tile.sizes.push_back(builder.Add(*copy.model, copy.matrix, copy.tint));
            tile.copies.push_back(copy.model->bounds.Transformed(copy.matrix));
        }
        tile.model = builder.Build();
    }
}

}  // namespace Engine
