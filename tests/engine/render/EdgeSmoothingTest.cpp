#include "engine/render/passes/EdgeSmoothing.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/gl/Gl.h"
#include "engine/render/passes/PostPass.h"
#include "support/World.h"

using namespace Engine;

namespace {

/// Pixels as the device packs them, bottom row first.
struct Pixels {
    int width;
    int height;
    std::vector<uint32_t> rgba;

    uint32_t At(int x, int y) const { return rgba[static_cast<size_t>(y) * width + x]; }
};

/// Discs of flat colours, drawn without any smoothing, whose rims step at every slant; some run off the picture.
Pixels Discs(int width, int height) {
    Pixels pixels{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0xFF202020u)};
    struct Disc {
        float x, y, radius;
        uint32_t color;
    };
    for (const Disc& disc : {Disc{20, 18, 14, 0xFF2040E0u},
                             {50, 30, 11, 0xFF30C0F0u},
                             {63, 5, 9, 0xFFF0F0F0u},
                             {2, 44, 12, 0xFF105010u}}) {
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                if (std::hypot(x + 0.5f - disc.x, y + 0.5f - disc.y) < disc.radius)
                    pixels.rgba[static_cast<size_t>(y) * width + x] = disc.color;
    }
    return pixels;
}

Pixels Mirrored(const Pixels& pixels, bool acrossColumns) {
    Pixels mirrored = pixels;
    for (int y = 0; y < pixels.height; y++)
        for (int x = 0; x < pixels.width; x++)
            mirrored.rgba[static_cast<size_t>(y) * pixels.width + x] =
                acrossColumns ? pixels.At(pixels.width - 1 - x, y) : pixels.At(x, pixels.height - 1 - y);
    return mirrored;
}

/// The pixels that the smoothing changed.
int Blended(const Pixels& smoothed, const Pixels& drawn) {
    int count = 0;
    for (size_t i = 0; i < drawn.rgba.size(); i++) count += smoothed.rgba[i] != drawn.rgba[i];
    return count;
}

/// Smooths the pixels into the framebuffer, cleared to a colour that no picture holds, and reads it back.
Pixels Smoothed(EdgeSmoothing& smoothing, const Pixels& pixels, const Gl::Framebuffer& target) {
    const Gl::Texture picture(pixels.width, pixels.height, pixels.rgba.data(), {});
    target.Bind();
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    smoothing.Draw(picture);
    Pixels drawn{pixels.width, pixels.height, std::vector<uint32_t>(pixels.rgba.size())};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, drawn.rgba.data());
    EXPECT_LE(2 * Blended(drawn, pixels), pixels.width * pixels.height) << "most of the picture is copied as it is";
    return drawn;
}

/// The pixels that differ by more than a step of 255 in a channel, and the largest difference.
std::pair<int, int> Differences(const Pixels& a, const Pixels& b) {
    int count = 0;
    int largest = 0;
    for (size_t i = 0; i < a.rgba.size(); i++) {
        int most = 0;
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(most, std::abs(int(a.rgba[i] >> shift & 0xFF) - int(b.rgba[i] >> shift & 0xFF)));
        count += most > 1;
        largest = std::max(largest, most);
    }
    return {count, largest};
}

/// Paints white over all of the bound framebuffer, where its tests let it; its program and inputs are bound as it is
/// made.
struct WhitePass {
    Gl::Program program{ScreenTriangle, "out vec4 result;\nvoid main() { result = vec4(1.0); }\n"};
    Gl::VertexArray inputs;

    WhitePass() {
        program.Use();
        inputs.Bind();
    }
};

/// The pixels of the bound framebuffer, over its first `width` by `height`, marked in its depth buffer as staying as
/// they are, nearer than halfway: white where a draw halfway that passes only there reaches, black elsewhere.
Pixels DepthMarks(int width, int height) {
    const WhitePass white;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    Gl::DrawTriangles(0, 3);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    Pixels marks{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, marks.rgba.data());
    return marks;
}

}  // namespace

