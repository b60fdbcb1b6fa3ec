/*
 * Checks what the log writes to its file, what its listeners hear, and how it takes over a path
 * that something else already occupies. Opening a path moves the file found there to the same name
 * with ".previous" and starts an empty one. The log is shared by the whole process, so the fixture
 * silences its terminal output before each test and destroys the engine's statics after it.
 */
#include "engine/core/Log.h"

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Static.h"

using namespace Engine;

namespace {

class LogTest : public testing::Test {
protected:
    void SetUp() override { Log::SetTerminalEnabled(false); }
    void TearDown() override { DestroyStatics(); }
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace

TEST_F(LogTest, FileGetsPlainLinesAndTheLastRunIsKept) {
    const std::string path = fmt::format("{}log-{}", testing::TempDir(), getpid());
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info("<color=#FF0000FF>{} < {}</color>", 1, 2);
    // Switching the log off drops Info but not Error, as the expected text below shows.
    Log::SetEnabled(false);
    Log::Info("dropped");
    // Given without arguments, a text is not read as a pattern, so its braces come through as they
    // are.
    Log::Error("kept {braces}");
    ASSERT_TRUE(Log::OpenFile(path));

    EXPECT_EQ(ReadFile(path + ".previous"), "1 < 2\nerror: kept {braces}\n");
    // The path is a regular file by now, so nothing can be opened beneath it.
    EXPECT_FALSE(Log::OpenFile(path + "/below-a-file"));
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".previous");
}

TEST_F(LogTest, ListenersMayLogAndThrow) {
    std::vector<std::string> heard;
    Log::AddListener([&](Log::Level, const std::string& text) {
        heard.push_back(text);
        // Logged from inside a listener, "echo" is not passed to the listeners again; otherwise
        // this one would call itself without end.
        Log::Info("echo");
        throw std::runtime_error("broken listener");
    });
    Log::AddListener([&](Log::Level, const std::string& text) { heard.push_back("second " + text); });

    Log::Warning("one");
    Log::Warning("two");
    EXPECT_THAT(heard, testing::ElementsAre("one", "second one", "two", "second two"));
}

TEST_F(LogTest, WhatTakesTheLogsNameIsNeitherWrittenThroughNorWaitedOn) {
    const std::filesystem::path folder = fmt::format("{}logs-{}", testing::TempDir(), getpid());
    const std::filesystem::path path = folder / "ironhowl.log";
    const std::filesystem::path outside = folder / "another program's";
    // The last run's log cannot be moved aside when something else has its name.
    std::filesystem::create_directories(folder / "ironhowl.log.previous" / "full");
    std::ofstream(outside) << "kept";
    // Opening a pipe for writing normally waits for a reader, and opening a link would write into
    // the file it points to. Both have to be replaced by a regular file.
    for (const bool pipe : {true, false}) {
        if (pipe) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink(outside, path);
        }
        ASSERT_TRUE(Log::OpenFile(path)) << (pipe ? "a pipe" : "a link");
        Log::Info("written");
        EXPECT_EQ(ReadFile(path), "written\n");
        std::filesystem::remove(path);
    }
    EXPECT_EQ(ReadFile(outside), "kept");
    DestroyStatics();
    std::filesystem::remove_all(folder);
}
