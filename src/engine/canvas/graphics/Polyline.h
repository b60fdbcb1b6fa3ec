#pragma once

#include "engine/canvas/graphics/Graphic.h"

namespace Engine {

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

}  // namespace Engine
