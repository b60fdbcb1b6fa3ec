/*
 * Turns a model's colour text into a colour by way of a table of named swaps, checking a livery's
 * name when it is read from content and looking it up again for each colour without a factor.
 */
#include "engine/render/models/Livery.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Static.h"

namespace Engine {

namespace {

struct Liveries {
    ContentNode Find(const std::string& name, const ContentNode& asker) const {
        if (const ContentNode swaps = all[name]) return swaps;
        std::vector<std::string> names;
        for (const auto& entry : all.Entries()) names.push_back(entry.key.Text());
        asker.FailUnknown("livery", name, names);
    }

    ContentNode all = Content::ReadYaml("configs/liveries.yaml");
};

Static<Liveries> liveries;

Color Brightened(Color color, float factor) { return (color * factor).WithAlpha(color.a); }

}  // namespace

Livery Livery::FromContent(const ContentNode& node) {
    if (!node.Text().empty()) liveries->Find(node.Text(), node);
    return {node.Text()};
}

Color Livery::Paint(const ContentNode& color) const {
    if (!color.IsScalar()) return color.As<Color>();

    const std::string& text = color.Text();
    // Splitting at the last `*` leaves earlier factors to the recursion: `olive*0.8*0.5` paints
    // `olive*0.8`, then multiplies it by 0.5. So the swap is looked up by the bare `olive`.
    if (const size_t times = text.rfind('*'); times != std::string::npos) {
        return Brightened(Paint(color.WithText(text.substr(0, times))),
                          color.WithText(text.substr(times + 1)).As<float>());
    }

    const auto own = color.As<Color>();
    if (name.empty()) return own;
    const ContentNode swaps = liveries->Find(name, color);
    // An empty livery reads the replacement, so it is not swapped in turn, and two colours swapped
    // for each other cannot loop.
    if (swaps[text]) return Livery{}.Paint(swaps[text]);
    // Keeping some of each colour's brightness keeps the details apart.
    if (swaps["others"]) return Brightened(Livery{}.Paint(swaps["others"]), 0.7f + (own.r + own.g + own.b) / 3.0f);
    return own;
}

}  // namespace Engine
