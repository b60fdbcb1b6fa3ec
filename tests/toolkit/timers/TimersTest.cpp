/*
 * Covers timers that are read on demand, updated by hand, run by a component or restored from
 * saved data, and a service that ticks once a second. Most tests collect events as letters in one
 * string, so a missing, doubled or misplaced event shows up. Time moves with the world's Run
 * calls, while the clock scale separates game time from real time.
 */
#include "engine/core/Time.h"
#include "support/World.h"
#include "toolkit/timers/PersistentTimer.h"
#include "toolkit/timers/TimeService.h"
#include "toolkit/timers/Timer.h"
#include "toolkit/timers/ToolsTimer.h"

using namespace Engine;
using namespace GameCore;

namespace {

/// Writes down a timer's events by their initials, with a full stop for `TimerEvent`.
struct Watcher : Receiver {
    // Accepts any timer that has these four events.
    explicit Watcher(auto& timer) {
        timer.StartedEvent.Subscribe(this, [this] { events += 'S'; });
        timer.ResetEvent.Subscribe(this, [this] { events += 'R'; });
        timer.FinishedEvent.Subscribe(this, [this] { events += 'F'; });
        timer.TimerEvent.Subscribe(this, [this] { events += '.'; });
    }

    std::string events;
};

}  // namespace

TEST(Timer, CountsOnItsOwnClock) {
    Testing::World world;
    // Leaves time zero behind, so a timer that measured from zero instead of from its own Run
    // would be found out.
    world.Run(0.1f);
    Timer scaled(3), real(3, true);
    // A timer that was never run counts as complete.
    EXPECT_TRUE(scaled.IsComplete());
    EXPECT_EQ(scaled.Run().LeftInt(), 3);
    real.Run();

    Time::SetScale(0);
    world.Run(2.5f);
    EXPECT_EQ(scaled.Left(), 3);
    // Half a second is left, and whole seconds are rounded up. PassedInt below rounds down
    // instead, and goes on past the timer's duration: 4.5 s gives 4.
    EXPECT_EQ(real.LeftInt(), 1);
    world.Run(2);
    EXPECT_EQ(real.Left(), 0);
    EXPECT_EQ(real.PassedInt(), 4);
    EXPECT_EQ(Timer(3725.4f).Run().ToString(R"(hh\:mm\:ss)"), "01:02:05");
}

TEST(ActionTimer, FinishesOnEveryUpdateAfterItsEndAndMayBeDestroyedByAHandler) {
    Testing::World world;
    Receiver owner;
    std::string calls;
    auto timer = std::make_unique<ActionTimer>(0.1f);
    timer->SubscribeOnFinish(&owner, [&] { calls += '?'; });
    // Replaces the handler subscribed above, so no question mark may appear.
    timer->SetOnFinish(&owner, [&] { calls += 'F'; });
    timer->SubscribeOnUpdate(&owner, [&] { calls += 'u'; });
    timer->Run();
    timer->UpdateActions();
    world.Run(0.2f);
    timer->UpdateActions();
    timer->UpdateActions();
    // One update before the end gives "u"; each of the two after it gives "uF".
    EXPECT_EQ(calls, "uuFuF");

    // The handler destroys the timer in the middle of its update, which must then end without
    // touching the timer or calling the finish handler.
    timer->SetOnUpdate(&owner, [&] { timer.reset(); });
    timer->UpdateActions();
    EXPECT_EQ(calls, "uuFuF");
}

TEST(ToolsTimer, OnlyTheLatestStartFinishes) {
    Testing::World world;
    Template::Tools::Timer timer(world.Make<Component>());
    Watcher watcher(timer);
    EXPECT_FALSE(timer.IsRunning() || timer.IsFinished());

    timer.StartNew(0.2f);
    // Replaces the first countdown, whose finish at 0.2 s would otherwise add an "F" within the
    // next half second.
    timer.StartNew(1);
    world.Run(0.5f);
    EXPECT_NEAR(timer.Progress01(), 0.5, 0.02);
    ASSERT_TRUE(world.RunUntil([&] { return timer.IsFinished(); }));
    EXPECT_EQ(watcher.events, "S.S.F.");

    timer.StartNew(0);
    // Even a duration of zero does not finish inside StartNew, so this reset still comes in time
    // to prevent the "F".
    timer.Reset();
    world.Run(0.1f);
    EXPECT_EQ(watcher.events, "S.S.F.S.R.");
    EXPECT_EQ(timer.Progress01(), 0);
}

