#include "engine/render/DynamicResolution.h"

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
