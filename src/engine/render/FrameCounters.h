#pragma once

namespace Engine {

/// What drawing one frame has cost, shadows and overlay included.
struct FrameCounters {
    int drawCalls = 0;
    int triangles = 0;

    /// Of the frame being drawn, or of the last one drawn.
    static FrameCounters& Current();
};

}  // namespace Engine
