/*
 * Turns polygons already appended to the vertex array into indexed triangles, grouped into batches
 * that keep the order of painting.
 */
#include "engine/canvas/drawing/DrawList.h"

namespace Engine {

bool CanvasHole::Contains(Vector2 point) const {
    // Measured from the rectangle shrunk by the radius: with size 100 by 100 and radius 20, the
    // corner lies (20, 20) beyond it, about 28 away, so outside.
    const Vector2 beyondCore = glm::abs(point - rect.Center()) - (rect.Size() * 0.5f - radius);
    return !rect.IsEmpty() && Length(glm::max(beyondCore, 0.0f)) <= radius;
}

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void DrawList::AddAppended(const CanvasDrawState& state, size_t count) {
    // Too few corners for a triangle, so the caller's vertices are taken back.
    if (count < 3) {
        vertices.resize(vertices.size() - count);
        return;
    }
    // Only the last batch may grow; joining an earlier one would break the back-to-front order.
    if (batches.empty() || batches.back().state != state) {
        batches.push_back({.state = state, .firstIndex = static_cast<int>(indices.size())});
    }
    const auto first = static_cast<uint32_t>(vertices.size() - count);
    const std::span<const CanvasVertex> polygon(vertices.data() + first, count);
    const Vector4 color = polygon.front().color;
    Batch& batch = batches.back();
    // Polygons of different colours still leave this true, as each is compared only with its own
    // first corner.
    batch.evenColor = batch.evenColor &&
                      std::ranges::all_of(polygon, [&](const CanvasVertex& corner) { return corner.color == color; });
    batch.effects = batch.effects || std::ranges::any_of(polygon, [](const CanvasVertex& corner) {
                        return corner.effect.x != 0.0f || corner.effect.z != 0.0f;
                    });

    const size_t firstIndex = indices.size();
    // A fan from the first corner: five corners give three triangles, nine indices.
    indices.resize(firstIndex + (count - 2) * 3);
    uint32_t* index = indices.data() + firstIndex;
    for (uint32_t corner = 2; corner < count; corner++) {
        *index++ = first;
        *index++ = first + static_cast<uint32_t>(corner) - 1;
        *index++ = first + static_cast<uint32_t>(corner);
    }
    batch.indexCount = static_cast<int>(indices.size()) - batch.firstIndex;
}

}  // namespace Engine
