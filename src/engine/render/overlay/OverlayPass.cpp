#include "engine/System.h"
#include "engine/canvas/drawing/Atlas.h"
#include "engine/canvas/drawing/CanvasDrawing.h"
#include "engine/canvas/drawing/DrawList.h"
#include "engine/core/Static.h"
#include "engine/render/FrameCounters.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Window.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/passes/DrawnUnseen.h"
#include "engine/render/passes/WorldPainter.h"

namespace Engine {

namespace {

constexpr std::string_view VertexShader = R"(
uniform vec2 screenSize;
uniform vec2 pageScale;  // from the atlas page's texture coordinates to those of the rows that the device holds
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec3 effect;
out vec2 texel;
#ifdef EVEN_COLOR
flat out vec4 tint;
#else
out vec4 tint;
#endif
#ifdef EFFECTS
out vec3 shading;
#endif

void main() {
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
    texel = uv * pageScale;
    tint = vec4(color.rgb * color.a, color.a);
#ifdef EFFECTS
    shading = effect;
#endif
}
)";

// Every step of a pixel counts on a software renderer: plain white is not read, a colour that is the same all over a
// triangle is not interpolated, and greyness and shine are worked out only where they are applied.
constexpr std::string_view PictureShader = R"(
uniform sampler2D picture;
in vec2 texel;
#ifdef EVEN_COLOR
flat in vec4 tint;
#else
in vec4 tint;
#endif
#ifdef EFFECTS
in vec3 shading;
#endif
out vec4 result;

void main() {
#ifdef PLAIN
    result = tint;
#else
    result = texture(picture, texel) * tint;
#endif
#ifdef EFFECTS
    result.rgb = mix(result.rgb, vec3(dot(result.rgb, vec3(0.299, 0.587, 0.114))), shading.x);
    result.rgb += result.a * shading.z * (1.0 - smoothstep(0.4, 1.0, abs(shading.y)));
#endif
}
)";

constexpr std::string_view HoleShader = R"(
uniform int holeCount;
uniform vec4 holeBox[4];   // centre, half size
uniform vec2 holeEdge[4];  // corner radius, softness
#ifdef EVEN_COLOR
flat in vec4 tint;
#else
in vec4 tint;
#endif
out vec4 result;

void main() {
    result = tint;
    for (int i = 0; i < holeCount; i++) {
        vec2 corner = abs(gl_FragCoord.xy - holeBox[i].xy) - holeBox[i].zw + holeEdge[i].x;
        float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - holeEdge[i].x;
        result *= smoothstep(-0.5, 0.5, outside / holeEdge[i].y);
    }
}
)";

constexpr std::array<std::string_view, CanvasDrawState::MaxHoles> HoleBoxNames{"holeBox[0]", "holeBox[1]", "holeBox[2]",
                                                                               "holeBox[3]"};
constexpr std::array<std::string_view, CanvasDrawState::MaxHoles> HoleEdgeNames{"holeEdge[0]", "holeEdge[1]",
                                                                                "holeEdge[2]", "holeEdge[3]"};

/// The fewest rows of an atlas page that its texture holds.
constexpr int LeastHeldRows = 128;

/// The rows of an atlas page that its texture holds: all of them, halved as often as the rows that hold pictures
/// allow, so that the page's texture coordinates are scaled to the texture's by a power of two, which is exact.
int HeldRows(int pageRows, int rowsUsed) {
    int rows = pageRows;
    while (rows % 2 == 0 && rows / 2 >= std::max(rowsUsed, LeastHeldRows)) rows /= 2;
    return rows;
}

/// What the canvases need on the graphics device.
class OverlayDevice {
public:
    OverlayDevice() {
        _layout.Feed(_vertices, sizeof(CanvasVertex),
                     {{0, 2, GL_FLOAT, offsetof(CanvasVertex, position)},
                      {1, 2, GL_FLOAT, offsetof(CanvasVertex, uv)},
                      {2, 4, GL_FLOAT, offsetof(CanvasVertex, color)},
                      {3, 3, GL_FLOAT, offsetof(CanvasVertex, effect)}});
    }

