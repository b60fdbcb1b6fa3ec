#include "engine/scene/Layers.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Static.h"

namespace Engine {
namespace {

struct Names {
    Names() : layers(Layers::Count) {
        const ContentNode file = Content::ReadYaml("configs/layers.yaml");
        for (const auto& [number, name] : file["layers"].Entries()) {
            const int layer = number.As<int>();
            if (layer < 0 || layer >= Layers::Count) number.Fail("a layer's number is 0 to 31");
            layers[layer] = name.Text();
        }
        tags = file["tags"].As<std::vector<std::string>>();
    }

    std::vector<std::string> layers;
    std::vector<std::string> tags;
};

Static<Names> known;

}  // namespace

int Layers::FromName(std::string_view name) {
    const auto found = std::ranges::find(known->layers, name);
    return name.empty() || found == known->layers.end() ? -1 : static_cast<int>(found - known->layers.begin());
}

int Layers::Read(const ContentNode& node) {
    const std::string& text = node.Text();
    const int layer =
        !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) ? node.As<int>() : FromName(text);
    if (layer < 0 || layer >= Count) node.FailUnknown("layer", text, known->layers);
    return layer;
}

std::string Layers::ReadTag(const ContentNode& node) {
    if (std::ranges::count(known->tags, node.Text()) == 0) node.FailUnknown("tag", node.Text(), known->tags);
    return node.Text();
}

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        if (const int layer = Layers::FromName(name); layer >= 0) mask.bits |= Of(layer);
    }
    return mask;
}

LayerMask LayerMask::FromContent(const ContentNode& node) {
    if (node.IsMap()) {
        node.AllowKeys({"except"});
        return ~FromContent(node["except"]).bits;
    }
    if (node.IsScalar() && node.Text() == "all") return All();
    LayerMask mask;
    for (const ContentNode& name : Detail::ItemsOf(node)) mask.bits |= Of(Layers::Read(name));
    return mask;
}

}  // namespace Engine
