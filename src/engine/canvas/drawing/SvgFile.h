#pragma once

#include <string>

#include "engine/canvas/Alignment.h"
#include "engine/canvas/drawing/Pixels.h"

namespace Engine {

/// An SVG file of the content, ready to be drawn at any size.
class SvgFile {
public:
    /// Throws a `ContentError` if it has no `viewBox`, or if its `svg` tag is never closed.
    explicit SvgFile(std::string path);

    /// Logs an error for each feature that it uses and that would be drawn wrongly or not at all.
    void ReportUnsupported() const;

    Vector2 Size() const { return _viewBox.Size(); }
    Insets Slices() const { return _slices; }
    /// Shares of the size, from the lower-left corner.
    Vector2 Pivot() const { return _pivot; }
    /// A large picture drawn before, in this run or an earlier one, is read back as it was kept.
    Pixels Rasterise(Vector2Int size) const;
    /// How many pictures the rasteriser has drawn in this process.
    static int Rasterised();

private:
    std::string _path;
    std::string _text;
    Rect _viewBox;
    Insets _slices;
    Vector2 _pivot{0.5f};
};

}  // namespace Engine