    /// Draws the list over the frame. Where the frame before was drawn of the same world and atlas, the front of the
    /// list that stayed as it was is shown from the picture kept of it, and only what follows is drawn: a settled
    /// screen's interface costs many times more to draw than to copy, and one that moves, such as a turning spinner,
    /// mostly moves on top.
    void Draw(const DrawList& list, Atlas& atlas) {
        const bool pagesChanged = UpdatePages(atlas);
        if (WorldHidden() && !list.batches.empty()) MakeOneAhead(list);
        const int same = !pagesChanged && WorldShownAsBefore() ? SameFront(list, _drawnLast) : 0;
        _drawnLast = list;
        const int all = static_cast<int>(list.indices.size());
        const Vector2Int frame(Window::Width(), Window::Height());
        if (same == 0) {
            _still.reset();
            return DrawRange(list, 0, all);
        }
        const bool stillHolds =
            _still && Vector2Int(_still->Width(), _still->Height()) == frame && _keptIndices <= same;
        if (stillHolds && _keptIndices == same) {
            ShowStill(frame);
            return DrawRange(list, same, all);
        }
        // What stayed the same for a frame is drawn once more and kept from now on. Made before the frame is bound, as
        // a framebuffer is bound when made.
        int from = 0;
        if (stillHolds) {
            ShowStill(frame);
            from = _keptIndices;
        } else {
            _still.emplace(frame.x, frame.y, 1, Gl::Framebuffer::Buffers::Color);
            Window::BindFrame();
        }
        DrawRange(list, from, same);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _still->Id());
        glBlitFramebuffer(0, 0, frame.x, frame.y, 0, 0, frame.x, frame.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        Window::BindFrame();
        _keptIndices = same;
        DrawRange(list, same, all, /*prepared=*/true);
    }

