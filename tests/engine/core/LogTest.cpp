#include "engine/core/Log.h"

#include <fstream>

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
    Log::SetEnabled(false);
    Log::Info("dropped");
    Log::Error("kept {braces}");
    ASSERT_TRUE(Log::OpenFile(path));

    EXPECT_EQ(ReadFile(path + ".previous"), "1 < 2\nerror: kept {braces}\n");
    EXPECT_FALSE(Log::OpenFile(path + "/below-a-file"));
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".previous");
}

TEST_F(LogTest, ListenersMayLogAndThrow) {
    std::vector<std::string> heard;
    Log::AddListener([&](Log::Level, const std::string& text) {
        heard.push_back(text);
        Log::Info("echo");
        throw std::runtime_error("broken listener");
    });
    Log::AddListener([&](Log::Level, const std::string& text) { heard.push_back("second " + text); });

    Log::Warning("one");
    Log::Warning("two");
    EXPECT_THAT(heard, testing::ElementsAre("one", "second one", "two", "second two"));
}
