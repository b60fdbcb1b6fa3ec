#include "engine/render/View.h"

namespace Engine {

Frustum::Frustum(const Matrix4& viewProjection) {
    const Matrix4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; axis++) {
        _sides[2 * axis] = rows[3] + rows[axis];
        _sides[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& bounds) const {
    return std::ranges::all_of(_sides, [&](Vector4 side) {
        const Vector3 normal(side);
        return Dot(normal, bounds.center) + Dot(glm::abs(normal), bounds.Extents()) + side.w >= 0.0f;
    });
}

}  // namespace Engine