    /// Gives back the picture kept, when nothing is drawn over the frame.
    void Forget() {
        _still.reset();
        _drawnLast.Clear();
    }

private:
    /// Gives the device the list's vertices and the state that its batches are drawn in.
    void Prepare(const DrawList& list) {
        _layout.Bind();
        _vertices.Upload(list.vertices);
        _indices.Upload(list.indices);

        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    /// Draws the triangles of the list's indices from `from` to `to`, each in the state of its batch: a batch drawn in
    /// two parts leaves the pixels that it leaves drawn whole, as each triangle is laid over those before it alike.
    /// The list is given to the device first unless it was `prepared` in this frame.
    void DrawRange(const DrawList& list, int from, int to, bool prepared = false) {
        if (from >= to) return;
        if (!prepared) Prepare(list);
        glEnable(GL_BLEND);
        glEnable(GL_SCISSOR_TEST);
        for (const DrawList::Batch& batch : list.batches) {
            const int first = std::max(batch.firstIndex, from);
            const int end = std::min(batch.firstIndex + batch.indexCount, to);
            if (first >= end) continue;
            Apply(batch);
            Gl::DrawIndexedTriangles(first, end - first);
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }

    /// How many of the list's first indices draw what those of the list `before` drew: the same triangles, corners and
    /// states, ending at a whole triangle. What a picture of the canvases holds may change while the list stays the
    /// same, so nothing from the first batch that shows one is counted.
    static int SameFront(const DrawList& list, const DrawList& before) {
        int same = 0;
        for (size_t index = 0; index < list.batches.size() && index < before.batches.size(); index++) {
            const DrawList::Batch& batch = list.batches[index];
            const DrawList::Batch& was = before.batches[index];
            if (batch.state.picture || batch.state != was.state || batch.evenColor != was.evenColor ||
                batch.effects != was.effects || batch.firstIndex != was.firstIndex) {
                break;
            }
            const int count = std::min(batch.indexCount, was.indexCount);
            int alike = 0;
            while (alike < count && SameCorner(list, before, batch.firstIndex + alike)) alike++;
            same = batch.firstIndex + alike - alike % 3;
            if (alike < batch.indexCount || alike < was.indexCount) break;
        }
        return same;
    }

    static bool SameCorner(const DrawList& list, const DrawList& before, int index) {
        const uint32_t corner = list.indices[index];
        return corner == before.indices[index] && corner < before.vertices.size() &&
               list.vertices[corner] == before.vertices[corner];
    }

    void ShowStill(Vector2Int frame) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _still->Id());
        glBlitFramebuffer(0, 0, frame.x, frame.y, 0, 0, frame.x, frame.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        Window::BindFrame();
    }

    /// Makes one of the programs that the canvases have not drawn with yet, and draws with it once where nothing shows,
    /// as the first draw with a program is what has the renderer compile for it: on an empty shader cache that takes
    /// longer than a frame should, and so is done while a loading screen hides the world, one a frame, rather than in
    /// the first frames that show the interface of what it loaded.
    void MakeOneAhead(const DrawList& list) {
        for (Programs* programs : {&_picturePrograms, &_plainPrograms, &_holePrograms}) {
            for (const Shading shading : {Shading::Smooth, Shading::EvenColor, Shading::Effects}) {
                // The hole program applies no greyness or shine, and a picture's is drawn from an atlas page.
                if (programs == &_holePrograms && shading == Shading::Effects) continue;
                if (programs->Made(shading) || (programs == &_picturePrograms && _pages.empty())) continue;
                Prepare(list);
                const DrawnUnseen unseen;
                const Gl::Program& program = programs->With(shading);
                program.Use();
                if (programs == &_picturePrograms) _pages.front().Bind();
                const DrawList::Batch& batch = list.batches.front();
                Gl::DrawIndexedTriangles(batch.firstIndex, std::min(batch.indexCount, 3));
                glDisable(GL_BLEND);
                return;
            }
        }
    }

    /// Whether any page or any of its texels changed.
    bool UpdatePages(Atlas& atlas) {
        bool changed = false;
        if (std::exchange(_atlasGeneration, atlas.Generation()) != atlas.Generation()) {
            _pages.clear();
            changed = true;
        }
        const std::vector<Vector2Int>& sizes = atlas.PageSizes();
        changed = changed || _pageRows.size() != sizes.size();
        _pageRows.resize(sizes.size());
        for (size_t page = 0; page < sizes.size(); page++) {
            changed = changed || _pageRows[page] != sizes[page].y;
            _pageRows[page] = sizes[page].y;
            const int rows = HeldRows(sizes[page].y, atlas.RowsUsed(static_cast<int>(page)));
            if (page == _pages.size()) {
                _pages.emplace_back(sizes[page].x, rows, nullptr, Gl::Texture::Options{});
            } else {
                changed = changed || _pages[page].Height() != rows;
                _pages[page].Grow(rows);
            }
        }
        for (const auto& [page, position, pixels] : atlas.TakeUploads()) {
            _pages[page].Update(position.x, position.y, pixels.size.x, pixels.size.y, pixels.rgba.data());
            changed = true;
        }
        return changed;
    }

    void Apply(const DrawList::Batch& batch) {
        const CanvasDrawState& state = batch.state;
        const Vector2Int min = glm::round(state.clip.Min());
        const Vector2Int max = glm::round(state.clip.Max());
        glScissor(min.x, min.y, max.x - min.x, max.y - min.y);

        // The hole program applies no greyness or shine.
        const Shading shading = batch.effects && state.holes.empty() ? Shading::Effects
                                : batch.evenColor                    ? Shading::EvenColor
                                                                     : Shading::Smooth;
        Programs& programs = !state.holes.empty() ? _holePrograms : state.plain ? _plainPrograms : _picturePrograms;
        const Gl::Program& program = programs.With(shading);
        program.Use();
        program.Set("screenSize", Vector2(Window::Width(), Window::Height()));
        if (!state.holes.empty()) return SetHoles(program, state.holes);
        if (state.plain) return;
        if (!state.picture) {
            const Gl::Texture& page = _pages[state.page];
            program.Set("pageScale", Vector2(1.0f, static_cast<float>(_pageRows[state.page]) / page.Height()));
            return page.Bind();
        }
        program.Set("pageScale", Vector2(1.0f));
        state.picture->BindAsTexture();
        // A picture's first use makes its framebuffer, which unbinds ours.
        Window::BindFrame();
    }

    static void SetHoles(const Gl::Program& program, const std::vector<CanvasHole>& holes) {
        const size_t count = std::min(holes.size(), CanvasDrawState::MaxHoles);
        program.Set("holeCount", static_cast<int>(count));
        for (size_t index = 0; index < count; index++) {
            const CanvasHole& hole = holes[index];
            program.Set(HoleBoxNames[index], Vector4(hole.rect.Center(), hole.rect.Size() * 0.5f));
            program.Set(HoleEdgeNames[index], Vector2(hole.radius, hole.softness));
        }
    }

    /// How a program colours a pixel; the name of each is defined in its source.
    enum class Shading { Smooth, EvenColor, Effects };

    /// The programs of one kind, one for each shading. Each is made when it is first drawn with, as the renderer holds
    /// about a megabyte for a program and a screen draws with few of them, unless a loading screen has made it ahead.
    class Programs {
    public:
        Programs(std::string_view defines, std::string_view fragmentShader)
            : _defines(defines), _fragmentShader(fragmentShader) {}

        const Gl::Program& With(Shading shading) {
            std::optional<Gl::Program>& program = _made[static_cast<size_t>(shading)];
            if (!program) {
                constexpr std::array<std::string_view, 3> ShadingDefines{"", "#define EVEN_COLOR\n",
                                                                         "#define EFFECTS\n"};
                const std::string_view define = ShadingDefines[static_cast<size_t>(shading)];
                program.emplace(fmt::format("{}{}", define, VertexShader),
                                fmt::format("{}{}{}", define, _defines, _fragmentShader));
            }
            return *program;
        }
        bool Made(Shading shading) const { return _made[static_cast<size_t>(shading)].has_value(); }

    private:
        std::string_view _defines;
        std::string_view _fragmentShader;
        std::array<std::optional<Gl::Program>, 3> _made;
    };

    Programs _picturePrograms{"", PictureShader};
    Programs _plainPrograms{"#define PLAIN\n", PictureShader};
    Programs _holePrograms{"", HoleShader};
    Gl::Buffer _vertices;
    Gl::Buffer _indices{GL_ELEMENT_ARRAY_BUFFER};
    Gl::VertexArray _layout;
    std::vector<Gl::Texture> _pages;  ///< the rows of each atlas page that hold pictures, and a few more
    std::vector<int> _pageRows;       ///< all of each page's rows
    int _atlasGeneration = 0;
    DrawList _drawnLast;
    /// The frame as the first `_keptIndices` of the list left it, once they stayed the same for a frame; the frame
    /// before showed it under the rest.
    std::optional<Gl::Framebuffer> _still;
    int _keptIndices = 0;
};

Static<OverlayDevice> device;
Static<Atlas> frameAtlas;
Static<DrawList> frameList;

/// The canvases are painted while the device draws the world, as painting needs nothing of it: once the world is
/// given to it, the thread would otherwise stand idle until the device has drawn all of it, before the world's picture
/// can be shown. Of the drawing's systems, this one runs after `DrawWorld` and before `ShowWorld`, by their names.
void PaintFrameCanvases() {
    const PassTimes::Scope timing("canvas");
    PaintCanvases(*frameList, *frameAtlas);
}

void DrawCanvases() {
    const PassTimes::Scope timing("canvas");
    if (frameList->batches.empty()) return device->Forget();
    Window::BindFrame();
    device->Draw(*frameList, *frameAtlas);
}

}  // namespace

REGISTER_SYSTEM(Phase::Draw, PaintFrameCanvases);
REGISTER_SYSTEM(Phase::DrawOverlay, DrawCanvases);

}  // namespace Engine