// The filter treats every way alike, so the smoothing of a mirrored picture is the mirror of its smoothing, but for
// rounding; and a picture a pixel narrower and lower is smoothed as the same picture with its last column and row
// repeated is, at the frame's edges as everywhere.
TEST(EdgeSmoothing, SmoothsEveryWayAlikeAndTheFramesEdgesAsIfTheyWentOn) {
    Testing::World world;
    EdgeSmoothing smoothing;
    const Pixels drawn = Discs(64, 48);
    const Gl::Framebuffer target(64, 48, 1);
    const Pixels smoothed = Smoothed(smoothing, drawn, target);
    EXPECT_GT(Blended(smoothed, drawn), 150) << "the discs' rims are blended";

    for (const bool acrossColumns : {true, false}) {
        SCOPED_TRACE(acrossColumns ? "mirrored across the columns" : "mirrored across the rows");
        const Pixels mirrored = Mirrored(Smoothed(smoothing, Mirrored(drawn, acrossColumns), target), acrossColumns);
        const auto [count, largest] = Differences(mirrored, smoothed);
        EXPECT_LE(count, 3) << "largest difference " << largest;
    }

    Pixels cut{63, 47, {}};
    for (int y = 0; y < 47; y++)
        for (int x = 0; x < 63; x++) cut.rgba.push_back(drawn.At(x, y));
    Pixels repeated = drawn;
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++)
            repeated.rgba[static_cast<size_t>(y) * 64 + x] = cut.At(std::min(x, 62), std::min(y, 46));
    const Pixels whole = Smoothed(smoothing, repeated, target);
    const Pixels smoothedCut = Smoothed(smoothing, cut, Gl::Framebuffer(63, 47, 1));
    Pixels wholeCut{63, 47, {}};
    for (int y = 0; y < 47; y++)
        for (int x = 0; x < 63; x++) wholeCut.rgba.push_back(whole.At(x, y));
    const auto [count, largest] = Differences(smoothedCut, wholeCut);
    EXPECT_LE(count, 3) << "largest difference " << largest;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Each picture is smoothed whole, whatever the one before it held and wherever its edges ran.
TEST(EdgeSmoothing, EachPictureIsSmoothedAfreshOverTheOneBefore) {
    Testing::World world;
    EdgeSmoothing smoothing;
    const Pixels first = Discs(64, 48);
    const Pixels second = Mirrored(first, true);
    const Gl::Framebuffer target(64, 48, 1);
    const Pixels alone = Smoothed(smoothing, second, Gl::Framebuffer(64, 48, 1));
    Smoothed(smoothing, first, target);
    const Pixels after = Smoothed(smoothing, second, target);
    EXPECT_EQ(Differences(after, alone).first, 0);
    EXPECT_EQ(Blended(after, second), Blended(alone, second));
}

// The marks in the depth buffer are the smoothing's own: whatever the depth test was set to, and whatever the depth
// buffer held, the picture is smoothed as ever; the depth test is left as it was set, and the stencil as it was
// cleared.
TEST(EdgeSmoothing, LeavesTheDepthTestAndTheStencilAsTheyWere) {
    Testing::World world;
    EdgeSmoothing smoothing;
    const Pixels drawn = Discs(64, 48);
    const Pixels expected = Smoothed(smoothing, drawn, Gl::Framebuffer(64, 48, 1));
    EXPECT_GT(Blended(expected, drawn), 150) << "the discs' rims are blended";
    const Gl::Framebuffer target(64, 48, 1);
    target.Bind();
    glClearStencil(0x5A);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    for (const bool tested : {true, false}) {
        SCOPED_TRACE(tested ? "depth tested" : "not depth tested");
        // As if every pixel had been marked as staying as it is.
        glClearDepthf(0.0f);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepthf(1.0f);
        if (tested) glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_GREATER);
        glDepthMask(GL_FALSE);
        EXPECT_EQ(Differences(Smoothed(smoothing, drawn, target), expected).first, 0);
        GLint function = 0;
        GLboolean writes = GL_TRUE;
        glGetIntegerv(GL_DEPTH_FUNC, &function);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
        EXPECT_EQ(function, GL_GREATER);
        EXPECT_EQ(writes, GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), tested);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }

    // Only where the stencil still holds what it was cleared to is white drawn.
    const WhitePass white;
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0x5A, 0xFF);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_STENCIL_TEST);
    std::vector<uint32_t> pixels(64 * 48);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 64, 48, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFFFFFFFFu), 64 * 48);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// What the device is found to do holds: where it takes differences for each pair of pixels, the texels that the
