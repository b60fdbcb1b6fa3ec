#include "engine/render/GuardBand.h"

#include "engine/render/gl/Gl.h"

namespace Engine::GuardBand {

namespace {

/// A wider one draws no faster: little of what lies farther beyond the picture's edges shares a run with what is in it.
constexpr int WidestFactor = 4;

Vector2Int LargestViewport() {
    static const Vector2Int largest = [] {
        GLint dimensions[2] = {};
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dimensions);
        return Vector2Int(dimensions[0], dimensions[1]);
    }();
    return largest;
}

}  // namespace

int Factor(Vector2Int size) {
    if (size.x % 2 != 0 || size.y % 2 != 0) return 1;
    int factor = 1;
    while (factor * 2 <= WidestFactor && glm::all(glm::lessThanEqual(size * factor * 2, LargestViewport())))
        factor *= 2;
    return factor;
}

Vector2Int Fitting(Vector2Int size) {
    Vector2Int even = size / 2 * 2;
    for (int axis = 0; axis < 2; axis++) {
        if (even[axis] == 0) even[axis] = size[axis];
    }
    return even;
}

Matrix4 Shrunk(const Matrix4& projection, int factor) {
    Matrix4 shrunk = projection;
    // The rows of x and y, that is the first two of each column.
    for (int column = 0; column < 4; column++) {
        shrunk[column].x /= static_cast<float>(factor);
        shrunk[column].y /= static_cast<float>(factor);
    }
    return shrunk;
}

void SetViewport(Vector2Int corner, Vector2Int size, int factor) {
    const Vector2Int widened = corner - size * (factor - 1) / 2;
    glViewport(widened.x, widened.y, size.x * factor, size.y * factor);
}

}  // namespace Engine::GuardBand