TEST(ToolsTimer, MayBeRestartedByItsHandlersAndDestroyedWhileRunning) {
    Testing::World world;
    auto timer = std::make_unique<Template::Tools::Timer>(world.Make<Component>());
    // Subscribed before the restarting handlers, so it notes "R" or "F" before the "S" they cause.
    Watcher watcher(*timer);
    timer->ResetEvent.Subscribe(&watcher, [&] { timer->StartNew(0.1f); });
    timer->FinishedEvent.Subscribe(&watcher, [&] { timer->StartNew(1); });
    timer->Reset();
    world.Run(0.2f);
    timer.reset();
    world.Run(1);
    // The restart happens inside the reset, so "RS" is followed by the dot of the start and then
    // that of the reset. The finish goes the same way, and the destroyed timer adds nothing.
    EXPECT_EQ(watcher.events, "RS..FS..");
}

TEST(PersistentTimer, ResumesWithTheTimeAwayTakenOff) {
    struct Case {
        double secondsAway;
        float left;
        const char* events;
    };
    // Of 120 s, 30 s away leave 90; 200 s away leave none, and the finish is announced on loading.
    // A clock moved back by 60 s adds to the time left.
    for (const auto [secondsAway, left, events] : {Case{30, 90, "S."}, {200, 0, "S.F."}, {-60, 180, "S."}}) {
        SCOPED_TRACE(secondsAway);
        Testing::World world;
        PersistentTimer before;
        before.StartNew(120);
        const std::string saved = before.ToJson().ToString();
        EXPECT_EQ(saved, R"({"startTime":1893499200,"targetDuration":120})");

        world.MoveClock(secondsAway);
        PersistentTimer after;
        Watcher watcher(after);
        after.FromJson(JSONObject::Parse(saved).value());
        EXPECT_NEAR(after.TimeLeftSec(), left, 0.01);
        EXPECT_EQ(watcher.events, events);
    }
}

TEST(PersistentTimer, FinishesOnceAndOnlyWhenAsked) {
    Testing::World world;
    PersistentTimer timer("ads");
    Watcher watcher(timer);
    // Without a start time the timer does not run, yet loading still raises the first "S." counted
    // below.
    timer.FromJson({{"targetDuration", 5}});
    EXPECT_EQ(timer.ToString(),
              "ads (is init: False, is running: False, is finished: False, start time: 0, time left 0)");

    timer.StartNew(0.1f);
    world.Run(0.2f);
    // The time is up, but the finish waits for CheckAndTriggerFinished, and a second check does
    // not repeat it.
    EXPECT_EQ(watcher.events, "S.S.");
    timer.CheckAndTriggerFinished();
    timer.CheckAndTriggerFinished();
    timer.Reset();
    EXPECT_EQ(watcher.events, "S.S.F.R.");
}

TEST(TimeService, TicksEachClockAndWorksOffABacklogOneSecondAFrame) {
    Testing::World world;
    const auto service = world.Make<TimeService>();
    int scaled = 0, real = 0;
    service->OnOneSyncedSecondTickedEvent.SubscribeStatic([&] { ++scaled; });
    service->OnOneSyncedSecondUnscaledTickedEvent.SubscribeStatic([&] { ++real; });

    // A frame of 1/60 s now carries 1.5 s, so 11 frames bring 16.5 s but tick once each. The 5
    // whole seconds still owed are ticked after the scale drops to zero, which makes 16.
    Time::SetScale(90);
    world.RunFrames(11);
    EXPECT_EQ(scaled, 11);
    Time::SetScale(0);
    world.Run(2);
    EXPECT_EQ(scaled, 16);
    EXPECT_EQ(real, 2);

    // The pause stops the unscaled clock too.
    service->SetIsPaused(true);
    world.Run(2);
    EXPECT_EQ(real, 2);
}
