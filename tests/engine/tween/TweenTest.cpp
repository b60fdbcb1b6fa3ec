/*
 * Plays tweens on a single box in a test world and checks the curve, the timing and the callbacks.
 * Fixture tests create a tween or sequence, move time on with world.Run, then look at the box's
 * transform, at the last number a value tween delivered, or at the notes left by callbacks in
 * firing order. Successive Run calls add up, so an expected figure depends on the total time since
 * the tween was made. The curve test stands apart and calls Evaluate directly.
 */
#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "support/Near.h"
#include "support/World.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

class Tweens : public testing::Test {
protected:
    // Linear easing replaces the default curve, so expected values are plain proportions of the
    // elapsed time.
    Tween Count(float from, float to, float duration) {
        return TweenValue(box, from, to, duration, [this](float now) { value = now; }).SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string text) {
        return [this, text] { notes.push_back(text); };
    }

    Testing::World world;
    Ref<Transform> box = SceneObject::Create("Box")->GetTransform();
    // Starts outside the ranges the tests count through, so -1 still being here proves that no
    // step ran.
    float value = -1;
    std::vector<std::string> notes;
};

TEST(Ease, HasTheUsualShapesWithoutJumps) {
    struct Case {
        Ease ease;
        float progress, expected;
    };
    // The samples sit where the curves differ: OutQuad gives 1 - 0.5² = 0.75 and InOutCubic 4 ×
    // 0.25³ = 0.0625, while OutBack and OutElastic must overshoot 1.
    for (auto [ease, progress, expected] : {Case{Ease::InSine, 0.5f, 0.2929f},
                                            {Ease::OutQuad, 0.5f, 0.75f},
                                            {Ease::InOutCubic, 0.25f, 0.0625f},
                                            {Ease::OutBack, 0.58f, 1.1f},
                                            {Ease::OutElastic, 0.15f, 1.3536f},
                                            {Ease::OutBounce, 0.5f, 0.7656f}}) {
        EXPECT_NEAR(Evaluate(ease, progress), expected, 1e-3f) << EnumName(ease);
    }
    for (Ease ease : EnumValues<Ease>()) {
        for (int step = 0; step < 2000; ++step) {
            // Neighbouring samples are 1/2000 apart. A gap of 0.04 leaves room for steep curves
            // but not for a break between the pieces of one, and the last pair includes progress
            // 1.
            ASSERT_NEAR(Evaluate(ease, step / 2000.0f), Evaluate(ease, (step + 1) / 2000.0f), 0.04f) << EnumName(ease);
        }
    }
}

TEST_F(Tweens, StartFromTheValueAfterTheDelayAndEndExactly) {
    const Tween tween = TweenLocalMove(box, {0.1f, 0, 0}, 1).SetDelay(0.5f).OnComplete(box.Get(), Note("done"));
    // The tween is passed as a parameter because a coroutine keeps its parameters in its own
    // frame; a capture would die with this temporary lambda.
    const RoutineHandle waiter = world.Start([](Tween tween) -> Routine { co_await tween; }(tween));
    world.Run(0.25f);
    EXPECT_TRUE(tween.IsPlaying());
    // Moved during the delay: the tween must read its start when the delay ends, so it travels
    // from 4.1 to 0.1.
    box->SetPosition({4.1f, 0, 0});

    world.Run(0.75f);
    // At 1 s, half of the playing time is over and the default ease has covered 0.75 of the
    // distance: 4.1 - 0.75 × 4 = 1.1.
    EXPECT_NEAR(box->Position().x, 1.1f, 1e-3f) << "three quarters of the way at half time";
    EXPECT_TRUE(waiter.IsRunning());

    world.Run(0.6f);
    // Compared exactly, since the end must be the target itself and not a rounded interpolation.
    EXPECT_EQ(box->Position().x, 0.1f);
    EXPECT_TRUE(tween.IsComplete() && !tween.IsPlaying() && !waiter.IsRunning());
    EXPECT_THAT(notes, ElementsAre("done"));
}

TEST_F(Tweens, LoopsAndZeroDurations) {
    struct Case {
        float duration;
        int loops;
        LoopType type;
        float expected;
        bool playing;
    };
    // After 1.25 s the first case is a quarter into its second pass, 2.5; the second runs that
    // pass backwards, 7.5. Two half-second passes there and back have ended at 0. A zero duration
    // lands on 10, and an endless one must neither finish nor hang the frame.
    for (auto [duration, loops, type, expected, playing] : {Case{1, 2, LoopType::Restart, 2.5f, true},
                                                            {1, Tween::Endless, LoopType::BackAndForth, 7.5f, true},
                                                            {0.5f, 2, LoopType::BackAndForth, 0, false},
                                                            {0, 1, LoopType::Restart, 10, false},
                                                            {0, Tween::Endless, LoopType::Restart, 10, true}}) {
        SCOPED_TRACE(fmt::format("{} loops of {} s", loops, duration));
        const Tween tween = Count(0, 10, duration).SetLoops(loops, type);
        world.Run(1.25f);
        EXPECT_NEAR(value, expected, 1e-3f);
        EXPECT_EQ(tween.IsPlaying(), playing);
        // Endless tweens would otherwise go on writing to value during the next case.
        tween.Kill();
    }
}

