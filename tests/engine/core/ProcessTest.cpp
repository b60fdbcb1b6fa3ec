#include "engine/core/Process.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;

namespace {

constexpr int Untraceable = 77;

/// What ps and top call the process.
std::string NameOf(pid_t process) {
    std::string name;
    std::getline(std::ifstream(fmt::format("/proc/{}/comm", process)), name);
    return name;
}

}  // namespace

TEST(Process, StartedAgainKeepsItsIdAndItsProgramsName) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Traced, the new run stops at its first instruction, where the test can look at it.
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(Untraceable);
        char program[] = "tests";
        char list[] = "--gtest_list_tests";
        char* arguments[] = {program, list, nullptr};
        Process::StartAgain(arguments);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == Untraceable) GTEST_SKIP() << "this system forbids tracing";
    const bool started = WIFSTOPPED(status) && WSTOPSIG(status) == SIGTRAP;
    const std::string name = started ? NameOf(child) : "";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    ASSERT_TRUE(started);
    // The system keeps at most 15 letters of the file's name.
    EXPECT_EQ(name, std::filesystem::read_symlink("/proc/self/exe").filename().string().substr(0, 15));
}
