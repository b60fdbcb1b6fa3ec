#pragma once

#include <memory>
#include <string>

#include "engine/canvas/Alignment.h"

namespace Engine {

struct Pixels;

/// An SVG picture of content/sprites/, or none. Cheap to copy; equal when it is the same picture.
class Sprite {
public:
    Sprite() = default;

    /// `name` is the path below content/sprites/ without ".svg". Throws if there is no such picture.
    static Sprite Load(std::string_view name);
    /// Plain white, to be tinted; its name is "solid".
    static Sprite Solid();
    /// A name written in content; none, and logged, where there is no such picture.
    static Sprite FromContent(const ContentNode& name);

    explicit operator bool() const { return _source != nullptr; }
    bool operator==(const Sprite&) const = default;

    bool IsSolid() const;
    /// Empty for none.
    const std::string& Name() const;
    /// Canvas units: the `viewBox` of the file.
    Vector2 Size() const;
    /// The edges that keep their size when the picture is stretched: `data-slice` of the file.
    Insets Border() const;
    /// The picture's own pivot as a fraction of its size, from the bottom left: `data-pivot` of the file, or the
    /// centre.
    Vector2 Pivot() const;

    Pixels Rasterise(Vector2Int size) const;
    const void* Identity() const { return _source.get(); }

private:
    struct Source;

    explicit Sprite(std::shared_ptr<const Source> source) : _source(std::move(source)) {}

    std::shared_ptr<const Source> _source;
};

}  // namespace Engine
