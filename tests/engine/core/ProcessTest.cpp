#include "engine/core/Process.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <set>
#include <thread>
#include <vector>

#include "support/World.h"

using namespace Engine;

TEST(Process, ARunStartedAgainIsStartedByTheProgramsOwnFile) {
    const std::filesystem::path file = Process::ProgramFile();
    // Started by /proc/self/exe, the new run would be called "exe" in the process list.
    EXPECT_NE(file.filename(), "exe");
    EXPECT_TRUE(file.is_absolute());
    EXPECT_TRUE(std::filesystem::equivalent(file, "/proc/self/exe"));
}

TEST(Process, ACloseSignalAsksToCloseAndThenEndsTheProcessAsItWould) {
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Process::CatchCloseSignals();
            raise(signal);
            // Still running: the request waits for the game to close.
            if (Process::CloseSignal() != signal) _exit(10);
            Process::EndByCloseSignal();
            _exit(11);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << signal << ": exited with " << WEXITSTATUS(status);
        if (WIFSIGNALED(status)) EXPECT_EQ(WTERMSIG(status), signal);
    }
}

TEST(Process, ASecondCloseSignalOfAnyKindEndsTheProcessAtOnce) {
    for (const auto [first, second] :
         {std::pair{SIGTERM, SIGTERM}, {SIGHUP, SIGTERM}, {SIGTERM, SIGINT}, {SIGINT, SIGHUP}}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Process::CatchCloseSignals();
            raise(first);
            raise(second);
            _exit(10);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == second)
            << first << " then " << second << ": " << (WIFSIGNALED(status) ? "signal " : "exit ")
            << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
    }
}

TEST(Process, ASignalIgnoredByTheStarterStaysIgnored) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As nohup starts a program.
        std::signal(SIGHUP, SIG_IGN);
        Process::CatchCloseSignals();
        raise(SIGHUP);
        _exit(Process::CloseSignal() == 0 ? 0 : 10);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A game whose output was piped into a pager that the player then closed ended at its next line of log, mid-frame.
TEST(Process, AGameWhoseOutputNobodyReadsPlaysOn) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As a game started from a shell has it, whatever the test's own starter ignores.
        std::signal(SIGPIPE, SIG_DFL);
        bool told = false;
        {
            const Testing::World world;
            std::array<int, 2> ends{};
            if (pipe(ends.data()) != 0) _exit(11);
            close(ends[0]);
            told = write(ends[1], "line\n", 5) < 0 && errno == EPIPE;
        }
        _exit(told ? 0 : 10);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "signal " : "exit ")
        << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
}

// A game held to a few processors of a large machine must not start a thread for each of the machine's.
TEST(Process, CountsTheProcessorsItIsHeldToNotTheMachines) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    EXPECT_EQ(Process::Processors(), CPU_COUNT(&before));

    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const int held = Process::Processors();
    ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
    EXPECT_EQ(held, 1);
}

// Each index is done once, on no more threads than the processors that the game is held to and the most it is given;
// held to one processor, all of it on the calling thread.
TEST(Process, DoesEachIndexOnceOnTheThreadsItMayUse) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    struct Case {
        int count;
        bool heldToOne;
        int mostThreads;
    };
    for (const auto [count, heldToOne, mostThreads] :
         {Case{0, false, 8}, Case{1, false, 8}, Case{200, false, 3}, Case{200, false, 64}, Case{200, true, 64}}) {
        SCOPED_TRACE(::testing::Message() << count << " held to one " << heldToOne << " at most " << mostThreads);
        if (heldToOne) ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
        std::vector<int> done(count);
        std::vector<std::thread::id> by(count);
        Process::ForEachInParallel(
            count,
            [&](int index) {
                done[index]++;
                by[index] = std::this_thread::get_id();
                // Long enough that each thread started finds some left to take.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            },
            mostThreads);
        if (heldToOne) ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
        EXPECT_EQ(std::ranges::count(done, 1), count);
        const std::set<std::thread::id> threads(by.begin(), by.end());
        EXPECT_LE(static_cast<int>(threads.size()), std::min(heldToOne ? 1 : CPU_COUNT(&before), mostThreads));
        if (heldToOne && count > 0) EXPECT_EQ(*threads.begin(), std::this_thread::get_id());
        if (!heldToOne && count == 200 && CPU_COUNT(&before) > 1) EXPECT_GT(threads.size(), 1u);
    }
}
