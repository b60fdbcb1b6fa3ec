#pragma once

#include <array>

#include "engine/core/Geometry.h"

namespace Engine {

/// The space that a projection takes in.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);

    /// May say yes to a box that lies just outside a corner.
    bool Touches(const Bounds& bounds) const;

private:
    std::array<Vector4, 6> _sides;
    /// Of each side, its normal without signs, by which a box's half-extents reach across the side.
    std::array<Vector3, 6> _reaches;
};

/// A camera's perspective for one picture.
struct View {
    /// How many pixels a metre covers at that point.
    float PixelsPerMetre(Vector3 at) const { return focalLength / std::max(Distance(at, position), nearClip); }

    Vector3 position;
    Quaternion rotation;
    Matrix4 viewProjection;
    /// What draws the picture into its viewport, widened `guardBand` times round its centre: `viewProjection` with x
    /// and y shrunk to match.
    Matrix4 drawnProjection;
    int guardBand = 1;
    Frustum frustum{Matrix4(1.0f)};
    Vector2 size;              ///< px
    float focalLength = 1.0f;  ///< px
    float nearClip = 0.0f;     ///< m
    float farClip = 0.0f;      ///< m
};

}  // namespace Engine
