#include "engine/render/passes/EdgeSmoothing.h"

#include "engine/core/Maths.h"
#include "engine/render/Window.h"
#include "engine/render/passes/PostPass.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace Engine {

namespace {

// The pixels at a pixel's corners tell whether an edge runs through it, and which way: across the difference between
// those above and those below it and between those on its left and on its right. The pixel is then blended along the
// edge, over a span that is the longer the more nearly the edge follows a row or a column, as such an edge steps
// more rarely. Where the wider blend comes out brighter or darker than the pixel and its corners, it has reached
// across another edge, and the narrower one is kept. The renderer runs every line of a shader for every pixel, and a
// filtered read costs it about as much as two or three plain ones: wherever a texel's whole colour will do, it is
// fetched as it is.
//
// With PARTNERS, at the picture's own size on a device that takes the difference of a value to the next pixel for each
// pair of pixels in a row or a column of the square of two by two that it shades together, each pixel fetches only its
// own texel and the three beyond it away from the square's middle, and is handed the other five by its partners. It
// then sees its neighbourhood as mirrored where its partners lie on its left or below it; all that the filter does is
// the same mirrored, but for the way along the edge, which is turned back before the picture is read along it. A
// device may take the difference once for a whole square, and then hands over the wrong texels: there every pixel
// fetches all nine.
//
// With MARKING, only whether the pixel stays as it is: every pixel is written as it is and marked so, and the others
// are then written over by the full filter, which reckons the same brightnesses in the same way. With UNMARKED, the
// filter runs only on the pixels that the marking left, none of which stays as it is, and so it smooths each without
// asking again.
//
// A sampler's default precision is low: the renderer rounds each colour read through one to half a float and back.
// Read at full precision, the picture's texels are taken as they are, and no read pays for the rounding.
constexpr std::string_view FragmentShader = R"(
precision highp sampler2D;
uniform sampler2D picture;
uniform vec2 texel;  // 1 / the picture's size
#ifdef STRETCHED
in vec2 place;  // from -1 to 1 across the framebuffer
#endif
out vec4 result;

const float LongestSpan = 4.0;        // texels
const float WeakestContrast = 1.0 / 32.0;
const float LeastShare = 0.1;         // of the brightest, that the contrast must reach

float brightness(vec3 color) { return dot(color, vec3(0.299, 0.587, 0.114)); }

vec3 colorAt(ivec2 at) { return texelFetch(picture, at, 0).rgb; }

// The value of the partner in the pixel's pair of columns or of rows, which lies `inward` (1 or -1) of it.
vec3 acrossColumns(vec3 value, float inward) { return value + inward * dFdx(value); }
float acrossColumns(float value, float inward) { return value + inward * dFdx(value); }
vec3 acrossRows(vec3 value, float inward) { return value + inward * dFdy(value); }
float acrossRows(float value, float inward) { return value + inward * dFdy(value); }

// Where the pixel is flat, or part of a line or a point no wider than itself, it stays as it is.
bool kept(float own, float upperLeft, float upperRight, float lowerLeft, float lowerRight) {
    float darkest = min(own, min(min(upperLeft, upperRight), min(lowerLeft, lowerRight)));
    float brightest = max(own, max(max(upperLeft, upperRight), max(lowerLeft, lowerRight)));
    float contrast = brightest - darkest;
    bool even = contrast < max(WeakestContrast, brightest * LeastShare);
    // A pixel much brighter or darker than three of its corners has no edge through it to blend along: blended, it
    // would fade into its neighbours.
    float darkerOfBrighter = min(max(upperLeft, upperRight), max(lowerLeft, lowerRight));
    float brighterOfDarker = max(min(upperLeft, upperRight), min(lowerLeft, lowerRight));
    float secondBrightest = max(darkerOfBrighter, brighterOfDarker);
    float secondDarkest = min(darkerOfBrighter, brighterOfDarker);
    bool thin = own - secondBrightest > 0.5 * contrast || secondDarkest - own > 0.5 * contrast;
    return even || thin;
}

void main() {
#ifdef STRETCHED
    vec2 point = place * 0.5 + 0.5;  // from 0 to 1
    ivec2 at = ivec2(point / texel);
    vec3 middle = texture(picture, point).rgb;
    ivec2 last = textureSize(picture, 0) - 1;
#else
    // A pixel beyond the picture's last column or row, shaded as a partner of one inside it, reads as the last.
    ivec2 last = textureSize(picture, 0) - 1;
    ivec2 at = min(ivec2(gl_FragCoord.xy), last);
    vec2 point = gl_FragCoord.xy * texel;
    vec3 middle = colorAt(at);
#endif
    float own = brightness(middle);
#ifdef PARTNERS
    // 1 where the pixel's partner lies to its right or above it, -1 where to its left or below: the pixel's halves
    // count a quarter on the first of a pair and three quarters on the second.
    vec2 half_ = fract(gl_FragCoord.xy * 0.5);
    vec2 facing = vec2(dFdx(half_.x), dFdy(half_.y)) * mix(vec2(-2.0), vec2(2.0), lessThan(half_, vec2(0.5)));
    // Seen from here, "left" and "lower" lie away from the partners, "right" and "upper" towards them.
    ivec2 beyond = clamp(at - ivec2(facing), ivec2(0), last);
    vec3 left = colorAt(ivec2(beyond.x, at.y));
    vec3 lower = colorAt(ivec2(at.x, beyond.y));
    vec3 lowerLeftColor = colorAt(beyond);
    float lowerLeft = brightness(lowerLeftColor);
    float upperLeft = acrossRows(brightness(left), facing.y);
    float upperRight = acrossColumns(acrossRows(own, facing.y), facing.x);
    float lowerRight = acrossColumns(brightness(lower), facing.x);
#else
    vec2 facing = vec2(1.0);
    ivec2 lowest = max(at - 1, 0), highest = min(at + 1, last);
    vec3 upperLeftColor = colorAt(ivec2(lowest.x, highest.y));
    vec3 upperRightColor = colorAt(highest);
    vec3 lowerLeftColor = colorAt(lowest);
    vec3 lowerRightColor = colorAt(ivec2(highest.x, lowest.y));
    float upperLeft = brightness(upperLeftColor);
    float upperRight = brightness(upperRightColor);
    float lowerLeft = brightness(lowerLeftColor);
    float lowerRight = brightness(lowerRightColor);
#endif
#ifdef MARKING
    // Every pixel is written and marked, so nothing of an earlier frame's marks is left to clear.
    gl_FragDepth = kept(own, upperLeft, upperRight, lowerLeft, lowerRight) ? 0.0 : 1.0;
    result = vec4(middle, 1.0);
#else
#ifdef PARTNERS
    vec3 right = acrossColumns(middle, facing.x);
    vec3 upper = acrossRows(middle, facing.y);
    vec3 upperLeftColor = acrossRows(left, facing.y);
    vec3 upperRightColor = acrossColumns(upper, facing.x);
    vec3 lowerRightColor = acrossColumns(lower, facing.x);
#elif !defined(STRETCHED)
    vec3 left = colorAt(ivec2(lowest.x, at.y));
    vec3 right = colorAt(ivec2(highest.x, at.y));
    vec3 lower = colorAt(ivec2(at.x, lowest.y));
    vec3 upper = colorAt(ivec2(at.x, highest.y));
#endif
    float darkest = min(own, min(min(upperLeft, upperRight), min(lowerLeft, lowerRight)));
    float brightest = max(own, max(max(upperLeft, upperRight), max(lowerLeft, lowerRight)));

    vec2 across = vec2(lowerLeft + lowerRight - upperLeft - upperRight, upperLeft + lowerLeft - upperRight - lowerRight);
    // A faint edge is not stretched as far as a sharp one.
    float damping = max((upperLeft + upperRight + lowerLeft + lowerRight) / 32.0, 1.0 / 128.0);
    float steepness = 1.0 / (min(abs(across.x), abs(across.y)) + damping);
    vec2 along = clamp(across * steepness, -LongestSpan, LongestSpan);  // texels
#ifdef STRETCHED
    vec3 narrow = 0.5 * (texture(picture, point - along * texel / 6.0).rgb +
                         texture(picture, point + along * texel / 6.0).rgb);
#else
    // A sixth of the span either way stays within the texels around the middle, and the two filtered reads there
    // add up to the same shares of the middle, of its neighbours on both sides and of the two corners on the line
    // either way: fetched, those cost the renderer less than filtering does.
    vec2 share = abs(along) / 6.0;
    vec3 corners = along.x * along.y > 0.0 ? upperRightColor + lowerLeftColor : upperLeftColor + lowerRightColor;
    vec3 narrow = (1.0 - share.x) * (1.0 - share.y) * middle +
                  0.5 * (share.x * (1.0 - share.y) * (left + right) + (1.0 - share.x) * share.y * (lower + upper) +
                         share.x * share.y * corners);
#endif
    along *= facing * texel;
    vec3 wide = 0.5 * narrow + 0.25 * (texture(picture, point - along * 0.5).rgb + texture(picture, point + along * 0.5).rgb);
    float reached = brightness(wide);
    vec3 smoothed = reached < darkest || reached > brightest ? narrow : wide;
#ifdef UNMARKED
    result = vec4(smoothed, 1.0);
#else
    result = vec4(kept(own, upperLeft, upperRight, lowerLeft, lowerRight) ? middle : smoothed, 1.0);
#endif
#endif
}
)";

