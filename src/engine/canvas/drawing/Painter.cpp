#include "engine/canvas/drawing/Painter.h"

#include "engine/core/Screen.h"

namespace Engine {

namespace {

constexpr float ScaleTolerance = 0.002f;
constexpr float ScaleStepsPerDoubling = 2.0f;
constexpr float ZoomStepsPerDoubling = 4.0f;
constexpr float SmallestScale = 0.25f;
constexpr float LargestScale = 8.0f;
constexpr float ShineSlant = 0.25f;  ///< The share of the shine's way that it spends crossing the height.
constexpr size_t MaxCorners = 16;
constexpr float LeastPlainArea = 128.0f * 128.0f;  ///< px
/// Leaving out the clear parts of a picture takes more triangles, which pays only for a large one.
constexpr float LeastOutlinedArea = 64.0f * 64.0f;  ///< px
constexpr float ParallelTolerance = 1e-5f;          ///< of the quad's size
/// How far inside the outline a clear middle must lie to be left out; texture coordinates, a small share of a texel.
constexpr float InsideMargin = 1e-5f;

float RoundToStep(float ratio, float stepsPerDoubling) {
    return std::exp2(std::round(std::log2(ratio) * stepsPerDoubling) / stepsPerDoubling);
}

std::array<Vector2, 4> CornersOf(const Rect& rect) {
    return {rect.Min(), Vector2(rect.x, rect.YMax()), rect.Max(), Vector2(rect.XMax(), rect.y)};
}

}  // namespace

Painter::Polygon::Polygon(std::span<const Corner> corners) {
    for (const Corner& corner : corners) push_back(corner);
}

Painter::Polygon& Painter::Polygon::operator=(const Polygon& other) {
    if (this != &other) {
        _size = 0;
        for (const Corner& corner : other) push_back(corner);
    }
    return *this;
}

void Painter::Polygon::push_back(const Corner& corner) {
    if (_size == Capacity) throw std::length_error("a painted shape has too many corners");
    std::construct_at(Data() + _size++, corner);
}

void Painter::Polygon::push_front(const Corner& corner) {
    if (_size == Capacity) throw std::length_error("a painted shape has too many corners");
    const Corner first = corner;
    std::construct_at(Data() + _size);
    std::copy_backward(begin(), end(), end() + 1);
    _size++;
    Data()[0] = first;
}

Painter::Painter(DrawList& list, Atlas& atlas, const Setup& setup) : _list(list), _atlas(atlas), _setup(setup) {
    _state.clip = setup.clip;
    _clipLow = glm::round(setup.clip.Min());
    _clipHigh = glm::round(setup.clip.Max());
    const Matrix4& matrix = setup.toScreen;
    _isFlat = matrix[0].w == 0.0f && matrix[1].w == 0.0f && matrix[3].w == 1.0f;

    const Vector2 origin = ToScreen({});
    const float scale = std::max(Distance(ToScreen({1.0f, 0.0f}), origin), Distance(ToScreen({0.0f, 1.0f}), origin));
    const float ratio = Clamp(scale / setup.canvasScale, SmallestScale, LargestScale);
    _pixelsPerUnit = setup.canvasScale * RoundToStep(ratio, ScaleStepsPerDoubling);

    const Vector4 basis = Vector4(matrix[0].x, matrix[0].y, matrix[1].x, matrix[1].y) / _pixelsPerUnit;
    _isPixelAligned = matrix[3].w == 1.0f && glm::distance(basis, Vector4(1.0f, 0.0f, 0.0f, 1.0f)) < ScaleTolerance;
}

float Painter::PixelsPerUnit(float zoom) const { return _pixelsPerUnit * RoundToStep(zoom, ZoomStepsPerDoubling); }

Vector2 Painter::ToScreen(Vector2 point) const {
    const Matrix4& matrix = _setup.toScreen;
    // Nearly every canvas lies flat on the screen, where the depth and the division drop out and leave the same sums.
    if (_isFlat) return Vector2(matrix[0]) * point.x + Vector2(matrix[1]) * point.y + Vector2(matrix[3]);
    const Vector4 projected = matrix * Vector4(point, 0.0f, 1.0f);
    return Vector2(projected) / projected.w;
}

Vector2 Painter::Snap(Vector2 point) const {
    if (!_isPixelAligned) return point;
    const Vector2 onScreen = ToScreen(point);
    // The bias keeps edges that lie exactly between two pixels from parting on a rounding error.
    return point + (glm::floor(onScreen + 0.51f) - onScreen) / _pixelsPerUnit;
}

void Painter::Quad(const Rect& rect, const AtlasRegion& region, Color color) {
    if (!rect.IsEmpty()) Quad(CornersOf(rect), region, color);
}

void Painter::Quad(const std::array<Vector2, 4>& corners, const AtlasRegion& region, Color color) {
    _state.page = region.page;
    // A plain quad needs a draw call of its own, which pays only for a large one.
    const auto across = [&](int from, int to) { return ToScreen(corners[to]) - ToScreen(corners[from]); };
    const Vector2 side = across(0, 1), other = across(0, 3);
    const float area = std::abs(side.x * other.y - side.y * other.x);
    _state.plain = region.plain && area >= LeastPlainArea;
    // Pieces of a quad sample the picture as the whole quad would only where its texture coordinates follow its
    // position evenly: a parallelogram under a transform without perspective.
    const Vector2 skew = corners[0] + corners[2] - corners[1] - corners[3];
    const float reach = Distance(corners[0], corners[2]) + Distance(corners[1], corners[3]);
    const bool linear = Length(skew) <= ParallelTolerance * reach && IsAffine();
    // Such as a screen's backdrop: what was painted before it would be drawn only to be drawn over.
    if (HidesTheScreen(corners, region, color)) _list.Clear();
    Fill(corners, region.uv, color,
         region.outline && linear && area >= LeastOutlinedArea ? region.outline.get() : nullptr);
}

void Painter::Picture(const Rect& rect, std::shared_ptr<RenderTexture> picture, Color color) {
    _state.picture = std::move(picture);
    _state.plain = false;
    Fill(CornersOf(rect), {0.0f, 0.0f, 1.0f, 1.0f}, color);
    _state.picture = nullptr;
}

void Painter::Shaded(const Rect& rect, Color bottom, Color top) {
    _shade = Shade{rect, bottom, top};
    Quad(rect, _atlas.White(), Color::White);
    _shade.reset();
}

bool Painter::IsAffine() const {
    const Matrix4& matrix = _setup.toScreen;
    return matrix[0].w == 0.0f && matrix[1].w == 0.0f && matrix[3].w > 0.0f;
}

bool Painter::HidesTheScreen(const std::array<Vector2, 4>& corners, const AtlasRegion& region, Color color) const {
    const Matrix4& matrix = _setup.toScreen;
    // Upright and unturned, so that the quad's corners on the screen are those of a box.
    const bool upright = _isFlat && matrix[0].y == 0.0f && matrix[1].x == 0.0f;
    if (!region.opaque || !upright || _shade || _setup.gradient || !_cuts.empty() || !_state.holes.empty() ||
        (color * _setup.tint).a < 1.0f) {
        return false;
    }
    const Vector2 screen = Screen::Size();
    const Vector2 low = glm::min(ToScreen(corners[0]), ToScreen(corners[2]));
    const Vector2 high = glm::max(ToScreen(corners[0]), ToScreen(corners[2]));
    const auto covers = [&](Vector2 from, Vector2 to) {
        return from.x <= 0.0f && from.y <= 0.0f && to.x >= screen.x && to.y >= screen.y;
    };
    return covers(low, high) && covers(_clipLow, _clipHigh);
}

void Painter::Fill(const std::array<Vector2, 4>& corners, const Rect& uv, Color color, const AtlasOutline* outline) {
    const std::array<Vector2, 4> uvs = CornersOf(uv);
    const Corner quad[] = {{corners[0], uvs[0]}, {corners[1], uvs[1]}, {corners[2], uvs[2]}, {corners[3], uvs[3]}};
    std::span<const Corner> shape = quad;
    Polygon rest;
    for (const HalfPlane& cut : _cuts) {
        rest = Cut(shape, cut);
        shape = rest;
    }
    if (outline) return EmitOutlined(shape, *outline, color);
    EmitBands(shape, color);
}

// Clear texels add nothing to what is drawn, so what lies beyond the picture's outline, or within its clear middle, is
// left out. The ring between the outline and the middle is made of triangles that share whole sides, so that no pixel
// along a seam can fall between two of them.
void Painter::EmitOutlined(std::span<const Corner> polygon, const AtlasOutline& outline, Color color) {
    Polygon outer(polygon);
    for (const HalfPlane& side : outline.outside) outer = Cut(outer, side, &Corner::uv);
    const auto isClear = [&](const Corner& corner) {
        return std::ranges::all_of(outline.clear,
                                   [&](const HalfPlane& side) { return Dot(side.normal, corner.uv) <= side.limit; });
    };
    // Such as the middle slice of a hollow frame.
    if (outer.size() < 3 || (!outline.clear.empty() && std::ranges::all_of(outer, isClear))) return;
    Polygon inner = outer;
    for (const HalfPlane& side : outline.clear) inner = Cut(inner, side, &Corner::uv);
    if (outline.clear.empty() || !LiesWithin(inner, outer)) return EmitBands(outer, color);

    // Both go round a point of the middle; taken in the order of their angles about it, each next corner of either
    // makes a triangle with the current corner of the other.
    Vector2 centre(0.0f);
    for (const Corner& corner : inner) centre += corner.uv / static_cast<float>(inner.size());
    const auto angleOf = [&](const Corner& corner) {
        const Vector2 away = corner.uv - centre;
        return std::atan2(away.y, away.x);
    };
    const auto byAngle = [&](const Corner& one, const Corner& other) { return angleOf(one) < angleOf(other); };
    std::ranges::sort(outer, byAngle);
    const float start = angleOf(outer.front());
    const auto turned = [&](const Corner& corner) {
        const float angle = angleOf(corner) - start;
        return angle < 0.0f ? angle + 2.0f * Pi : angle;
    };
    std::ranges::sort(inner, {}, turned);
    // The inner corner last before the first outer one comes first, and again last.
    inner.push_front(inner.back());
    const size_t outerCount = outer.size(), innerCount = inner.size() - 1;
    const auto innerAngle = [&](size_t index) {
        return index == 0 ? turned(inner[0]) - 2.0f * Pi : turned(inner[index]);
    };
    const auto outerAngle = [&](size_t index) { return index == outerCount ? 2.0f * Pi : turned(outer[index]); };
    size_t onOuter = 0, onInner = 0;
    while (onOuter < outerCount || onInner < innerCount) {
        const Corner& here = outer[onOuter % outerCount];
        if (onInner == innerCount || (onOuter < outerCount && outerAngle(onOuter + 1) <= innerAngle(onInner + 1))) {
            const Corner triangle[] = {here, outer[(onOuter + 1) % outerCount], inner[onInner]};
            EmitBands(triangle, color);
            onOuter++;
        } else {
            const Corner triangle[] = {here, inner[onInner + 1], inner[onInner]};
            EmitBands(triangle, color);
            onInner++;
        }
    }
}

bool Painter::LiesWithin(std::span<const Corner> inner, std::span<const Corner> outer) {
    if (inner.size() < 3) return false;
    const auto cross = [](Vector2 from, Vector2 to, Vector2 point) {
        const Vector2 side = to - from, away = point - from;
        return side.x * away.y - side.y * away.x;
    };
    float area = 0.0f;
    for (size_t index = 1; index + 1 < outer.size(); index++)
        area += cross(outer[0].uv, outer[index].uv, outer[index + 1].uv);
    const float turn = area > 0.0f ? 1.0f : -1.0f;
    for (size_t index = 0; index < outer.size(); index++) {
        const Vector2 from = outer[index].uv, to = outer[(index + 1) % outer.size()].uv;
        const float length = Distance(from, to);
        for (const Corner& corner : inner) {
            if (length > 0.0f && turn * cross(from, to, corner.uv) <= InsideMargin * length) return false;
        }
    }
    return true;
}

Painter::Polygon Painter::Cut(std::span<const Corner> polygon, HalfPlane keep, Vector2 Corner::* by) {
    Polygon result;
    for (size_t index = 0; index < polygon.size(); index++) {
        const Corner& from = polygon[index];
        const Corner& to = polygon[(index + 1) % polygon.size()];
        const float fromBeyond = Dot(keep.normal, from.*by) - keep.limit;
        const float toBeyond = Dot(keep.normal, to.*by) - keep.limit;
        if (fromBeyond <= 0.0f) result.push_back(from);
        if (fromBeyond * toBeyond < 0.0f) {
            const float crossing = fromBeyond / (fromBeyond - toBeyond);
            result.push_back({Lerp(from.position, to.position, crossing), Lerp(from.uv, to.uv, crossing)});
        }
    }
    return result;
}

// Colours blend linearly between corners, so the shape is parted at every key of the gradient.
void Painter::EmitBands(std::span<const Corner> polygon, Color color) {
    if (!_setup.gradient) return Emit(polygon, color);

    const Rect& rect = _setup.rect;
    const bool across = _setup.gradientAxis == 0;
    const Vector2 direction = across ? Vector2(1.0f, 0.0f) : Vector2(0.0f, -1.0f);
    Polygon rest(polygon);
    for (const Gradient::Key& key : _setup.gradient->keys) {
        const float limit = across ? rect.x + key.time * rect.width : key.time * rect.height - rect.YMax();
        Emit(Cut(rest, {direction, limit}), color);
        rest = Cut(rest, {-direction, -limit});
    }
    Emit(rest, color);
}

void Painter::Emit(std::span<const Corner> polygon, Color color) {
    if (_state.holes.empty()) return Add(polygon, color);
    EmitAroundHoles(polygon, color);
}

// Testing every pixel against the holes costs far more than a plain veil, and beyond a hole's soft edge the veil is
// its plain colour. So only the boxes round the holes are tested; the rest is drawn without holes, and the middle of a
// hole, where the veil is wholly clear, not at all. The boxes' sides lie on whole pixels, between pixel centres, so
// that no pixel along a seam is drawn twice or left out.
void Painter::EmitAroundHoles(std::span<const Corner> polygon, Color color) {
    const Matrix4& matrix = _setup.toScreen;
    const GraphicMaterial& material = _setup.material;
    if (!IsAffine() || material.grey != 0.0f || material.shineWidth > 0.0f) return Add(polygon, color);

    // A box given in pixels, as the half-planes `Dot(normal, onScreen) <= limit` in own units, where onScreen is
    // (toScreen * point) / w.
    const auto boxOf = [&](Vector2 low, Vector2 high) {
        const auto side = [&](Vector2 normal, float limit) {
            return HalfPlane{{Dot(normal, Vector2(matrix[0])), Dot(normal, Vector2(matrix[1]))},
                             limit * matrix[3].w - Dot(normal, Vector2(matrix[3]))};
        };
        return std::array<HalfPlane, 4>{side({1.0f, 0.0f}, high.x), side({-1.0f, 0.0f}, -low.x),
                                        side({0.0f, 1.0f}, high.y), side({0.0f, -1.0f}, -low.y)};
    };
    // Parts `piece` into what lies beyond the box, added to `beyond`, and what lies in it, which is left in `piece`.
    const auto part = [](Polygon& piece, const std::array<HalfPlane, 4>& box, std::vector<Polygon>& beyond) {
        for (const HalfPlane& keep : box) {
            if (Polygon out = Cut(piece, {-keep.normal, -keep.limit}); out.size() >= 3)
                beyond.push_back(std::move(out));
            piece = Cut(piece, keep);
        }
    };

    std::vector<Polygon> open{Polygon(polygon)};
    std::vector<Polygon> tested;
    for (const CanvasHole& hole : _state.holes) {
        const Vector2 reach(hole.softness * 0.5f + 1.0f);
        const auto box = boxOf(glm::floor(hole.rect.Min() - reach), glm::ceil(hole.rect.Max() + reach));
        // Within `clear` of each side of the core, the rectangle that the rounded corners are drawn round, the hole's
        // test gives at most minus half the softness, where the veil is wholly gone.
        const float margin = hole.radius - hole.softness * 0.5f - 1.0f;
        const float clear = margin > 0.0f ? margin * std::numbers::sqrt2_v<float> / 2.0f : margin;
        const Vector2 middle = hole.rect.Size() * 0.5f - hole.radius + clear;
        const Vector2 low = glm::ceil(hole.rect.Center() - middle), high = glm::floor(hole.rect.Center() + middle);
        const bool hasMiddle = high.x > low.x && high.y > low.y;
        std::vector<Polygon> outside;
        for (Polygon& piece : open) {
            part(piece, box, outside);
            if (hasMiddle && piece.size() >= 3)
                part(piece, boxOf(low, high), tested);
            else if (piece.size() >= 3)
                tested.push_back(std::move(piece));
        }
        open = std::move(outside);
    }

    std::vector<CanvasHole> holes = std::exchange(_state.holes, {});
    for (const Polygon& piece : open) Add(piece, color);
    _state.holes = std::move(holes);
    for (const Polygon& piece : tested) Add(piece, color);
}

// The corners are made where the list keeps them, and taken back if they colour nothing.
void Painter::Add(std::span<const Corner> polygon, Color color) {
    if (polygon.size() < 3) return;
    std::vector<CanvasVertex>& vertices = _list.vertices;
    const size_t first = vertices.size();
    const size_t count = std::min(polygon.size(), MaxCorners);
    vertices.resize(first + count);
    for (size_t index = 0; index < count; index++) vertices[first + index] = MakeVertex(polygon[index], color);
    // What lies wholly beyond the clip, such as a panel slid off the screen, would colour no pixel: a pixel is drawn
    // only if its centre lies within the clip's whole pixels.
    const std::span<const CanvasVertex> added(vertices.data() + first, count);
    const auto [left, right] =
        std::ranges::minmax(added, {}, [](const CanvasVertex& vertex) { return vertex.position.x; });
    const auto [bottom, top] =
        std::ranges::minmax(added, {}, [](const CanvasVertex& vertex) { return vertex.position.y; });
    if (right.position.x <= _clipLow.x || left.position.x >= _clipHigh.x || top.position.y <= _clipLow.y ||
        bottom.position.y >= _clipHigh.y) {
        vertices.resize(first);
        return;
    }
    _list.AddAppended(_state, count);
}

CanvasVertex Painter::MakeVertex(const Corner& corner, Color color) const {
    const GraphicMaterial& material = _setup.material;
    const Vector2 share = (corner.position - _setup.rect.Min()) / glm::max(_setup.rect.Size(), 1.0f);
    if (_shade) {
        const Rect& rect = _shade->rect;
        color = color * Lerp(_shade->bottom, _shade->top, InverseLerp(rect.y, rect.YMax(), corner.position.y));
    }
    if (_setup.gradient) color = color * _setup.gradient->Evaluate(_setup.gradientAxis == 0 ? share.x : 1.0f - share.y);

    Vector3 effect(material.grey, 0.0f, 0.0f);
    if (material.shineWidth > 0.0f) {
        effect.y = (LerpUnclamped(share.x, 1.0f - share.y, ShineSlant) - material.shineLocation) / material.shineWidth;
        effect.z = material.emissionGain;
    }
    return {ToScreen(corner.position), corner.uv, (color * _setup.tint).Rgba(), effect};
}

}  // namespace Engine
