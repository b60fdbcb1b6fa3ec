/*
 * Exercises tasks, coroutines that yield a value, both as plain Task objects and as
 * TaskYieldInstruction objects that run by themselves. A test starts them as routines in a
 * simulated world, moves time with Run, and then looks at the result, at the routine handles and
 * at the logged errors. Much depends on what happens between two moments: a result may be set
 * before its job ends, and an owner may vanish while its task waits.
 */
#include "toolkit/tasks/Task.h"

#include <gmock/gmock.h>

#include "support/World.h"
#include "toolkit/routines/Waits.h"
#include "toolkit/tasks/TaskYieldInstruction.h"

using namespace Engine;
using namespace Template::Tools;

namespace {

struct Oracle : Receiver {
    // Reads the member after the wait, so the object has to be alive when the routine resumes.
    Task<int> Answer(float seconds) const {
        co_await Seconds(seconds);
        co_return answer;
    }
    // Takes two seconds, one for each awaited answer, and gives 21 + 21 as text.
    Task<std::string> Spell() { co_return std::to_string(co_await Answer(1) + co_await Answer(1)); }

    int answer = 21;
};

// Has its result after 1 s but ends after 2 s, which tells waiting for the result from waiting for
// the end.
Routine AnswerThenLinger(TaskContext<int> context, int answer) {
    co_await Seconds(1);
    context.SetResult(answer);
    co_await Seconds(1);
}

class Tasks : public testing::Test {
protected:
    Testing::World world;
    Ref<Component> host = world.Make<Component>();
};

TEST_F(Tasks, AreLazyNestAndHoldTheirSharedObject) {
    // The temporary pointer is gone after this statement, so the task itself must keep the Oracle
    // alive until it runs.
    const Task<std::string> task = std::make_shared<Oracle>()->Spell();
    const auto echo = Task<std::string>::CreateWaitTask(task);
    // Waiting does not start the awaited task: after 3 s it still has no result, though its work
    // would take 2 s.
    world.Start(echo.Execute());
    world.Run(3);
    EXPECT_THAT([&] { task.Result(); }, testing::ThrowsMessage<std::logic_error>("Result is not produced yet"));

    world.Start(task.Execute());
    world.Run(2.1f);
    EXPECT_EQ(task.Result(), "42");
    EXPECT_EQ(echo.Result(), "42");
}

TEST_F(Tasks, AFakeTaskTakesNoFrame) {
    const auto fake = Task<bool>::CreateFakeTask(true);
    EXPECT_FALSE(fake.IsFinished());
    // The routine is already over when Start returns, without any Run.
    EXPECT_FALSE(world.Start(fake.Execute()).IsRunning());
    EXPECT_TRUE(fake.Result());
}

TEST_F(Tasks, ASetUpMakesAFreshJobForEachRun) {
    int runs = 0;
    const Task<int> task([&](TaskContext<int> context) { return AnswerThenLinger(context, ++runs); });
    // Waiting for the end must not call the set-up, so the count stays at zero.
    world.Start(task.WaitForCompleteness());
    EXPECT_EQ(runs, 0);
    for (const int expected : {1, 2}) {
        world.Start(task.Execute());
        world.Run(2.1f);
        EXPECT_EQ(task.Result(), expected);
    }
}

TEST_F(Tasks, WaitForResultLeavesTheJobRunning) {
    const Utils::Task<int> task([](TaskContext<int> context) { return AnswerThenLinger(context, 7); });
    // Nothing else executes this task, so the wait for its result also has to set the job going.
    const RoutineHandle result = world.Start(task.WaitForResult(host));
    world.Run(1.1f);
    EXPECT_FALSE(result.IsRunning());

    const RoutineHandle completeness = world.Start(task.WaitForCompleteness());
    // Now at 1.6 s: the result has been there since 1 s, but the job lingers until 2 s.
    world.Run(0.5f);
    EXPECT_TRUE(completeness.IsRunning());
    world.Run(0.5f);
    EXPECT_FALSE(completeness.IsRunning());
}

TEST_F(Tasks, TheAwaiterLearnsOfAMissingResultOrAVanishedObject) {
    world.AllowError("Result is not produced yet");
    world.AllowError("is gone");
    const Task<int> silent([](TaskContext<int>) { return Routine(); });
    world.Start(silent.Execute());
    // Executing a task that sets no result is no error in itself; the complaint comes when a
    // waiting routine asks for the value.
    EXPECT_EQ(world.Logged("Result is not produced yet"), 0);
    world.Start(AsRoutine(silent));
    EXPECT_EQ(world.Logged("Result is not produced yet"), 1);

    auto oracle = std::make_unique<Oracle>();
    world.Start(AsRoutine(oracle->Answer(0.1f)));
    // A unique_ptr gives the task no share in the object, so the wait of 0.1 s resumes after the
    // object's end and must report that instead of reading the member.
    oracle.reset();
    world.Run(0.2f);
    EXPECT_EQ(world.Logged("is gone"), 1);
}

// Sets its result as often as asked, and records on cancelling whether its helper coroutine had
// been stopped by then.
struct Fight : TaskYieldInstruction<int> {
    Fight(Runner runner, int results) : TaskYieldInstruction(runner), results(results) {}

    Routine TaskImpl() override {
        helper = CoroutineRunner()->StartCoroutine(AsRoutine(Seconds(9)));
        co_await Seconds(1);
        for (int result = 1; result <= results; ++result) SetResult(result);
    }
    void CancelImpl() override { cancelledAfterHelper = !helper.IsRunning(); }

    int results;
    RoutineHandle helper;
    bool cancelledAfterHelper = false;
};

TEST_F(Tasks, AnInstructionSetsItsResultExactlyOnce) {
    world.AllowError("Task result must be set once!");
    // One result is the proper case. With none, the waiter is released and Result is 0; with two,
    // the first value, 1, stays and the waiter is still held.
    for (const int results : {1, 0, 2}) {
        SCOPED_TRACE(results);
        const auto fight = AndRun(std::make_shared<Fight>(host, results));
        const RoutineHandle waiter = world.Start(AsRoutine(fight));
        world.Run(1.1f);
        EXPECT_EQ(fight->Result(), std::min(results, 1));
        EXPECT_EQ(waiter.IsRunning(), results == 2);
    }
    EXPECT_EQ(world.Logged("Task is finished but Task.Result was not set! Use SetResult(T)."), 1);
    EXPECT_EQ(world.Logged("Task result must be set once!"), 1);
}

TEST_F(Tasks, ACancelledInstructionStopsItsRoutinesAndNeverCompletes) {
    auto fight = AndRun(std::make_shared<Fight>(host, 1));
    {
        // Index 1 is the half-second wait, counted from zero after the host. The block ends the
        // race's life before the pointer count is checked below.
        WaitFirst race(host, fight, Seconds(0.5f));
        EXPECT_TRUE(world.RunUntil([&] { return !race.KeepWaiting(); }));
        EXPECT_EQ(race.FinishedIndex(), 1);
    }
    fight->Cancel();
    // Goes well past the moment when an uncancelled fight would have set its result.
    world.Run(2);
    EXPECT_TRUE(fight->cancelledAfterHelper);
    EXPECT_FALSE(fight->IsCompleted());
    // The cancelled routines must have let go of the object, leaving this pointer as its sole
    // owner.
    EXPECT_EQ(fight.use_count(), 1);
}

}  // namespace
