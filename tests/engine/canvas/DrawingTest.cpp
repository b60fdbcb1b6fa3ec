#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <fstream>
#include <future>
#include <set>

#include <gmock/gmock.h>

#include "engine/canvas/drawing/CanvasDrawing.h"
#include "engine/canvas/drawing/Painter.h"
#include "engine/canvas/drawing/PictureCache.h"
#include "engine/canvas/drawing/SvgFile.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Screen.h"
#include "engine/core/Stopwatch.h"
#include "engine/render/FrameCounters.h"
#include "engine/render/Window.h"
#include "engine/render/passes/WorldPainter.h"
#include "support/CacheOff.h"
#include "support/Touch.h"

using namespace Engine;
using namespace Testing;

namespace {

constexpr int Side = 100;

/// The colour of a pixel, counted from the lower left, as "RRGGBB" with each channel rounded to 00, 80 or FF.
std::string ColorAt(const Picture& picture, Vector2Int point) {
    const uint8_t* pixel = &picture.rgba[((picture.height - 1 - point.y) * picture.width + point.x) * 4];
    const auto rounded = [&](int channel) { return std::round(pixel[channel] / 127.5f) / 2; };
    return ToHexRgb({rounded(0), rounded(1), rounded(2)});
}

Picture Draw(World& world, int side = Side) {
    Window::Configure({.width = side, .height = side});
    Screen::SetSize(side, side);
    world.RunFrames();
    world.App().Draw();
    return Window::Capture();
}

/// Leaves the process room to allocate a few megabytes, but not a new thread's stack.
class NoRoomForThreads {
public:
    static constexpr size_t Stack = 64 << 20;
    static constexpr size_t Room = 16 << 20;

    NoRoomForThreads() {
        pthread_getattr_default_np(&_attributes);
        pthread_attr_getstacksize(&_attributes, &_stack);
        pthread_attr_setstacksize(&_attributes, Stack);
        pthread_setattr_default_np(&_attributes);
        getrlimit(RLIMIT_AS, &_limit);
        std::ifstream status("/proc/self/status");
        size_t kilobytes = 0;
        for (std::string word; status >> word;) {
            if (word == "VmSize:" && status >> kilobytes) break;
        }
        const rlimit lower{kilobytes * 1024 + Room, _limit.rlim_max};
        setrlimit(RLIMIT_AS, &lower);
    }
    ~NoRoomForThreads() {
        setrlimit(RLIMIT_AS, &_limit);
        pthread_attr_setstacksize(&_attributes, _stack);
        pthread_setattr_default_np(&_attributes);
        pthread_attr_destroy(&_attributes);
    }

private:
    pthread_attr_t _attributes{};
    size_t _stack = 0;
    rlimit _limit{};
};

}  // namespace

TEST(CanvasDrawing, GraphicsColourTheRightPixels) {
    struct Case {
        const char* graphic;
        const char* upperRight;
        const char* lowerLeft;
    };
    World world;
    world.WriteContent("sprites/shade.svg", R"svg(<svg viewBox="10 10 10 10"><linearGradient id="g" x2="0" y2="1">
        <stop offset="0.4" stop-color="#F00"/><stop offset="0.6" stop-color="#00F"/></linearGradient>
        <rect x="10" y="10" width="10" height="10" fill="url(#g)"/></svg>)svg");
    world.WriteContent("sprites/frame.svg", R"(<svg viewBox="0 0 30 30" data-slice="10">
        <rect width="30" height="30" fill="#F00"/><rect x="10" y="10" width="10" height="10" fill="#0F0"/></svg>)");
    const auto canvas = world.Place("{rect: stretch, Canvas: {}, Image: {sprite: solid, color: black}}");

    for (const auto& [graphic, upperRight, lowerLeft] : {
             Case{"Image: {}", "000000", "000000"},
             {"Image: {sprite: shade}", "FF0000", "0000FF"},
             {"Image: {sprite: frame}", "00FF00", "00FF00"},
             {"Image: {sprite: solid, color: '#0F0', material: {grey: 1}}", "808080", "808080"},
             {"Image: {sprite: solid, color: black, material: {shineLocation: 0.65, shineWidth: 0.1, emissionGain: 1}}",
              "FFFFFF", "000000"},
             {"Image: {sprite: solid, fillAmount: 0.5}", "000000", "FFFFFF"},
             {"Image: {sprite: solid, fillAmount: 0.5, fill: Down}", "FFFFFF", "000000"},
             {"Image: {sprite: solid, fillAmount: 0.6, fill: Clockwise}", "FFFFFF", "000000"},
             {"Image: {sprite: solid, fillAmount: 0.8, fill: Anticlockwise}", "000000", "FFFFFF"},
             {"Image: {sprite: solid}, GradientEffect: {gradient: [[0.4, '#F00'], [0.6, '#0F0']]}", "FF0000", "00FF00"},
             {"CanvasGroup: {alpha: 0.5}, children: [{rect: stretch, Image: {sprite: solid}}]", "808080", "808080"},
             {"Canvas: {overrideSorting: true, sortingOrder: -1}, Image: {sprite: solid}", "000000", "000000"},
             {"children: [{rect: {anchor: top, height: 50}, RectMask: {}, children: [{rect: {size: 900}, Image: "
              "{sprite: solid}}]}]",
              "FFFFFF", "000000"},
             {"Dimmer: {}, children: [{rect: {anchor: bottom-left, size: 50}, DimmerHole: {round: true}}]", "FFFFFF",
              "000000"},
             {"Polyline: {points: [[0, 0], [40, 40]]}", "FFFFFF", "000000"},
             {"Label: {text: '<color=#F00>•', size: 300, minScale: 1, wrap: false}", "FF0000", "FF0000"},
         }) {
        SCOPED_TRACE(graphic);
        const auto object = world.Place(fmt::format("{{rect: stretch, {}}}", graphic), canvas->GetTransform());
        const Picture picture = Draw(world);
        EXPECT_EQ(ColorAt(picture, {75, 75}), upperRight);
        EXPECT_EQ(ColorAt(picture, {25, 25}), lowerLeft);
        DestroyNow(object);
    }
}

TEST(CanvasDrawing, AWorldCanvasIsSeenThroughTheCameraAndUnderACameraImage) {
    World world;
    world.Place("{Camera: {fieldOfView: 90, background: black}}");
    const auto sign = world.Place(
        "{rect: {size: 200, offset: [5, 5]}, position: [0, 0, 10], scale: 0.01, Canvas: {worldSpace: true}, Image: "
        "{sprite: solid}}");
    world.Place(R"({rect: stretch, Canvas: {}, children: [{rect: {anchor: bottom-left, size: 50}, CameraImage: {},
        UIRawImageFromCamera: {image: ., cameraRoot: Eye, camera: Eye},
        children: [{name: Eye, active: false, Camera: {background: '#00F'}}]}]})");

    const Picture picture = Draw(world);
    EXPECT_EQ(ColorAt(picture, {75, 75}), "FFFFFF");
    EXPECT_EQ(ColorAt(picture, {60, 60}), "000000");
    EXPECT_EQ(ColorAt(picture, {25, 25}), "0000FF");

    sign->GetTransform()->SetPosition({-5, -5, -10});
    EXPECT_EQ(ColorAt(Draw(world), {75, 75}), "000000");
}

