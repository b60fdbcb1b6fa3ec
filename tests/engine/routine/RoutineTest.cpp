/*
 * Runs routines in a simulated world and checks in which frame each wait ends and what stops,
 * fails or outlives them. The helper coroutines leave their evidence in variables the test passes
 * by pointer or in a tick count, compared once frames have run. A started routine runs to its
 * first wait at once, before any frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"
#include "support/World.h"

using namespace Engine;

namespace {

struct Actor : Component {
    Routine Tick() {
        // Counts after the wait, so a start alone leaves 0 and three frames after it leave 3.
        for (;; ++ticks) co_await NextFrame;
    }

    Routine Do(std::function<void()> action) {
        co_await NextFrame;
        // The action may end this very routine: the step still runs on to the next wait, so only
        // the first increment happens.
        action();
        ++ticks;
        co_await NextFrame;
        ++ticks;
    }

    int ticks = 0;
};

struct Job : Receiver {
    Routine Run(bool* done) {
        co_await Seconds(1);
        *done = ++steps == 1;
    }

    int steps = 0;
};

// `endFrame` is written only once the wait ends; one that is stopped or throws leaves the caller's
// 0.
template <class Awaited>
Routine Await(Awaited awaited, int* endFrame) {
    co_await std::move(awaited);
    *endFrame = Time::Frame();
}

Routine Descend(int depth, int* reached) {
    // Never gives up the frame. `depth` stays the same while `reached` counts: with depth 3, the
    // third call sees 3 < 3 and returns.
    if (++*reached < depth) co_await Descend(depth, reached);
}

Routine Catch(Routine nested, std::string* caught) {
    try {
        co_await std::move(nested);
    } catch (const std::exception& error) {
        *caught = error.what();
    }
}

TEST(Routine, WaitsEndInTheRightFrame) {
    Testing::World world;
    world.RunFrames(1);
    int zero = 0, second = 0, over = 0, endOfFrame = 0, nested = 0, inner = 0;
    world.Start(Await(Seconds(0), &zero));
    world.Start(Await(Seconds(1), &second));
    world.Start(Await(Until([] { return true; }), &over));
    world.Start(Await(EndOfFrame, &endOfFrame));
    world.Start(Await(Await(NextFrame, &inner), &nested));
    world.Run(2);
    // The world runs 60 frames a second. From frame 1, a condition already true ends at once, a
    // zero wait in the next frame, and one second in 1 + 60 = 61. An awaiter loses no frame after
    // its nested routine ends: both note 2.
    EXPECT_EQ(std::tuple(over, zero, endOfFrame, inner, nested, second), std::tuple(1, 2, 2, 2, 2, 61));
}

TEST(Routine, OnlyRealTimePassesAtTimeScaleZero) {
    Testing::World world;
    Time::SetScale(0);
    int scaled = 0, real = 0, zero = 0;
    world.Start(Await(Seconds(0.5f), &scaled));
    world.Start(Await(RealSeconds(0.5f), &real));
    world.Start(Await(Seconds(0), &zero));
    world.Run(2);
    EXPECT_EQ(std::tuple(scaled, real, zero), std::tuple(0, 30, 1));
}

TEST(Routine, ACustomWaitIsTestedOnceAFrame) {
    Testing::World world;
    int tests = 0, end = 0;
    world.Start(Await(Until([&] { return ++tests == 4; }), &end));
    world.Run(1);
    // Tested at the start, in frame 0, then in frames 1, 2 and 3.
    EXPECT_EQ(std::tuple(tests, end), std::tuple(4, 3));
}

TEST(Routine, StoppingAbandonsWhatIsNestedButNotWhatIsAwaitedByHandle) {
    Testing::World world;
    const auto nested = world.Make<Actor>(), awaited = world.Make<Actor>();
    int end = 0;
    const auto first = world.Start(Await(nested->Tick(), &end));
    // `StartRoutine` makes a routine of its own that is merely waited for; the bare `Tick` above
    // is part of its awaiter and stops with it.
    const auto second = world.Start(Await(awaited->StartRoutine(awaited->Tick()), &end));
    first.Stop();
    second.Stop();
    second.Stop();
    world.RunFrames(3);
    EXPECT_EQ(std::tuple(nested->ticks, awaited->ticks, end), std::tuple(0, 3, 0));
}

TEST(Routine, MayEndItselfInMidStep) {
    using Ending = void (*)(Actor&);
    for (Ending end : std::initializer_list<Ending>{
             [](Actor& actor) { actor.StopAllRoutines(); }, [](Actor& actor) { actor.GetObject()->SetActive(false); },
             [](Actor& actor) { Destroy(actor.GetObject()); }, [](Actor& actor) { DestroyNow(actor.GetObject()); }}) {
        Testing::World world;
        const auto actor = world.Make<Actor>();
        int frame = 0;
        const auto handle = actor->StartRoutine(Await(actor->Do([&] { end(*actor); }), &frame));
        world.Run(1);
        EXPECT_EQ(actor->ticks, 1);
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST(Routine, GoesOnWhileDisabledAndDoesNotStartWhileInactive) {
    Testing::World world;
    const auto actor = world.Make<Actor>();
    actor->SetEnabled(false);
    actor->StartRoutine(actor->Tick());
    world.RunFrames(2);
    actor->GetObject()->SetActive(false);
    EXPECT_FALSE(actor->StartRoutine(actor->Tick()));
    world.RunFrames(2);
    EXPECT_EQ(actor->ticks, 2);
    EXPECT_EQ(world.Logged("cannot start a routine"), 1);
}

TEST(Routine, OneOfAnUnloadedObjectEndsWithAnExceptionForItsAwaiter) {
    Testing::World world;
    world.WriteContent("scenes/empty.yaml", "objects: []");
    const auto actor = world.Make<Actor>();
    std::string caught;
    world.Start(Catch(actor->Tick(), &caught));
    Scenes::Load("empty");
    world.RunFrames(3);
    // The first load does not end the routine yet: it ticks in all three frames, and only the
    // second load throws into its awaiter.
    EXPECT_EQ(actor->ticks, 3);
    Scenes::Load("empty");
    world.RunFrames(2);
    EXPECT_THAT(caught, testing::HasSubstr("is gone"));
}

TEST(Routine, HoldsASharedObjectUntilItEnds) {
    Testing::World world;
    auto job = std::make_shared<Job>();
    const std::weak_ptr<Job> watched = job;
    bool done = false;
    // The temporary pointer dies with this statement, so from here on nothing but the routine
    // keeps the job alive.
    world.Start(std::exchange(job, {})->Run(&done));
    world.Run(0.5f);
    EXPECT_FALSE(watched.expired());
    world.Run(1);
    EXPECT_TRUE(done && watched.expired());
}

TEST(Routine, AnExceptionEndsItsChainOnly) {
    Testing::World world;
    world.AllowError("boom");
    const auto actor = world.Make<Actor>();
    int end = 0;
    world.Start(Await(actor->Do([] { throw std::runtime_error("boom"); }), &end));
    world.Start(actor->Tick());
    world.RunFrames(3);
    // The action throws before `Do` counts, so all 3 ticks come from the other routine.
    EXPECT_EQ(std::tuple(end, actor->ticks, world.Logged("boom")), std::tuple(0, 3, 1));
}

TEST(Routine, ASpinningOneIsReportedAndDeepNestingCostsNoStack) {
    Testing::World world;
    world.AllowError("without giving up the frame");
    int reached = 0;
    world.Start(Descend(100'000, &reached)).Stop();
    EXPECT_EQ(reached, 10'000);
    EXPECT_EQ(world.Logged("Descend"), 1);

    Scheduler::SetWaitLimit(0);
    // A limit of 0 lifts the bound, so the whole descent ends inside `Start`; the counter is reset
    // within the same expression.
    EXPECT_FALSE(world.Start(Descend(100'000, &(reached = 0))).IsRunning());
    EXPECT_EQ(reached, 100'000);
}

}  // namespace
