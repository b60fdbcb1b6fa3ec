#pragma once

#include "engine/canvas/graphics/Graphic.h"

namespace Engine {

class RenderTexture;
struct CanvasHole;

/// A line through points of its own space, where the pivot is the origin.
class Polyline final : public Graphic {
public:
    static void Describe(Fields<Polyline>& fields);

    Polyline() { SetCatchesInput(false); }

    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points) { _points = std::move(points); }

    void Paint(Painter& painter) const override;

private:
    /// From the point to the line's left edge.
    Vector2 Mitre(size_t index) const;

    std::vector<Vector2> _points;
    float _thickness = 4.0f;  ///< canvas units
};

/// Shows what a camera draws into a texture; without one it draws nothing.
class CameraImage final : public Graphic {
public:
    const std::shared_ptr<RenderTexture>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<RenderTexture> texture) { _texture = std::move(texture); }

    void Paint(Painter& painter) const override;

private:
    std::shared_ptr<RenderTexture> _texture;
};

/// A veil of one colour with up to four holes, through which pointers pass too.
class Dimmer final : public Graphic {
public:
    static void Describe(Fields<Dimmer>& fields);

    bool Covers(Vector2 point) const override;
    void Paint(Painter& painter) const override;

private:
    std::vector<CanvasHole> Holes() const;

    Ref<Transform> _holes;  ///< The `DimmerHole`s below this object cut it; its own object if none is given.
};

/// Cuts its rectangle out of a `Dimmer`.
class DimmerHole final : public CanvasComponent {
public:
    static void Describe(Fields<DimmerHole>& fields);

    CanvasHole OnScreen() const;

private:
    bool _round = false;
    float _cornerRadius = 16.0f;  ///< canvas units, unless it is round
    float _softness = 8.0f;       ///< canvas units over which the edge fades
};

}  // namespace Engine
