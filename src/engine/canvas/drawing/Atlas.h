#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/canvas/drawing/Pixels.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace Engine {

class Font;
class Sprite;

/// The side of a line on which `Dot(normal, point) <= limit`.
struct HalfPlane {
    Vector2 normal;
    float limit = 0.0f;
};

/// Where a picture can show anything, in the atlas's texture coordinates: smooth sampling reads only clear texels
/// beyond any of `outside`, and within all of `clear`.
struct AtlasOutline {
    std::vector<HalfPlane> outside;
    std::vector<HalfPlane> clear;  ///< none if the picture has no clear middle
};

/// Where a picture lies in the atlas. `uv` has a negative height, because pages are stored top row first.
struct AtlasRegion {
    int page = 0;
    Rect uv;
    Rect bounds;  ///< px; for a character, relative to the pen on the baseline
    /// The middle of a sprite with a border, where it is of one colour across and changes evenly from top to bottom.
    struct Middle {
        Color top;  ///< straight alpha, at the edge of the border
        Color bottom;
    };

    bool plain = false;  ///< white all over, so that it can be drawn without reading the atlas
    /// If it has one, its stretched middle can be drawn plain, with the colours at its corners.
    std::optional<Middle> middle;
    /// A sprite's; none for the other pictures.
    std::shared_ptr<const AtlasOutline> outline;
    bool opaque = false;  ///< No texel of it lets anything through.
};

/// Packs sprites and characters, drawn at the size that they are shown at, into a few large textures.
/// It keeps no pixels: the overlay pass takes them away as uploads.
class Atlas {
public:
    struct Upload {
        int page;
        Vector2Int position;
        Pixels pixels;
    };

    /// A character may start at this many places within a pixel, which keeps small text evenly spaced.
    static constexpr int GlyphPhases = 4;

    /// Starts afresh when pictures of earlier frames have filled it. Regions last until the next call.
    void BeginFrame();

    const AtlasRegion& White();
    /// The cross-section of a white line `thickness` pixels wide, with a clear pixel above and below for smooth edges.
    const AtlasRegion& Stroke(float thickness);
    const AtlasRegion& Find(const Sprite& sprite, float pixelsPerUnit);
    /// `size` and `outline` are in pixels.
    const AtlasRegion& Find(const Font& font, char32_t character, float size, int phase, float outline);

    /// Until `DrawGathered` or the next frame, once a large sprite not yet in the atlas is looked for, nothing more is
    /// added: each region found from then on is a stand-in, and each sprite looked for that the atlas lacks, large or
    /// small, is noted, so that what was painted can be painted again once `DrawGathered` has drawn all of them at the
    /// same time.
    void GatherNewSprites() { _mayGather = true; }
    bool IsGathering() const { return _gathering.has_value(); }
    /// Draws the sprites noted, on threads of their own, for the next `Find` of each; ends the gathering.
    void DrawGathered();

    const std::vector<Vector2Int>& PageSizes() const { return _pages; }
    /// The rows from the top of the page that hold pictures; those below hold none yet.
    int RowsUsed(int page) const { return _rowsUsed[page]; }
    /// Changes whenever the atlas starts afresh.
    int Generation() const { return _generation; }
    std::vector<Upload> TakeUploads() { return std::exchange(_uploads, {}); }

private:
    /// Where the pictures of the shared page reach down to, over a run of its columns.
    struct Span {
        int x;
        int y;
        int width;
    };
    struct Place {
        int page;
        Vector2Int position;
        Vector2Int room;  ///< what it holds for the picture and its gutter: on a page of its own, all of the page
    };
    /// What a region was drawn from: a sprite, a font or nothing (white and strokes), with its size and settings.
    struct Key {
        const void* source = nullptr;
        char32_t character = 0;
        int a = 0, b = 0, c = 0;

        bool operator==(const Key&) const = default;
    };
    /// Every character of every label is looked up each frame, so the regions are found by hash.
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    /// A sprite noted while gathering, at the size it is to be drawn.
    struct Wanted {
        const Sprite* sprite;
        Vector2Int size;
        Key key;
    };

    AtlasRegion Add(const Pixels& pixels);
    Place Allocate(Vector2Int size);
    std::optional<Vector2Int> AllocateOnSkyline(Vector2Int size);

    /// Regions stay where they are as others are added.
    std::unordered_map<Key, AtlasRegion, KeyHash> _regions;
    std::vector<Vector2Int> _pages;
    std::vector<int> _rowsUsed;  ///< Of each page.
    std::optional<int> _sharedPage;
    std::vector<Span> _skyline;  ///< Of the shared page, from left to right across it.
    std::vector<Upload> _uploads;
    std::optional<int64_t> _firstFrameArea;  ///< px
    int _generation = 0;
    bool _mayGather = false;
    bool _drewAhead = false;  ///< in the frame before
    std::optional<std::vector<Wanted>> _gathering;
    std::vector<std::pair<Key, std::optional<Pixels>>> _drawnAhead;  ///< by `DrawGathered`, until each is added
    AtlasRegion _standIn;
};

}  // namespace Engine
