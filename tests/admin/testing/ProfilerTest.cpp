/*
 * Runs frames with chosen counter values in a test world, then checks which samples the recorders
 * kept and how the profile model turns them into text. Counters belong to the shared current
 * frame, so a value has to be written before the frame that is to record it. The model tests read
 * plain values first and then signed differences from a saved baseline.
 */
#include <gtest/gtest.h>

#include "admin/testing/profiler/ProfileModel.h"
#include "engine/render/FrameCounters.h"
#include "engine/render/ProfilerRecorder.h"
#include "support/World.h"

using namespace Engine;
using Template::ProfileDisplay::ProfileModel;

namespace {

/// Frames whose drawing counted these copies.
void RunFramesDrawing(Testing::World& world, std::initializer_list<int> copies) {
    // The count is stored before its frame runs, so one frame passes per number and samples come
    // in list order.
    for (int count : copies) {
        FrameCounters::Current().instances = count;
        world.RunFrames();
    }
}

std::vector<int64_t> Samples(const ProfilerRecorder& recorder) {
    std::vector<int64_t> samples;
    for (int i = 0; i < recorder.Count(); i++) samples.push_back(recorder.GetSample(i));
    return samples;
}

TEST(ProfilerRecorder, KeepsTheLastSamplesOfItsCounterInARing) {
    Testing::World world;
    auto ring = ProfilerRecorder::StartNew(ProfilerCategory::Render, "Draw Calls Count", 3);
    // Told not to wrap, this one keeps the first samples, 1 and 2, and ignores the later frames,
    // while the ring of three drops the oldest and ends with 3, 4, 5.
    auto full = ProfilerRecorder::StartNew(ProfilerCategory::Render, "Draw Calls Count", 2,
                                           {.wrapAroundWhenCapacityReached = false});
    EXPECT_TRUE(ring.IsRunning());
    EXPECT_EQ(ring.LastValue(), 0);
    RunFramesDrawing(world, {1, 2, 3, 4, 5});
    EXPECT_EQ(Samples(ring), (std::vector<int64_t>{3, 4, 5}));
    EXPECT_EQ(ring.LastValue(), 5);
    EXPECT_EQ(Samples(full), (std::vector<int64_t>{1, 2}));
    // Three samples sit at 0 to 2, so 3 is the first index past the end.
    EXPECT_THROW(ring.GetSample(3), std::out_of_range);

    // A second disposal must do no harm, and the frame run afterwards must add no sample.
    ring.Dispose();
    ring.Dispose();
    RunFramesDrawing(world, {6});
    EXPECT_FALSE(ring.IsRunning());
    EXPECT_EQ(ring.Count(), 0);
}

TEST(ProfilerRecorder, RunsOnlyForACounterItCanMeasure) {
    Testing::World world;
    struct Case {
        ProfilerCategory category;
        const char* name;
        bool running;
    };
    // The category is part of the key: "Draw Calls Count" records under Render in the test above
    // but does not run under Memory. A recorder comes back even when it cannot run.
    for (auto [category, name, running] : {Case{ProfilerCategory::Render, "CPU Total Frame Time", true},
                                           {ProfilerCategory::Internal, "CPU Main Thread Frame Time", true},
                                           {ProfilerCategory::Memory, "Total Used Memory", true},
                                           {ProfilerCategory::Render, "GPU Frame Time", false},
                                           {ProfilerCategory::Memory, "Draw Calls Count", false},
                                           {ProfilerCategory::Render, "Teapots Count", false}}) {
        SCOPED_TRACE(name);
        const auto recorder = ProfilerRecorder::StartNew(category, name, 1);
        world.RunFrames(2);  // a frame is timed once the next begins
        EXPECT_EQ(recorder.IsRunning(), running);
        if (running) EXPECT_GT(recorder.LastValue(), 0);
    }
}

TEST(ProfileModel, ShowsValuesAndDifferencesFromTheBaseline) {
    Testing::World world;
    const auto model = world.Make<ProfileModel>();
    auto& stats = model->Stats();
    ASSERT_EQ(stats.size(), 20u);
    // Rows are addressed by position in the model's list, so a change of its order has to be
    // carried over here.
    auto& triangles = stats[4];
    auto& gfx = stats[6];
    auto& gpu = stats[9];
    FrameCounters::Current().triangles = 1'234'567;
    DeviceMemory::Current().textures.bytes = 10 << 20;
    world.RunFrames();
    EXPECT_EQ(triangles.GetFormattedValue(), "1 234.6k");
    EXPECT_EQ(gpu.GetFormattedValue(), "-");
    EXPECT_EQ(stats[7].DisplayName, "FPS");

    // From here on the text is a signed difference: 8 Mb against the saved 10 gives "-2 Mb", and
    // unchanged triangles give "+0.0k".
    for (auto& stat : stats) stat.SaveCurrentValueAsZero();
    DeviceMemory::Current().textures.bytes = 8 << 20;
    world.RunFrames();
    EXPECT_EQ(triangles.GetFormattedValue(), "+0.0k");
    EXPECT_EQ(gfx.GetFormattedValue(), "-2 Mb");
    gfx.ResetSavedZeroValue();
    EXPECT_EQ(gfx.GetFormattedValue(), "8 Mb");

    model->SetEnabled(false);
    EXPECT_EQ(triangles.GetFormattedValue(), "-");
    // The returned list is not used; the call is made for its effect on the recorders that were
    // just disabled.
    model->Stats();
    world.RunFrames();
    EXPECT_EQ(triangles.GetFormattedValue(), "+0.0k") << "the baseline outlives a restart of the recorders";
}

TEST(ProfileModel, TheFrameRateFollowsTheFrameTimeItIsGiven) {
    Testing::World world;
    ProfileModel::StatTrack stat{.StatName = "Draw Calls Count", .Capacity = 200};
    stat.Start();
    ASSERT_EQ(stat.Recorder.Count(), 0);
    struct Case {
        int64_t frameNs;
        const char* text;
    };
    // 1,000,000,000 ns / 20,000,000 ns gives 50.0; a time of zero or less has no rate and shows a
    // dash.
    for (auto [frameNs, text] : {Case{20'000'000, "50.0"}, {0, "-"}, {-5'000'000, "-"}}) {
        SCOPED_TRACE(frameNs);
        EXPECT_EQ(ProfileModel::FormatNsToFps(stat, frameNs), text) << "whatever the recorder holds";
        world.RunFrames();
        EXPECT_EQ(ProfileModel::FormatNsToFps(stat, frameNs), text);
    }
}

TEST(ProfileModel, TheFrameRateDifferenceTakesTheSignOfTheRate) {
    ProfileModel::StatTrack stat{.StatName = "Draw Calls Count", .Capacity = 200};
    struct Case {
        int64_t zeroNs;
        int64_t differenceNs;
        const char* text;
    };
    // 20 ms is 50 frames a second.
    for (auto [zeroNs, differenceNs, text] : {Case{20'000'000, 5'000'000, "-10.0"},
                                              {20'000'000, -10'000'000, "+50.0"},
                                              {20'000'000, 0, "+0.0"},
                                              {20'000'000, -20'000'000, "-"},
                                              {20'000'000, -30'000'000, "-"},
                                              {0, 0, "-"},
                                              {0, 20'000'000, "-"},
                                              {-10'000'000, 30'000'000, "-"}}) {
        SCOPED_TRACE(fmt::format("{} {}", zeroNs, differenceNs));
        // With a baseline set, the argument is a time difference: 20 ms + 5 ms is 25 ms, or 40
        // frames a second, hence -10.0. A baseline or a sum that is not above zero gives a dash.
        stat.SavedZeroValue = zeroNs;
        EXPECT_EQ(ProfileModel::FormatNsToFps(stat, differenceNs), text);
    }
}

}  // namespace
