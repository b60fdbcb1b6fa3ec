#include "engine/canvas/drawing/Atlas.h"

#include <malloc.h>

#include <bit>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/canvas/text/Font.h"
#include "engine/core/Process.h"

namespace Engine {

namespace {

/// 16 MB at 4 bytes a pixel, of which the device holds only the rows that the pictures reach: a battle's interface
/// at 1280x720 reaches 217 rows down, packed beside its tallest pictures.
constexpr int SharedPageSide = 2048;
constexpr int LargestSharedSide = 1024;
/// Many devices take no texture wider or taller than this.
constexpr int LargestPageSide = 4096;
/// With its gutter on both sides and the texel that keeps a page of its own from being a power of two across, such a
/// picture's page is still no larger than `LargestPageSide`.
constexpr int LargestSpriteSide = LargestPageSide - 3;
constexpr int64_t PixelBudget = 2LL * SharedPageSide * SharedPageSide;
constexpr float SizeSteps = 4.0f;  ///< a pixel
/// A sprite drawn at this many pixels or more takes milliseconds, such as a screen's backdrop or a map.
constexpr int64_t LargeSpriteArea = 256 * 256;

/// Repeats the outermost pixels once before the picture and after it on to the end of `room`, so that smooth sampling
/// never reaches a neighbour, nor a texel that no picture was drawn into.
Pixels WithGutter(const Pixels& source, Vector2Int room) {
    Pixels result = Pixels::Blank(room);
    const Vector2Int last = source.size - 1;
    for (int y = 0; y < result.size.y; y++) {
        const int row = Clamp(y - 1, 0, last.y);
        std::copy_n(source.At(0, row), Pixels::Channels, result.At(0, y));
        std::copy_n(source.At(0, row), source.size.x * Pixels::Channels, result.At(1, y));
        for (int x = source.size.x + 1; x < result.size.x; x++) {
            std::copy_n(source.At(last.x, row), Pixels::Channels, result.At(x, y));
        }
    }
    return result;
}

/// White, with a clear pixel all round so that the edges stay soft when the text is turned or scaled.
Pixels ToPixels(const GlyphBitmap& glyph) {
    Pixels pixels = Pixels::Blank({glyph.width + 2, glyph.height + 2});
    for (int y = 0; y < glyph.height; y++) {
        for (int x = 0; x < glyph.width; x++) {
            std::fill_n(pixels.At(x + 1, y + 1), Pixels::Channels, glyph.coverage[y * glyph.width + x]);
        }
    }
    return pixels;
}

bool IsOpaque(const Pixels& pixels) {
    for (size_t alpha = Pixels::Channels - 1; alpha < pixels.rgba.size(); alpha += Pixels::Channels) {
        if (pixels.rgba[alpha] != 255) return false;
    }
    return true;
}

/// Pixels of a slice's edge that smooth sampling and the snapping of the slices to the screen may reach past it.
constexpr int SliceReach = 2;

constexpr float RowTolerance = 1.0f;  ///< of 255, between a row and the straight line through the first and last

Vector4 PixelAt(const Pixels& pixels, int x, int y) {
    const uint8_t* pixel = pixels.At(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

Color Straight(Vector4 premultiplied) {
    const float alpha = premultiplied.a / 255.0f;
    return {premultiplied.r / 255.0f / alpha, premultiplied.g / 255.0f / alpha, premultiplied.b / 255.0f / alpha,
            alpha};
}

/// The colours at the top and the bottom edge of the middle within a sprite's border, if each row of it, and a little
/// beyond, is of one colour, the rows change evenly from top to bottom, and none is clear.
std::optional<AtlasRegion::Middle> MiddleShade(const Pixels& pixels, const Sprite& sprite) {
    const Insets border = sprite.Border();
    if (border == Insets()) return std::nullopt;
    const Vector2 scale = Vector2(pixels.size) / sprite.Size();
    const Vector2 sliceLow = Vector2(border.left, border.top) * scale;
    const Vector2 sliceHigh = Vector2(pixels.size) - Vector2(border.right, border.bottom) * scale;
    const Vector2Int low = glm::max(Vector2Int(glm::floor(sliceLow)) - SliceReach, 0);
    const Vector2Int high = glm::min(Vector2Int(glm::ceil(sliceHigh)) + SliceReach, pixels.size);
    if (low.x >= high.x || low.y + 1 >= high.y) return std::nullopt;

    const Vector4 first = PixelAt(pixels, low.x, low.y), last = PixelAt(pixels, low.x, high.y - 1);
    // The colour at a height in pixels from the top, on the line through the middles of the first and the last row.
    const auto along = [&](float y) { return first + (last - first) * ((y - low.y - 0.5f) / (high.y - 1 - low.y)); };
    for (int y = low.y; y < high.y; y++) {
        const Vector4 row = PixelAt(pixels, low.x, y);
        if (row.a <= 0.0f || glm::any(glm::greaterThan(glm::abs(row - along(y + 0.5f)), Vector4(RowTolerance)))) {
            return std::nullopt;
        }
        for (int x = low.x + 1; x < high.x; x++) {
            if (PixelAt(pixels, x, y) != row) return std::nullopt;
        }
    }
    return AtlasRegion::Middle{Straight(along(sliceLow.y)), Straight(along(sliceHigh.y))};
}

/// How far from a texel's centre, along each axis, smooth sampling may still read it, with room for rounding; texels.
constexpr float SampleReach = 1.5f;
/// A clear middle less than this far from the centre to its sides is not worth the pieces drawn round it; texels.
constexpr float LeastClearMiddle = 4.0f;

/// The directions of the sides of an outline, the first four and their opposites.
const std::array<Vector2, 8>& OutlineDirections() {
    static constexpr float Slant = std::numbers::sqrt2_v<float> / 2.0f;
    static const std::array<Vector2, 8> directions{
        Vector2(1.0f, 0.0f),  Vector2(Slant, Slant),   Vector2(0.0f, 1.0f),  Vector2(-Slant, Slant),
        Vector2(-1.0f, 0.0f), Vector2(-Slant, -Slant), Vector2(0.0f, -1.0f), Vector2(Slant, -Slant)};
    return directions;
}

/// An eight-sided outline round the texels of `pixels` that are not clear, and a clear middle round their centre if
/// they have one (eight-sided for a ring, an upright box for a frame, whichever is larger); in the texture coordinates
/// `uv` at which `pixels` lie. The gutter is taken into account.
std::shared_ptr<const AtlasOutline> OutlineOf(const Pixels& pixels, const Rect& uv) {
    const auto& directions = OutlineDirections();
    const Vector2 centre = Vector2(pixels.size) * 0.5f;
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    std::array<float, 8> reach;
    reach.fill(-Infinity);
    // The clear middle as an even octagon, by its distance from the centre to each side, and as a box of the
    // picture's proportions, by its share of the picture's half size.
    float octagon = Infinity, box = Infinity;
    const Vector2Int last = pixels.size - 1;
    const auto shows = [&](int x, int y) {
        const uint8_t* pixel = pixels.At(Clamp(x, 0, last.x), Clamp(y, 0, last.y));
        return (pixel[0] | pixel[1] | pixel[2] | pixel[3]) != 0;
    };
    const auto take = [&](int x, int y) {
        const Vector2 texel(x + 0.5f, y + 0.5f);
        // A middle is clear of this texel if some side of it keeps the texel's reach beyond.
        float apart = -Infinity;
        for (size_t side = 0; side < directions.size(); side++) {
            const Vector2 direction = directions[side];
            reach[side] = std::max(reach[side], Dot(direction, texel));
            const float spread = SampleReach * (std::abs(direction.x) + std::abs(direction.y));
            apart = std::max(apart, Dot(direction, texel - centre) - spread);
        }
        octagon = std::min(octagon, apart);
        const Vector2 away = (glm::abs(texel - centre) - SampleReach) / centre;
        box = std::min(box, std::max(away.x, away.y));
    };
    // Along a row the reach in every direction is greatest at its first or last texel that shows, and both middles,
    // even about the centre column, are bounded by the texels that show nearest to that column on either side.
    const int middle = pixels.size.x / 2;
    for (int y = -1; y <= pixels.size.y; y++) {
        int from = -1;
        while (from <= pixels.size.x && !shows(from, y)) from++;
        if (from > pixels.size.x) continue;
        int to = pixels.size.x;
        while (!shows(to, y)) to--;
        int left = Clamp(middle, from, to);
        while (!shows(left, y)) left--;
        int right = Clamp(middle, from, to);
        while (!shows(right, y)) right++;
        for (const int x : {from, to, left, right}) take(x, y);
    }

    // Texels, from the top left corner, to texture coordinates: texel = scale * uv + shift.
    const Vector2 scale(pixels.size.x / uv.width, -pixels.size.y / uv.height);
    const Vector2 shift(-uv.x * scale.x, pixels.size.y - uv.y * scale.y);
    const auto inUv = [&](Vector2 direction, float limit) {
        return HalfPlane{direction * scale, limit - Dot(direction, shift)};
    };
    auto outline = std::make_shared<AtlasOutline>();
    if (std::isinf(reach[0])) {
        // Wholly clear: no point is kept.
        outline->outside.push_back({{}, -1.0f});
        return outline;
    }
    for (size_t side = 0; side < directions.size(); side++) {
        const Vector2 direction = directions[side];
        const float spread = SampleReach * (std::abs(direction.x) + std::abs(direction.y));
        outline->outside.push_back(inUv(direction, reach[side] + spread));
    }
    const Vector2 boxHalf = centre * box;
    const float octagonArea = 8.0f * std::tan(Pi / 8.0f) * octagon * octagon;
    if (box > 0.0f && 4.0f * boxHalf.x * boxHalf.y > octagonArea &&
        std::min(boxHalf.x, boxHalf.y) >= LeastClearMiddle) {
        for (const Vector2& direction : {Vector2(1.0f, 0.0f), Vector2(0.0f, 1.0f)}) {
            const float half = Dot(direction, boxHalf);
            outline->clear.push_back(inUv(direction, Dot(direction, centre) + half));
            outline->clear.push_back(inUv(-direction, -Dot(direction, centre) + half));
        }
    } else if (octagon >= LeastClearMiddle) {
        for (const Vector2& direction : directions) {
            outline->clear.push_back(inUv(direction, Dot(direction, centre) + octagon));
        }
    }
    return outline;
}

}  // namespace

size_t Atlas::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<const void*>()(key.source);
    for (const uint32_t part : {static_cast<uint32_t>(key.character), static_cast<uint32_t>(key.a),
                                static_cast<uint32_t>(key.b), static_cast<uint32_t>(key.c)}) {
        hash = (hash ^ part) * 0x100000001b3ULL;
    }
    return hash ^ (hash >> 29);
}

void Atlas::BeginFrame() {
    _mayGather = false;
    _gathering.reset();
    _drawnAhead.clear();
#ifdef __GLIBC__
    // The threads that drew sprites ahead took their pixels from allocator arenas of their own, which would otherwise
    // keep those pages for good once the pixels are added and freed.
    if (std::exchange(_drewAhead, false)) malloc_trim(0);
#endif
    int64_t area = 0;
    for (const Vector2Int& size : _pages) area += static_cast<int64_t>(size.x) * size.y;
    // On a large screen one frame alone can pass the budget, and must not start it afresh for ever.
    if (!_firstFrameArea && area > 0) _firstFrameArea = area;
    if (area < std::max(PixelBudget, 2 * _firstFrameArea.value_or(0))) return;
    const int generation = _generation + 1;
    *this = {};
    _generation = generation;
}

const AtlasRegion& Atlas::White() {
    if (_gathering && !_regions.contains({})) return _standIn;
    const auto [entry, isNew] = _regions.try_emplace({});
    if (isNew) {
        entry->second = Add(Sprite::Solid().Rasterise({1, 1}));
        entry->second.plain = true;
        entry->second.opaque = true;
    }
    return entry->second;
}

const AtlasRegion& Atlas::Stroke(float thickness) {
    const int rows = Clamp(RoundToInt(thickness), 1, LargestSharedSide);
    if (_gathering && !_regions.contains({nullptr, 0, rows, 0, 0})) return _standIn;
    const auto [entry, isNew] = _regions.try_emplace({nullptr, 0, rows, 0, 0});
    if (isNew) {
        Pixels pixels = Pixels::Blank({1, rows + 2});
        std::fill_n(pixels.At(0, 1), rows * Pixels::Channels, 255);
        entry->second = Add(pixels);
    }
    return entry->second;
}

const AtlasRegion& Atlas::Find(const Sprite& sprite, float pixelsPerUnit) {
    if (sprite.IsSolid()) return White();
    const Vector2 native = sprite.Size();
    const float scale = std::min(pixelsPerUnit, LargestSpriteSide / std::max(native.x, native.y));
    const Vector2Int size = glm::max(Vector2Int(glm::round(native * scale)), 1);
    const Key key{sprite.Identity(), 0, size.x, size.y, 0};
    if (const auto found = _regions.find(key); found != _regions.end()) return found->second;

    std::optional<Pixels> pixels;
    const auto ahead = std::ranges::find(_drawnAhead, key, &std::pair<Key, std::optional<Pixels>>::first);
    if (ahead != _drawnAhead.end()) {
        pixels = std::move(ahead->second);
        _drawnAhead.erase(ahead);
    } else {
        const bool large = static_cast<int64_t>(size.x) * size.y >= LargeSpriteArea;
        if (large && _mayGather && !_gathering) _gathering.emplace();
        if (_gathering) {
            _gathering->push_back({&sprite, size, key});
            return _standIn;
        }
    }
    // One that could not be drawn ahead fails here, as it would have.
    if (!pixels) pixels = sprite.Rasterise(size);
    AtlasRegion& region = _regions[key] = Add(*pixels);
    region.opaque = IsOpaque(*pixels);
    region.middle = MiddleShade(*pixels, sprite);
    region.outline = OutlineOf(*pixels, region.uv);
    return region;
}

void Atlas::DrawGathered() {
    _mayGather = false;
    if (!_gathering) return;
    std::vector<Wanted> wanted = std::move(*_gathering);
    _gathering.reset();
    std::erase_if(wanted, [&, seen = std::vector<Key>()](const Wanted& each) mutable {
        if (std::ranges::find(seen, each.key) != seen.end()) return true;
        seen.push_back(each.key);
        return false;
    });
    // The largest first, so that the small ones fill in round them rather than one large one ending last.
    std::ranges::stable_sort(wanted, std::greater(),
                             [](const Wanted& each) { return static_cast<int64_t>(each.size.x) * each.size.y; });
    std::vector<std::optional<Pixels>> drawn(wanted.size());
    Process::ForEachInParallel(static_cast<int>(wanted.size()), [&](int index) {
        try {
            drawn[index] = wanted[index].sprite->Rasterise(wanted[index].size);
        } catch (...) {
            // Left to be drawn again where it is added.
        }
    });
    for (size_t index = 0; index < wanted.size(); index++) {
        _drawnAhead.emplace_back(wanted[index].key, std::move(drawn[index]));
    }
    _drewAhead = true;
}

const AtlasRegion& Atlas::Find(const Font& font, char32_t character, float size, int phase, float outline) {
    const int sizeSteps = std::max(RoundToInt(size * SizeSteps), 1);
    const int outlineSteps = RoundToInt(outline * SizeSteps);
    if (_gathering && !_regions.contains({&font, character, sizeSteps, phase, outlineSteps})) return _standIn;
    const auto [entry, isNew] = _regions.try_emplace({&font, character, sizeSteps, phase, outlineSteps});
    if (isNew) {
        const float shift = static_cast<float>(phase) / GlyphPhases;
        const GlyphBitmap glyph = font.Rasterise(character, sizeSteps / SizeSteps, shift, outlineSteps / SizeSteps);
        entry->second = Add(ToPixels(glyph));
        entry->second.bounds.x = glyph.left - 1.0f;
        entry->second.bounds.y = glyph.top - glyph.height - 1.0f;
    }
    return entry->second;
}

AtlasRegion Atlas::Add(const Pixels& pixels) {
    const Place place = Allocate(pixels.size + 2);
    _uploads.push_back({place.page, place.position, WithGutter(pixels, place.room)});

    const Vector2 pageSize = _pages[place.page];
    const Vector2 size = pixels.size;
    const Vector2 top = Vector2(place.position + 1) / pageSize;
    const Vector2 span = size / pageSize;
    return {place.page, {top.x, top.y + span.y, span.x, -span.y}, {0.0f, 0.0f, size.x, size.y}};
}

Atlas::Place Atlas::Allocate(Vector2Int size) {
    if (std::max(size.x, size.y) > LargestSharedSide) {
        // The renderer compiles the programs that draw from a page once more for each kind of page, told apart by
        // which of its sides are a power of two. Those of the shared pages are; so no side of a page of its own is,
        // as it is a texel longer than the picture needs where it would be: the first such page that a screen shows,
        // such as the shop's at 4095 by 130, then has nothing to compile on an empty shader cache. The gutter goes on
        // over that texel, so that it reads as the edge of the page did.
        const auto notAPowerOfTwo = [](int side) {
            return std::has_single_bit(static_cast<unsigned>(side)) ? side + 1 : side;
        };
        _pages.emplace_back(notAPowerOfTwo(size.x), notAPowerOfTwo(size.y));
        _rowsUsed.push_back(size.y);
        return {static_cast<int>(_pages.size()) - 1, {}, _pages.back()};
    }
    if (_sharedPage) {
        if (const auto position = AllocateOnSkyline(size)) return {*_sharedPage, *position, size};
    }
    _sharedPage = static_cast<int>(_pages.size());
    _pages.emplace_back(SharedPageSide, SharedPageSide);
    _rowsUsed.push_back(0);
    _skyline = {{0, 0, SharedPageSide}};
    return {*_sharedPage, *AllocateOnSkyline(size), size};
}

std::optional<Vector2Int> Atlas::AllocateOnSkyline(Vector2Int size) {
    // The place whose bottom is highest, and of those the one furthest left: starting at each span, a picture rests on
    // the lowest of the spans that it covers.
    std::optional<Vector2Int> best;
    size_t bestFirst = 0;
    for (size_t first = 0; first < _skyline.size(); first++) {
        const int x = _skyline[first].x;
        if (x + size.x > SharedPageSide) break;
        int y = 0;
        for (size_t span = first; span < _skyline.size() && _skyline[span].x < x + size.x; span++) {
            y = std::max(y, _skyline[span].y);
        }
        if (y + size.y > SharedPageSide || (best && y >= best->y)) continue;
        best = Vector2Int(x, y);
        bestFirst = first;
    }
    if (!best) return std::nullopt;

    // The picture's top becomes a span of its own; those that it covers wholly go, and one that it covers in part keeps
    // the rest of its width.
    const int right = best->x + size.x;
    size_t last = bestFirst;
    while (last < _skyline.size() && _skyline[last].x + _skyline[last].width <= right) last++;
    if (last < _skyline.size() && _skyline[last].x < right) {
        _skyline[last].width -= right - _skyline[last].x;
        _skyline[last].x = right;
    }
    _skyline.erase(_skyline.begin() + static_cast<std::ptrdiff_t>(bestFirst),
                   _skyline.begin() + static_cast<std::ptrdiff_t>(last));
    _skyline.insert(_skyline.begin() + static_cast<std::ptrdiff_t>(bestFirst), {best->x, best->y + size.y, size.x});
    _rowsUsed[*_sharedPage] = std::max(_rowsUsed[*_sharedPage], best->y + size.y);
    return best;
}

}  // namespace Engine
