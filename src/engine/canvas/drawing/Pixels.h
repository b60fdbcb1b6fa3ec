/*
 * Holds a picture as one byte array without row padding, so `size` and `rgba` must change
 * together.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Maths.h"

namespace Engine {

/// Premultiplied RGBA, top row first.
struct Pixels {
    static constexpr int Channels = 4;

    /// All clear.
    static Pixels Blank(Vector2Int size) {
        return {size, std::vector<uint8_t>(static_cast<size_t>(size.x) * size.y * Channels)};
    }

    // Needs x and y within `size`: at width 10, (3, 2) starts at byte 92.
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * size.x + x) * Channels]; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * size.x + x) * Channels]; }

    Vector2Int size;
    std::vector<uint8_t> rgba;
};

}  // namespace Engine
