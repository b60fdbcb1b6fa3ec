#pragma once

#include <string>

namespace Engine {
class ContentNode;
}

namespace GameCore {

/// A closed interval whose ends may be given in either order. In content: `[min, max]` or `{min: 1, max: 2}`.
struct Scope {
    constexpr Scope() = default;
    constexpr Scope(float min, float max) : min(min), max(max) {}

    static Scope FromContent(const Engine::ContentNode& node);

    float Medium() const { return (min + max) * 0.5f; }
    bool IsReversed() const { return min > max; }
    bool Contains(float value) const { return ClampValue(value) == value; }
    float ClampValue(float value) const;
    std::string ToString() const;

    bool operator==(const Scope&) const = default;

    float min = 0.0f;
    float max = 0.0f;
};

}  // namespace GameCore
