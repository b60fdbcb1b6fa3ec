#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <vector>

#include "engine/render/Quality.h"
#include "support/World.h"

using namespace Engine;

namespace {

constexpr double Target = 1.0 / 60.0;

/// Frames whose time goes with the number of pixels, as on a busy software renderer.
float RunFrames(int count, double fullFrameSeconds) {
    for (int i = 0; i < count; i++) {
        const float scale = Quality::Current().renderScale;
        DynamicResolution::Update(fullFrameSeconds * scale * scale, Target);
    }
    return Quality::Current().renderScale;
}

/// A made-up renderer: a frame costs a fixed part, a part that goes with its pixels, and, below the full size, the
/// copy of the smaller picture onto the screen. Times waver by up to a tenth, always alike.
struct Renderer {
    double fixed = 0.0;
    double perPixel = 0.0;
    double copy = 0.0;
};

double Cost(const Renderer& renderer, float scale) {
    return renderer.fixed + renderer.perPixel * scale * scale + (scale < 1.0f ? renderer.copy : 0.0);
}

/// The scale after each frame.
std::vector<float> Play(int count, const Renderer& renderer) {
    std::vector<float> scales;
    for (int i = 0; i < count; i++) {
        const double waver = 1.0 + 0.1 * ((i * 7 % 11) - 5) / 5.0;
        DynamicResolution::Update(Cost(renderer, Quality::Current().renderScale) * waver, Target);
        scales.push_back(Quality::Current().renderScale);
    }
    return scales;
}

/// Times the scale went below the largest factor from it.
int StepsDown(const std::vector<float>& scales) {
    int steps = 0;
    for (size_t i = 1; i < scales.size(); i++) steps += scales[i - 1] == 1.0f && scales[i] < 1.0f;
    return steps;
}

float Spread(const std::vector<float>& scales, size_t from) {
    const auto [low, high] = std::minmax_element(scales.begin() + static_cast<long>(from), scales.end());
    return *high - *low;
}

/// Where only the copy of a smaller picture goes with the scale, as on a renderer bound by the thread that feeds it.
const Renderer FedBound{.fixed = Target * 1.4, .perPixel = Target * 0.05, .copy = Target * 0.1};
const Renderer PixelBound{.fixed = Target * 0.1, .perPixel = Target * 1.9};

}  // namespace

TEST(DynamicResolution, MovesTheRenderScaleTowardsTheTargetWithinItsFactors) {
    Testing::World world;
    EXPECT_FALSE(DynamicResolution::Enabled());
    EXPECT_FLOAT_EQ(RunFrames(50, Target * 2), 1.0f) << "off, it leaves the scale alone";

    DynamicResolution::Enable();
    const float settled = RunFrames(200, Target * 2);
    EXPECT_NEAR(settled * settled * 2, 1.0, 0.12) << "a frame twice too slow takes about half the pixels";

    DynamicResolution::SetMinScaleFactor(0.8f);
    EXPECT_FLOAT_EQ(RunFrames(100, Target * 4), 0.8f);
    EXPECT_FLOAT_EQ(RunFrames(200, Target / 2), 1.0f) << "with time to spare it climbs back to the largest factor";

    DynamicResolution::SetMaxScaleFactor(0.9f);
    EXPECT_FLOAT_EQ(RunFrames(10, Target / 2), 0.9f);
    DynamicResolution::SetMaxScaleFactor(1.0f);
    RunFrames(100, Target * 4);
    DynamicResolution::Disable();
    EXPECT_FLOAT_EQ(Quality::Current().renderScale, 1.0f);
    EXPECT_FLOAT_EQ(RunFrames(10, Target * 4), 1.0f);
}

TEST(DynamicResolution, OneSlowFrameMovesTheScaleLittle) {
    Testing::World world;
    DynamicResolution::Enable();
    RunFrames(20, Target);
    DynamicResolution::Update(Target * 10, Target);
    EXPECT_GT(Quality::Current().renderScale, 0.94f);
}

TEST(DynamicResolution, LowersTheScaleWhereFewerPixelsMakeFramesCheaper) {
    Testing::World world;
    DynamicResolution::Enable();
    // Light frames first, so that the running mean still remembers them when the load comes.
    EXPECT_FLOAT_EQ(Play(100, {.fixed = Target * 0.5})[99], 1.0f);

    std::vector<float> scales = Play(300, PixelBound);
    EXPECT_NEAR(Cost(PixelBound, scales.back()), Target * 0.95, Target * 0.1) << "a frame twice too slow fits in time";
    EXPECT_LT(Spread(scales, 100), 0.02f) << "steady frames, a steady scale";

    EXPECT_FLOAT_EQ(Play(200, {.fixed = Target * 0.5}).back(), 1.0f);
    scales = Play(300, PixelBound);
    EXPECT_NEAR(Cost(PixelBound, scales.back()), Target * 0.95, Target * 0.1) << "the next heavy load is met alike";
    EXPECT_LE(StepsDown(scales), 2) << "one try, weighed against the full picture once more";
    EXPECT_LT(Spread(scales, 100), 0.02f);
}