// partners hand over are the very ones that a pixel fetches, and where it takes them once a square they are not, so
// the smoothing must fetch them. Every pixel is written, at the frame's odd edges too. The device is first asked in
// the middle of a pass that reads from one framebuffer and draws into another, clips, tests, blends, culls, masks and
// discards, and is found all the same; that pass's state is left as it was.
TEST(EdgeSmoothing, PartnersHandOverTheTexelsThatWouldBeFetched) {
    Testing::World world;
    const Pixels drawn = Discs(64, 48);
    const Gl::Framebuffer target(64, 48, 1), source(8, 8, 1);
    target.Bind();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.Id());
    glViewport(1, 2, 60, 40);
    const WhitePass pass;
    glScissor(0, 0, 1, 1);
    glDepthFunc(GL_NEVER);
    glStencilFunc(GL_NEVER, 1, 1);
    glCullFace(GL_FRONT_AND_BACK);
    glBlendFunc(GL_ZERO, GL_ZERO);
    glHint(GL_FRAGMENT_SHADER_DERIVATIVE_HINT, GL_FASTEST);
    const std::array<GLenum, 6> switches = {GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST,
                                            GL_BLEND,        GL_CULL_FACE,  GL_RASTERIZER_DISCARD};
    for (const GLenum on : switches) glEnable(on);
    glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);
    const auto passState = [&] {
        std::string state;
        for (const GLenum name : {GL_DRAW_FRAMEBUFFER_BINDING, GL_READ_FRAMEBUFFER_BINDING, GL_RENDERBUFFER_BINDING,
                                  GL_CURRENT_PROGRAM, GL_VERTEX_ARRAY_BINDING, GL_FRAGMENT_SHADER_DERIVATIVE_HINT}) {
            GLint value = 0;
            glGetIntegerv(name, &value);
            state += fmt::format("{:#x}: {}, ", name, value);
        }
        GLint viewport[4] = {};
        GLboolean mask[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        state += fmt::format("viewport {} {} {} {}, mask {}{}{}{}, on", viewport[0], viewport[1], viewport[2],
                             viewport[3], mask[0], mask[1], mask[2], mask[3]);
        for (const GLenum on : switches) state += fmt::format(" {}", bool(glIsEnabled(on)));
        return state;
    };
    const std::string before = passState();
    EXPECT_EQ(before.substr(before.find("viewport")),
              "viewport 1 2 60 40, mask 0101, on true true true true true true");

    const EdgeSmoothing::Differences differences = EdgeSmoothing::OfThisDevice();
    EXPECT_EQ(passState(), before);
    for (const GLenum on : switches) glDisable(on);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LESS);
    glStencilFunc(GL_ALWAYS, 0, 1);
    glCullFace(GL_BACK);
    glBlendFunc(GL_ONE, GL_ZERO);
    glHint(GL_FRAGMENT_SHADER_DERIVATIVE_HINT, GL_DONT_CARE);

    EdgeSmoothing handedOver(EdgeSmoothing::Differences::ForEachPair);
    EdgeSmoothing fetched(EdgeSmoothing::Differences::ForEachSquare);
    for (const auto [width, height] : {std::pair{64, 48}, std::pair{63, 47}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Pixels cut{width, height, {}};
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) cut.rgba.push_back(drawn.At(x, y));
        const Gl::Framebuffer into(width, height, 1);
        const Pixels fromPartners = Smoothed(handedOver, cut, into);
        const Pixels fromFetches = Smoothed(fetched, cut, into);
        EXPECT_GT(Blended(fromFetches, cut), 150) << "the discs' rims are blended";
        if (differences == EdgeSmoothing::Differences::ForEachPair) {
            EXPECT_EQ(Differences(fromPartners, fromFetches).first, 0);
        } else {
            EXPECT_GT(Differences(fromPartners, fromFetches).first, 0) << "handed over once a square, yet right";
        }
        for (const Pixels* smoothed : {&fromPartners, &fromFetches})
            EXPECT_EQ(std::count(smoothed->rgba.begin(), smoothed->rgba.end(), 0xFFFF00FFu), 0) << "left unwritten";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The filter that runs after the marking smooths every pixel that it reaches, as the depth test lets through only
// those that do not stay as they are. Into a framebuffer with no depth buffer, with a stencil alone or with a depth
// buffer alone, the picture still comes out the same.
TEST(EdgeSmoothing, AFramebufferWithoutADepthBufferOrAStencilGetsTheSamePicture) {
    Testing::World world;
    EdgeSmoothing smoothing;
    // Beside the discs, pixels that stay as they are though the filter would change them: a line a pixel wide, which
    // the filter would fade, and a step too faint to smooth.
    Pixels drawn = Discs(64, 48);
    for (int x = 30; x < 60; x++) drawn.rgba[static_cast<size_t>(x / 3 + 2) * 64 + x] = 0xFFF0F0F0u;
    for (int y = 36; y < 48; y++)
        for (int x = 20; x < 40; x++)
            drawn.rgba[static_cast<size_t>(y) * 64 + x] = x + y / 2 < 45 ? 0xFF606060u : 0xFF626262u;
    const Pixels marked = Smoothed(smoothing, drawn, Gl::Framebuffer(64, 48, 1));

    EXPECT_GT(Blended(marked, drawn), 150) << "the discs' rims are blended";

    const Gl::Texture picture(64, 48, drawn.rgba.data(), {});
    const Gl::Texture color(64, 48, nullptr, {});
    struct Kind {
        const char* name;
        GLenum format, attachment;
    };
    for (const Kind& kind : {Kind{"no depth buffer and no stencil", GL_NONE, GL_NONE},
                             Kind{"a stencil alone", GL_STENCIL_INDEX8, GL_STENCIL_ATTACHMENT},
                             Kind{"a depth buffer alone", GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT}}) {
        SCOPED_TRACE(kind.name);
        GLuint framebuffer = 0, buffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.Id(), 0);
        if (kind.format != GL_NONE) {
            glGenRenderbuffers(1, &buffer);
            glBindRenderbuffer(GL_RENDERBUFFER, buffer);
            glRenderbufferStorage(GL_RENDERBUFFER, kind.format, 64, 48);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, kind.attachment, GL_RENDERBUFFER, buffer);
            // As if every pixel had been marked as staying as it is.
            glClearDepthf(0.0f);
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            glClearDepthf(1.0f);
        }
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, 64, 48);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        smoothing.Draw(picture);
        Pixels other{64, 48, std::vector<uint32_t>(drawn.rgba.size())};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 64, 48, GL_RGBA, GL_UNSIGNED_BYTE, other.rgba.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &buffer);

        EXPECT_EQ(Differences(other, marked).first, 0);
        EXPECT_EQ(Blended(other, marked), 0);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Into the window's own frame, whose buffers go by other names than a framebuffer's, the smoothing finds whether it