// Each pixel's value differs from the next one's in a row by more the higher its row, and from the next one's in a
// column by more the further right its column.
constexpr std::string_view DifferencesShader = R"(
out vec4 result;

void main() {
    vec2 at = floor(gl_FragCoord.xy);
    float value = at.x * at.y + at.x * 3.0 + at.y * at.y * 5.0;
    result = vec4(dFdx(value), dFdy(value), 0.0, 255.0) / 255.0;
}
)";

/// Whether the framebuffer bound for drawing has a depth buffer.
bool DepthIsBound() {
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    const GLenum attachment = bound == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    GLint type = GL_NONE, bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &type);
    if (type == GL_NONE) return false;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    return bits > 0;
}

std::string Defined(std::initializer_list<std::string_view> names) {
    std::string defined;
    for (const std::string_view name : names) defined += fmt::format("#define {}\n", name);
    return defined + std::string(FragmentShader);
}

}  // namespace

namespace {

/// The device's state that drawing the few pixels depends on or changes, taken when made and put back when gone, so
/// that the device may be asked in the middle of a pass.
class KeptState {
public:
    KeptState() {
        // The state is the window's device's: asked before it is open, it would read as nothing, and be put back so.
        Window::Open();
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_drawn);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &_read);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &_renderbuffer);
        glGetIntegerv(GL_VIEWPORT, _viewport.data());
        glGetIntegerv(GL_CURRENT_PROGRAM, &_program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &_vertexArray);
        glGetBooleanv(GL_COLOR_WRITEMASK, _colorMask.data());
        glGetIntegerv(GL_FRAGMENT_SHADER_DERIVATIVE_HINT, &_differencesHint);
        // Asked to, a device may take the differences more finely than it does by default.
        glHint(GL_FRAGMENT_SHADER_DERIVATIVE_HINT, GL_NICEST);
        for (size_t i = 0; i < Switches.size(); i++) {
            _switchedOn[i] = glIsEnabled(Switches[i]);
            glDisable(Switches[i]);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    KeptState(const KeptState&) = delete;
    KeptState& operator=(const KeptState&) = delete;

    ~KeptState() {
        for (size_t i = 0; i < Switches.size(); i++)
            if (_switchedOn[i]) glEnable(Switches[i]);
        glColorMask(_colorMask[0], _colorMask[1], _colorMask[2], _colorMask[3]);
        glHint(GL_FRAGMENT_SHADER_DERIVATIVE_HINT, static_cast<GLenum>(_differencesHint));
        glBindVertexArray(static_cast<GLuint>(_vertexArray));
        glUseProgram(static_cast<GLuint>(_program));
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(_renderbuffer));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(_drawn));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(_read));
        glViewport(_viewport[0], _viewport[1], _viewport[2], _viewport[3]);
    }

