/*
 * Checks a tweener that moves a progress value from 0 to 1 and applies it to a list of channels,
 * such as position, size or colour. A channel works within its own window of that progress. The
 * first tests let a world's clock drive it through Play, PlayReverse or enabling; the later ones
 * turn playOnEnable off and set the progress directly, which makes the results independent of
 * frame times.
 */
#include "ui/tweener/DunmarTweener.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/core/Time.h"
#include "engine/render/effects/WorldSprite.h"
#include "support/Touch.h"

using namespace Engine;
using namespace GameCore;

namespace {

/// Moves from x = 0 to x = 1.
Ref<DunmarTweener> Mover(Testing::World& world, std::string_view settings) {
    // The doubled braces are literal ones for fmt. The settings land after a comma, so they must
    // hold at least one "name: value" pair.
    const auto yaml =
        fmt::format("DunmarTweener: {{tweenDataList: [{{type: Position, toVector3: [1, 0, 0]}}], {}}}", settings);
    return world.Place(yaml)->Get<DunmarTweener>();
}

TEST(DunmarTweener, FollowsItsModeDelayAndClock) {
    struct Case {
        const char* settings;
        float timeScale;
        float seconds;
        float x;
    };
    // The delay is waited out again before each loop but not before the way back. Loop with delay
    // 1 runs from 1 s to 2 s, rests at x = 1 until 3 s, and is halfway again at 3.5 s. PingPong
    // with delay 0.5 arrives at 1.5 s and turns at once, so at 1.75 s it is back at 0.75. A
    // duration of 0 does not move the object at all.
    for (const auto [settings, timeScale, seconds, x] : {
             Case{"duration: 1", 1, 0.5f, 0.5f},
             {"duration: 1", 1, 2, 1},
             {"duration: 0", 1, 1, 0},
             {"delay: 0.5", 1, 0.75f, 0.25f},
             {"animType: PingPong, delay: 0.5", 1, 1.75f, 0.75f},
             {"animType: Loop, delay: 1", 1, 2.9f, 1},
             {"animType: Loop, delay: 1", 1, 3.5f, 0.5f},
             {"duration: 1", 0, 0.5f, 0},
             {"ignoreTimescale: true", 0, 0.5f, 0.5f},
             {"playOnEnable: false", 1, 0.5f, 0},
         }) {
        SCOPED_TRACE(fmt::format("{} after {} s", settings, seconds));
        Testing::World world;
        Time::SetScale(timeScale);
        const auto tweener = Mover(world, settings);
        world.Run(seconds);
        EXPECT_NEAR(tweener->GetTransform()->LocalPosition().x, x, 0.07f);
    }
}

TEST(DunmarTweener, FinishesOnceButSilentlyWhenDisabled) {
    Testing::World world;
    const auto tweener = Mover(world, "duration: 0.2, playOnEnable: false");
    int finished = 0;
    tweener->SetOnFinish(tweener.Get(), [&] { ++finished; });

    tweener->Play();
    world.RunFrames(3);
    // Disabling in the middle of a run jumps to the end position without calling the finish
    // callback.
    tweener->SetEnabled(false);
    EXPECT_EQ(tweener->GetTransform()->LocalPosition().x, 1.0f);
    EXPECT_EQ(finished, 0);

    for (int run = 0; run < 2; ++run) {
        tweener->PlayReverse();
        world.Run(0.3f);
        EXPECT_EQ(tweener->Progress, 0.0f);
        // The callback is used up by the first finished run, so the count is still 1 after the
        // second.
        EXPECT_EQ(finished, 1);
    }
}

TEST(DunmarTweener, TheLastChannelFillsTheGapsBetweenWindows) {
    Testing::World world;
    const auto tweener = world
                             .Place(R"(
DunmarTweener:
  playOnEnable: false
  tweenDataList:
    - {type: Position, toVector3: 3, rightEdge: 0.3, fillEmpty: true}
    - {type: Position, fromVector3: 10, toVector3: 14, leftEdge: 0.6, fillEmpty: true})")
                             ->Get<DunmarTweener>();
    // At 0.2 the first window is two thirds through, giving 2. At 0.45 neither window is active,
    // and the last channel fills in with its starting value, 10. At 0.8 the second window is
    // halfway from 10 to 14.
    for (const auto [progress, x] : {std::pair{0.2f, 2.0f}, {0.45f, 10.0f}, {0.8f, 12.0f}}) {
        tweener->SetProgress(progress);
        EXPECT_NEAR(tweener->GetTransform()->LocalPosition().x, x, 1e-4f) << progress;
    }
}

TEST(DunmarTweener, DrivesRectanglesColoursAndOtherTweeners) {
    Testing::World world;
    const auto canvas = Testing::PlaceCanvas(world, R"(
- name: Box
  rect: {size: 100}
  Image: {sprite: solid}
  DunmarTweener:
    playOnEnable: false
    tweenDataList:
      - {type: Position, toVector3: [40, 0, 0]}
      - {type: Width, fromFloat: 100, toFloat: 300}
      - {type: Rotation, toVector3: [0, 0, 90]}
      - {type: Color, toColor: "#000000"}
      - {type: Alpha, fromFloat: 1, curve: 0.25}
      - {type: Link, linkedTweener: Other, leftEdge: 0.25, rightEdge: 0.5}
  children: [{name: Other, DunmarTweener: {playOnEnable: false}}])");
    const auto box = RectTransform::Of(canvas->Find("Box"));
    // Halfway, the linked tweener's window from 0.25 to 0.5 has just closed, which leaves that
    // tweener at progress 1.
    box->Get<DunmarTweener>()->SetProgress(0.5f);

    EXPECT_EQ(box->AnchoredPosition(), Vector2(20, 0));
    EXPECT_EQ(box->Size(), Vector2(200, 100));
    EXPECT_NEAR(box->LocalEulerAngles().z, 45, 0.01f);
    // Half of 255 levels is 127 and a half, and the half is cut off.
    const float level = 127 / 255.0f;
    // The alpha comes from its own channel: the constant curve of 0.25 takes it a quarter of the
    // way from 1 to 0.
    EXPECT_EQ(box->Get<Image>()->GetColor(), (Color{level, level, level, 0.75f}));
    EXPECT_EQ(box->Find("Other")->Get<DunmarTweener>()->Progress, 1.0f);
}

TEST(DunmarTweener, AColourStepsByWholeLevelsOfEachChannel) {
    Testing::World world;
    const auto sprite = world.Place(
        R"({WorldSprite: {}, DunmarTweener: {playOnEnable: false,
            tweenDataList: [{type: Color, fromColor: "#0A00FF80", toColor: "#0B64FE00"}]}})");
    struct Case {
        float progress;
        int r, g, b, a;
    };
    // The fraction is cut from the blended level, not rounded and not cut from the step. At 0.75
    // red is 10.75 and gives 10, while blue, falling from 255 to 254, is 254.25 and gives 254.
    for (auto [progress, r, g, b, a] : {Case{0.5f, 10, 50, 254, 64}, {0.75f, 10, 75, 254, 32}, {1, 11, 100, 254, 0}}) {
        SCOPED_TRACE(progress);
        sprite->Get<DunmarTweener>()->SetProgress(progress);
        EXPECT_EQ(sprite->Get<WorldSprite>()->color, (Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}));
    }
}

}  // namespace
