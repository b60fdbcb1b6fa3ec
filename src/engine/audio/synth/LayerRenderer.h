#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Synth {

struct Layer;

/// How a layer is played this once.
struct Stroke {
    float frequency = 1.0f;  ///< multiplies the layer's pitch
    float hold = 0.0f;       ///< s until the release
    float strength = 1.0f;   ///< 0..1: a weak stroke is quieter and duller
    uint64_t seed = 0;
};

/// One channel of the layer, from its attack until it has died away.
std::vector<float> RenderStroke(const Layer& layer, const Stroke& stroke);

/// Exactly `count` samples of the layer without its envelope, tuned so that their end joins their beginning.
std::vector<float> RenderDrone(const Layer& layer, size_t count, uint64_t seed);

}  // namespace Engine::Synth
