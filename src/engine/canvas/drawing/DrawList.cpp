#include "engine/canvas/drawing/DrawList.h"

namespace Engine {

bool CanvasHole::Contains(Vector2 point) const {
    const Vector2 beyondCore = glm::abs(point - rect.Center()) - (rect.Size() * 0.5f - radius);
    return !rect.IsEmpty() && Length(glm::max(beyondCore, 0.0f)) <= radius;
}

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void DrawList::Add(const CanvasDrawState& state, std::span<const CanvasVertex> polygon) {
    if (polygon.size() < 3) return;
    if (batches.empty() || batches.back().state != state) batches.push_back({state, static_cast<int>(indices.size())});

    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    for (uint32_t corner = 2; corner < polygon.size(); corner++) {
        indices.insert(indices.end(), {first, first + corner - 1, first + corner});
    }
    batches.back().indexCount = static_cast<int>(indices.size()) - batches.back().firstIndex;
}

}  // namespace Engine
