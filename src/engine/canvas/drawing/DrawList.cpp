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
    if (batches.empty() || batches.back().state != state) {
        batches.push_back({.state = state, .firstIndex = static_cast<int>(indices.size())});
    }
    const Vector4 color = polygon.front().color;
    Batch& batch = batches.back();
    batch.evenColor = batch.evenColor &&
                      std::ranges::all_of(polygon, [&](const CanvasVertex& corner) { return corner.color == color; });
    batch.effects = batch.effects || std::ranges::any_of(polygon, [](const CanvasVertex& corner) {
                        return corner.effect.x != 0.0f || corner.effect.z != 0.0f;
                    });

    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    for (uint32_t corner = 2; corner < polygon.size(); corner++) {
        indices.insert(indices.end(), {first, first + corner - 1, first + corner});
    }
    batch.indexCount = static_cast<int>(indices.size()) - batch.firstIndex;
}

}  // namespace Engine
