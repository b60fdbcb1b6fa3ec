#pragma once

#include <vector>

#include "engine/render/models/Model.h"
#include "engine/scene/Layers.h"

namespace Engine {

class DrawQueue;

/// All enabled scenery, merged into one model for each tile of the map.
class MergedScenery {
public:
    /// Merges anew first if the scenery, the terrain or the quality has changed. Nothing while the terrain draws no
    /// trees and foliage; small things only within its detail-object distance.
    void Submit(DrawQueue& queue, LayerMask layers);

private:
    struct Tile {
        int layer = 0;
        bool small = false;  ///< of things no larger than `SmallThing`
        Model model;
        std::vector<Bounds> copies;    ///< in the world, of each thing merged into it
        std::vector<float> sizes;      ///< of the largest piece of each of those things
        std::vector<uint32_t> owners;  ///< of each piece of the model, which of those things it belongs to
    };

    void Merge();

    std::vector<int> _sources;  ///< the ids of the components that the tiles were made from
    float _share = 0.0f;
    std::vector<Tile> _tiles;
};

}  // namespace Engine
