#pragma once

#include "engine/core/Geometry.h"

namespace Engine {

class ContentNode;
class Linker;
class Remapper;
template <class T>
struct Codec;

/// One of the nine points of a rectangle. In content: `top-left`, `top`, `top-right`, `left`, `center`, `right`,
/// `bottom-left`, `bottom`, `bottom-right`.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct Codec<Alignment> {
    static void Read(const ContentNode& node, Alignment& value, Linker& linker);
    static void Copy(Alignment from, Alignment& to, const Remapper&) { to = from; }
};

/// (0, 0) is the lower-left corner and (1, 1) the upper-right.
constexpr Vector2 ToPoint(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {index % 3 * 0.5f, 1.0f - index / 3 * 0.5f};
}

/// Doubles as the index into a `Vector2`.
enum Axis : int { AxisX, AxisY };

/// Distances inwards from the four edges. In content: `16`, `[horizontal, vertical]` or `[left, top, right, bottom]`.
struct Insets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    static Insets FromContent(const ContentNode& node);
    /// From one, two or four numbers, as in content.
    static std::optional<Insets> FromList(std::span<const float> values);

    Vector2 Low() const { return {left, bottom}; }
    Vector2 High() const { return {right, top}; }
    Vector2 Total() const { return Low() + High(); }
    Rect Grow(const Rect& rect) const { return Rect::FromMinMax(rect.Min() - Low(), rect.Max() + High()); }

    bool operator==(const Insets&) const = default;
};

}  // namespace Engine
