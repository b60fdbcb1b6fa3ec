/*
 * Runs sequence steps in a test world and posts pointer events to check when a tap cuts a step
 * short. Steps run either directly as routines or in a SequenceQueue, which plays them one after
 * another, and a trace of notes records the order.
 */
#include "toolkit/sequences/Sequence.h"

#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "support/World.h"
#include "toolkit/routines/Runners.h"

using namespace Engine;
using namespace GameCore;
using Template::Tools::AsRoutine;
using testing::ElementsAre;

namespace {

class Sequences : public testing::Test {
protected:
    void Tap() {
        // Press and release fall in separate frames, and one more frame lets the steps react.
        for (const auto kind : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerUp}) {
            Input::Post({.kind = kind});
            world.RunFrames();
        }
        world.RunFrames();
    }

    Testing::World world;
};

TEST_F(Sequences, ATweenEndsWithExactlyOneHoweverItEnds) {
    float progress = -1;
    const auto report = [&](float value) { progress = value; };
    // A tween of zero length finishes within Start, yet still reports 1.
    EXPECT_FALSE(world.Start(AsRoutine(Sq_Tween(0, report))).IsRunning());
    EXPECT_EQ(progress, 1);

    Time::SetScale(0);
    for (const bool skippable : {false, true}) {
        // The tween runs on real time, since the scale is zero. A tap takes it to 1 early only
        // when it is skippable.
        world.Start(AsRoutine(Sq_Tween(0.99f, report, true, skippable)));
        EXPECT_EQ(progress, 0);
        Tap();
        EXPECT_EQ(progress == 1, skippable);
        world.Run(1);
        EXPECT_EQ(progress, 1);
    }
}

TEST_F(Sequences, ATapAbandonsOnlyAStepThatAllowsIt) {
    std::vector<std::string> trace;
    const auto note = [&](std::string text) { return [&trace, text] { trace.push_back(text); }; };
    SequenceQueue queue;
    for (const bool breaks : {false, true}) {
        const auto step = std::make_shared<Sq_Custom>(AsRoutine(Seconds(1)), nullptr);
        step->SetAction(note("begins"));
        // The action runs on a tap in both cases, but only with breaks set does the tap end the
        // step.
        step->SetSkipAction(note("tapped"), breaks);
        queue.Add(step);
    }
    queue.Add(std::make_shared<Sq_Until>([&] { return trace.size() == 4; }));
    queue.Add(std::make_shared<Sq_Wait>(0.1f));
    queue.Add(std::make_shared<Sq_Custom>(note("last")));
    // Without a duration the step waits for a tap, so the queue is still playing after 5 seconds.
    queue.Add(std::make_shared<Sq_Wait>());
    const RoutineHandle run = world.Start(queue.Run(world.Make<Component>()));

    Tap();
    EXPECT_THAT(trace, ElementsAre("begins", "tapped"));
    world.Run(1);
    Tap();
    // Enough for the 0.1 second wait, but not for the second step's full second, so "last" appears
    // only if the tap ended that step.
    world.Run(0.2f);
    EXPECT_THAT(trace, ElementsAre("begins", "tapped", "begins", "tapped", "last"));

    world.Run(5);
    EXPECT_TRUE(queue.IsPlaying());
    Tap();
    EXPECT_FALSE(queue.IsPlaying() || run.IsRunning());
}

}  // namespace
