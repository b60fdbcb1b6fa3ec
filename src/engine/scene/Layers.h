#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class ContentNode;

/// The 32 layers and the tags, named in content/configs/layers.yaml.
namespace Layers {

inline constexpr int Count = 32;

int FromName(std::string_view name);  ///< -1 if there is none

/// A layer's name or number, or a tag, as written in content. Throw a content error on an unknown one.
int Read(const ContentNode& node);
std::string ReadTag(const ContentNode& node);

}  // namespace Layers

/// A set of layers. In content: a name, a list of names, `all`, or `{except: [names]}`.
struct LayerMask {
    std::uint32_t bits = 0;

    constexpr LayerMask(std::uint32_t value = 0) : bits(value) {}
    constexpr operator std::uint32_t() const { return bits; }

    static constexpr LayerMask All() { return ~0u; }
    static constexpr LayerMask Of(int layer) { return 1u << layer; }
    static LayerMask Named(std::initializer_list<std::string_view> names);  ///< unknown names add nothing
    static LayerMask FromContent(const ContentNode& node);

    constexpr bool Contains(int layer) const { return (bits >> layer & 1u) != 0; }
};

}  // namespace Engine