// A large plain quad, and the one-coloured middle of a stretched frame, are drawn without reading the atlas.
TEST(CanvasDrawing, LargePlainQuadsColourAsTheAtlasWould) {
    World world;
    world.WriteContent("sprites/frame.svg", R"(<svg viewBox="0 0 30 30" data-slice="10">
        <rect width="30" height="30" fill="#F00"/><rect x="8" y="8" width="14" height="14" fill="#0F0" opacity="0.5"/></svg>)");
    const auto canvas = world.Place("{rect: stretch, Canvas: {}}");
    for (const auto& [graphic, middle, edge] : {
             std::tuple{"Image: {sprite: frame, sliceScale: 1}", "808000", "FF0000"},
             {"Image: {sprite: solid, color: '#0F0', material: {grey: 1}}", "808080", "808080"},
         }) {
        SCOPED_TRACE(graphic);
        const auto object = world.Place(fmt::format("{{rect: stretch, {}}}", graphic), canvas->GetTransform());
        const Picture picture = Draw(world, 400);
        EXPECT_EQ(ColorAt(picture, {200, 200}), middle);
        EXPECT_EQ(ColorAt(picture, {2, 2}), edge);
        DrawList list;
        Atlas atlas;
        PaintCanvases(list, atlas);
        EXPECT_TRUE(std::ranges::any_of(list.batches, [](const DrawList::Batch& batch) { return batch.state.plain; }));
        DestroyNow(object);
    }
}

// Most triangles are of one colour, which the overlay does not interpolate; a batch that also holds a blend, of a
// gradient or of a frame's middle, blends it.
TEST(CanvasDrawing, ABlendIsDrawnAlsoInABatchWithTrianglesOfOneColour) {
    constexpr int Size = 200;
    World world;
    world.WriteContent("sprites/blend.svg", R"svg(<svg viewBox="0 0 30 30" data-slice="10">
        <linearGradient id="g" x2="0" y2="1"><stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#FFF"/>
        </linearGradient><rect width="30" height="30" fill="url(#g)"/></svg>)svg");
    const auto canvas = world.Place("{rect: stretch, Canvas: {}, Image: {sprite: solid, color: black}}");
    for (const char* graphic : {"Image: {sprite: solid}, GradientEffect: {gradient: [[0, '#FFF'], [1, '#000']]}",
                                "Image: {sprite: blend, sliceScale: 1}"}) {
        SCOPED_TRACE(graphic);
        const auto object = world.Place(fmt::format("{{rect: stretch, {}}}", graphic), canvas->GetTransform());
        const Picture picture = Draw(world, Size);
        const auto redAt = [&](int y) { return picture.rgba[((Size - 1 - y) * Size + Size / 2) * 4]; };
        // Evenly from one shade to another between the lower and the upper quarter.
        EXPECT_GT(std::abs(redAt(150) - redAt(50)), 40);
        EXPECT_NEAR(redAt(100), (redAt(50) + redAt(150)) / 2.0f, 3.0f);
        DestroyNow(object);
    }
}

