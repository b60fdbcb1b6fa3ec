/*
 * Checks routine runners and groups and the awaitable waits built on them, mostly by measuring how
 * long a routine needs to get past a wait. TimeOf starts such a routine and runs the world until
 * it ends or three seconds have passed, and Infinity then stands for a wait that did not end. It
 * reads the unscaled clock, so the measure also holds while the time scale is zero. Flags set by
 * Sleep tell a routine that ran to its end from one that was stopped.
 */
#include "toolkit/routines/Waits.h"

#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "support/World.h"
#include "toolkit/routines/Coroutines.h"

using namespace Engine;
using namespace Template::Tools;

namespace {

Routine Sleep(float seconds, bool* woke = nullptr) {
    co_await Seconds(seconds);
    // Reached only if the routine is not stopped first, so a false flag after enough time means it
    // was stopped.
    if (woke) *woke = true;
}

class Waits : public testing::Test {
protected:
    /// Real seconds until the wait ends; infinite if it is still waiting after three.
    float TimeOf(Wait& wait) {
        const float start = Time::UnscaledNow();
        // The wait is passed as a parameter because a coroutine keeps its parameters in its frame,
        // while captures would be gone with the temporary lambda.
        const RoutineHandle waiter = world.Start([](Wait* wait) -> Routine { co_await *wait; }(&wait));
        const bool ended = world.RunUntil([&] { return !waiter.IsRunning(); }, 3);
        // A waiter that is still running must not go on awaiting a wait that the caller is about
        // to destroy.
        waiter.Stop();
        return ended ? Time::UnscaledNow() - start : Infinity;
    }

    static constexpr float TwoFrames = 0.04f;

