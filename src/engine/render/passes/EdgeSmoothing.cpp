#include "engine/render/passes/EdgeSmoothing.h"

#include "engine/core/Maths.h"
#include "engine/render/passes/PostPass.h"

namespace Engine {

namespace {

// The pixels at a pixel's corners tell whether an edge runs through it, and which way: across the difference between
// those above and those below it and between those on its left and on its right. The pixel is then blended along the
// edge, over a span that is the longer the more nearly the edge follows a row or a column, as such an edge steps
// more rarely. Where the wider blend comes out brighter or darker than the pixel and its corners, it has reached
// across another edge, and the narrower one is kept. The renderer runs every line of a shader for every pixel, so
// the corners are read without filtering, which costs it less.
constexpr std::string_view FragmentShader = R"(
uniform sampler2D picture;
uniform vec2 texel;  // 1 / the picture's size
in vec2 place;       // from -1 to 1 across the framebuffer
out vec4 result;

const float LongestSpan = 4.0;        // texels
const float WeakestContrast = 1.0 / 32.0;
const float LeastShare = 0.1;         // of the brightest, that the contrast must reach

float brightness(vec3 color) { return dot(color, vec3(0.299, 0.587, 0.114)); }

float brightnessAt(ivec2 at) { return brightness(texelFetch(picture, at, 0).rgb); }

void main() {
    vec2 point = place * 0.5 + 0.5;  // from 0 to 1
    ivec2 at = ivec2(point / texel);
    ivec2 lowest = max(at - 1, 0), highest = min(at + 1, textureSize(picture, 0) - 1);
    vec3 middle = texture(picture, point).rgb;
    float upperLeft = brightnessAt(ivec2(lowest.x, highest.y));
    float upperRight = brightnessAt(highest);
    float lowerLeft = brightnessAt(lowest);
    float lowerRight = brightnessAt(ivec2(highest.x, lowest.y));
    float own = brightness(middle);
    float darkest = min(own, min(min(upperLeft, upperRight), min(lowerLeft, lowerRight)));
    float brightest = max(own, max(max(upperLeft, upperRight), max(lowerLeft, lowerRight)));

    vec2 across = vec2(lowerLeft + lowerRight - upperLeft - upperRight, upperLeft + lowerLeft - upperRight - lowerRight);
    // A faint edge is not stretched as far as a sharp one.
    float damping = max((upperLeft + upperRight + lowerLeft + lowerRight) / 32.0, 1.0 / 128.0);
    float steepness = 1.0 / (min(abs(across.x), abs(across.y)) + damping);
    vec2 along = clamp(across * steepness, -LongestSpan, LongestSpan) * texel;
    vec3 narrow = 0.5 * (texture(picture, point - along / 6.0).rgb + texture(picture, point + along / 6.0).rgb);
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

EdgeSmoothing::EdgeSmoothing() : _program(ScreenTriangle, FragmentShader) {}

void EdgeSmoothing::Draw(const Gl::Texture& picture) {
    _program.Use();
    picture.Bind();
    _program.Set("picture", 0);
    _program.Set("texel", Vector2(1.0f / picture.Width(), 1.0f / picture.Height()));
    _noInputs.Bind();
    Gl::DrawTriangles(0, 3);
}

}  // namespace Engine
