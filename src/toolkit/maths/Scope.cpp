/*
 * Reads an interval from either content form, keeping the ends in the order written.
 */
#include "toolkit/maths/Scope.h"

#include "engine/content/Fields.h"
#include "engine/core/Text.h"

using namespace Engine;

namespace GameCore {

Scope Scope::FromContent(const ContentNode& node) {
    if (node.IsMap()) {
        node.AllowKeys({"min", "max"});
        return {node["min"].Or(0.0f), node["max"].Or(0.0f)};
    }
    const auto ends = node.As<Vector2>();
    return {ends.x, ends.y};
}

// Clamp gets the smaller end first, so the interval {5, 2} brings 7 down to 5.
float Scope::ClampValue(float value) const { return IsReversed() ? Clamp(value, max, min) : Clamp(value, min, max); }

std::string Scope::ToString() const { return Text::Format("[{0}, {1}]", min, max); }

}  // namespace GameCore
