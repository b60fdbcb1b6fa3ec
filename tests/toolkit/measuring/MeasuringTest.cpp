/*
 * Controls a benchmark with posted touches, moves an object past a speed counter, and follows the
 * total of a set of named factors. The first two depend on the difference between scaled and real
 * time, so the frame counts and the time scale belong together.
 */
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "support/World.h"
#include "toolkit/maths/VariableMultiplier.h"
#include "toolkit/measuring/SpeedCounter.h"

using namespace Engine;
using namespace GameCore;

TEST(BenchmarkRunner, OneFingerOnlyPausesAndTwoStartTheRun) {
    Testing::World world;
    world.Place(R"(
        name: Benchmark
        BenchmarkRunner: {cameraTween: Rider, printFpsPeriodSec: 1}
        children: [{name: A}, {name: B, position: [9, 0, 0]}, {name: Rider, TweenAlongPath: {points: [A, B], fullTimeSec: 1}}]
    )");
    // Posts one pointer event and runs a frame, so that it has been handled before the next check.
    const auto finger = [&](int pointer, InputEvent::Kind kind) {
        Input::Post({.kind = kind, .pointer = pointer});
        world.RunFrames();
    };
    world.RunFrames(2);
    // The benchmark pauses the game by itself; the first finger resumes it without starting a run.
    EXPECT_EQ(Time::Scale(), 0);

    finger(1, InputEvent::Kind::PointerDown);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(world.Logged("Running benchmark..."), 0);

    finger(2, InputEvent::Kind::PointerDown);
    world.Run(1.5f);
    EXPECT_EQ(world.Logged("Running benchmark..."), 1);
    // The measured average may print as 60 or 59.9, and the sum accepts exactly one of the two.
    EXPECT_EQ(world.Logged("Benchmark average FPS 60") + world.Logged("Benchmark average FPS 59.9"), 1);
    // The 1.5 s run holds one complete period of 1 s.
    EXPECT_EQ(world.Logged("period FPS"), 1);

    // No finger has been lifted, so this is a third one down: it restarts the count but does not
    // start a second run.
    finger(3, InputEvent::Kind::PointerDown);
    EXPECT_EQ(world.Logged("Restart FPS count"), 1);
    EXPECT_EQ(world.Logged("Running benchmark..."), 1);
}

TEST(SpeedCounter, ReportsAfterEachPeriodOfRealTime) {
    Testing::World world;
    Time::SetScale(0.5f);
    const auto counter = world.Make<SpeedCounter>();
    const auto drive = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            counter->GetTransform()->SetPosition(counter->GetTransform()->Position() +
                                                 Forward * 5.0f * world.FrameSeconds);
            world.RunFrames();
        }
    };
    // At 60 frames a second, 50 frames are 0.83 s and 70 are 1.17 s of real time, and the first
    // report falls between. In time scaled by 0.5 the speed would read 10 instead of 5.
    drive(50);
    EXPECT_EQ(counter->CurrentSpeed(), 0);
    drive(20);
    EXPECT_NEAR(counter->CurrentSpeed(), 5, 0.1f);
}

TEST(VariableMultiplier, MultipliesItsFactorsAndTellsOfEachChange) {
    VariableMultiplier multiplier;
    std::vector<float> totals;
    multiplier.MultiplierChangedEvent.SubscribeStatic(
        [&](const VariableMultiplier& changed) { totals.push_back(changed.TotalMultiplier()); });
    multiplier.SetMultiplier("rage", 2);
    multiplier.SetMultiplier("mud", 0.5f);
    // Setting a name again replaces its factor, so the total goes from 2 * 0.5 = 1 to 3 * 0.5 =
    // 1.5.
    multiplier.SetMultiplier("rage", 3);

    float removed = 0;
    EXPECT_TRUE(multiplier.TryRemoveDamageMultiplier("mud", removed));
    EXPECT_EQ(removed, 0.5f);
    // A second removal fails and raises no event, so the totals end with the 3 left by the first.
    EXPECT_FALSE(multiplier.TryRemoveDamageMultiplier("mud", removed));
    EXPECT_THAT(totals, testing::ElementsAre(2, 1, 1.5f, 3));
}
