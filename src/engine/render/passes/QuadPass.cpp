#include "engine/render/passes/QuadPass.h"

#include <array>
#include <bit>

#include "engine/canvas/drawing/Atlas.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/render/FrameCounters.h"
#include "engine/render/Quality.h"
#include "engine/render/passes/DrawnUnseen.h"

namespace Engine {

namespace {

constexpr std::string_view VertexShader = R"(
uniform mat4 viewProjection;
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 texel;
out vec4 tint;

void main() {
    gl_Position = viewProjection * vec4(position, 1.0);
    texel = uv;
    tint = color;
}
)";

constexpr std::string_view FragmentShader = R"(
uniform sampler2D sheet;
in vec2 texel;
in vec4 tint;
out vec4 result;

void main() { result = texture(sheet, texel) * tint; }
)";

constexpr std::string_view PlainFragmentShader = "in vec4 tint; out vec4 result; void main() { result = tint; }";

/// The fewest plain quads in a row that are worth a call of their own.
constexpr int LeastPlainRun = 24;

constexpr int SquareSize = 128;  ///< px
constexpr int SquaresAcross = 8;
constexpr int SheetSize = SquareSize * SquaresAcross;
/// The rows of squares that the sheet holds at first.
constexpr int FirstRows = 1;
constexpr int VerticesPerQuad = 6;

Vector4 Premultiplied(Color color, bool additive) { return {color.Rgb() * color.a, additive ? 0.0f : color.a}; }

/// The sheet's height once `rows` rows of squares are taken: an empty row more, so that the last one's edges are
/// filtered with clear texels as in a full sheet, made a power of two, so that texture coordinates are the full sheet's
/// scaled exactly.
int HeldHeight(int rows) {
    return std::min(SheetSize, static_cast<int>(std::bit_ceil(unsigned((rows + 1) * SquareSize))));
}

bool IsPlain(const QuadDraw* quad) { return !quad->sprite || !*quad->sprite; }

/// Of the sight from the eye, the least share along a quad's normal at which the quad faces the camera: its texels
/// are then stretched too little one way for samples along a slant to change much.
constexpr float FacingShare = 0.7f;

/// Whether the quad is seen from `eye` at a slant, such as a decal on the ground or a line that runs away.
bool SeenAtSlant(const QuadDraw& quad, Vector3 eye) {
    const Vector3 normal = Cross(quad.corners[1] - quad.corners[0], quad.corners[3] - quad.corners[0]);
    const Vector3 sight = (quad.corners[0] + quad.corners[2]) / 2.0f - eye;
    const float lengths = Length(normal) * Length(sight);
    return lengths > 0.0f && std::abs(Dot(normal, sight)) < FacingShare * lengths;
}

/// px, in the picture at the quad: how near the line on the screen where the quad's plane runs out may come to it for
/// the quad to be filtered along a slant.
constexpr float LeastRise = 4.0f;

/// Whether the eye lies so nearly in the plane of either of the quad's triangles that the line where that plane runs
/// out on the screen passes within `LeastRise` of it. Its texels stretch without bound towards that line, and where the
/// pixels round a covered one cross it, the renderer's samples along a slant walk the whole stretch: a sliver of a
/// decal on a far slope took one of its threads seconds for a single pixel. Filtered plainly, the sliver looks the
/// same. Each triangle is measured, as a quad draped over the ground is bent: a corner a few millimetres off the
/// others' plane tilts one triangle's plane by metres at a far eye.
bool SeenEdgeOn(const QuadDraw& quad, const View& view) {
    const float pixelsPerMetre = view.PixelsPerMetre((quad.corners[0] + quad.corners[2]) / 2.0f);
    for (const auto [second, third] : {std::pair(1, 2), std::pair(2, 3)}) {
        const Vector3 normal = Cross(quad.corners[second] - quad.corners[0], quad.corners[third] - quad.corners[0]);
        const float length = Length(normal);
        // A triangle without area draws nothing.
        if (length == 0.0f) continue;
        const float rise = std::abs(Dot(normal, view.position - quad.corners[0])) / length;
        if (rise * pixelsPerMetre < LeastRise) return true;
    }
    return false;
}

}  // namespace

QuadPass::QuadPass()
    : _program(VertexShader, FragmentShader),
      _sheet(SheetSize, HeldHeight(FirstRows), std::vector<uint32_t>(SheetSize * HeldHeight(FirstRows)).data(),
             {.mipmaps = true, .anisotropy = 4.0f}) {
    _layout.Feed(_vertices, sizeof(Vertex),
                 {{0, 3, GL_FLOAT, offsetof(Vertex, position)},
                  {1, 2, GL_FLOAT, offsetof(Vertex, uv)},
                  {2, 4, GL_FLOAT, offsetof(Vertex, color)}});
}

void QuadPass::Draw(const DrawQueue& queue) {
    std::vector<const QuadDraw*>& quads = _quads;
    quads.clear();
    for (const QuadDraw& quad : queue.quads) quads.push_back(&quad);
    std::ranges::stable_sort(quads, {}, [&](const QuadDraw* quad) {
        const Vector3 middle = (quad->corners[0] + quad->corners[2]) / 2.0f;
        return std::tuple(quad->onTop, quad->order, -SqrDistance(middle, queue.view.position));
    });

    std::vector<Vertex>& vertices = _vertexList;
    vertices.clear();
    const int sheetHeight = _sheet.Height();
    for (const QuadDraw* quad : quads) Append(*quad, vertices);
    // A sprite that took a new row made the sheet taller, which moves the squares of the quads before it.
    if (_sheet.Height() != sheetHeight) {
        vertices.clear();
        for (const QuadDraw* quad : quads) Append(*quad, vertices);
    }
    ChooseFiltering(queue.view);

    _layout.Bind();
    _vertices.Upload(vertices);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // A frame that has spent its ration on its own draws leaves them to the next.
    if (!_filteringsMade && !vertices.empty() && !Gl::Ration::Spent()) MakeFilterings(queue.view);
    std::optional<bool> plainInUse;
    for (const Stretch& stretch : StretchesOf(quads, _slanted)) {
        if (plainInUse != stretch.plain) {
            if (stretch.plain && !_plainProgram) _plainProgram.emplace(VertexShader, PlainFragmentShader);
            const Gl::Program& program = stretch.plain ? *_plainProgram : _program;
            program.Use();
            program.Set("viewProjection", queue.view.drawnProjection);
            plainInUse = stretch.plain;
        }
        if (!stretch.plain) _sheet.Bind(0, stretch.slanted);
        if (stretch.onTop) glDisable(GL_DEPTH_TEST);
        Gl::DrawTriangles(stretch.first, stretch.count);
    }
}

