#pragma once

#include <span>

#include "engine/canvas/drawing/Atlas.h"
#include "engine/canvas/drawing/DrawList.h"
#include "engine/canvas/graphics/GraphicMaterial.h"
#include "engine/core/Curve.h"

namespace Engine {

/// Turns the shapes of one graphic, given in its own units, into triangles on the screen.
class Painter {
public:
    /// Where the graphic is and what is applied to all of it.
    struct Setup {
        Matrix4 toScreen;          ///< Own units to pixels, before the division by w.
        float canvasScale = 1.0f;  ///< px a unit at which things rest
        Rect rect;                 ///< own units
        Rect clip;                 ///< px
        Color tint;
        GraphicMaterial material;
        const Gradient* gradient = nullptr;
        int gradientAxis = 1;  ///< The gradient runs left to right (0) or top to bottom (1).
    };

    Painter(DrawList& list, Atlas& atlas, const Setup& setup);

    Atlas& GetAtlas() const { return _atlas; }
    /// The resolution to draw pictures at. It changes in steps, so that an animated scale needs only a few.
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    /// The same for a picture that is stretched by `zoom`.
    float PixelsPerUnit(float zoom) const;

    /// Whether a unit is exactly `PixelsPerUnit` upright pixels, so that pictures can be put on the pixel grid.
    bool IsPixelAligned() const { return _isPixelAligned; }
    Vector2 ToScreen(Vector2 point) const;
    /// The nearest point on the pixel grid; the point itself unless pixel-aligned.
    Vector2 Snap(Vector2 point) const;
    Rect Snap(const Rect& rect) const { return Rect::FromMinMax(Snap(rect.Min()), Snap(rect.Max())); }

    /// From now on only what lies in all of `cuts` is drawn.
    void SetCuts(std::vector<HalfPlane> cuts) { _cuts = std::move(cuts); }
    void SetHoles(std::vector<CanvasHole> holes) { _state.holes = std::move(holes); }

    void Quad(const Rect& rect, const AtlasRegion& region, Color color);
    /// Corners in the order lower-left, upper-left, upper-right, lower-right.
    void Quad(const std::array<Vector2, 4>& corners, const AtlasRegion& region, Color color);
    void Picture(const Rect& rect, std::shared_ptr<RenderTexture> picture, Color color);
    /// A plain rectangle whose colour changes evenly from `bottom` at its lower edge to `top` at its upper.
    void Shaded(const Rect& rect, Color bottom, Color top);

private:
    struct Corner {
        Vector2 position;
        Vector2 uv;
    };
    /// The corners of a convex polygon, kept in place so that cutting shapes allocates nothing. A cut adds one corner
    /// at most, and no shape that is painted takes so many cuts that it would outgrow them.
    class Polygon {
    public:
        static constexpr size_t Capacity = 32;

        Polygon() = default;
        explicit Polygon(std::span<const Corner> corners);
        Polygon(const Polygon& other) : Polygon(std::span<const Corner>(other.begin(), other.end())) {}
        Polygon& operator=(const Polygon& other);

        void push_back(const Corner& corner);
        /// Puts `corner` first, before all others.
        void push_front(const Corner& corner);

        Corner* begin() { return Data(); }
        Corner* end() { return Data() + _size; }
        const Corner* begin() const { return Data(); }
        const Corner* end() const { return Data() + _size; }
        operator std::span<const Corner>() const { return {Data(), _size}; }
        size_t size() const { return _size; }
        Corner& operator[](size_t index) { return Data()[index]; }
        const Corner& operator[](size_t index) const { return Data()[index]; }
        const Corner& front() const { return Data()[0]; }
        const Corner& back() const { return Data()[_size - 1]; }

    private:
        Corner* Data() { return std::launder(reinterpret_cast<Corner*>(_storage)); }
        const Corner* Data() const { return std::launder(reinterpret_cast<const Corner*>(_storage)); }

        // Left unset: only the first `_size` corners are ever read.
        alignas(Corner) std::byte _storage[Capacity * sizeof(Corner)];
        size_t _size = 0;
    };
    struct Shade {
        Rect rect;
        Color bottom;
        Color top;
    };

    /// What of `polygon` lies on the kept side, judged by the corners' positions or by their texture coordinates.
    static Polygon Cut(std::span<const Corner> polygon, HalfPlane keep, Vector2 Corner::* by = &Corner::position);
    bool IsAffine() const;
    /// Whether the quad, drawn in `color`, leaves nothing of what lies under it to be seen anywhere on the screen.
    bool HidesTheScreen(const std::array<Vector2, 4>& corners, const AtlasRegion& region, Color color) const;
    void Fill(const std::array<Vector2, 4>& corners, const Rect& uv, Color color,
              const AtlasOutline* outline = nullptr);
    void EmitOutlined(std::span<const Corner> polygon, const AtlasOutline& outline, Color color);
    /// Whether every corner of `inner` lies inside `outer`, a convex polygon, and off its sides.
    static bool LiesWithin(std::span<const Corner> inner, std::span<const Corner> outer);
    void EmitBands(std::span<const Corner> polygon, Color color);
    void Emit(std::span<const Corner> polygon, Color color);
    void EmitAroundHoles(std::span<const Corner> polygon, Color color);
    void Add(std::span<const Corner> polygon, Color color);
    CanvasVertex MakeVertex(const Corner& corner, Color color) const;

    DrawList& _list;
    Atlas& _atlas;
    Setup _setup;
    CanvasDrawState _state;
    std::vector<HalfPlane> _cuts;
    float _pixelsPerUnit = 1.0f;
    bool _isPixelAligned = false;
    bool _isFlat = false;         ///< Own units reach the screen by a scale, a turn and a shift alone.
    Vector2 _clipLow, _clipHigh;  ///< px, the whole pixels within the clip
    std::optional<Shade> _shade;
};

}  // namespace Engine
