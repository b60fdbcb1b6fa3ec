#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// Makes every write past `bytes` in a file fail, as on a full disk.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) : _handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &_limit);
        const rlimit lower{bytes, _limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &_limit);
        std::signal(SIGXFSZ, _handler);
    }

private:
    sighandler_t _handler;
    rlimit _limit{};
};

class Storage : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path() / "ironhowl-storage-XXXXXX";
        folder = mkdtemp(pattern.data());
        Restart();
    }

    void TearDown() override {
        DestroyStatics();
        std::filesystem::remove_all(folder);
    }

    void Restart() {
        DestroyStatics();
        OpenFolder();
        Preferences::Open();
    }

    void OpenFolder() {
        Log::SetTerminalEnabled(false);
        Log::AddListener([this](Log::Level, const std::string& text) { errors.push_back(text); });
        DataFolder::Open(folder);
    }

    std::filesystem::path folder;
    std::vector<std::string> errors;
};

TEST_F(Storage, ValuesKeepTheirTypeOverARestart) {
    const std::string awkward = std::string("Пушка '\" %s") + '\0' + "end";
    Preferences::SetInt("int", INT32_MIN);
    Preferences::SetFloat("float", 2.0f);
    Preferences::SetString("digits", "12");
    Preferences::SetString("empty", "");
    Preferences::SetString(awkward, awkward);
    Preferences::SetInt("deleted", 1);
    Preferences::Commit();
    Preferences::DeleteKey("deleted");
    Restart();

    EXPECT_THAT(Preferences::Keys(), ElementsAre("digits", "empty", "float", "int", awkward));
    EXPECT_EQ(Preferences::GetInt("int"), INT32_MIN);
    EXPECT_EQ(Preferences::GetFloat("float"), 2.0f);
    EXPECT_EQ(Preferences::GetString(awkward), awkward);
    EXPECT_EQ(Preferences::GetString("empty", "default"), "");
    EXPECT_EQ(Preferences::GetString("deleted", "default"), "default");
    EXPECT_EQ(Preferences::GetInt("float", 7), 7);
    EXPECT_EQ(Preferences::GetInt("digits", 7), 7);
    EXPECT_EQ(Preferences::GetFloat("int", 7), 7);

    Preferences::DeleteAll();
    Restart();
    EXPECT_THAT(Preferences::Keys(), ElementsAre());
}

TEST_F(Storage, AnUnreadableStoreIsSetAside) {
    for (const char* aside : {"preferences.damaged-1.db", "preferences.damaged-2.db"}) {
        DestroyStatics();
        errors.clear();
        OpenFolder();
        const std::string junk(8192, 'x');
        DataFolder::Write("preferences.db", junk);
        Restart();

        EXPECT_THAT(errors, ElementsAre(HasSubstr(aside)));
        EXPECT_EQ(DataFolder::Read(aside), junk);
        EXPECT_FALSE(Preferences::HasKey("gold"));
        Preferences::SetInt("gold", 5);
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 5);
    }
}

TEST_F(Storage, AFullDiskKeepsTheLastGoodSave) {
    const std::string large(4'000'000, 'x');
    Preferences::SetInt("gold", 5);
    Preferences::Commit();
    DataFolder::Write("/Revenue", "old");
    {
        const FullDisk fullDisk(large.size() / 2);
        Preferences::SetInt("gold", 0);
        Preferences::SetString("goods", large);
        Preferences::Commit();
        Preferences::Commit();
        EXPECT_FALSE(DataFolder::Write("Revenue", large));
        Restart();

        EXPECT_THAT(errors, ElementsAre(HasSubstr("Cannot save the game"), HasSubstr("Revenue")));
        EXPECT_EQ(Preferences::GetInt("gold"), 5);
        EXPECT_FALSE(Preferences::HasKey("goods"));
        EXPECT_EQ(DataFolder::Read("Revenue"), "old");

        Preferences::SetString("goods", large);
        Preferences::Commit();
    }
    Restart();
    EXPECT_EQ(Preferences::GetString("goods").size(), large.size()) << "the failed commit is made up for";
}

TEST_F(Storage, ASecondCopyIsRefused) {
    EXPECT_THAT([&] { DataFolder::Open(folder); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("another copy")));
}

TEST_F(Storage, SlowKillsNeverTearOrLoseAFrame) {
    void* shared = mmap(nullptr, sizeof(std::atomic_int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto& committed = *new (shared) std::atomic_int(0);
    std::mt19937 random(1);

    for (int round = 0; round < 200; ++round) {
        DestroyStatics();
        const int before = committed;
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            Restart();
            for (int frame = Preferences::GetInt("paid") + 1;; ++frame) {
                Preferences::SetInt("paid", frame);
                Preferences::SetString("received", std::to_string(frame));
                Preferences::Commit();
                committed = frame;
            }
        }
        // One kill in four may land while the store is still being opened.
        while (round % 4 != 0 && committed == before && waitpid(game, nullptr, WNOHANG) == 0) usleep(100);
        usleep(random() % 3000);
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);

        Restart();
        ASSERT_EQ(std::to_string(Preferences::GetInt("paid")), Preferences::GetString("received", "0"));
        ASSERT_GE(Preferences::GetInt("paid"), committed);
    }
    EXPECT_GE(committed, 150);
    EXPECT_THAT(errors, ElementsAre());
    munmap(shared, sizeof(std::atomic_int));
}

}  // namespace
