#include "engine/render/passes/EdgeSmoothing.h"

#include "engine/core/Maths.h"
#include "engine/render/passes/PostPass.h"

namespace Engine {

namespace {

// The pixels at a pixel's corners tell whether an edge runs through it, and which way: across the difference between
// those above and those below it and between those on its left and on its right. The pixel is then blended along the
// edge, over a span that is the longer the more nearly the edge follows a row or a column, as such an edge steps
// more rarely. Where the wider blend comes out brighter or darker than the pixel and its corners, it has reached
// across another edge, and the narrower one is kept. The renderer runs every line of a shader for every pixel, and a
// filtered read costs it about as much as two or three plain ones: wherever a texel's whole colour will do, it is
// fetched as it is.
constexpr std::string_view FragmentShader = R"(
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

void main() {
#ifdef STRETCHED
    vec2 point = place * 0.5 + 0.5;  // from 0 to 1
    ivec2 at = ivec2(point / texel);
    vec3 middle = texture(picture, point).rgb;
#else
    // A pixel of the picture to each of the framebuffer's: the middle lies on its texel's centre and needs no filter.
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec2 point = gl_FragCoord.xy * texel;
    vec3 middle = colorAt(at);
#endif
    ivec2 lowest = max(at - 1, 0), highest = min(at + 1, textureSize(picture, 0) - 1);
    vec3 upperLeftColor = colorAt(ivec2(lowest.x, highest.y));
    vec3 upperRightColor = colorAt(highest);
    vec3 lowerLeftColor = colorAt(lowest);
    vec3 lowerRightColor = colorAt(ivec2(highest.x, lowest.y));
    float upperLeft = brightness(upperLeftColor);
    float upperRight = brightness(upperRightColor);
    float lowerLeft = brightness(lowerLeftColor);
    float lowerRight = brightness(lowerRightColor);
    float own = brightness(middle);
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
    vec3 sideways = colorAt(ivec2(lowest.x, at.y)) + colorAt(ivec2(highest.x, at.y));
    vec3 upright = colorAt(ivec2(at.x, lowest.y)) + colorAt(ivec2(at.x, highest.y));
    vec3 corners = along.x * along.y > 0.0 ? upperRightColor + lowerLeftColor : upperLeftColor + lowerRightColor;
    vec3 narrow = (1.0 - share.x) * (1.0 - share.y) * middle +
                  0.5 * (share.x * (1.0 - share.y) * sideways + (1.0 - share.x) * share.y * upright +
                         share.x * share.y * corners);
#endif
    along *= texel;
    vec3 wide = 0.5 * narrow + 0.25 * (texture(picture, point - along * 0.5).rgb + texture(picture, point + along * 0.5).rgb);
    float reached = brightness(wide);
    vec3 smoothed = reached < darkest || reached > brightest ? narrow : wide;
    float contrast = brightest - darkest;
    bool even = contrast < max(WeakestContrast, brightest * LeastShare);
    // A pixel much brighter or darker than three of its corners is part of a line or a point no wider than itself,
    // which has no edge through it to blend along: blended, it would fade into its neighbours.
    float darkerOfBrighter = min(max(upperLeft, upperRight), max(lowerLeft, lowerRight));
    float brighterOfDarker = max(min(upperLeft, upperRight), min(lowerLeft, lowerRight));
    float secondBrightest = max(darkerOfBrighter, brighterOfDarker);
    float secondDarkest = min(darkerOfBrighter, brighterOfDarker);
    bool thin = own - secondBrightest > 0.5 * contrast || secondDarkest - own > 0.5 * contrast;
    result = vec4(even || thin ? middle : smoothed, 1.0);
}
)";

}  // namespace

EdgeSmoothing::EdgeSmoothing() : _exact(ScreenTriangle, FragmentShader) {}

void EdgeSmoothing::Draw(const Gl::Texture& picture) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const bool stretched = viewport[2] != picture.Width() || viewport[3] != picture.Height();
    if (stretched && !_stretched)
        _stretched.emplace(ScreenTriangle, "#define STRETCHED\n" + std::string(FragmentShader));
    const Gl::Program& program = stretched ? *_stretched : _exact;
    program.Use();
    picture.Bind();
    program.Set("picture", 0);
    program.Set("texel", Vector2(1.0f / picture.Width(), 1.0f / picture.Height()));
    _noInputs.Bind();
    Gl::DrawTriangles(0, 3);
}

}  // namespace Engine
