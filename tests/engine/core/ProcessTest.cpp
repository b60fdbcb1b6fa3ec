#include "engine/core/Process.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Process, ARunStartedAgainIsStartedByTheProgramsOwnFile) {
    const std::filesystem::path file = Process::ProgramFile();
    // Started by /proc/self/exe, the new run would be called "exe" in the process list.
    EXPECT_NE(file.filename(), "exe");
    EXPECT_TRUE(file.is_absolute());
    EXPECT_TRUE(std::filesystem::equivalent(file, "/proc/self/exe"));
}
