#include "engine/render/View.h"

namespace Engine {

Frustum::Frustum(const Matrix4& viewProjection) {
    const Matrix4 rows = glm::transpose(viewProjection);
    // The spare sides have no normal, and every point lies within them.
    _sides.w.fill(1.0f);
    for (int axis = 0; axis < 3; axis++) {
        for (int sign = 0; sign < 2; sign++) {
            const size_t side = 2 * axis + sign;
            const Vector4 plane = sign == 0 ? rows[3] + rows[axis] : rows[3] - rows[axis];
            _sides.x[side] = plane.x;
            _sides.y[side] = plane.y;
            _sides.z[side] = plane.z;
            _sides.w[side] = plane.w;
            _sides.reachX[side] = std::abs(plane.x);
            _sides.reachY[side] = std::abs(plane.y);
            _sides.reachZ[side] = std::abs(plane.z);
        }
    }
}

bool Frustum::Touches(const Bounds& bounds) const {
    // Every side is tested, without a branch, so that the compiler tests several at once; each sum is taken in the
    // order that `Dot` takes it.
    const Vector3 center = bounds.center, extents = bounds.Extents();
    std::array<bool, Lanes> inside{};
    for (size_t side = 0; side < Lanes; side++) {
        const float toCenter = _sides.x[side] * center.x + _sides.y[side] * center.y + _sides.z[side] * center.z;
        const float across =
            _sides.reachX[side] * extents.x + _sides.reachY[side] * extents.y + _sides.reachZ[side] * extents.z;
        inside[side] = toCenter + across + _sides.w[side] >= 0.0f;
    }
    return std::ranges::all_of(inside, std::identity());
}

}  // namespace Engine
