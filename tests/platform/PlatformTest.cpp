/*
 * Tests the parts that meet the system: stored secrets, recorded calls, opened addresses and the
 * language of a first start. They act through the public calls and then look at the outcome in
 * files, permissions, records or what a child process reports. A restart in the middle of a test
 * shows what survives on disk. Some tests change state of the whole process, such as the umask, a
 * signal handler, a size limit or environment variables, and must put it back because later tests
 * run in the same process.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <fstream>

#include "engine/Application.h"
#include "engine/core/Static.h"
#include "engine/locale/Localization.h"
#include "engine/net/Cipher.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TemporaryFolder.h"
#include "platform/Device.h"
#include "platform/ProtectedStorage.h"
#include "platform/Recorder.h"
#include "platform/UrlOpener.h"
#include "support/World.h"

using namespace Engine;
using namespace Platform;
namespace fs = std::filesystem;

TEST(ProtectedStorage, ASecretOutlastsARestartUnderAnOwnerOnlyKey) {
    Testing::World world;
    ProtectedStorage::Set("word", "swordfish");
    ProtectedStorage::Set("empty", "");
    world.Restart();

    EXPECT_EQ(ProtectedStorage::Get("word"), "swordfish");
    // An empty secret is still a stored one and differs from a name that was never set, which
    // gives no value.
    EXPECT_EQ(ProtectedStorage::Get("empty"), "");
    EXPECT_EQ(ProtectedStorage::Get("other"), std::nullopt);
    EXPECT_EQ(fs::status(world.DataFolder() / "storage.key").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ProtectedStorage, AnAlteredSecretOrALostKeyReadsAsAbsent) {
    Testing::World world;
    ProtectedStorage::Set("word", "swordfish");
    const std::string sealed = Preferences::GetString("protected/word");
    // Changes the last digit only: a 0 becomes 1 and anything else becomes 0, so the text is sure
    // to differ and is still valid hex.
    const std::string flipped = sealed.substr(0, sealed.size() - 1) + (sealed.back() == '0' ? '1' : '0');
    for (const std::string& altered : {flipped, sealed.substr(0, 8), std::string("not hex!")}) {
        Preferences::SetString("protected/word", altered);
        EXPECT_EQ(ProtectedStorage::Get("word"), std::nullopt) << altered;
    }

    // The intact text goes back first, so that only the lost key can make the read fail. The
    // restart then drops a key that might still be held in memory.
    Preferences::SetString("protected/word", sealed);
    fs::remove(world.DataFolder() / "storage.key");
    world.Restart();
    EXPECT_EQ(ProtectedStorage::Get("word"), std::nullopt);
}

TEST(ProtectedStorage, AKeyCutShortIsReplacedWholeAndOneThatCannotBeWrittenLeavesNoneBehind) {
    Testing::World world;
    ProtectedStorage::Set("word", "swordfish");
    const fs::path key = world.DataFolder() / "storage.key";
    // Five bytes are too few for a key. Reading gives nothing, and the next Set has to write a key
    // of full size that works after another restart.
    fs::resize_file(key, 5);
    world.Restart();
    EXPECT_EQ(ProtectedStorage::Get("word"), std::nullopt);
    ProtectedStorage::Set("word", "swordfish");
    EXPECT_EQ(fs::file_size(key), Cipher::KeySize);
    world.Restart();
    EXPECT_EQ(ProtectedStorage::Get("word"), "swordfish");

    // As on a disk that fills while the key is written.
    fs::remove(key);
    world.AllowError("storage.key");
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, as on a full disk.
    const sighandler_t handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops to 8 bytes. The hard one stays, since a process without privileges
    // could not raise it again.
    const rlimit room{8, limit.rlim_max};
    // Restarts before the limit applies, so that it bears on the write of the key and not on the
    // start.
    world.Restart();
    setrlimit(RLIMIT_FSIZE, &room);
    ProtectedStorage::Set("word", "swordfish");
    // Lifted before the check, because the limit holds for every file this process writes.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, handler);
    // The message is built only when the check fails, so the size is not asked of a file that is
    // absent.
    EXPECT_FALSE(fs::exists(key)) << "a torn key is left with " << fs::file_size(key) << " bytes";
}

TEST(Recorder, KeepsTheNewestRecordsWithinItsBound) {
    Testing::World world;
    const Recorder recorder("sdk");
    for (int number = 1; number <= 200; ++number) {
        // Two hundred records of about 10,000 characters come to some 2 MB, and the line break in
        // the padding must not split a record.
        recorder.Record("event", {{"number", number}, {"padding", std::string(10'000, 'x') + "\n"}});
    }

    uintmax_t size = 0;
    for (const auto& file : fs::directory_iterator(world.DataFolder() / "services")) size += file.file_size();
    EXPECT_LE(size, 2 * Recorder::MaxFileSize);

    const auto records = recorder.Read("event");
    ASSERT_GT(records.size(), 20u);
    EXPECT_EQ(records.back().GetInt("number"), 200);
    // Records are read oldest first and must end at 200 without a gap: if 50 are left, the first
    // is 201 - 50 = 151.
    EXPECT_EQ(records.front().GetInt("number"), 201 - std::ssize(records));
}

TEST(Recorder, TheRecordsAndTheirFoldersAreTheOwnersAloneWhateverTheUmask) {
    // A umask of zero takes no permission away, so the modes found below are those the code asks
    // for itself.
    const mode_t umaskBefore = umask(0);
    {
        Testing::World world;
        for (const char* service : {"analytics", "billing", "notifications", "ads", "crash-reporting"})
            Recorder(service).Record("call");
        DataFolder::Write("/Revenue", "[]");

        const fs::path data = world.DataFolder();
        constexpr auto Owner = fs::perms::owner_all;
        EXPECT_EQ(fs::status(data).permissions(), Owner);
        EXPECT_EQ(fs::status(data / "services").permissions(), Owner);
        for (const auto& file : fs::directory_iterator(data / "services")) {
            EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << file.path();
        }
        // One file per service. Without this count the loop above would also pass on an empty
        // folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(data / "services"), {}), 5);
        EXPECT_EQ(fs::status(data / "Revenue").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
    umask(umaskBefore);
}

TEST(UrlOpener, OpensOnlyWebMailAndStoreAddresses) {
    Testing::World world;
    // The scheme is matched whatever its case. A file address, a word that looks like an option
    // and a bare path are refused.
    for (const char* url : {"HTTPS://a.example/", "file:///etc/passwd", "--help", "/bin/sh", "mailto:a@b.example"})
        OpenUrl(url);

    std::vector<std::string> opened;
    // An address that is let through leaves a record under "urls"; a refused one leaves none.
    for (const JSONObject& record : Recorder("urls").Read()) opened.push_back(record.GetString("url"));
    EXPECT_THAT(opened, testing::ElementsAre("HTTPS://a.example/", "mailto:a@b.example"));
}

// The game ignores a pipe that nobody reads, and the browser that it starts must not: it would inherit that, and so
// would the scripts that find it, whose pipelines then write on when their reader is done.
TEST(UrlOpener, TheBrowserStartsWithThePipeSignalAsTheSystemSetsIt) {
    const TemporaryFolder data;
    const TemporaryFolder programs;
    const fs::path told = programs.Path() / "told";
    std::ofstream(programs.Path() / "xdg-open") << "#!/bin/sh\ngrep SigIgn /proc/$$/status > \"$1\"\n";
    fs::permissions(programs.Path() / "xdg-open", fs::perms::owner_all);
    const std::string path = std::getenv("PATH");
    // Its folder goes to the front of PATH, so it is found before a real xdg-open.
    setenv("PATH", (programs.Path().string() + ":" + path).c_str(), 1);
    bool gameIgnores = false;
    bool taken = false;
    {
        Application application({.dataFolder = data.Path(), .headless = false});
        struct sigaction action{};
        // With no new action given, sigaction only reports the present one.
        gameIgnores = sigaction(SIGPIPE, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
        // Calls the opener directly, since OpenUrl would refuse a bare path such as this one.
        taken = IUrlOpener::MakeDefault()->Open(told.string()).get();
    }
    DestroyStatics();
    setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(gameIgnores);
    ASSERT_TRUE(taken);
    std::string field;
    std::string mask;
    std::ifstream(told) >> field >> mask;
    ASSERT_EQ(field, "SigIgn:");
    // The mask is hexadecimal, with signal n at bit n - 1. SIGPIPE is 13 on Linux, so bit 12, or
    // 0x1000, must be clear.
    EXPECT_EQ(std::stoull(mask, nullptr, 16) & (1ull << (SIGPIPE - 1)), 0u) << mask;
}

namespace {

/// The variables that name the language of the system's messages, as a case gives them (null: unset), put back as
/// they were when it ends.
class MessagesLocale {
public:
    MessagesLocale(const char* all, const char* messages, const char* lang) {
        const std::array values{all, messages, lang};
        for (size_t index = 0; index < Names.size(); ++index) {
            // The old value is copied before Set runs, because the pointer from getenv may not
            // outlive a change to that variable.
            if (const char* value = std::getenv(Names[index])) _before[index] = value;
            Set(Names[index], values[index]);
        }
    }
    ~MessagesLocale() {
        for (size_t index = 0; index < Names.size(); ++index) {
            Set(Names[index], _before[index] ? _before[index]->c_str() : nullptr);
        }
    }

private:
    // Null removes the variable, while an empty string sets it to empty. The cases need both, as
    // the two are different states.
    static void Set(const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); }

    static constexpr std::array Names{"LC_ALL", "LC_MESSAGES", "LANG"};
    // An entry without a value means that the variable was unset, and the destructor unsets it
    // again.
    std::array<std::optional<std::string>, Names.size()> _before;
};

}  // namespace

// The part before the country, encoding or modifier decides: "ru", "ru_RU.UTF-8" and "ru_RU@euro"
// all give Russian. "C" and "POSIX" name no language and give English.
TEST(Device, AFirstStartSpeaksTheLanguageOfTheSystemsMessagesWhereTheGameHasIt) {
    Testing::World world;
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* spoken;
    };
    for (const auto [all, messages, lang, spoken] : {
             Case{nullptr, nullptr, nullptr, "English"},
             {nullptr, nullptr, "C", "English"},
             {nullptr, nullptr, "POSIX", "English"},
             {nullptr, nullptr, "C.UTF-8", "English"},
             {nullptr, nullptr, "en_US.UTF-8", "English"},
             {nullptr, nullptr, "ru_RU.UTF-8", "Russian"},
             {nullptr, nullptr, "ru_UA.UTF-8", "Russian"},
             {nullptr, nullptr, "ru", "Russian"},
             {nullptr, nullptr, "ru_RU@euro", "Russian"},
             // A language that the game lacks leaves it in English.
             {nullptr, nullptr, "uk_UA.UTF-8", "English"},
             {nullptr, nullptr, "de_DE.UTF-8", "English"},
             // The first variable that is set and not empty names it, as for the system's own programs.
             {"C", nullptr, "ru_RU.UTF-8", "English"},
             {nullptr, "C.UTF-8", "ru_RU.UTF-8", "English"},
             {"", "ru_RU.UTF-8", "en_US.UTF-8", "Russian"},
         }) {
        SCOPED_TRACE(fmt::format("LC_ALL={} LC_MESSAGES={} LANG={}", all ? all : "(unset)",
                                 messages ? messages : "(unset)", lang ? lang : "(unset)"));
        // Set before the restart, so that the new start sees these variables, and put back at the
        // end of each pass.
        const MessagesLocale locale(all, messages, lang);
        world.Restart();
        Localization::SetDefaultLanguage(Device::SystemLanguage());
        EXPECT_EQ(Localization::Language(), spoken);
    }
}