private:
    /// Any of these, left on, would keep pixels from being drawn or change what is written.
    static constexpr std::array<GLenum, 6> Switches = {GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST,
                                                       GL_BLEND,        GL_CULL_FACE,  GL_RASTERIZER_DISCARD};

    GLint _drawn = 0, _read = 0, _renderbuffer = 0, _program = 0, _vertexArray = 0, _differencesHint = GL_DONT_CARE;
    std::array<GLint, 4> _viewport{};
    std::array<GLboolean, 4> _colorMask{};
    std::array<GLboolean, Switches.size()> _switchedOn{};
};

}  // namespace

EdgeSmoothing::Differences EdgeSmoothing::OfThisDevice() {
    static const Differences found = [] {
        constexpr int Side = 4;
        std::array<uint8_t, Side * Side * 4> pixels{};
        {
            const KeptState kept;
            const Gl::Framebuffer target(Side, Side, 1);
            target.Bind();
            const Gl::Program program(ScreenTriangle, DifferencesShader);
            Gl::VertexArray noInputs;
            noInputs.Bind();
            // Drawn past the frame's counts of draws and changes, as it is no part of the picture.
            glUseProgram(program.Id());
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glReadPixels(0, 0, Side, Side, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        for (int y = 0; y < Side; y++) {
            for (int x = 0; x < Side; x++) {
                // Taken for each pair, the difference along a row grows with the row, and the one along a column
                // with the column; taken once for a square, its two rows share one, and so do its two columns.
                const int alongRow = y + 3, alongColumn = x + 5 * (2 * (y & ~1) + 1);
                const uint8_t* pixel = &pixels[static_cast<size_t>(y * Side + x) * 4];
                if (pixel[0] != alongRow || pixel[1] != alongColumn) return Differences::ForEachSquare;
            }
        }
        return Differences::ForEachPair;
    }();
    return found;
}

EdgeSmoothing::EdgeSmoothing(Differences differences)
    : _handedOver(differences == Differences::ForEachPair),
      _unmarked(ScreenTriangle, _handedOver ? Defined({"PARTNERS", "UNMARKED"}) : Defined({"UNMARKED"})),
      _marking(ScreenTriangle, _handedOver ? Defined({"PARTNERS", "MARKING"}) : Defined({"MARKING"})) {
    if (_handedOver) glHint(GL_FRAGMENT_SHADER_DERIVATIVE_HINT, GL_NICEST);
}

void EdgeSmoothing::Draw(const Gl::Texture& picture) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const bool stretched = viewport[2] != picture.Width() || viewport[3] != picture.Height();
    if (stretched && !_stretched) _stretched.emplace(ScreenTriangle, Defined({"STRETCHED"}));
    picture.Bind();
    _noInputs.Bind();
    const auto draw = [&](const Gl::Program& program) {
        program.Use();
        program.Set("picture", 0);
        program.Set("texel", Vector2(1.0f / picture.Width(), 1.0f / picture.Height()));
        Gl::DrawTriangles(0, 3);
    };
    if (stretched) return draw(*_stretched);
    if (!DepthIsBound()) {
        if (!_whole) _whole.emplace(ScreenTriangle, _handedOver ? Defined({"PARTNERS"}) : Defined({}));
        return draw(*_whole);
    }
    // Most of a picture has no edge through it. Every pixel is first written as it is, and marked in the depth buffer
    // as staying so (nearest) or not (farthest); the full filter, drawn between the two, then runs only on the squares
    // of four by four pixels that hold one left unmarked: the renderer skips a square whose pixels all fail the depth
    // test before it shades them. As the marking writes every pixel's depth, the buffer needs no clearing.
    GLint depthFunction = GL_LESS;
    GLboolean depthWrites = GL_TRUE;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    const bool depthTested = glIsEnabled(GL_DEPTH_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_ALWAYS);
    draw(_marking);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LESS);
    draw(_unmarked);
    glDepthFunc(static_cast<GLenum>(depthFunction));
    glDepthMask(depthWrites);
    if (!depthTested) glDisable(GL_DEPTH_TEST);
}

}  // namespace Engine