// A picture is drawn without its clear margins and clear middle, yet every pixel comes out as if the whole of it had
// been sampled: upright, stretched, turned, mirrored, clipped and sliced.
TEST(CanvasDrawing, APictureWithoutItsClearPartsColoursThePixelsOfTheWholeOne) {
    constexpr int Size = 200;
    constexpr float Middle = Size / 2.0f;
    World world;
    // A ring with a dot beyond it at the upper right, and a frame with a clear middle.
    world.WriteContent("sprites/mark.svg", R"(<svg viewBox="0 0 64 64"><circle cx="32" cy="32" r="22" fill="none"
        stroke="#FFF" stroke-width="7"/><circle cx="56" cy="8" r="5" fill="#FFF"/></svg>)");
    world.WriteContent("sprites/hollow.svg", R"(<svg viewBox="0 0 48 48" data-slice="12">
        <path d="M0 0 48 0 48 48 0 48ZM7 7 7 41 41 41 41 7Z" fill="#FFF" fill-rule="evenodd"/></svg>)");
    // Squares with a square and an eight-sided hole, whose edges run along the sides of the clear middle.
    world.WriteContent("sprites/box.svg", R"(<svg viewBox="0 0 64 64">
        <path d="M2 2 62 2 62 62 2 62ZM14 14 14 50 50 50 50 14Z" fill="#FFF" fill-rule="evenodd"/></svg>)");
    world.WriteContent("sprites/nut.svg", R"(<svg viewBox="0 0 64 64"><path d="M2 2 62 2 62 62 2 62Z
        M25.37 16 38.63 16 48 25.37 48 38.63 38.63 48 25.37 48 16 38.63 16 25.37Z" fill="#FFF" fill-rule="evenodd"/></svg>)");
    const auto canvas = world.Place("{rect: stretch, Canvas: {}, Image: {sprite: solid, color: black}}");

    /// From a pixel's centre, counted from the lower left, to a point of the picture in its texels from the top left;
    /// none where it is clipped away.
    using ToTexel = std::function<std::optional<Vector2>(Vector2)>;
    // Drawn `side` pixels wide from a picture of `texels`.
    const auto upright = [&](float texels, float side) {
        return ToTexel([=](Vector2 pixel) {
            return std::optional(Vector2(pixel.x - Middle, Middle - pixel.y) * (texels / side) + texels / 2);
        });
    };
    // Turned by 30 degrees about the middle: the pixel's offset from the middle, turned back.
    const auto unturned = [](Vector2 pixel) {
        const float turn = glm::radians(30.0f);
        const Vector2 away = pixel - Middle;
        return Vector2(away.x * std::cos(turn) + away.y * std::sin(turn),
                       -away.x * std::sin(turn) + away.y * std::cos(turn));
    };
    const ToTexel turned = [&](Vector2 pixel) {
        const Vector2 back = unturned(pixel);
        return std::optional(Vector2(back.x, -back.y) + 32.0f);
    };
    // Upside down, and then turned.
    const ToTexel flippedTurned = [&](Vector2 pixel) { return std::optional(unturned(pixel) + 32.0f); };
    const ToTexel mirrored = [&](Vector2 pixel) {
        return std::optional(Vector2(Middle - pixel.x, Middle - pixel.y) + 32.0f);
    };
    const ToTexel clipped = [&](Vector2 pixel) {
        return pixel.y < Middle ? std::nullopt : upright(64.0f, 64.0f)(pixel);
    };
    // A frame of 48 with borders of 12, stretched to 150 by 90: its middle row and column of slices spread 24 texels.
    const ToTexel sliced = [&](Vector2 pixel) {
        const auto along = [](float offset, float length) {
            if (offset < 12.0f) return offset;
            if (offset > length - 12.0f) return offset - length + 48.0f;
            return 12.0f + (offset - 12.0f) * 24.0f / (length - 24.0f);
        };
        return std::optional(Vector2(along(pixel.x - 25.0f, 150.0f), along(145.0f - pixel.y, 90.0f)));
    };
    struct Case {
        const char* graphic;
        const char* sprite;
        int texels;  ///< the side of the picture in the atlas
        ToTexel toTexel;
    };
    for (const auto& [graphic, sprite, texels, toTexel] : {
             Case{"rect: {size: 64}, Image: {sprite: mark}", "mark", 64, upright(64.0f, 64.0f)},
             {"rect: {size: 128}, Image: {sprite: mark}", "mark", 128, upright(128.0f, 128.0f)},
             // Drawn between texels: 100 pixels from the 108 of the nearest step of resolution.
             {"rect: {size: 100}, Image: {sprite: box}", "box", 108, upright(108.0f, 100.0f)},
             {"rect: {size: 100}, Image: {sprite: nut}", "nut", 108, upright(108.0f, 100.0f)},
             {"rect: {size: 64}, rotation: [0, 0, 30], Image: {sprite: mark}", "mark", 64, turned},
             {"rect: {size: 64}, scale: [-1, 1, 1], Image: {sprite: mark}", "mark", 64, mirrored},
             {"rect: {size: 64}, scale: [1, -1, 1], rotation: [0, 0, 30], Image: {sprite: mark}", "mark", 64,
              flippedTurned},
             {"rect: {anchor: top, height: 100}, RectMask: {}, children: [{rect: {size: 64, offset: [0, -50]}, "
              "Image: {sprite: mark}}]",
              "mark", 64, clipped},
             {"rect: {size: [150, 90]}, Image: {sprite: hollow, sliceScale: 1}", "hollow", 48, sliced},
         }) {
        SCOPED_TRACE(graphic);
        const auto object = world.Place(fmt::format("{{{}}}", graphic), canvas->GetTransform());
        const Picture picture = Draw(world, Size);
        DrawList list;
        Atlas atlas;
        PaintCanvases(list, atlas);

        // Smooth sampling of the picture's own pixels, which are white: red is coverage.
        const Pixels pixels = Sprite::Load(sprite).Rasterise({texels, texels});
        const auto texel = [&](int x, int y) {
            return static_cast<float>(*pixels.At(Clamp(x, 0, texels - 1), Clamp(y, 0, texels - 1)));
        };
        const auto sample = [&](Vector2 point) {
            const Vector2 low = glm::floor(point - 0.5f), share = point - 0.5f - low;
            const int x = static_cast<int>(low.x), y = static_cast<int>(low.y);
            return glm::mix(glm::mix(texel(x, y), texel(x + 1, y), share.x),
                            glm::mix(texel(x, y + 1), texel(x + 1, y + 1), share.x), share.y);
        };
        int wrong = 0, shown = 0;
        for (int y = 0; y < Size; y++) {
            for (int x = 0; x < Size; x++) {
                const std::optional<Vector2> point = toTexel({x + 0.5f, y + 0.5f});
                const bool inside = point && glm::all(glm::greaterThanEqual(*point, Vector2(0.0f))) &&
                                    glm::all(glm::lessThanEqual(*point, Vector2(static_cast<float>(texels))));
                const float expected = inside ? sample(*point) : 0.0f;
                const int red = picture.rgba[((Size - 1 - y) * Size + x) * 4];
                if (std::abs(red - expected) > 3.0f) wrong++;
                if (std::abs(red - expected) > 3.0f && wrong < 6)
                    fmt::print("wrong at {} {}: {} vs {}\n", x, y, red, expected);
                if (red > 0) shown++;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(shown, 500);

        // Far fewer pixels are drawn than the picture's rectangle covers.
        float drawn = 0.0f;
        for (const DrawList::Batch& batch : list.batches | std::views::drop(1)) {
            for (int index = batch.firstIndex; index < batch.firstIndex + batch.indexCount; index += 3) {
                const Vector2 a = list.vertices[list.indices[index]].position;
                const Vector2 b = list.vertices[list.indices[index + 1]].position;
                const Vector2 c = list.vertices[list.indices[index + 2]].position;
                drawn += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0f;
            }
        }
        const Vector2 size = object->Get<RectTransform>()->GetRect().Size();
        EXPECT_LT(drawn, 0.8f * size.x * size.y);
        DestroyNow(object);
    }
}

// Only the boxes round a veil's holes are tested pixel by pixel; the rest of it is plain, and the seams between the two
// are neither drawn twice nor left out.
TEST(CanvasDrawing, AVeilTestsOnlyThePixelsNearItsHoles) {
    constexpr int Size = 200;
    World world;
    world.Place(R"({rect: stretch, Canvas: {}, Image: {sprite: solid, color: black}, children: [{rect: stretch,
        CanvasGroup: {alpha: 0.5}, Dimmer: {}, children: [
            {rect: {anchor: bottom-left, size: [60, 44], offset: [50, 71]}, DimmerHole: {cornerRadius: 12, softness: 9}},
            {rect: {anchor: bottom-left, size: 40, offset: [83, 90]}, DimmerHole: {round: true}}]}]})");
    const Picture picture = Draw(world, Size);
    DrawList list;
    Atlas atlas;
    PaintCanvases(list, atlas);

    const auto holed = std::ranges::find_if(list.batches, [](const auto& batch) { return !batch.state.holes.empty(); });
    ASSERT_NE(holed, list.batches.end());
    const std::vector<CanvasHole> holes = holed->state.holes;
    ASSERT_EQ(holes.size(), 2u);
    float testedArea = 0.0f;
    for (const DrawList::Batch& batch : list.batches) {
        if (batch.state.holes.empty()) continue;
        for (int index = batch.firstIndex; index < batch.firstIndex + batch.indexCount; index += 3) {
            const Vector2 a = list.vertices[list.indices[index]].position;
            const Vector2 b = list.vertices[list.indices[index + 1]].position;
            const Vector2 c = list.vertices[list.indices[index + 2]].position;
            testedArea += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0f;
        }
    }
    EXPECT_LT(testedArea, Size * Size / 4);

    // What the hole test gives each pixel: the veil's half of white, faded out over the holes.
    int wrong = 0;
    for (int y = 0; y < Size; y++) {
        for (int x = 0; x < Size; x++) {
            float veil = 0.5f;
            for (const CanvasHole& hole : holes) {
                const Vector2 corner =
                    glm::abs(Vector2(x + 0.5f, y + 0.5f) - hole.rect.Center()) - hole.rect.Size() * 0.5f + hole.radius;
                const float outside =
                    Length(glm::max(corner, 0.0f)) + std::min(std::max(corner.x, corner.y), 0.0f) - hole.radius;
                veil *= glm::smoothstep(-0.5f, 0.5f, outside / hole.softness);
            }
            const int red = picture.rgba[((Size - 1 - y) * Size + x) * 4];
            if (std::abs(red - veil * 255.0f) > 2.0f) wrong++;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(CanvasDrawing, AFullScreenIsAFewBatchesAndRasterisesNothingTwice) {
    World world;
    Scenes::LoadNow("tests/canvas");
    world.Run(0.5f);
    DrawList list;
    Atlas atlas;
    PaintCanvases(list, atlas);
    // A large plain quad, such as the backdrop or a panel's middle, is drawn by itself without reading the atlas, and
    // parts what is drawn before it from what is drawn after.
    const auto plain =
        std::ranges::count_if(list.batches, [](const DrawList::Batch& batch) { return batch.state.plain; });
    EXPECT_GE(plain, 1);
    EXPECT_LE(list.batches.size(), 3u + 2 * plain);
    EXPECT_FALSE(atlas.TakeUploads().empty());

    world.RunFrames();
    PaintCanvases(list, atlas);
    EXPECT_TRUE(atlas.TakeUploads().empty());
}

// What lies wholly beyond the screen, such as a panel slid off it, adds no triangles; what reaches into it does.
TEST(CanvasDrawing, WhatLiesBeyondTheScreenIsNotDrawn) {
    World world;
    const auto canvas = world.Place("{rect: stretch, Canvas: {}}");
    for (const auto& [offset, drawn] : {std::pair{110, false}, {60, true}, {-60, true}, {-110, false}}) {
        SCOPED_TRACE(offset);
        const auto object = world.Place(
            fmt::format("{{rect: {{size: [60, 40], offset: [{}, 0]}}, Image: {{sprite: solid}}, children: [{{rect: "
                        "stretch, Label: {{text: Aa, size: 20}}}}]}}",
                        offset),
            canvas->GetTransform());
        Draw(world);
        DrawList list;
        Atlas atlas;
        PaintCanvases(list, atlas);
        EXPECT_EQ(!list.indices.empty(), drawn);
        DestroyNow(object);
    }
}

// A backdrop that lets nothing through anywhere on the screen leaves what was painted before it undrawn, and the
// screen looks the same; anything that shows some of what lies under it keeps it.
TEST(CanvasDrawing, WhatAnOpaqueBackdropHidesIsNotDrawn) {
    World world;
    world.WriteContent("sprites/wall.svg",
                       R"(<svg viewBox="0 0 30 20"><rect width="30" height="20" fill="#00F"/></svg>)");
    world.WriteContent("sprites/window.svg", R"(<svg viewBox="0 0 30 20"><path d="M0 0H30V20H0ZM10 5V15H20V5Z"
        fill="#00F" fill-rule="evenodd"/></svg>)");
    const auto canvas = world.Place("{rect: stretch, Canvas: {}}");
    world.Place("{rect: stretch, Image: {sprite: solid, color: '#F00'}}", canvas->GetTransform());
    for (const auto& [backdrop, hides, middle] : {
             std::tuple{"rect: stretch, Image: {sprite: wall, stretch: true}", true, "0000FF"},
             {"rect: stretch, Image: {sprite: solid, color: '#0F0', material: {grey: 1}}", true, "808080"},
             {"rect: stretch, Image: {sprite: window, stretch: true}", false, "FF0000"},
             {"rect: stretch, Image: {sprite: wall, stretch: true, color: ['#FFF', 0.5]}", false, "800080"},
             {"rect: stretch, CanvasGroup: {alpha: 0.5}, children: [{rect: stretch, Image: {sprite: wall, "
              "stretch: true}}]",
              false, "800080"},
             {"rect: {size: [100, 90]}, Image: {sprite: wall, stretch: true}", false, "0000FF"},
             {"rect: stretch, Image: {sprite: wall}", false, "0000FF"},
         }) {
        SCOPED_TRACE(backdrop);
        const auto object = world.Place(fmt::format("{{{}}}", backdrop), canvas->GetTransform());
        const Picture picture = Draw(world);
        EXPECT_EQ(ColorAt(picture, {Side / 2, Side / 2}), middle);
        DrawList list;
        Atlas atlas;
        PaintCanvases(list, atlas);
        const bool redDrawn = std::ranges::any_of(
            list.vertices, [](const CanvasVertex& vertex) { return vertex.color == Vector4(1.0f, 0.0f, 0.0f, 1.0f); });
        EXPECT_EQ(redDrawn, !hides);
        DestroyNow(object);
    }
}

// Large pictures that a frame shows for the first time are drawn at the same time; each, and what is painted after
// them, shows where it belongs.
TEST(CanvasDrawing, LargePicturesFirstShownTogetherAreEachWhereTheyBelong) {
    World world;
    // Two drawn at 200x400 pixels, one at 20x20.
    for (const auto& [name, color, width, height] :
         {std::tuple{"red", "#F00", 200, 400}, {"blue", "#00F", 200, 400}, {"green", "#0F0", 10, 10}}) {
        world.WriteContent(
            fmt::format("sprites/{}.svg", name),
            fmt::format(R"(<svg viewBox="0 0 {0} {1}"><rect width="{0}" height="{1}" fill="{2}"/></svg>)", width,
                        height, color));
    }
    constexpr int Screen = 400;
    const auto canvas = world.Place("{rect: stretch, Canvas: {}}");
    world.Place("{rect: {anchor: bottom-left, size: [200, 400]}, Image: {sprite: red}}", canvas->GetTransform());
    world.Place("{rect: {anchor: bottom-right, size: [200, 400]}, Image: {sprite: blue}}", canvas->GetTransform());
    world.Place("{rect: {size: 20}, Image: {sprite: green}}", canvas->GetTransform());
    world.Place("{rect: {anchor: top, height: 60}, Label: {text: '<color=#FF0>•', size: 200, minScale: 1}}",
                canvas->GetTransform());
    const Picture picture = Draw(world, Screen);
    EXPECT_EQ(ColorAt(picture, {50, 100}), "FF0000");
    EXPECT_EQ(ColorAt(picture, {350, 100}), "0000FF");
    EXPECT_EQ(ColorAt(picture, {Screen / 2, Screen / 2}), "00FF00");
    EXPECT_EQ(ColorAt(picture, {Screen / 2, Screen - 30}), "FFFF00");

    // Painted into an atlas that has none of them, the list is the one painted once all are in it.
    DrawList first, again;
    Atlas atlas;
    PaintCanvases(first, atlas);
    PaintCanvases(again, atlas);
    EXPECT_EQ(first, again);

    // Where no thread can be started, the game's thread draws them all. The address sanitizer maps memory as it
    // goes, and cannot work in a bounded address space.
#if !__has_feature(address_sanitizer)
    DrawList alone;
    Atlas empty;
    {
        const NoRoomForThreads bounded;
        EXPECT_NO_THROW(PaintCanvases(alone, empty));
    }
    EXPECT_EQ(alone, again);
#endif
}

// Once a frame is gathering its large pictures, the small ones it looks for are drawn with them, so that painting it
// again rasterises none of them.
TEST(Atlas, SmallPicturesLookedForWhileGatheringAreDrawnWithTheLargeOnes) {
    World world;
    world.WriteContent("sprites/large.svg", R"(<svg viewBox="0 0 400 400"><rect width="400" height="400"/></svg>)");
    world.WriteContent("sprites/small.svg",
                       R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#0F0"/></svg>)");
    const Sprite large = Sprite::Load("large"), small = Sprite::Load("small");
    Atlas atlas;
    atlas.BeginFrame();
    atlas.GatherNewSprites();
    atlas.Find(large, 1.0f);
    atlas.Find(small, 1.0f);
    ASSERT_TRUE(atlas.IsGathering());
    atlas.DrawGathered();

    const int drawn = SvgFile::Rasterised();
    const AtlasRegion& region = atlas.Find(small, 1.0f);
    atlas.Find(large, 1.0f);
    EXPECT_EQ(SvgFile::Rasterised(), drawn);
    EXPECT_TRUE(region.opaque);
    EXPECT_EQ(region.bounds.Size(), Vector2(10.0f));
}

namespace {

/// A picture whose drawing always fails.
class BrokenPicture final : public Graphic {
public:
    void Paint(Painter& painter) const override { throw std::runtime_error("the broken picture cannot be drawn"); }
};

REGISTER_TYPE(BrokenPicture, Graphic);

}  // namespace

// A frame that paints its list again once its large pictures are drawn logs what failed in it once, as any other does.
TEST(CanvasDrawing, AFailureWhilePaintingIsLoggedOnceWhetherOrNotLargePicturesArePaintedAgain) {
    World world;
    world.AllowError("the broken picture cannot be drawn");
    world.WriteContent("sprites/large.svg", R"(<svg viewBox="0 0 400 400"><rect width="400" height="400"/></svg>)");
    const auto canvas = world.Place("{rect: stretch, Canvas: {}}");
    world.Place("{rect: {size: 20}, BrokenPicture: {}}", canvas->GetTransform());
    const auto large = world.Place("{rect: stretch, Image: {sprite: large}}", canvas->GetTransform());
    large->SetActive(false);
    Draw(world, 400);
    EXPECT_EQ(world.Logged("the broken picture cannot be drawn"), 1) << "painted once";
    large->SetActive(true);
    Draw(world, 400);
    EXPECT_EQ(world.Logged("the broken picture cannot be drawn"), 2) << "painted with stand-ins, then again";
}

// The device holds an atlas page only as far down as its pictures reach, and more of it as pictures are added below,
// with those drawn before still where they were.
TEST(CanvasDrawing, TheAtlasPageIsHeldAsFarAsItsPicturesReach) {
    World world;
    world.WriteContent("sprites/shade.svg", R"svg(<svg viewBox="0 0 10 10"><linearGradient id="g" x2="0" y2="1">
        <stop offset="0.4" stop-color="#F00"/><stop offset="0.6" stop-color="#00F"/></linearGradient>
        <rect width="10" height="10" fill="url(#g)"/></svg>)svg");
    world.WriteContent("sprites/green.svg",
                       R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#0F0"/></svg>)");
    const auto canvas = world.Place("{rect: stretch, Canvas: {}}");
    world.Place("{rect: {anchor: top-left, size: 100}, Image: {sprite: shade}}", canvas->GetTransform());
    constexpr int Screen = 400;
    const auto held = [] { return DeviceMemory::Current().textures.bytes; };
    const auto expectShade = [](const Picture& picture) {
        EXPECT_EQ(ColorAt(picture, {50, Screen - 10}), "FF0000");
        EXPECT_EQ(ColorAt(picture, {50, Screen - 90}), "0000FF");
    };
    expectShade(Draw(world, Screen));
    const int64_t first = held();
    EXPECT_LE(first, 2048 * 128 * 4);

    // Each picture is taller than the rows held before it.
    int64_t before = first;
    for (const int size : {150, 300}) {
        SCOPED_TRACE(size);
        world.Place(fmt::format("{{rect: {{anchor: bottom-right, size: {}}}, Image: {{sprite: green}}}}", size),
                    canvas->GetTransform());
        const Picture picture = Draw(world, Screen);
        expectShade(picture);
        EXPECT_EQ(ColorAt(picture, {Screen - size / 2, size / 2}), "00FF00");
        EXPECT_GT(held(), before);
        before = held();
    }
}

// The renderer compiles the programs that draw from the atlas once more for each kind of page that they are first
// drawn from, told apart by which of its sides are a power of two, which without its cache takes long: a picture whose
// own page would be 2048 texels across, first shown well after the interface's first frames, costs its frame no more
// than one whose page is 2046 across.
TEST(CanvasDrawing, APictureOfItsOwnPageCostsItsFirstFrameNoMoreWhateverItsSize) {
    const CacheOff cacheOff;
    World world;
    for (const int width : {1100, 2044, 2046}) {
        world.WriteContent(
            fmt::format("sprites/wide{}.svg", width),
            fmt::format(R"(<svg viewBox="0 0 {} 3"><rect width="{}" height="3" fill="#0F0"/></svg>)", width, width));
    }
    world.WriteContent("sprites/green.svg",
                       R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#0F0"/></svg>)");
    const auto canvas = world.Place("{rect: stretch, Canvas: {}, Image: {sprite: solid, color: black}}");
    const auto place = [&](std::string_view sprite, int width, int y) {
        world.Place(fmt::format("{{rect: {{anchor: bottom-left, size: [{}, 3], offset: [0, {}]}}, Image: {{sprite: {}, "
                                "color: white}}}}",
                                width, y, sprite),
                    canvas->GetTransform());
    };
    // The shared pages, and a page of its own whose sides are no power of two.
    place("green", 10, 50);
    place("wide1100", 1100, 60);
    for (int frame = 0; frame < 3; frame++) Draw(world);
    const auto cpuOfAFrameWith = [&](int width, int y) {
        place(fmt::format("wide{}", width), width, y);
        world.RunFrames();
        const Stopwatch cpu = Stopwatch::ThreadCpu();
        world.App().Draw();
        return cpu.Seconds();
    };
    const double narrower = cpuOfAFrameWith(2044, 70);
    const double wider = cpuOfAFrameWith(2046, 80);
    EXPECT_LT(wider, 2 * narrower + 0.004) << "narrower " << narrower << " s";
    const Picture picture = Window::Capture();
    for (const int y : {70, 80}) EXPECT_EQ(ColorAt(picture, {Side / 2, y + 1}), "00FF00") << y;
}

// A page of its own is a texel longer where its side would be a power of two, and that texel repeats the picture's
// edge, as the edge of the page did: smooth sampling that reaches past the gutter reads what it read before.
TEST(Atlas, APageOfItsOwnIsNoPowerOfTwoAcrossAndRepeatsItsEdgeToTheEnd) {
    World world;
    world.WriteContent("sprites/edge.svg", R"(<svg viewBox="0 0 2046 3"><rect width="2045" height="3" fill="#F00"/>
        <rect x="2045" width="1" height="3" fill="#00F"/></svg>)");
    Atlas atlas;
    atlas.Find(Sprite::Load("edge"), 1.0f);
    ASSERT_EQ(atlas.PageSizes(), (std::vector<Vector2Int>{{2049, 5}}));
    const std::vector<Atlas::Upload> uploads = atlas.TakeUploads();
    ASSERT_EQ(uploads.size(), 1u);
    const Pixels& page = uploads.front().pixels;
    ASSERT_EQ(page.size, Vector2Int(2049, 5));
    for (const int y : {0, 2, 4}) {
        for (const int x : {2046, 2047, 2048}) {
            EXPECT_EQ(std::vector<uint8_t>(page.At(x, y), page.At(x, y) + 4), (std::vector<uint8_t>{0, 0, 255, 255}))
                << x << ", " << y;
        }
    }
}

// However large a picture is drawn, its page fits a device that takes textures of 4096 texels a side at most, and is
// still no power of two across: the shop's band, stretched to the largest side, once made a page 4097 wide.
TEST(Atlas, APageOfItsOwnIsNeverWiderOrTallerThan4096) {
    World world;
    Atlas atlas;
    for (const auto& [name, viewBox] :
         {std::pair{"band", "0 0 256 8"}, {"long", "0 0 9000 2"}, {"tall", "0 0 2 9000"}}) {
        world.WriteContent(
            fmt::format("sprites/{}.svg", name),
            fmt::format(R"(<svg viewBox="{}"><rect width="100%" height="100%" fill="#F00"/></svg>)", viewBox));
    }
    const AtlasRegion& band = atlas.Find(Sprite::Load("band"), 16.0f);
    EXPECT_EQ(band.bounds.width, 4093.0f);
    atlas.Find(Sprite::Load("long"), 1.0f);
    atlas.Find(Sprite::Load("tall"), 1.0f);
    ASSERT_EQ(atlas.PageSizes().size(), 3u);
    for (const Vector2Int& page : atlas.PageSizes()) {
        for (const int side : {page.x, page.y}) {
            EXPECT_LE(side, 4096) << page.x << "x" << page.y;
            EXPECT_FALSE(std::has_single_bit(static_cast<unsigned>(side))) << page.x << "x" << page.y;
        }
    }
}

// Small pictures fill the columns beside a tall one before they take rows below it, and none overlaps another.
TEST(Atlas, PacksPicturesOfManySizesIntoTheRowsOfTheTallest) {
    World world;
    world.WriteContent("sprites/wide.svg", R"(<svg viewBox="0 0 1000 400"/>)");
    world.WriteContent("sprites/tall.svg", R"(<svg viewBox="0 0 400 1000"/>)");
    Atlas atlas;
    std::set<const AtlasRegion*> regions{&atlas.Find(Sprite::Load("tall"), 0.22f)};
    const int tallRows = atlas.RowsUsed(0);
    // Glyph-like pictures of many sizes in no order, together about twice as wide as the page.
    for (int index = 0; index < 200; index++) {
        const float scale = 0.012f + static_cast<float>(index * 37 % 101) * 0.0003f;
        regions.insert(&atlas.Find(Sprite::Load(index % 3 == 0 ? "tall" : "wide"), scale));
    }
    ASSERT_EQ(atlas.PageSizes().size(), 1u);
    EXPECT_LE(atlas.RowsUsed(0), tallRows);

    // Each with its gutter, in the page's pixels.
    std::vector<std::pair<Vector2Int, Vector2Int>> boxes;
    for (const AtlasRegion* region : regions) {
        const Vector2 low = Vector2(region->uv.x, region->uv.y + region->uv.height) * 2048.0f - 1.0f;
        const Vector2 size = Vector2(region->bounds.width, region->bounds.height) + 2.0f;
        boxes.emplace_back(glm::round(low), glm::round(low + size));
    }
    for (size_t a = 0; a < boxes.size(); a++) {
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(boxes[a].first, Vector2Int(0))));
        EXPECT_LE(boxes[a].second.x, 2048);
        EXPECT_LE(boxes[a].second.y, atlas.RowsUsed(0));
        for (size_t b = a + 1; b < boxes.size(); b++) {
            const bool apart = boxes[a].second.x <= boxes[b].first.x || boxes[b].second.x <= boxes[a].first.x ||
                               boxes[a].second.y <= boxes[b].first.y || boxes[b].second.y <= boxes[a].first.y;
            EXPECT_TRUE(apart) << a << " and " << b;
        }
    }
}

// The renderer holds about a megabyte for each program, and an interface seldom draws with all of them.
TEST(CanvasDrawing, TheCanvasesMakeAProgramWhenTheyFirstDrawWithIt) {
    World world;
    const auto canvas = world.Place("{rect: stretch, Canvas: {}, Image: {sprite: solid, color: black}}");
    Draw(world);
    const int made = DeviceMemory::Current().programs.count;
    world.Place("{rect: {size: 50}, Image: {sprite: solid, color: '#0F0', material: {grey: 1}}}",
                canvas->GetTransform());
    const Picture picture = Draw(world);
    EXPECT_EQ(ColorAt(picture, {Side / 2, Side / 2}), "808080");
    EXPECT_EQ(DeviceMemory::Current().programs.count, made + 1);
    Draw(world);
    EXPECT_EQ(DeviceMemory::Current().programs.count, made + 1);
}

// Each program's first draw has the renderer compile for it, which without its cache takes longer than a frame should:
// while a loading screen hides the world, the canvases make one of those they have not drawn with each frame, and
// the interface that it uncovers finds them made.
TEST(CanvasDrawing, ALoadingScreenLeavesTheInterfaceItUncoversNoProgramToMake) {
    const CacheOff cacheOff;
    World world;
    world.WriteContent("sprites/shade.svg", R"svg(<svg viewBox="0 0 10 10"><linearGradient id="g" x2="0" y2="1">
        <stop offset="0.4" stop-color="#F00"/><stop offset="0.6" stop-color="#00F"/></linearGradient>
        <rect width="10" height="10" fill="url(#g)"/></svg>)svg");
    const auto canvas = world.Place("{rect: stretch, Canvas: {}, Image: {sprite: solid, color: black}}");
    Draw(world);
    for (int frame = 0; frame < 10; frame++) {
        world.RunFrames(1);
        HideWorld();
        world.App().Draw();
        const Picture hidden = Window::Capture();
        // Nothing of what is drawn ahead shows on the screen's black.
        ASSERT_EQ(std::ranges::count(hidden.rgba, 0), std::ssize(hidden.rgba) * 3 / 4) << "frame " << frame;
    }
    const int made = DeviceMemory::Current().programs.count;
    for (const char* graphic : {
             "{rect: {anchor: top-right, size: 50}, Image: {sprite: shade}}",
             "{rect: {anchor: bottom-left, size: 50}, Image: {sprite: solid, color: '#0F0', material: {grey: 1}}}",
             "{rect: {anchor: top-left, size: 50}, Image: {sprite: solid}, GradientEffect: {gradient: [[0.4, '#F00'], "
             "[0.6, '#0F0']]}}",
             "{rect: stretch, CanvasGroup: {alpha: 0.5}, Dimmer: {}, children: [{rect: {anchor: bottom-right, size: "
             "50}, DimmerHole: {round: true}}]}",
         }) {
        world.Place(graphic, canvas->GetTransform());
    }
    const Picture picture = Draw(world);
    EXPECT_EQ(DeviceMemory::Current().programs.count, made);
    EXPECT_EQ(ColorAt(picture, {85, 85}), "FF8080");
}

TEST(Atlas, StartsAfreshOnceOldPicturesFillItButNotForOneLargeFrame) {
    World world;
    world.WriteContent("sprites/blank.svg", R"(<svg viewBox="0 0 1000 1000"/>)");
    Atlas atlas;
    const auto overflowThePage = [&] {
        for (int width = 1000; atlas.PageSizes().size() < 2; width--)
            atlas.Find(Sprite::Load("blank"), width / 1000.0f);
    };
    atlas.White();
    atlas.BeginFrame();
    overflowThePage();
    atlas.BeginFrame();
    EXPECT_EQ(atlas.Generation(), 1);
    EXPECT_TRUE(atlas.PageSizes().empty());

    overflowThePage();
    atlas.BeginFrame();
    atlas.BeginFrame();
    EXPECT_EQ(atlas.Generation(), 1);
}

TEST(SvgFile, ReportsWhatItCannotDraw) {
    World world;
    world.AllowError("cannot be drawn");
    world.WriteContent("sprites/odd.svg",
                       "<svg viewBox=\"0 0 9 9\">\n<text>A</text>\n<rect fill=\"#FF000080\"/>\n"
                       "<path d=\"M0 0H9\" stroke=\"#000\" stroke-dasharray=\"2 1\"/></svg>");
    world.WriteContent("sprites/bare.svg", "<svg/>");
    SvgFile("sprites/odd.svg").ReportUnsupported();
    EXPECT_EQ(world.Logged("odd.svg:2: '<text'"), 1);
    EXPECT_EQ(world.Logged("odd.svg:3: a colour with alpha"), 1);
    EXPECT_EQ(world.Logged("odd.svg:4: a dashed stroke"), 1);
    EXPECT_ANY_THROW(SvgFile("sprites/bare.svg"));
}

// A picture cut short would be drawn as far as it goes, looking like one and missing its later shapes.
TEST(SvgFile, OneCutShortIsRefusedNamingIt) {
    World world;
    const std::string whole = Content::ReadText("sprites/frames/well.svg");
    struct Case {
        std::string text;
        bool loads;
    };
    for (const auto& [text, loads] : {Case{whole, true},
                                      {whole.substr(0, whole.size() / 2), false},
                                      {whole.substr(0, whole.find('>') - 4), false},
                                      {whole.substr(0, whole.rfind("</svg>") + 5), false},
                                      {"<svg viewBox=\"0 0 9 9\"/>", true}}) {
        SCOPED_TRACE(text);
        world.WriteContent("sprites/cut.svg", text);
        if (loads) {
            EXPECT_NO_THROW(SvgFile("sprites/cut.svg"));
        } else {
            EXPECT_THAT(
                [] { SvgFile("sprites/cut.svg"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("cut.svg:1: the svg tag is never closed")));
        }
    }
}

// Such a picture, or one that is not a picture, asked for by a screen or a gift, is told once and shows as none, where
// failing each that asks for it would fail them all; a picture beside it is read as always.
TEST(Sprites, OneThatCannotBeReadIsToldOnceAndShowsAsNone) {
    World world;
    const std::string whole = Content::ReadText("sprites/test/disc.svg");
    world.WriteContent("sprites/test/cut.svg", whole.substr(0, whole.rfind("</svg>")));
    world.WriteContent("sprites/test/bytes.svg", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    world.AllowError("cut.svg:1: the svg tag is never closed");
    world.AllowError("bytes.svg:1: the svg tag needs a viewBox");
    for (int asked = 0; asked < 2; asked++) {
        EXPECT_FALSE(Sprite::Load("test/cut"));
        EXPECT_FALSE(Sprite::FromContent(ContentNode::At("screen.yaml", 1).WithText("test/bytes")));
        EXPECT_EQ(Sprite::Load("test/disc").Size(), SvgFile("sprites/test/disc.svg").Size());
    }
    EXPECT_EQ(world.Logged("cut.svg"), 1);
    EXPECT_EQ(world.Logged("bytes.svg"), 1);
}

namespace {

/// Points the kept pictures at a folder of the test's own.
class PicturesKeptIn {
public:
    explicit PicturesKeptIn(const std::filesystem::path& folder) {
        if (const char* before = std::getenv("XDG_CACHE_HOME")) _before = before;
        setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    ~PicturesKeptIn() {
        if (_before)
            setenv("XDG_CACHE_HOME", _before->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }
    PicturesKeptIn(const PicturesKeptIn&) = delete;
    PicturesKeptIn& operator=(const PicturesKeptIn&) = delete;

private:
    std::optional<std::string> _before;
};

std::vector<std::filesystem::path> KeptFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(PictureCache::Folder(), error)) {
        files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

std::string Square(std::string_view color) {
    return fmt::format(R"(<svg viewBox="0 0 400 400"><rect width="400" height="400" fill="{}"/></svg>)", color);
}

}  // namespace

// A large picture is rasterised once: a later run, or a screen that shows it again, reads back what was kept.
TEST(SvgFile, ALargePictureIsRasterisedOnceAndNeverShownStale) {
    World world;
    const PicturesKeptIn kept(world.DataFolder() / "cache");
    world.WriteContent("sprites/large.svg", Square("#F00"));
    constexpr Vector2Int Size{300, 300};

    const int before = SvgFile::Rasterised();
    const Pixels red = SvgFile("sprites/large.svg").Rasterise(Size);
    EXPECT_EQ(SvgFile::Rasterised(), before + 1);
    ASSERT_EQ(KeptFiles().size(), 1u);
    EXPECT_EQ(SvgFile("sprites/large.svg").Rasterise(Size).rgba, red.rgba);
    EXPECT_EQ(SvgFile::Rasterised(), before + 1);

    // Whatever decides the pixels makes them anew: another size, another picture under the same name.
    EXPECT_EQ(SvgFile("sprites/large.svg").Rasterise({301, 300}).size, Vector2Int(301, 300));
    EXPECT_EQ(SvgFile::Rasterised(), before + 2);
    world.WriteContent("sprites/large.svg", Square("#00F"));
    const Pixels blue = SvgFile("sprites/large.svg").Rasterise(Size);
    EXPECT_EQ(SvgFile::Rasterised(), before + 3);
    EXPECT_EQ(blue.At(150, 150)[2], 255);
    EXPECT_EQ(blue.At(150, 150)[0], 0);

    // A small one is quicker to draw than to read.
    SvgFile("sprites/large.svg").Rasterise({200, 200});
    EXPECT_EQ(KeptFiles().size(), 3u);
}

// A large picture is drawn in bands of rows on several threads: each band lies where it belongs, and what crosses
// from one to the next goes on without a step, whatever the height that the last band is left with.
TEST(SvgFile, ALargePictureDrawnInBandsMeetsAtEachSeam) {
    World world;
    const PicturesKeptIn kept(world.DataFolder() / "cache");
    // Left of a slope, red above the middle and green below it; the slope moves a pixel right on each row.
    world.WriteContent("sprites/slope.svg", R"(<svg viewBox="0 0 400 400"><rect width="400" height="200" fill="#F00"/>)"
                                            R"(<rect y="200" width="400" height="200" fill="#0F0"/>)"
                                            R"(<path d="M0 0H400V400L0 0Z" fill="#00F"/></svg>)");
    for (const Vector2Int& size : {Vector2Int(400, 400), Vector2Int(300, 301), Vector2Int(257, 1031)}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        const Pixels pixels = SvgFile("sprites/slope.svg").Rasterise(size);
        ASSERT_EQ(pixels.size, size);
        for (int y = 0; y < size.y; y++) {
            // Where the slope crosses the row's middle, and a pixel clear of it either way.
            const float across =
                (static_cast<float>(y) + 0.5f) * static_cast<float>(size.x) / static_cast<float>(size.y);
            const int left = static_cast<int>(std::floor(across)) - 2, right = static_cast<int>(std::ceil(across)) + 1;
            const float middle = static_cast<float>(size.y) * 0.5f;
            const bool above = static_cast<float>(y + 1) <= middle;
            const bool below = static_cast<float>(y) >= middle;
            if (left >= 0 && (above || below)) {
                const uint8_t* pixel = pixels.At(left, y);
                ASSERT_EQ(fmt::format("{} {} {}", pixel[0], pixel[1], pixel[2]), above ? "255 0 0" : "0 255 0")
                    << "left of the slope on row " << y;
            }
            if (right < size.x) {
                const uint8_t* pixel = pixels.At(right, y);
                ASSERT_EQ(fmt::format("{} {} {}", pixel[0], pixel[1], pixel[2]), "0 0 255")
                    << "right of the slope on row " << y;
            }
        }
    }
}

// A kept file that a kill cut short, or that the disk spoilt, is drawn again and kept whole; a folder that cannot be
// made keeps nothing and costs nothing.
TEST(SvgFile, AKeptPictureThatIsNotWholeIsDrawnAgain) {
    World world;
    const PicturesKeptIn kept(world.DataFolder() / "cache");
    world.WriteContent("sprites/large.svg", Square("#F00"));
    constexpr Vector2Int Size{300, 300};
    const Pixels red = SvgFile("sprites/large.svg").Rasterise(Size);
    const std::filesystem::path file = KeptFiles().at(0);
    const auto length = std::filesystem::file_size(file);

    const auto spoil = [&](const std::function<void()>& how) {
        how();
        const int before = SvgFile::Rasterised();
        EXPECT_EQ(SvgFile("sprites/large.svg").Rasterise(Size).rgba, red.rgba);
        EXPECT_EQ(SvgFile::Rasterised(), before + 1);
        EXPECT_EQ(std::filesystem::file_size(file), length);
    };
    spoil([&] { std::filesystem::resize_file(file, length / 2); });
    spoil([&] {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(static_cast<std::streamoff>(length) - 7);
        bytes.put('\x5a');
    });
    spoil([&] { std::filesystem::resize_file(file, 0); });
    // A pipe under the picture's name: a reader that waited for its writer would hold the game's start for good. The
    // writer lets such a reader go in the end; it waits far longer than a draw takes on a busy machine.
    std::promise<void> drawn;
    std::atomic<bool> waited = false;
    std::thread writer([&, done = drawn.get_future()] {
        if (done.wait_for(std::chrono::seconds(60)) == std::future_status::ready) return;
        waited = true;
        close(open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    });
    spoil([&] {
        std::filesystem::remove(file);
        ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    });
    drawn.set_value();
    writer.join();
    EXPECT_FALSE(waited) << "the pipe was read";
    EXPECT_EQ(KeptFiles(), std::vector{file});

    std::ofstream(world.DataFolder() / "plain-file") << "not a folder";
    const PicturesKeptIn nowhere(world.DataFolder() / "plain-file");
    const int before = SvgFile::Rasterised();
    EXPECT_EQ(SvgFile("sprites/large.svg").Rasterise(Size).rgba, red.rgba);
    EXPECT_EQ(SvgFile::Rasterised(), before + 1);
}

// The pictures used longest ago go once the folder is over its budget, and what a stopped run left half written.
TEST(SvgFile, TheKeptPicturesStayWithinTheirBudget) {
    World world;
    const PicturesKeptIn kept(world.DataFolder() / "cache");
    const std::filesystem::path folder = PictureCache::Folder();
    std::filesystem::create_directories(folder);
    const auto sparse = [&](std::string_view name, std::uintmax_t megabytes, std::chrono::hours age) {
        const std::filesystem::path path = folder / name;
        std::ofstream{path};
        std::filesystem::resize_file(path, megabytes << 20);
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
        return path;
    };
    const auto oldest = sparse("1-1x1.pixels", 62, std::chrono::hours(30));
    const auto older = sparse("2-1x1.pixels", 62, std::chrono::hours(20));
    const auto old = sparse("3-1x1.pixels", 6, std::chrono::hours(10));
    const auto stopped = sparse("4-1x1.pixels.1.0.part", 1, std::chrono::hours(2));
    const auto writing = sparse("5-1x1.pixels.1.1.part", 1, std::chrono::hours(0));
    const auto other = sparse("notes.txt", 1, std::chrono::hours(50));

    world.WriteContent("sprites/large.svg", Square("#F00"));
    SvgFile("sprites/large.svg").Rasterise({300, 300});
    const std::vector<std::filesystem::path> left = KeptFiles();
    EXPECT_EQ(left.size(), 5u);
    for (const auto& gone : {oldest, stopped}) EXPECT_EQ(std::ranges::count(left, gone), 0) << gone;
    for (const auto& stays : {older, old, writing, other}) EXPECT_EQ(std::ranges::count(left, stays), 1) << stays;
}
