/*
 * Bakes the scenery's copies into one merged model for each combination of layer, size class and
 * map tile, and queues those models for drawing. Submit compares the present component ids and
 * quality share with those of the last merge and calls Merge where they differ, so most of the
 * cost falls on the calls after a change. The arrays kept beside a merged model tell which pieces
 * came from which copy, so they have to stay in step with the order of its pieces.
 */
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
/// m, the largest side of a thing that the terrain's detail-object distance culls.
constexpr float SmallThing = 1.2f;

// Measured on the model itself, before a copy's matrix is applied, so a copy's scale does not
// count.
bool IsSmall(const Model& model) {
    const Vector3 size = model.bounds.size;
    return std::max({size.x, size.y, size.z}) <= SmallThing;
}

// The inner ring is a single tile; further out, sectors are centred on multiples of 30 degrees,
// counted from +z towards +x. For example x = 50, z = 0 lies in ring 1 at 90 degrees, which gives
// {1, 3}. Beyond the last radius everything falls in ring 5.
Vector2Int TileOf(Vector3 position) {
    const auto ring = std::ranges::upper_bound(RingRadii, std::hypot(position.x, position.z)) - RingRadii.begin();
    return {ring, ring == 0 ? 0 : RoundToInt(std::atan2(position.x, position.z) * RadToDeg / SectorAngle)};
}

}  // namespace

void MergedScenery::Submit(DrawQueue& queue, LayerMask layers) {
    std::vector<int> sources;
    for (const Scenery* scenery : Roster<Scenery>::All()) sources.push_back(scenery->InstanceId());
    for (const Terrain* terrain : Roster<Terrain>::All()) sources.push_back(terrain->InstanceId());
    // The order of the ids counts too, as the lists are compared element by element.
    if (sources != _sources || _share != Quality::Current().sceneryShare) {
        _sources = std::move(sources);
        _share = Quality::Current().sceneryShare;
        Merge();
    }

    const Terrain* terrain = Roster<Terrain>::Latest();
    if (terrain && !terrain->drawTreesAndFoliage) return;
    const Vector3 eye = queue.view.position;
    for (const Tile& tile : _tiles) {
        // A tile goes as a whole, and only once the nearest point of its bounds is too far off.
        // Without a terrain there is no such limit.
        const bool culled =
            terrain && tile.small && Distance(tile.model.bounds.ClosestPoint(eye), eye) > terrain->detailObjectDistance;
        if (layers.Contains(tile.layer) && !culled)
            queue.Add({.model = &tile.model,
                       .detail = SceneryDetail,
                       .pass = "scenery",
                       .partBounds = tile.copies,
                       .partSizes = tile.sizes,
                       .pieceParts = tile.owners});
    }
}

void MergedScenery::Merge() {
    struct Built {
        ModelBuilder builder;
        std::vector<Bounds> copies;
        std::vector<float> sizes;
        std::vector<uint32_t> owners;  ///< of each piece, in the order of adding
    };
    // Keyed by layer, smallness, ring and sector: layer and distance are tested on whole tiles, so
    // things that differ in either class must not share one.
    std::map<std::array<int, 4>, Built> builders;
    for (const Scenery* scenery : Roster<Scenery>::All()) {
        const int layer = scenery->GetObject()->Layer();
        for (const Scenery::Copy& copy : scenery->Copies(_share)) {
            const Vector2Int tile = TileOf(Vector3(copy.matrix[3]));
            Built& built = builders[{layer, IsSmall(*copy.model) ? 1 : 0, tile.x, tile.y}];
            built.sizes.push_back(built.builder.Add(*copy.model, copy.matrix, copy.tint));
            built.copies.push_back(copy.model->bounds.Transformed(copy.matrix));
            // Gives every piece of this copy the index that the copy has just got in `copies` and
            // `sizes`: a second copy of three pieces appends 1, 1, 1.
            built.owners.resize(built.owners.size() + copy.model->pieces.size(),
                                static_cast<uint32_t>(built.copies.size() - 1));
        }
    }
    // The queue was given the addresses of these models, which end here.
    _tiles.clear();
    for (auto& [key, built] : builders) {
        // Building may reorder the pieces, and `added` gives the place in the order of adding for
        // each final piece. Owners 0, 0, 1 with `added` 2, 0, 1 become 1, 0, 0.
        std::vector<size_t> added;
        Model model = built.builder.Build(&added);
        std::vector<uint32_t> owners;
        owners.reserve(added.size());
        for (size_t piece : added) owners.push_back(built.owners[piece]);
        _tiles.push_back({key[0], key[1] == 1, std::move(model), std::move(built.copies), std::move(built.sizes),
                          std::move(owners)});
    }
}

}  // namespace Engine