    Testing::World world;
    Ref<Component> host = world.Make<Component>();
};

TEST_F(Waits, AContextStopsOnlyItsOwnRoutines) {
    const Runner shared = host;
    CoroutineRunningContext context(shared);
    const RoutineHandle direct = host->StartRoutine(Sleep(9));
    const RoutineHandle foreign = shared->StartCoroutine(Sleep(9));
    const RoutineHandle own = context.StartCoroutine(Sleep(9));

    // The three routines share one host but were started through the component, the shared runner
    // and the context. Disposing the context stops its own one, and stopping the runner leaves the
    // component's routine alone.
    context.Dispose();
    EXPECT_FALSE(own.IsRunning());
    EXPECT_TRUE(foreign.IsRunning());
    shared->StopAllCoroutines();
    EXPECT_FALSE(foreign.IsRunning());
    EXPECT_TRUE(direct.IsRunning());

    EXPECT_THROW(ComponentRoutineRunner(nullptr).StartCoroutine(Sleep(1)), std::logic_error);
}

TEST_F(Waits, EndedRoutinesAreForgotten) {
    RoutineGroup group;
    for (int frame = 0; frame < 100; ++frame) {
        group.Track([&] { return host->StartRoutine(Sleep(0)); });
        world.RunFrames();
    }
    // A hundred routines were tracked, but ended ones must be dropped as new ones come, or the
    // group would grow for as long as it lives.
    EXPECT_LE(group.Count(), 1);
}

TEST_F(Waits, StopAndReplace) {
    RoutineHandle slot;
    const RoutineHandle first = CoroutineStopAndReplace(slot, host->StartRoutine(Sleep(9)));
    const RoutineHandle second = CoroutineStopAndReplace(slot, host->StartRoutine(Sleep(9)));
    EXPECT_TRUE(!first.IsRunning() && slot.IsRunning());
    // Replacing with null stops the current routine and empties the slot.
    CoroutineStopAndReplace(slot, nullptr);
    EXPECT_FALSE(second.IsRunning() || slot);
}

TEST_F(Waits, ATimeOutStopsTheTaskButNotWhatItAwaitsByHandle) {
    bool taskWoke = false;
    bool otherWoke = false;
    const auto task = [](RoutineHandle other, bool* woke) -> Routine {
        co_await other;
        *woke = true;
    };
    // The task awaits the other routine through a handle. At 1 second the task is stopped, while
    // the other still wakes at 5, which the 5 further seconds below cover.
    WaitOrTimeout wait(host, task(host->StartRoutine(Sleep(5, &otherWoke)), &taskWoke), 1);
    std::vector<float> left;
    wait.EachFrameCallback = [&](float part) { left.push_back(part); };

    EXPECT_NEAR(TimeOf(wait), 1, TwoFrames);
    EXPECT_TRUE(wait.IsTimedOut() && !wait.IsTaskFinished());
    EXPECT_EQ(left.front(), 1);
    EXPECT_EQ(left.back(), 0);
    world.Run(5);
    EXPECT_TRUE(otherWoke);
    EXPECT_FALSE(taskWoke);

    WaitOrTimeout inTime(host, Seconds(0.5f), 1);
    EXPECT_NEAR(TimeOf(inTime), 0.5f, TwoFrames);
    EXPECT_TRUE(inTime.IsTaskFinished() && !inTime.IsTimedOut());
}

TEST_F(Waits, OnlyRealTimeWaitsEndAtTimeScaleZero) {
    Time::SetScale(0);
    for (const bool unscaled : {true, false}) {
        // FloatNear accepts two equal infinities, so one matcher serves both the wait that ends
        // and the one that stands still at scale zero.
        const auto expected = testing::FloatNear(unscaled ? 0.5f : Infinity, TwoFrames);
        WaitOrTimeout timeOut(host, Sleep(9), 0.5f, unscaled);
        EXPECT_THAT(TimeOf(timeOut), expected);
        WaitForSecondsWithCallback seconds(0.5f, nullptr, unscaled);
        EXPECT_THAT(TimeOf(seconds), expected);
        WaitForSecondsOrCondition orCondition(0.5f, nullptr, nullptr, unscaled);
        EXPECT_THAT(TimeOf(orCondition), expected);
    }
}

TEST_F(Waits, FirstStopsTheLosersAndAllNeedsEveryOne) {
    bool loserWoke = false;
    // The second and third entries both end after 1 second, and the lower index, 1, is reported.
    // The first would wake at 2 seconds, so it must be stopped; the flag is checked after 2 more
    // seconds have run.
    WaitFirst first(host, Sleep(2, &loserWoke), Seconds(1), Sleep(1), Until([] { return false; }));
    EXPECT_EQ(first.FinishedIndex(), -1);
    EXPECT_NEAR(TimeOf(first), 1, TwoFrames);
    EXPECT_EQ(first.FinishedIndex(), 1);

    WaitAll all(host, Sleep(1), Sleep(2));
    EXPECT_NEAR(TimeOf(all), 2, TwoFrames);
    EXPECT_FALSE(loserWoke);

    // With nothing to wait for it completes at once, whereas a cancelled wait below does not
    // complete.
    WaitAll none(host);
    EXPECT_EQ(TimeOf(none), 0);
    WaitAll cancelled(host, Sleep(1));
    cancelled.Cancel();
    EXPECT_EQ(TimeOf(cancelled), Infinity);
}

TEST_F(Waits, DroppingAWaitEndsItsConditionsButNotItsRoutines) {
    bool woke = false;
    int tests = 0;
    {
        const WaitFirst dropped(host, Sleep(1, &woke), While([&] { return ++tests > 0; }));
    }
    world.Run(1.1f);
    EXPECT_TRUE(woke);
    // The condition is tested once while the wait is built and not again after the scope ends; the
    // routine started beside it runs on and wakes.
    EXPECT_EQ(tests, 1);
}

TEST_F(Waits, ConditionsSeeTheCallbackOfTheSameFrame) {
    float reported = -1;
    const auto report = [&](float value) { reported = value; };

    WaitUntilWithCallback until([&] { return reported > 0.5f; }, report);
    // The callback runs before the condition in a frame, so the wait ends in the very frame that
    // reported the value; the other order would end it a frame later.
    EXPECT_FLOAT_EQ(TimeOf(until), reported);
    WaitWhileWithCallback waitWhile([&] { return reported < 1; }, report);
    EXPECT_NEAR(TimeOf(waitWhile), 1, TwoFrames);

    // The callback reports a fraction here: it reaches 1 after 2 seconds, not after 1. Time and
    // condition then come true in the same frame, and the condition gets the credit.
    WaitForSecondsOrCondition tie(2, [&] { return reported >= 1; }, report);
    EXPECT_NEAR(TimeOf(tie), 2, TwoFrames);
    EXPECT_TRUE(tie.StoppedByCondition());
}

TEST_F(Waits, TheSharedHostSurvivesSceneLoads) {
    world.WriteContent("scenes/Empty.yaml", "objects: []");
    bool woke = false;
    // This routine names no host of its own, so the shared one must outlive the scene for it to
    // wake.
    Utils::Coroutines::StartRoutine(Sleep(0.1f, &woke));
    Scenes::LoadNow("Empty");
    world.Run(0.2f);
    EXPECT_TRUE(woke);
}

}  // namespace
