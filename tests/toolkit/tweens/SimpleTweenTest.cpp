/*
 * Plays tweens in a test world frame by frame and compares what they report or move with values
 * worked out by hand. The first test collects a bare tween's progress reports, the second runs a
 * volume fade on a real source, and the third follows objects along closed paths. World time moves
 * only when a test runs frames or seconds, so the expected values follow from the durations given.
 */
#include "toolkit/tweens/SimpleTween.h"

#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "support/Near.h"
#include "support/World.h"
#include "toolkit/tweens/AudioTools.h"

using namespace Engine;
using namespace Template::Tools;
using testing::ElementsAre;
using testing::FloatNear;

namespace {

TEST(SimpleTween, ReportsFromZeroToExactlyOneUnlessInterrupted) {
    Testing::World world;
    // Two and a half frames, so that the end falls between two frames and the last step has to be
    // cut: 1 / 2.5 = 0.4, then 0.8, then 1.2, which must arrive as exactly 1.
    const float time = 2.5f * world.FrameSeconds;
    std::vector<float> reports;
    const auto report = [&](float progress) { reports.push_back(progress); };
    const auto reportsOf = [&](Routine tween) {
        world.Start(std::move(tween));
        world.RunFrames(5);
        // Handing the list over also empties it, so no run sees the reports of the one before.
        return std::exchange(reports, {});
    };
    const auto interruptAtOnce = [&](float progress) {
        report(progress);
        return true;
    };

    EXPECT_THAT(reportsOf(SimpleTween::Tween(time, report)),
                ElementsAre(0, FloatNear(0.4f, 1e-4f), FloatNear(0.8f, 1e-4f), 1));
    // Without a duration there is no progress to divide, and the single report is the final 1.
    EXPECT_THAT(reportsOf(SimpleTween::Tween(0, report, true)), ElementsAre(1));
    // A callback that returns true ends the tween, here after its first report.
    EXPECT_THAT(reportsOf(SimpleTween::Tween(time, interruptAtOnce)), ElementsAre(0));
    // The separate stop condition is asked before the first report, so not even 0 gets out.
    EXPECT_THAT(reportsOf(SimpleTween::Tween(time, report, [] { return true; })), ElementsAre());
}

TEST(SimpleTween, AFadeLowersTheVolumeAndThenStopsTheSource) {
    Testing::World world;
    world.WriteContent("sounds/hum.yaml", "{length: 0.1, layers: [{wave: Sine, pitch: 110}]}");
    const auto source =
        world.Place("{name: Hum, AudioSource: {clip: hum, loop: true, volume: 0.8}}")->Get<AudioSource>();
    source->Play();
    world.Start(AudioTools::FadeToDisable(source, 1));
    world.Run(0.5f);
    // Half of the one-second fade from 0.8 leaves 0.4; the fade starts from the source's own
    // volume, not from 1.
    EXPECT_NEAR(source->Volume(), 0.4f, 1e-3f);
    EXPECT_TRUE(source->IsPlaying());
    world.Run(0.55f);
    EXPECT_EQ(source->Volume(), 0);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(SimpleTween, ALapRunsAtAnEvenSpeedAndEndsAtTheFirstPoint) {
    Testing::World world;
    const auto track = world.Place(R"(
name: Track
children:
  - {name: A, position: [0, 0, 1]}
  - {name: B, position: [3, 0, 1]}
  - {name: C, position: [3, 0, 5]}
  - {name: Runner, TweenAlongPath: {points: [A, B, C], fullTimeSec: 12, runOnEnable: true}}
  - {name: Idler, TweenAlongPath: {points: [B, B], runOnEnable: true}}
)");
    // The lap A-B-C-A is 3 + 4 + 5 = 12 long and takes 12 seconds, one unit a second. After 5
    // seconds the runner has passed B by 2 and stands at (3, 0, 3). Equal time for the three sides
    // would put it elsewhere.
    const auto runner = track->GetTransform()->Find("Runner");
    world.Run(5);
    EXPECT_THAT(runner->Position(), IsNear(Vector3(3, 0, 3), 0.06f));
    // Both points of this lap are B, so its length is zero; the position must still be B itself
    // and not the result of a division by zero.
    EXPECT_EQ(track->GetTransform()->Find("Idler")->Position(), Vector3(3, 0, 1));
    world.Run(7.1f);
    EXPECT_EQ(runner->Position(), Vector3(0, 0, 1));
}

}  // namespace