// has a depth buffer without fault. Made before anything else is drawn, it finds how the device takes differences
// without leaving the device unable to draw.
TEST(EdgeSmoothing, SmoothsIntoTheWindowsOwnFrame) {
    Testing::World world;
    EdgeSmoothing smoothing;
    const uint32_t drawn = 0xFF3070B0u;
    const Gl::Texture picture(1, 1, &drawn, {});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 1, 1);
    // Unmarked, as the farthest.
    glClear(GL_DEPTH_BUFFER_BIT);
    smoothing.Draw(picture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    uint32_t pixel = 0;
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    EXPECT_EQ(pixel, drawn) << "a pixel alone stays as it is";
    EXPECT_EQ(DepthMarks(1, 1).rgba[0], 0xFFFFFFFFu) << "and is marked in the window's own depth buffer";
}

// Into a framebuffer with a depth buffer, the pixels that stay as they are are marked in it and the filter is left the
// others only: were the depth buffer taken for none, the picture would be the same, but the whole filter would run on
// every pixel.
TEST(EdgeSmoothing, MarksInDepthMostOfThePixelsThatStayAsTheyAre) {
    Testing::World world;
    EdgeSmoothing smoothing;
    const Pixels drawn = Discs(64, 48);
    const Gl::Framebuffer target(64, 48, 1);
    target.Bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    const Pixels smoothed = Smoothed(smoothing, drawn, target);
    const Pixels marks = DepthMarks(64, 48);

    int marked = 0;
    int changedThoughMarked = 0;
    for (size_t i = 0; i < drawn.rgba.size(); i++) {
        const bool isMarked = marks.rgba[i] == 0xFFFFFFFFu;
        marked += isMarked;
        changedThoughMarked += isMarked && smoothed.rgba[i] != drawn.rgba[i];
    }
    EXPECT_GE(marked + Blended(smoothed, drawn) + 100, 64 * 48) << "nearly every pixel that stays as it is is marked";
    EXPECT_EQ(changedThoughMarked, 0);
    EXPECT_GT(Blended(smoothed, drawn), 150) << "the discs' rims are blended";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