TEST_F(Tweens, OnlyUnscaledOnesPlayAtTimeScaleZero) {
    Time::SetScale(0);
    TweenScale(box, 2.0f, 0.1f);
    // Only the sequence is marked unscaled; the Count inside it must follow its parent's clock.
    TweenSequence(box).Append(Count(0, 1, 0.1f)).SetUnscaled();
    world.Run(0.2f);
    EXPECT_EQ(box->LocalScale(), One);
    EXPECT_EQ(value, 1);
}

TEST_F(Tweens, CompleteRunsCallbacksAndKillDoesNot) {
    const auto make = [&] {
        return TweenSequence(box).Append(Count(0, 1, 5)).AppendCallback(Note("step")).OnComplete(&*box, Note("done"));
    };
    const Tween killed = make();
    killed.Kill();
    // Complete on a killed tween has no effect, so neither the value nor the callbacks move.
    killed.Complete();
    make();
    KillTweens(box);
    world.Run(6);
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(killed.IsComplete());

    const Tween completed = make();
    completed.Complete();
    // A second Complete must not repeat the callbacks; each note appears once.
    completed.Complete();
    EXPECT_EQ(value, 1);
    EXPECT_THAT(notes, ElementsAre("step", "done"));
}

TEST_F(Tweens, ASequenceKeepsItsTimeline) {
    // The interval fills 0 to 1 and the upward move 1 to 2. Join starts the scale together with
    // that move, at 1, and it lasts until 3. Later appends wait for the longer of the two, so
    // "grown" falls at 3 and the last move ends at 4. InsertCallback takes an absolute time and
    // shifts nothing.
    const TweenSequence sequence = TweenSequence(box)
                                       .AppendInterval(1)
                                       .Append(TweenMoveBy(box, Up, 1))
                                       .Join(TweenScale(box, 3.0f, 2).SetEase(Ease::Linear))
                                       .AppendCallback(Note("grown"))
                                       .Append(TweenMoveBy(box, Right, 1))
                                       .InsertCallback(0.5f, Note("early"));
    EXPECT_EQ(sequence.Duration(), 4);
    world.Run(2);
    EXPECT_THAT(box->Position(), IsNear(Up));
    EXPECT_NEAR(box->LocalScale().x, 2, 1e-3f);
    EXPECT_THAT(notes, ElementsAre("early"));

    world.Run(2.1f);
    EXPECT_EQ(box->Position(), Up + Right);
    EXPECT_THAT(notes, ElementsAre("early", "grown"));
}

TEST_F(Tweens, ALoopingSequenceRewindsItsPartsAndRepeatsItsCallbacks) {
    TweenSequence(box)
        .AppendCallback(Note("start"))
        .Append(TweenMoveBy(box, Up, 0.5f).SetEase(Ease::Linear))
        .Append(TweenMoveBy(box, Right, 0.5f))
        .AppendCallback(Note("end"))
        .SetLoops(2);
    world.Run(1.25f);
    // One pass takes 1 s, so this is 0.25 s into the second: half of the upward move from the
    // original position. Without the rewind, the first pass's offsets would still be included.
    EXPECT_THAT(box->Position(), IsNear(Up * 0.5f));
    world.Run(1);
    EXPECT_THAT(notes, ElementsAre("start", "end", "start", "end"));
}

TEST_F(Tweens, EndWithTheirTargetAndSpareADeadReceiver) {
    auto listener = std::make_unique<Receiver>();
    // Even a zero-duration tween waits for the world to run, which leaves time to destroy the
    // receiver before completion.
    Count(0, 1, 0).OnComplete(listener.get(), Note("to the dead"));
    listener.reset();

    const auto captured = std::make_shared<int>();
    const Tween tween = TweenSequence(box)
                            .AppendCallback([this, captured] { DestroyNow(box->GetObject()); })
                            .AppendCallback(Note("after the target"));
    world.RunFrames(2);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_THAT(notes, ElementsAre());
    // The sequence has released its closures although the tween handle is still held.
    EXPECT_EQ(captured.use_count(), 1);
}

TEST_F(Tweens, AThrowingStepEndsOnlyItsOwnTween) {
    world.AllowError("broken step");
    TweenValue(box, 0, 1, 1, [](int) { throw std::runtime_error("broken step"); });
    Count(0, 1, 0.1f);
    world.Run(0.2f);
    // One entry after 0.2 s of a 1 s tween: the first throw ended it, while the Count beside it
    // still reached 1.
    EXPECT_EQ(world.Logged("broken step"), 1);
    EXPECT_EQ(value, 1);
}

TEST_F(Tweens, APunchReturnsAndAnAddedTurnMayExceedACircle) {
    TweenPunchScale(box, One * 0.5f, 0.3f);
    TweenLocalRotateBy(box, {0, 450, 0}, 0.2f).SetEase(Ease::Linear);
    world.Run(0.1f);
    EXPECT_NEAR(box->LocalScale().x, 1.5f, 1e-2f);
    // Half of 450 is 225. Reducing the turn to its equivalent of 90 degrees would give 45 here.
    EXPECT_NEAR(box->LocalEulerAngles().y, 225, 0.1f);
    world.Run(0.3f);
    EXPECT_EQ(box->LocalScale(), One);
}

}  // namespace
