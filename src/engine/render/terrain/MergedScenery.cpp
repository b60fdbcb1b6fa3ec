#include "engine/render/terrain/MergedScenery.h"

#include "engine/render/DrawQueue.h"
#include "engine/render/Quality.h"
#include "engine/render/Roster.h"
#include "engine/render/models/ModelBuilder.h"
#include "engine/render/terrain/Scenery.h"
#include "engine/render/terrain/Terrain.h"

namespace Engine {

namespace {

constexpr float TileSize = 90.0f;  ///< m
/// Nobody aims at scenery, so it may lose its small pieces sooner than other things.
constexpr float SceneryDetail = 0.3f;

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

    for (const Tile& tile : _tiles) {
        if (layers.Contains(tile.layer)) queue.Add({.model = &tile.model, .detail = SceneryDetail});
    }
}

void MergedScenery::Merge() {
    std::map<std::array<int, 3>, ModelBuilder> builders;
    for (const Scenery* scenery : Roster<Scenery>::All()) {
        const int layer = scenery->GetObject()->Layer();
        for (const Scenery::Copy& copy : scenery->Copies(_share)) {
            // The tile round the origin is centred on it, because that is where the camera usually stands.
            const Vector3 tile = Vector3(copy.matrix[3]) / TileSize;
            builders[{layer, RoundToInt(tile.x), RoundToInt(tile.z)}].Add(*copy.model, copy.matrix, copy.tint);
        }
    }
    _tiles.clear();
    for (auto& [key, builder] : builders) _tiles.push_back({key[0], builder.Build()});
}

}  // namespace Engine
