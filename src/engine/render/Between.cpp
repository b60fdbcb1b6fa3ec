/*
 * Reads a range from content, where a lone number gives equal ends, and picks random numbers
 * between its ends.
 */
#include "engine/render/Between.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"

namespace Engine {

Between Between::FromContent(const ContentNode& node) {
    if (!node.IsList()) return node.As<float>();
    const auto ends = node.As<Vector2>();
    return {ends[0], ends[1]};
}

float Between::Pick(RandomSource& random) const { return random.Range(min, max); }

}  // namespace Engine
