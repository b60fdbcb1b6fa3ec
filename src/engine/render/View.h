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
    /// Room for the six sides and two that every box touches, so that a box is tested against four at a time.
    static constexpr size_t Lanes = 8;

    /// Of each side, by component: its plane (x, y, z, w), and its normal without signs (reachX, reachY, reachZ), by
    /// which a box's half-extents reach across the side.
    struct Sides {
        std::array<float, Lanes> x{}, y{}, z{}, w{}, reachX{}, reachY{}, reachZ{};
    };
    Sides _sides;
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
