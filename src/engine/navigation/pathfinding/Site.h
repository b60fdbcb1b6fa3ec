#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace Engine::Pathfinding {

/// The static geometry that navigation meshes are made from.
struct Site {
    /// A convex collider. Its triangles alone would leave a floor to walk on inside it.
    struct Solid {
        Bounds bounds;
        std::vector<Plane> faces;
    };

    /// From the loaded scenes.
    static Site Survey();

    /// Equal for equal sites.
    std::size_t Fingerprint() const;

    std::vector<Vector3> corners;  ///< three a triangle
    std::vector<Solid> solids;
    Bounds region;
    float waterLevel = -Infinity;  ///< m; nobody walks on lower ground
};

}  // namespace Engine::Pathfinding
