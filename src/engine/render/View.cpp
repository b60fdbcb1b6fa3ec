#include "engine/render/View.h"

namespace Engine {

Frustum::Frustum(const Matrix4& viewProjection) {
    const Matrix4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; axis++) {
        _sides[2 * axis] = rows[3] + rows[axis];
        _sides[2 * axis + 1] = rows[3] - rows[axis];
    }
    for (size_t side = 0; side < _sides.size(); side++) _reaches[side] = glm::abs(Vector3(_sides[side]));
}

bool Frustum::Touches(const Bounds& bounds) const {
    const Vector3 extents = bounds.Extents();
    for (size_t side = 0; side < _sides.size(); side++) {
        if (!(Dot(Vector3(_sides[side]), bounds.center) + Dot(_reaches[side], extents) + _sides[side].w >= 0.0f))
            return false;
    }
    return true;
}

}  // namespace Engine