void QuadPass::MakeFilterings(const View& view) {
    // The renderer compiles a program anew for each filtering of the sheet at its first draw with it, and the one along
    // a slant takes seconds on an empty cache: a decal first seen at a slant late in a battle froze it. So the sheet is
    // drawn once with each, where the scissor lets nothing through; the frame's counters leave these draws out.
    // Drawn whatever is left of a ration under way: one left out would be compiled only at its first use after all.
    {
        const Gl::Ration::Lifted lifted;
        const DrawnUnseen unseen;
        _program.Use();
        _program.Set("viewProjection", view.drawnProjection);
        // A quad on top of the world is drawn without the depth test, which the renderer compiles for as well. Each way
        // is set here, as the pass may be entered in either.
        const bool depthTested = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
        for (const bool onTop : {false, true}) {
            if (onTop) {
                glDisable(GL_DEPTH_TEST);
            } else {
                glEnable(GL_DEPTH_TEST);
            }
            for (const bool slanted : {false, true}) {
                _sheet.Bind(0, slanted);
                Gl::DrawTriangles(0, 3);
            }
        }
        if (depthTested) glEnable(GL_DEPTH_TEST);
    }
    _filteringsMade = true;
}

void QuadPass::ChooseFiltering(const View& view) {
    _slanted.clear();
    const bool slantsOnly = Quality::Current().anisotropicSlantsOnly;
    for (const QuadDraw* quad : _quads) {
        // Plain white reads the middle of its square alike either way, so it goes with the quad before it.
        const bool before = _slanted.empty() ? !slantsOnly : _slanted.back() != 0;
        const bool slanted =
            IsPlain(quad) ? before : (!slantsOnly || SeenAtSlant(*quad, view.position)) && !SeenEdgeOn(*quad, view);
        _slanted.push_back(slanted ? 1 : 0);
    }
}

std::vector<QuadPass::Stretch> QuadPass::StretchesOf(const std::vector<const QuadDraw*>& quads,
                                                     const std::vector<uint8_t>& slanted) {
    std::vector<Stretch> stretches;
    for (size_t start = 0, end = 0; start < quads.size(); start = end) {
        const bool onTop = quads[start]->onTop;
        const bool plain = IsPlain(quads[start]);
        end = start + 1;
        while (end < quads.size() && quads[end]->onTop == onTop && IsPlain(quads[end]) == plain &&
               slanted[end] == slanted[start])
            end++;

        const Stretch run{.first = static_cast<int>(start) * VerticesPerQuad,
                          .count = static_cast<int>(end - start) * VerticesPerQuad,
                          .plain = plain && end - start >= LeastPlainRun,
                          .onTop = onTop,
                          .slanted = slanted[start] != 0};
        Stretch* last = stretches.empty() ? nullptr : &stretches.back();
        if (last && last->plain == run.plain && last->onTop == run.onTop &&
            (run.plain || last->slanted == run.slanted)) {
            last->count += run.count;
        } else {
            stretches.push_back(run);
        }
    }
    return stretches;
}

void QuadPass::Append(const QuadDraw& quad, std::vector<Vertex>& vertices) {
    const Rect square = SquareOf(quad.sprite);
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        const bool right = corner == 1 || corner == 2, top = corner >= 2;
        const Vector2 uv = quad.uv.Min() + quad.uv.Size() * Vector2(right, top);
        vertices.push_back({quad.corners[corner], square.Min() + square.Size() * Vector2(uv.x, 1.0f - uv.y),
                            Premultiplied(right ? quad.rightColor : quad.leftColor, quad.additive)});
    }
}

Rect QuadPass::SquareOf(const Sprite* sprite) {
    const bool plain = !sprite || !*sprite;
    const auto [entry, isNew] = _squares.try_emplace(plain ? "" : sprite->Name(), static_cast<int>(_squares.size()));
    if (entry->second >= SquaresAcross * SquaresAcross) {
        throw std::runtime_error(fmt::format("The world has no room for the sprite '{}'", entry->first));
    }

    const Vector2Int corner = Vector2Int(entry->second % SquaresAcross, entry->second / SquaresAcross) * SquareSize;
    if (isNew) {
        _sheet.Grow(HeldHeight(entry->second / SquaresAcross + 1));
        const Pixels pixels = (plain ? Sprite::Solid() : *sprite).Rasterise(Vector2Int(SquareSize));
        _sheet.Update(corner.x, corner.y, SquareSize, SquareSize, pixels.rgba.data());
    }
    // The inset keeps neighbours from bleeding in; plain white is read from its very middle.
    const float inset = plain ? SquareSize / 2.0f : 1.0f;
    const Vector2 size(_sheet.Width(), _sheet.Height());
    return Rect::FromMinMax((Vector2(corner) + inset) / size, (Vector2(corner + SquareSize) - inset) / size);
}

}  // namespace Engine
