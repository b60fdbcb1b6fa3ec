#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/View.h"

namespace Engine {

class Model;
class Sprite;

/// A stretch of a model's indices.
struct IndexRange {
    bool operator==(const IndexRange&) const = default;

    int first = 0;
    int count = 0;
};

/// One model at one pose.
struct ModelDraw {
    /// The glow on a burning wreck.
    struct Fire {
        Vector3 position;
        Vector3 color;
        float radius = 0.0f;  ///< m
        float pace = 0.0f;
        float flicker = 0.0f;
    };

    bool IsTranslucent() const { return additive || tint.a < 1.0f; }

    const Model* model = nullptr;
    std::optional<IndexRange> range;  ///< by default, the pieces that are large enough to be seen
    Matrix4 matrix{1.0f};
    Color tint;
    float glow = 0.0f;
    float sway = 1.0f;
    float stripeOffset = 0.0f;
    float stripeTiling = 1.0f;       ///< 0 leaves the stripes out
    float essentialSize = Infinity;  ///< m; pieces at least this large are drawn however far away they are
    float detail = 1.0f;             ///< below 1, small pieces are left out sooner
    bool castShadows = true;
    bool additive = false;
    bool water = false;
    std::optional<Fire> fire;
    const char* pass = "models";  ///< what its drawing time is charged to, while `PassTimes` are on
    /// For ground, which casts no shadow: each piece looks shadows up by its own of `partBounds`, and one on which no
    /// shadow falls is drawn without looking them up, which saves a software renderer much of its work.
    bool shadowsByPiece = false;
    /// For merged scenery: the bounds in the world of each thing that it was merged from, so that the shadow of each
    /// is reckoned by itself; for ground, those of each of its pieces, and for a draw of ground parted by its shadows,
    /// those from its first piece to its last, of which `partsDrawn` says which it draws. A draw none of these is in
    /// view of is left out.
    std::span<const Bounds> partBounds;
    std::span<const float> partSizes;  ///< of the largest piece of each of those things
    /// For merged scenery: of each piece of its model, which of `partBounds` it belongs to. A run of ground has one
    /// part for each of its pieces, from the first of its range on. Only the pieces of the parts in view are drawn.
    std::span<const uint32_t> pieceParts;
    /// Where not empty, of each of `partBounds`, whether this draw draws it: a run of ground parted by its shadows
    /// leaves the pieces that look them up another way to the draws of those, and those out of view to none. Each
    /// part that it draws is in view.
    std::span<const uint8_t> partsDrawn;
    bool lookUpShadows = true;        ///< false where it is known that no shadow falls on it
    uint8_t shadowCascades = 0b111;   ///< a bit for each cascade of the shadow map that its look-ups may read
    uint8_t shadingCascades = 0b111;  ///< of those, the ones into which a shadow that may fall on it was drawn
    Bounds bounds;                    ///< in the world; the queue fills it in
};

/// A translucent, unlit picture on four corners, seen from both sides.
struct QuadDraw {
    const Sprite* sprite = nullptr;  ///< none or empty for plain white
    std::array<Vector3, 4> corners;  ///< bottom left, bottom right, top right, top left
    Color leftColor;
    Color rightColor;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    bool additive = false;
    bool onTop = false;  ///< shows through what is in front of it
    int order = 0;       ///< higher ones are drawn later; within one order the nearer are
};

struct OutlineDraw {
    std::vector<ModelDraw> parts;
    Color color;
    float width = 0.0f;  ///< px
    bool visibleParts = true;
    bool hiddenParts = false;
};

/// Everything that one camera is to draw in one frame. It points into the renderers, and lasts no longer than the
/// frame.
class DrawQueue {
public:
    /// A point of a ribbon.
    struct Knot {
        Vector3 position;
        float width = 0.0f;  ///< m
        Color color;
        float u = 0.0f;  ///< the sprite repeats with every whole step
    };

    explicit DrawQueue(const View& view) : view(view) {}

    void Add(ModelDraw draw);
    /// A rectangle with these half sides; `look` supplies all but the corners.
    void AddRectangle(QuadDraw look, Vector3 center, Vector3 halfRight, Vector3 halfUp);
    /// A band through the knots that turns its face to the camera, and is never thinner than `minPixels`.
    void AddRibbon(const QuadDraw& look, const std::vector<Knot>& knots, float minPixels);

    const View view;
    /// Multiplies the opacity of the models added, while one level of detail fades into another.
    float opacity = 1.0f;
    std::vector<ModelDraw> solids;
    std::vector<ModelDraw> translucents;
    std::vector<QuadDraw> quads;
    std::vector<OutlineDraw> outlines;
};

}  // namespace Engine
