/*
 * Drives StateMachineRoutine with a fake state that writes its Enter, Update and Exit calls into a
 * shared trace, which is then compared frame by frame. SetState records a request and the switch
 * itself happens when frames run, so a test can still set up the state it has just passed in.
 * Hooks called inside Enter and Exit ask for another switch or throw from there, and the two
 * durations stretch entry and exit over many frames.
 */
#include "toolkit/states/StateMachineRoutine.h"

#include <gmock/gmock.h>

#include "engine/content/ContentNode.h"
#include "support/World.h"

using namespace DunmarTools;
using namespace Engine;
using testing::ElementsAre;

namespace {

using Trace = std::vector<std::string>;

struct Screen : SMRoutineState {
    Screen(std::string name, Trace* trace) : name(std::move(name)), trace(trace) {}

    Routine Enter() override {
        trace->push_back(name + " enter");
        // Long enough to outlive the test, so it ends early only if the machine stops it. Exit
        // notes whether it still runs, since a state may need its routines until then.
        own = StartCoroutine(Template::Tools::AsRoutine(Seconds(99)));
        if (duringEnter) duringEnter();
        // With zero seconds nothing is awaited and Enter completes in the frame that started it.
        if (enterSeconds > 0) co_await Seconds(enterSeconds);
    }
    void Update() override { trace->push_back(name + " update"); }
    Routine Exit() override {
        trace->push_back(name + (own.IsRunning() ? " exit" : " exit without its routine"));
        if (duringExit) duringExit();
        if (exitSeconds > 0) co_await Seconds(exitSeconds);
    }

    std::string name;
    Trace* trace;
    RoutineHandle own;
    std::function<void()> duringEnter;
    std::function<void()> duringExit;
    float enterSeconds = 0;
    float exitSeconds = 0;
};

class GameStates : public testing::Test {
protected:
    std::shared_ptr<Screen> Set(std::string name) { return machine.SetState(std::make_shared<Screen>(name, &trace)); }
    Trace NextFrameTrace() {
        trace.clear();
        world.RunFrames();
        return trace;
    }

    Testing::World world;
    Trace trace;
    // Declared last so that it is destroyed first: its states hold a pointer to the trace, and its
    // host belongs to the world.
    StateMachineRoutine machine{"Game", world.Make<Component>()};
};

TEST_F(GameStates, ASwitchTakesOneFrameAndStopsTheOldStatesRoutines) {
    const auto a = Set("A");
    EXPECT_THAT(NextFrameTrace(), ElementsAre("A enter", "A update"));
    EXPECT_THAT(NextFrameTrace(), ElementsAre("A update"));

    machine.OnStateUpdated.SubscribeStatic([&] { trace.push_back("updated"); });
    // A newer request replaces one not yet carried out, so this state leaves nothing in the trace.
    Set("replaced");
    const auto b = Set("B");
    EXPECT_THAT(NextFrameTrace(), ElementsAre("A exit", "updated", "B enter", "B update"));
    EXPECT_FALSE(a->own.IsRunning());
    EXPECT_EQ(machine.CurrentState(), b);

    // Setting the current state again is a full switch, with an exit and a new entry.
    machine.SetState(b);
    EXPECT_THAT(NextFrameTrace(), ElementsAre("B exit", "updated", "B enter", "B update"));
}

TEST_F(GameStates, ASwitchAskedWhileEnteringSkipsTheUpdate) {
    Set("A")->duringEnter = [&] { Set("B"); };
    // There is no "A update": a request made during Enter is carried out in the same frame, before
    // the update.
    EXPECT_THAT(NextFrameTrace(), ElementsAre("A enter", "A exit", "B enter", "B update"));
}

TEST_F(GameStates, AStateSetWhileAnotherEntersWaitsForThatEntryToEnd) {
    const auto a = Set("A");
    a->enterSeconds = 1;
    world.RunFrames();
    EXPECT_TRUE(machine.IsEntering());
    const auto b = Set("B");
    // Half of A's one-second entry has passed, so B must still wait; the further second brings the
    // total to 1.5 and lets it in.
    world.Run(0.5f);
    EXPECT_EQ(machine.CurrentState(), a);
    EXPECT_TRUE(machine.IsEntering());
    world.Run(1);
    EXPECT_EQ(machine.CurrentState(), b);
    EXPECT_FALSE(machine.IsEntering());
}

TEST_F(GameStates, StopWaitsForTheExitAndEntersNothingMore) {
    Set("A")->exitSeconds = 1;
    world.RunFrames();
    trace.clear();
    Set("B");
    // Stopping drops the pending request for B, but still waits for A's one-second exit to finish.
    const RoutineHandle stop = world.Start(machine.Stop());
    world.Run(0.5f);
    EXPECT_TRUE(stop.IsRunning());
    world.Run(1);
    EXPECT_FALSE(stop.IsRunning() || machine.CurrentState());
    EXPECT_THAT(trace, ElementsAre("A exit"));
}

TEST_F(GameStates, AStateThatThrowsCanStillBeLeft) {
    world.AllowError("broken entry");
    Set("A")->duringEnter = [] { throw std::runtime_error("broken entry"); };
    world.RunFrames();
    Set("B");
    // The failed entry leaves A as the current state with its routine running, so it exits
    // normally and B follows.
    EXPECT_THAT(NextFrameTrace(), ElementsAre("A exit", "B enter", "B update"));
    EXPECT_EQ(world.Logged("broken entry"), 1);
}

TEST_F(GameStates, ADamagedContentFileMetOnTheWayInOrOutEndsTheFrames) {
    // A state's Enter and Exit load screens and scenes under a cover that would stay for good. The frame throws the
    // error on, for the game to end as it does when the file stops its start; the error is told there, once.
    const auto damaged = [](const char* file) { return [file] { throw ContentError(file); }; };
    const auto ends = [&](const char* file) {
        // A ContentError leaves the frame as an exception and is not logged, unlike the
        // runtime_error of the test above.
        EXPECT_THAT([&] { world.RunFrames(); }, testing::ThrowsMessage<ContentError>(testing::StrEq(file)));
        EXPECT_EQ(world.Logged(file), 0);
    };
    const auto a = Set("A");
    a->duringEnter = damaged("content/tables/entered.csv: holds no rows");
    ends("content/tables/entered.csv: holds no rows");
    // The machine stays usable: A counts as entered despite the error and is updated in the next
    // frame.
    EXPECT_THAT(NextFrameTrace(), ElementsAre("A update"));

    a->duringExit = damaged("content/scenes/left.yaml: holds nothing");
    const auto b = Set("B");
    ends("content/scenes/left.yaml: holds nothing");
    // An error thrown on the way out does not undo the switch, so B is the current state.
    EXPECT_EQ(machine.CurrentState(), b);
}

}  // namespace