TEST(DynamicResolution, LowersTheScaleWhereHalfOfAFramesCostGoesWithItsPixels) {
    Testing::World world;
    DynamicResolution::Enable();
    const Renderer halfBound{.fixed = Target * 0.8, .perPixel = Target * 0.8, .copy = Target * 0.05};
    const std::vector<float> scales = Play(600, halfBound);
    EXPECT_FLOAT_EQ(scales.back(), 0.5f) << "a third cheaper at half the size is worth it";
    EXPECT_LT(Spread(scales, 300), 0.01f);
}

TEST(DynamicResolution, KeepsTheLargestFactorWhereFewerPixelsMakeFramesNoCheaper) {
    Testing::World world;
    DynamicResolution::Enable();
    // 1.5 targets a frame: 15 s is 600 frames.
    std::vector<float> scales = Play(100, FedBound);
    EXPECT_LT(*std::min_element(scales.begin(), scales.end()), 0.75f) << "it tried a smaller picture";
    EXPECT_FLOAT_EQ(scales.back(), 1.0f);
    const auto back = static_cast<size_t>(std::find(scales.rbegin(), scales.rend(), 1.0f) - scales.rbegin());
    EXPECT_LT(back, 100u);

    scales = Play(450, FedBound);
    EXPECT_EQ(StepsDown(scales), 0) << "held at the largest factor";
    EXPECT_TRUE(std::all_of(scales.begin(), scales.end(), [](float scale) { return scale == 1.0f; }));

    // Frames stay late: it tries again after the hold, and then holds for longer; a minute of frames sees a few
    // short tries and no more.
    scales = Play(2400, FedBound);
    EXPECT_EQ(scales.back(), 1.0f);
    EXPECT_GE(StepsDown(scales), 1);
    EXPECT_LE(StepsDown(scales), 2);
    const auto smaller = std::count_if(scales.begin(), scales.end(), [](float scale) { return scale < 1.0f; });
    EXPECT_LT(smaller, 120) << "a blurred picture only while it tries";

    DynamicResolution::Disable();
    DynamicResolution::Enable();
    EXPECT_EQ(StepsDown(Play(100, FedBound)), 1) << "switched on again, it tries at once";
}

TEST(DynamicResolution, TriesAgainAndKeepsASmallerPictureOnceItHelps) {
    Testing::World world;
    DynamicResolution::Enable();
    Play(200, FedBound);
    EXPECT_FLOAT_EQ(Quality::Current().renderScale, 1.0f);

    // The battle turns to pixels (smoke, fire up close): after the hold the next try finds a smaller picture cheaper.
    std::vector<float> scales = Play(600, PixelBound);
    EXPECT_FLOAT_EQ(scales[300], 1.0f) << "still held";
    EXPECT_NEAR(Cost(PixelBound, scales.back()), Target * 0.95, Target * 0.1);
    EXPECT_LT(Spread(scales, 550), 0.02f);

    // And back: the smaller picture no longer helps. It is weighed against the largest again within a minute or so.
    scales = Play(2800, FedBound);
    EXPECT_EQ(StepsDown(scales), 1);
    EXPECT_TRUE(std::all_of(scales.end() - 300, scales.end(), [](float scale) { return scale == 1.0f; }));
}

TEST(DynamicResolution, BurstsOfLateFramesDoNotWalkAScaleThatDoesNotHelpDown) {
    Testing::World world;
    DynamicResolution::Enable();
    // Now and then a few late frames, and the load eases while the smaller picture is weighed.
    std::vector<float> scales;
    for (int burst = 0; burst < 40; burst++) {
        for (const float scale : Play(12, {.fixed = Target * 1.3, .copy = Target * 0.05})) scales.push_back(scale);
        for (const float scale : Play(100, {.fixed = Target * 0.92, .copy = Target * 0.05})) scales.push_back(scale);
    }
    EXPECT_FLOAT_EQ(scales.back(), 1.0f);
    const auto smaller = std::count_if(scales.begin(), scales.end(), [](float scale) { return scale < 1.0f; });
    EXPECT_LT(smaller, static_cast<long>(scales.size() / 20));
}
