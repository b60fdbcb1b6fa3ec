/*
 * Reads alignments and edge insets from content, and reports a failure on the node if the word or
 * the count of numbers fits no accepted form.
 */
#include "engine/canvas/Alignment.h"

#include "engine/content/Fields.h"

namespace Engine {

void Codec<Alignment>::Read(const ContentNode& node, Alignment& value, Linker& linker) {
    // In the order of the enumerators, because the index found is cast to one: "left" is at 3,
    // which is MiddleLeft. A change to either list needs the same change in the other.
    static const std::vector<std::string> names = {"top-left", "top",         "top-right", "left",        "center",
                                                   "right",    "bottom-left", "bottom",    "bottom-right"};
    const auto found = std::ranges::find(names, node.Text());
    if (found == names.end()) node.FailUnknown("alignment", node.Text(), names);
    value = static_cast<Alignment>(found - names.begin());
}

Insets Insets::FromContent(const ContentNode& node) {
    const auto insets = FromList(node.IsList() ? node.As<std::vector<float>>() : std::vector{node.As<float>()});
    if (!insets) node.Fail("expected a number, [horizontal, vertical] or [left, top, right, bottom]");
    return *insets;
}

std::optional<Insets> Insets::FromList(std::span<const float> values) {
    switch (values.size()) {
        case 1: return Insets{values[0], values[0], values[0], values[0]};
        // {8, 4} gives 8 left and right, 4 top and bottom.
        case 2: return Insets{values[0], values[1], values[0], values[1]};
        case 4: return Insets{values[0], values[1], values[2], values[3]};
        default: return std::nullopt;
    }
}

}  // namespace Engine
