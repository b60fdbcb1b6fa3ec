#pragma once

#include <memory>
#include <vector>

#include "engine/core/Geometry.h"

namespace Engine {

class RenderTexture;

struct CanvasVertex {
    Vector2 position;  ///< px
    Vector2 uv;
    Vector4 color;   ///< straight alpha
    Vector3 effect;  ///< greyness, distance from the middle of the shine in band widths, gain of the shine

    bool operator==(const CanvasVertex&) const = default;
};

/// A rectangle with rounded corners that is left undrawn, in pixels.
struct CanvasHole {
    Rect rect;
    float radius = 0.0f;
    float softness = 1.0f;

    bool Contains(Vector2 point) const;
    bool operator==(const CanvasHole&) const = default;
};

/// What the triangles of one draw call share.
struct CanvasDrawState {
    static constexpr size_t MaxHoles = 4;

    int page = 0;                            ///< of the atlas
    bool plain = false;                      ///< The atlas is not read: its region is white.
    std::shared_ptr<RenderTexture> picture;  ///< Sampled instead of the atlas.
    Rect clip;                               ///< px
    std::vector<CanvasHole> holes;

    bool operator==(const CanvasDrawState&) const = default;
};

/// All canvases of one frame as triangles, back to front.
struct DrawList {
    struct Batch {
        CanvasDrawState state;
        bool evenColor = true;  ///< Each triangle is of one colour.
        bool effects = false;   ///< Some triangle is greyed or shines.
        int firstIndex = 0;
        int indexCount = 0;

        bool operator==(const Batch&) const = default;
    };

    void Clear();
    /// Adds the convex polygon made of the last `count` of `vertices`, which the caller has put there, to the last
    /// batch if its state is the same.
    void AddAppended(const CanvasDrawState& state, size_t count);

    bool operator==(const DrawList&) const = default;

    std::vector<CanvasVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
};

}  // namespace Engine
