#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Notices.h"
#include "engine/storage/PreferenceFile.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TemporaryFolder.h"
#include "support/Permissions.h"

using namespace Engine;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Testing::WithoutOverride;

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

/// Leaves the process no file descriptor to spare.
class OutOfDescriptors {
public:
    OutOfDescriptors() {
        getrlimit(RLIMIT_NOFILE, &_limit);
        const rlimit lower{1024, _limit.rlim_max};
        setrlimit(RLIMIT_NOFILE, &lower);
        for (int descriptor; (descriptor = dup(STDERR_FILENO)) >= 0;) _taken.push_back(descriptor);
    }
    ~OutOfDescriptors() {
        for (const int descriptor : _taken) close(descriptor);
        setrlimit(RLIMIT_NOFILE, &_limit);
    }

private:
    rlimit _limit{};
    std::vector<int> _taken;
};

/// Has the system fail these calls of every thread of the process with `reason` from now on, and also every open for
/// writing where `opensToWrite`, as a file system does that refuses them. It cannot be undone: it is made in a process
/// of its own. False when the system does not let it be made.
bool FailCalls(std::initializer_list<long> calls, int reason, bool opensToWrite = false) {
    const auto fail = static_cast<std::uint32_t>(SECCOMP_RET_ERRNO | (reason & SECCOMP_RET_DATA));
    std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const long call : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, fail));
    }
    if (opensToWrite) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3));
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])));
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_WRONLY | O_RDWR | O_CREAT | O_TRUNC, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, fail));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &program) == 0;
}

/// Stands between SQLite and the disk while it lives, and tells which files of a folder hold writes that no sync has
/// taken to the disk yet: what a power cut would lose. A file is known by its node, whatever names it takes. The copy
/// of the save is written on a thread of its own: its draft is not waited on, and its syncs are not the game's.
class SyncWatch {
public:
    /// Each sync takes `slowness` more, as on a disk that other programs keep busy.
    explicit SyncWatch(std::chrono::milliseconds slowness = {})
        : _real(sqlite3_vfs_find(nullptr)), _vfs(*_real), _slowness(slowness) {
        current = this;
        _vfs.zName = "sync-watch";
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.xOpen = &Open;
        _vfs.xDelete = &Delete;
        sqlite3_vfs_register(&_vfs, 1);
    }
    SyncWatch(const SyncWatch&) = delete;
    /// The files opened through it are to be closed first.
    ~SyncWatch() {
        sqlite3_vfs_register(_real, 1);
        sqlite3_vfs_unregister(&_vfs);
        current = nullptr;
    }

    /// The names in the folder of files written since their last sync.
    std::vector<std::string> Unsynced(const std::filesystem::path& folder) const {
        const std::lock_guard lock(mutex);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            struct stat found{};
            if (entry.path().filename().string().starts_with("preferences.backup.draft.db")) continue;
            if (stat(entry.path().c_str(), &found) == 0 && _unsynced.contains(found.st_ino))
                names.push_back(entry.path().filename());
        }
        return names;
    }
    /// Of the thread that made the watch.
    int Syncs() const {
        const std::lock_guard lock(mutex);
        return _syncs;
    }

private:
    struct File {
        sqlite3_file base;
        const char* name;  ///< SQLite keeps it until the file is closed
        ino_t node;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
        const sqlite3_io_methods* Methods() { return Real()->pMethods; }
    };

    static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

    static inline SyncWatch* current = nullptr;
    static inline std::mutex mutex;

    static void Wrote(sqlite3_file* file) {
        const std::lock_guard lock(mutex);
        current->_unsynced.insert(Of(file)->node);
    }
    /// A file that has lost its name by the time it is closed holds nothing for the disk to keep, and its node may
    /// come back as another file's.
    static void Closed(sqlite3_file* file) {
        const std::lock_guard lock(mutex);
        struct stat found{};
        if (Of(file)->name && (stat(Of(file)->name, &found) != 0 || found.st_ino != Of(file)->node))
            current->_unsynced.erase(Of(file)->node);
    }
    static void Slow() { std::this_thread::sleep_for(current->_slowness); }
    static void Synced(sqlite3_file* file) {
        const std::lock_guard lock(mutex);
        if (current->_unsynced.erase(Of(file)->node) > 0 && std::this_thread::get_id() == current->_owner)
            ++current->_syncs;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* opened, int flags, int* outFlags) {
        File* file = Of(opened);
        file->base.pMethods = nullptr;
        const int status = current->_real->xOpen(current->_real, name, file->Real(), flags, outFlags);
        if (!file->Real()->pMethods) return status;
        struct stat found{};
        file->name = name;
        file->node = name && stat(name, &found) == 0 ? found.st_ino : 0;
        file->base.pMethods = &Methods;
        return status;
    }

    static int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
        struct stat found{};
        {
            const std::lock_guard lock(mutex);
            if (stat(name, &found) == 0) current->_unsynced.erase(found.st_ino);
        }
        return current->_real->xDelete(current->_real, name, syncFolder);
    }

    static inline const sqlite3_io_methods Methods = {
        .iVersion = 3,
        .xClose =
            [](sqlite3_file* file) {
                Closed(file);
                return Of(file)->Methods()->xClose(Of(file)->Real());
            },
        .xRead = [](sqlite3_file* file, void* data, int size,
                    sqlite3_int64 offset) { return Of(file)->Methods()->xRead(Of(file)->Real(), data, size, offset); },
        .xWrite =
            [](sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
                Wrote(file);
                return Of(file)->Methods()->xWrite(Of(file)->Real(), data, size, offset);
            },
        .xTruncate =
            [](sqlite3_file* file, sqlite3_int64 size) {
                Wrote(file);
                return Of(file)->Methods()->xTruncate(Of(file)->Real(), size);
            },
        .xSync =
            [](sqlite3_file* file, int flags) {
                Slow();
                const int status = Of(file)->Methods()->xSync(Of(file)->Real(), flags);
                if (status == SQLITE_OK) Synced(file);
                return status;
            },
        .xFileSize = [](sqlite3_file* file,
                        sqlite3_int64* size) { return Of(file)->Methods()->xFileSize(Of(file)->Real(), size); },
        .xLock = [](sqlite3_file* file, int lock) { return Of(file)->Methods()->xLock(Of(file)->Real(), lock); },
        .xUnlock = [](sqlite3_file* file, int lock) { return Of(file)->Methods()->xUnlock(Of(file)->Real(), lock); },
        .xCheckReservedLock = [](sqlite3_file* file,
                                 int* held) { return Of(file)->Methods()->xCheckReservedLock(Of(file)->Real(), held); },
        .xFileControl =
            [](sqlite3_file* file, int operation, void* argument) {
                return Of(file)->Methods()->xFileControl(Of(file)->Real(), operation, argument);
            },
        .xSectorSize = [](sqlite3_file* file) { return Of(file)->Methods()->xSectorSize(Of(file)->Real()); },
        .xDeviceCharacteristics =
            [](sqlite3_file* file) { return Of(file)->Methods()->xDeviceCharacteristics(Of(file)->Real()); },
        .xShmMap =
            [](sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
                return Of(file)->Methods()->xShmMap(Of(file)->Real(), region, size, extend, memory);
            },
        .xShmLock = [](sqlite3_file* file, int offset, int count,
                       int flags) { return Of(file)->Methods()->xShmLock(Of(file)->Real(), offset, count, flags); },
        .xShmBarrier = [](sqlite3_file* file) { Of(file)->Methods()->xShmBarrier(Of(file)->Real()); },
        .xShmUnmap = [](sqlite3_file* file,
                        int remove) { return Of(file)->Methods()->xShmUnmap(Of(file)->Real(), remove); },
        .xFetch = [](sqlite3_file* file, sqlite3_int64 offset, int size,
                     void** memory) { return Of(file)->Methods()->xFetch(Of(file)->Real(), offset, size, memory); },
        .xUnfetch = [](sqlite3_file* file, sqlite3_int64 offset,
                       void* memory) { return Of(file)->Methods()->xUnfetch(Of(file)->Real(), offset, memory); },
    };

    sqlite3_vfs* _real;
    sqlite3_vfs _vfs;
    std::chrono::milliseconds _slowness;
    std::set<ino_t> _unsynced;
    int _syncs = 0;
    std::thread::id _owner = std::this_thread::get_id();
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(content.data(), std::ssize(content));
}

std::string ColumnText(sqlite3_stmt* row, int column = 0) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, sqlite3_column_bytes(row, column)) : std::string();
}

void ExecuteOn(const std::filesystem::path& path, const char* sql) {
    sqlite3* file = nullptr;
    sqlite3_open(path.c_str(), &file);
    EXPECT_EQ(sqlite3_exec(file, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
    sqlite3_close(file);
}

/// Overwrites all but the first two pages of a large save, as a failing disk might, under the game that has it open.
/// The disk leaves the file's times as they were, as no program wrote to it.
void Ruin(const std::filesystem::path& save) {
    struct stat before{};
    ASSERT_EQ(stat(save.c_str(), &before), 0);
    {
        std::fstream file(save, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(2 * 4096);
        const std::string junk(std::filesystem::file_size(save) - 2 * 4096, '\x5a');
        file.write(junk.data(), std::ssize(junk));
    }
    const timespec times[] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, save.c_str(), times, 0), 0);
}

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

    /// Saves 5 gold and closes the game; gives the save as it is then.
    std::string SaveGoldAndClose() {
        Preferences::SetInt("gold", 5);
        Preferences::Commit();
        DestroyStatics();
        return ReadFile(folder / "preferences.db");
    }

    /// Starts a new game in an empty folder and saves 5 gold.
    void StartOverWithGold() {
        DestroyStatics();
        std::filesystem::remove_all(folder);
        Restart();
        Preferences::SetInt("gold", 5);
        ASSERT_TRUE(Preferences::Commit());
    }

    /// Saves that many blocks, of 2,000 bytes each.
    void SaveBlocks(int count) {
        for (int key = 0; key < count; ++key) Preferences::SetString(BlockKey(key), Block);
        Preferences::Commit();
    }

    /// Another program's log, as a kill of that program leaves it, put beside the save.
    void PutAnotherProgramsLogBesideTheSave() const {
        const std::filesystem::path other = folder / "other.db";
        for (const char* suffix : {"", "-wal"}) std::filesystem::remove(std::filesystem::path(other).concat(suffix));
        sqlite3* file = nullptr;
        sqlite3_open(other.c_str(), &file);
        sqlite3_db_config(file, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(file, "PRAGMA journal_mode = WAL; CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('x')",
                     nullptr, nullptr, nullptr);
        sqlite3_close(file);
        std::filesystem::copy_file(std::filesystem::path(other).concat("-wal"), folder / "preferences.db-wal",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    /// Starts a new game in a folder emptied, saves that many blocks and closes the game.
    void StartOverWithBlocksAndClose(int count) {
        DestroyStatics();
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
        OpenFolder();
        Preferences::Open();
        SaveBlocks(count);
        DestroyStatics();
    }

    /// Removes the folder under the running game, which may be writing the copy of its save into it meanwhile: the
    /// removal is repeated until nothing is left, as a player's would be.
    void RemoveFolderUnderTheGame() const {
        std::error_code busy;
        for (int attempt = 0; attempt < 100 && (std::filesystem::remove_all(folder, busy), busy); ++attempt) {
        }
        EXPECT_FALSE(std::filesystem::exists(folder));
    }

    /// Saves far more blocks than SQLite keeps in memory and ruins them under the game that has them open, so that
    /// the next commit reads the ruined pages of the first blocks.
    void RuinUnderTheGame() {
        SaveBlocks(4000);
        Restart();
        Ruin(folder / "preferences.db");
    }

    static std::string BlockKey(int key) { return fmt::format("block {:04}", key); }

    /// Runs `game` in a process of its own, which calls the function it is given at the moment to time from, and kills
    /// it that long after that moment. Gives how long it ran from then, and whether the kill ended it.
    static std::pair<std::chrono::microseconds, bool> KillAfter(
        const std::function<bool(const std::function<void()>&)>& game, std::optional<std::chrono::microseconds> after) {
        int started[2];
        EXPECT_EQ(pipe(started), 0);
        const pid_t process = fork();
        if (process == 0) _exit(game([&] { EXPECT_EQ(write(started[1], "s", 1), 1); }) ? 0 : 1);
        close(started[1]);
        char signal = 0;
        EXPECT_EQ(read(started[0], &signal, 1), 1);
        close(started[0]);
        const auto start = std::chrono::steady_clock::now();
        if (after) {
            std::this_thread::sleep_for(*after);
            kill(process, SIGKILL);
        }
        int status = 0;
        waitpid(process, &status, 0);
        return {std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start),
                WIFSIGNALED(status)};
    }

    /// Plays `game` on the folder in a process of its own, which ends as a kill does, closing nothing. True when
    /// `game` gave true.
    bool PlayedToAKill(const std::function<bool()>& game) {
        DestroyStatics();
        const pid_t process = fork();
        if (process == 0) {
            OpenFolder();
            Preferences::Open();
            _exit(game() ? 0 : 1);
        }
        int status = 0;
        waitpid(process, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    /// Plays again with a kill at eleven moments spread over `took`, the time a play took to its end, and gives how
    /// many of them `play` found to come while it wrote.
    static int KillsWhileWriting(
        std::chrono::microseconds took,
        const std::function<std::pair<std::chrono::microseconds, bool>(std::optional<std::chrono::microseconds>)>&
            play) {
        int killedWhileWriting = 0;
        for (int moment = 1; moment < 12; ++moment) {
            SCOPED_TRACE(moment);
            killedWhileWriting += play(took * moment / 12).second;
        }
        return killedWhileWriting;
    }

    /// Starts on a save that opens read-only, and writes the value, which is not saved.
    void StartReadOnlyAndPlay(std::string_view key, int value) {
        OpenFolder();
        Preferences::Open();
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::ReadOnly);
        Preferences::SetInt(key, value);
        EXPECT_FALSE(Preferences::Commit());
    }

    /// Starts over with 5 gold, and plays 6 on the save made read-only; the save is then let be written, and `then`
    /// runs before the game closes, all as a user who may not write what says it may not be.
    void PlayReadOnlyThenAllowWriting(const std::function<void()>& then) {
        const std::filesystem::path save = folder / "preferences.db";
        StartOverWithGold();
        DestroyStatics();
        std::filesystem::permissions(save, std::filesystem::perms::owner_read);
        const WithoutOverride asAUser;
        StartReadOnlyAndPlay("gold", 6);
        std::filesystem::permissions(save, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        then();
        DestroyStatics();
    }

    /// Commits 7 gold and leaves the files as a kill does: the last commit is in the log alone.
    void CommitSevenGoldAndKill() {
        const std::filesystem::path save = folder / "preferences.db";
        const std::filesystem::path log = folder / "preferences.db-wal";
        Preferences::SetInt("gold", 7);
        Preferences::Commit();
        const std::string database = ReadFile(save);
        const std::string logged = ReadFile(log);
        DestroyStatics();
        WriteFile(save, database);
        WriteFile(log, logged);
    }

    /// Commits the 8 gold played on a save held by another program, once that program has let go, and closes the game:
    /// saved, or the save left as that program left it, holding `goldAfter`, and the player told.
    void CommitOnceLetGo(int goldAfter) {
        EXPECT_EQ(Preferences::Commit(), goldAfter == 8);
        EXPECT_EQ(Preferences::Status(),
                  goldAfter == 8 ? Preferences::SaveStatus::Saving : Preferences::SaveStatus::Unavailable);
        DestroyStatics();
    }

    /// The copy of the save that the game keeps beside it.
    std::filesystem::path CopyPath() const { return folder / "preferences.backup.db"; }

    /// Some sixty blocks and counters, as a few missions leave them: the second of the file's two pages holds them
    /// all. Gives the save as it is then, the game closed.
    std::string SaveSixtyBlocksAndClose() {
        for (int key = 0; key < 60; ++key)
            Preferences::SetString(fmt::format("block {}", key), std::string(key % 7 * 10, 'v'));
        Preferences::Commit();
        DestroyStatics();
        EXPECT_EQ(std::filesystem::file_size(folder / "preferences.db"), 8192u);
        return ReadFile(folder / "preferences.db");
    }

    /// Ways of ruining the save `whole` that a start finds out: cut short at sizes that end in its header, in its
    /// first page and in its second, or another program's database in its place.
    std::vector<std::pair<std::string, std::function<void()>>> Damages(const std::string& whole) const {
        const std::filesystem::path save = folder / "preferences.db";
        std::vector<std::pair<std::string, std::function<void()>>> damages;
        for (const int size : {1, 4096, 4097, 5000, 6144, 8000}) {
            damages.emplace_back(fmt::format("cut at {} bytes", size), [save, whole, size] {
                WriteFile(save, whole);
                std::filesystem::resize_file(save, size);
            });
        }
        damages.emplace_back("another program's", [save] {
            std::filesystem::remove(save);
            ExecuteOn(save,
                      "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes (body) VALUES ('x')");
        });
        return damages;
    }

    const std::string Block = std::string(2000, 'v');
    std::filesystem::path folder;
    std::vector<std::string> errors;
};

/// A folder below `base` whose path is `length` bytes long, of names with spaces and letters of two bytes.
std::filesystem::path FolderOfLength(const std::filesystem::path& base, std::size_t length) {
    std::string path = base.string();
    while (path.size() + 1 < length) {
        std::string name;
        while (name.size() < 200 && path.size() + 1 + name.size() + 4 <= length) name += "ё a";
        while (path.size() + 1 + name.size() < length && name.size() < 200) name += 'a';
        path += '/' + name;
    }
    return path;
}

TEST_F(Storage, AFolderWhosePathLeavesNoRoomForTheSaveIsRefusedAndOneJustShortEnoughKeepsIt) {
    DestroyStatics();
    const std::filesystem::path base = std::filesystem::canonical(folder);
    // SQLite's own limit on the full path of a database, less its longest journal's "-journal".
    const std::size_t longest =
        sqlite3_vfs_find(nullptr)->mxPathname - std::strlen("-journal") - std::strlen("/preferences.backup.db");
    const std::filesystem::path fits = FolderOfLength(base / "fits", longest);
    ASSERT_EQ(fits.string().size(), longest);
    DataFolder::Open(fits);
    Preferences::Open();
    Preferences::SetInt("gold", 5);
    EXPECT_TRUE(Preferences::Commit());
    DestroyStatics();
    DataFolder::Open(fits);
    Preferences::Open();
    EXPECT_EQ(Preferences::GetInt("gold"), 5);
    EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
    DestroyStatics();

    const std::filesystem::path over = FolderOfLength(base / "over", longest + 1);
    std::filesystem::create_directories(over);
    // SQLite names a file by where the links on its way lead.
    std::filesystem::create_directory_symlink(over, base / "link");
    // A link that leads down a path longer than SQLite's limit and back up to a short one: SQLite walks the way.
    const std::filesystem::path deep = FolderOfLength(base / "deep", sqlite3_vfs_find(nullptr)->mxPathname + 40);
    std::filesystem::create_directories(deep);
    const std::filesystem::path down = deep.lexically_relative(base);
    std::filesystem::path walk = down;
    for (auto part = std::next(down.begin()); part != down.end(); ++part) walk /= "..";
    std::filesystem::create_directory_symlink(walk, base / "walk");
    ASSERT_EQ(std::filesystem::canonical(base / "walk"), base / "deep");
    for (const auto& named : {over, base / "link", base / "walk"}) {
        DataFolder::Open(named);
        EXPECT_THAT([] { Preferences::Open(); },
                    testing::ThrowsMessage<DataFolder::Refusal>(HasSubstr("its path is too long for the saved game")))
            << named;
        DestroyStatics();
    }
    EXPECT_FALSE(std::filesystem::exists(over / "preferences.db"));
    EXPECT_FALSE(std::filesystem::exists(base / "deep" / "preferences.db"));

    // A path that cannot be resolved for another reason than its length is not taken for one too long.
    std::filesystem::create_directory_symlink(base / "loop", base / "loop");
    EXPECT_TRUE(PreferenceFile::NameFits(base / "loop" / "preferences.backup.db"));
}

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
        EXPECT_TRUE(Notices::IsPending(Preferences::SetAsideNotice)) << "the player is told that a new game plays";
        EXPECT_FALSE(Preferences::HasKey("gold"));
        Preferences::SetInt("gold", 5);
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 5);
        EXPECT_TRUE(Notices::IsPending(Preferences::SetAsideNotice)) << "a start that did not tell it tells it next";
        Notices::Told(Preferences::SetAsideNotice);
        Restart();
        EXPECT_FALSE(Notices::IsPending(Preferences::SetAsideNotice)) << "the player is told once";
    }
}

TEST_F(Storage, ASaveSetAsideIsToldInPlaceOfWhatWasStillToBeToldOfIt) {
    // A game that ended before telling the player of damage to part of its save, which is found damaged throughout at
    // the next start.
    Notices::Keep("PartOfTheSaveDamaged");
    DestroyStatics();
    OpenFolder();
    DataFolder::Write("preferences.db", std::string(8192, 'x'));
    Preferences::Open();

    EXPECT_TRUE(Notices::IsPending(Preferences::SetAsideNotice));
    EXPECT_FALSE(Notices::IsPending("PartOfTheSaveDamaged")) << "what it said of the save set aside is moot";
    Restart();
    EXPECT_FALSE(Notices::IsPending("PartOfTheSaveDamaged")) << "and it is not told at the next start either";
    EXPECT_TRUE(Notices::IsPending(Preferences::SetAsideNotice));
}

TEST_F(Storage, ASaveCutShortOrOfAnotherProgramIsSetAsideForANewGameWithoutACopy) {
    const std::filesystem::path save = folder / "preferences.db";
    const std::string whole = SaveSixtyBlocksAndClose();
    int aside = 0;
    for (const auto& [what, damage] : Damages(whole)) {
        SCOPED_TRACE(what);
        std::filesystem::remove(CopyPath());
        damage();
        const std::string damaged = ReadFile(save);
        errors.clear();
        Restart();
        const std::string asideName = fmt::format("preferences.damaged-{}.db", ++aside);
        EXPECT_THAT(errors, ElementsAre(HasSubstr("It is kept as " + (folder / asideName).string())));
        EXPECT_THAT(Preferences::Keys(), ElementsAre());
        EXPECT_EQ(ReadFile(folder / asideName), damaged) << "it is set aside untouched";

        Preferences::SetInt("gold", 5);
        EXPECT_TRUE(Preferences::Commit());
        errors.clear();
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 5);
        EXPECT_THAT(errors, ElementsAre());
        DestroyStatics();
    }
}

TEST_F(Storage, ALogOfAnotherDatabaseIsSetAsideWithTheSaveUntouched) {
    const std::string database = SaveGoldAndClose();
    std::filesystem::remove(CopyPath());
    PutAnotherProgramsLogBesideTheSave();
    const std::filesystem::path save = folder / "preferences.db";
    const std::string log = ReadFile(std::filesystem::path(save).concat("-wal"));
    // What is left of an older set-aside save whose database was removed.
    WriteFile(folder / "preferences.damaged-1.db-wal", "older");

    Restart();
    EXPECT_THAT(errors, ElementsAre(HasSubstr("It is kept as " + (folder / "preferences.damaged-2.db").string())));
    EXPECT_EQ(ReadFile(folder / "preferences.damaged-2.db"), database) << "the save is not written into";
    EXPECT_EQ(ReadFile(folder / "preferences.damaged-2.db-wal"), log);
    EXPECT_EQ(ReadFile(folder / "preferences.damaged-1.db-wal"), "older");
    EXPECT_FALSE(Preferences::HasKey("gold"));
}

TEST_F(Storage, AnEmptySaveWithoutACopyStartsANewGameAndSaysSo) {
    Preferences::SetInt("gold", 5);
    Preferences::Commit();
    EXPECT_THAT(errors, ElementsAre()) << "a first start finds nothing and says nothing";
    DestroyStatics();
    std::filesystem::remove(CopyPath());
    std::filesystem::resize_file(folder / "preferences.db", 0);
    errors.clear();
    Restart();
    EXPECT_THAT(errors, ElementsAre(HasSubstr("is empty, and a new game starts")));
    EXPECT_THAT(Preferences::Keys(), ElementsAre());
    EXPECT_FALSE(Notices::IsPending(Preferences::SetAsideNotice)) << "a kill before the first save leaves such a file";
}

TEST_F(Storage, ASaveDamagedAtStartIsPlayedFromItsCopyAndWrittenAnew) {
    const std::filesystem::path save = folder / "preferences.db";
    const std::string whole = SaveSixtyBlocksAndClose();
    auto damages = Damages(whole);
    damages.emplace_back("another program's log beside it", [&] {
        WriteFile(save, whole);
        PutAnotherProgramsLogBesideTheSave();
    });
    damages.emplace_back("cut to nothing", [&] { WriteFile(save, ""); });
    int aside = 0;
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        damage();
        const std::string damaged = ReadFile(save);
        const bool empty = damaged.empty();
        errors.clear();
        Restart();
        EXPECT_EQ(Preferences::Keys().size(), 60u);
        EXPECT_EQ(Preferences::GetString("block 6"), std::string(60, 'v'));
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
        // An empty save is not said to be damaged and kept beside the game: nothing of it is kept.
        EXPECT_EQ(Notices::IsPending(Preferences::RestoredNotice), !empty);
        EXPECT_EQ(Notices::IsPending(Preferences::RestoredFromEmptyNotice), empty);
        EXPECT_FALSE(Notices::IsPending(Preferences::SetAsideNotice)) << "no new game has started";
        if (empty) {
            EXPECT_THAT(errors, ElementsAre(HasSubstr("goes on from its copy")));
            EXPECT_FALSE(std::filesystem::exists(folder / fmt::format("preferences.damaged-{}.db", aside + 1)));
        } else {
            const std::string asideName = fmt::format("preferences.damaged-{}.db", ++aside);
            EXPECT_THAT(errors, ElementsAre(HasSubstr("goes on from its copy"),
                                            HasSubstr("kept as " + (folder / asideName).string())));
            EXPECT_EQ(ReadFile(folder / asideName), damaged) << "it is set aside untouched";
        }
        Notices::Told(empty ? Preferences::RestoredFromEmptyNotice : Preferences::RestoredNotice);

        // The save is written anew whole: it is read without the copy, and a win after it is kept.
        Preferences::SetInt("gold", 5);
        EXPECT_TRUE(Preferences::Commit());
        DestroyStatics();
        std::filesystem::rename(CopyPath(), folder / "kept.db");
        errors.clear();
        Restart();
        EXPECT_THAT(errors, ElementsAre());
        EXPECT_EQ(Preferences::Keys().size(), 61u);
        // The copy, missing, is written again, and the next damage finds the sixty blocks.
        Preferences::DeleteKey("gold");
        Preferences::Commit();
        DestroyStatics();
        for (const char* journal : {"-wal", "-shm"})
            std::filesystem::remove(std::filesystem::path(save).concat(journal));
    }
}

// An empty save beside a damaged copy: the copy held the game, and the player is told that a new one starts. Beside an
// empty copy or none (a first start killed early), nothing is told, since nothing was there to lose.
TEST_F(Storage, AnEmptySaveWhoseCopyIsDamagedTellsThatANewGameStarts) {
    const std::filesystem::path save = folder / "preferences.db";
    SaveSixtyBlocksAndClose();
    const std::string copy = ReadFile(CopyPath());
    const std::pair<const char*, std::string> copies[] = {
        {"a copy cut short", copy.substr(0, 4096)},
        {"a copy whose header is wrong", "SQLite format 9" + copy.substr(15)},
        {"an empty copy", ""},
    };
    for (const auto& [what, ruined] : copies) {
        SCOPED_TRACE(what);
        for (const char* journal : {"-wal", "-shm"})
            std::filesystem::remove(std::filesystem::path(save).concat(journal));
        WriteFile(save, "");
        WriteFile(CopyPath(), ruined);
        Restart();
        EXPECT_TRUE(Preferences::Keys().empty()) << "a new game";
        EXPECT_EQ(Notices::IsPending(Preferences::SetAsideNotice), !ruined.empty());
        EXPECT_FALSE(Notices::IsPending(Preferences::RestoredFromEmptyNotice));
        if (!ruined.empty()) EXPECT_THAT(errors, testing::Contains(HasSubstr("cannot be read either")));
        Notices::Told(Preferences::SetAsideNotice);
        DestroyStatics();
    }
}

// A folder takes no new files for its permissions or for being marked immutable alike: each check of the save takes
// it so.
TEST_F(Storage, ADamagedSaveInAFolderThatTakesNoNewFilesIsPlayedFromItsCopyUnsaved) {
    const std::filesystem::path save = folder / "preferences.db";
    const std::string damaged = SaveSixtyBlocksAndClose().substr(0, 5000);
    using std::filesystem::perms;
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "marked immutable" : "by its permissions");
        WriteFile(save, damaged);
        std::optional<Testing::Immutable> immutable;
        if (marked) {
            immutable.emplace(folder);
            if (!immutable->IsSet()) {
                std::cout << "the file system or the process's powers keep no folder immutable: not tried\n";
                continue;
            }
        } else {
            std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec);
        }
        {
            const WithoutOverride asAUser;
            OpenFolder();
            Preferences::Open();
            EXPECT_EQ(Preferences::Keys().size(), 60u);
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::ReadOnly)
                << "it can never be saved, full disk or not";
            EXPECT_TRUE(Notices::IsPending(Preferences::RestoredNotice));
            Preferences::SetInt("gold", 1);
            EXPECT_FALSE(Preferences::Commit());
            Notices::Told(Preferences::RestoredNotice);
            DestroyStatics();
        }
        immutable.reset();
        std::filesystem::permissions(folder, perms::owner_all);
        EXPECT_EQ(ReadFile(save), damaged) << "the damaged save is left as it is";
    }
}

// An empty save in a folder that takes no new files opens only for reading, for want of room for its log. It holds
// no game: the copy is played where there is one, and otherwise the new game is saved once the folder takes files.
TEST_F(Storage, AnEmptySaveInAFolderThatTakesNoNewFilesIsNotPlayedAsTheSavedGame) {
    const std::filesystem::path save = folder / "preferences.db";
    using std::filesystem::perms;
    for (const bool withCopy : {true, false}) {
        SCOPED_TRACE(withCopy ? "a whole copy" : "no copy");
        StartOverWithBlocksAndClose(0);
        Restart();
        SaveSixtyBlocksAndClose();
        if (!withCopy) std::filesystem::remove(CopyPath());
        for (const char* journal : {"-wal", "-shm"})
            std::filesystem::remove(std::filesystem::path(save).concat(journal));
        WriteFile(save, "");
        std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec);
        {
            const WithoutOverride asAUser;
            OpenFolder();
            Preferences::Open();
            if (withCopy) {
                EXPECT_EQ(Preferences::Keys().size(), 60u) << "the copy is played";
                EXPECT_TRUE(Notices::IsPending(Preferences::RestoredFromEmptyNotice));
                EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::ReadOnly);
            } else {
                EXPECT_TRUE(Preferences::Keys().empty());
                EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Failing) << "it is saved once it can be";
                EXPECT_TRUE(Preferences::IsWritingRefused());
            }
            Preferences::SetInt("gold", 7);
            EXPECT_FALSE(Preferences::Commit());
            std::filesystem::permissions(folder, perms::owner_all);
            EXPECT_TRUE(Preferences::Commit()) << "saved once the folder takes files";
            DestroyStatics();
        }
        std::filesystem::permissions(folder, perms::owner_all);
        Restart();
        EXPECT_EQ(Preferences::Keys().size(), withCopy ? 61u : 1u);
        EXPECT_EQ(Preferences::GetInt("gold"), 7);
        Notices::Told(Preferences::RestoredFromEmptyNotice);
    }
}

// A copy found beside an empty save that cannot be read, damaged or not let be read, may still hold the game: it is
// set aside before a new game's copy takes its name, also where the folder takes no new name until later in the run.
TEST_F(Storage, ACopyThatCannotBeReadIsSetAsideBeforeANewGamesCopyTakesItsPlace) {
    const std::filesystem::path save = folder / "preferences.db";
    using std::filesystem::perms;
    struct Case {
        const char* what;
        const char* keptAs;
        bool damaged;  ///< else whole, and not let be read; and the folder takes no new files at the start
    };
    for (const auto& [what, keptAs, damaged] :
         {Case{"a damaged copy, the folder taking no new files", "preferences.backup.damaged-1.db", true},
          Case{"a copy that may not be read", "preferences.backup.unreadable-1.db", false}}) {
        SCOPED_TRACE(what);
        StartOverWithBlocksAndClose(0);
        Restart();
        SaveSixtyBlocksAndClose();
        const std::string copy = damaged ? ReadFile(CopyPath()).substr(0, 4096) : ReadFile(CopyPath());
        WriteFile(CopyPath(), copy);
        for (const char* journal : {"-wal", "-shm"})
            std::filesystem::remove(std::filesystem::path(save).concat(journal));
        WriteFile(save, "");
        std::filesystem::permissions(damaged ? folder : CopyPath(),
                                     damaged ? perms::owner_read | perms::owner_exec : perms::none);
        {
            const WithoutOverride asAUser(true);
            OpenFolder();
            Preferences::Open();
            EXPECT_TRUE(Preferences::Keys().empty());
            EXPECT_TRUE(Notices::IsPending(damaged ? Preferences::SetAsideNotice : Preferences::UnreadableNotice))
                << "a new game has started";
            EXPECT_FALSE(Notices::IsPending(damaged ? Preferences::UnreadableNotice : Preferences::SetAsideNotice));
            std::filesystem::permissions(folder, perms::owner_all);
            Preferences::SetInt("gold", 7);
            EXPECT_TRUE(Preferences::Commit());
            DestroyStatics();
        }
        ASSERT_TRUE(std::filesystem::exists(folder / keptAs));
        std::filesystem::permissions(folder / keptAs, perms::owner_read | perms::owner_write);
        EXPECT_EQ(ReadFile(folder / keptAs), copy) << "kept as it was";
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 7);
        Notices::Told(Preferences::SetAsideNotice);
        Notices::Told(Preferences::UnreadableNotice);
    }
}

// What the player can put right differs: room on the disk, or leave for the game to write in its folder.
TEST_F(Storage, SavingThatFailsTellsWhetherWritingIsNotAllowedOrThereIsNoRoom) {
    using std::filesystem::perms;
    Preferences::SetInt("gold", 1);
    ASSERT_TRUE(Preferences::Commit());
    {
        const FullDisk fullDisk(1'000'000);
        Preferences::SetString("goods", std::string(2'000'000, 'x'));
        EXPECT_FALSE(Preferences::Commit());
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Failing);
        EXPECT_FALSE(Preferences::IsWritingRefused());
    }
    Preferences::DeleteKey("goods");
    ASSERT_TRUE(Preferences::Commit());
    EXPECT_FALSE(Preferences::IsWritingRefused());
    {
        const WithoutOverride asAUser(true);
        std::filesystem::permissions(folder, perms::none);
        Preferences::SetInt("gold", 2);
        EXPECT_FALSE(Preferences::Commit());
        EXPECT_TRUE(Preferences::IsWritingRefused()) << "a folder that cannot be searched";
        std::filesystem::permissions(folder, perms::owner_all);
        EXPECT_TRUE(Preferences::Commit());
        EXPECT_FALSE(Preferences::IsWritingRefused());
        DestroyStatics();

        // A new game in a folder that takes no new files.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("preferences.")) std::filesystem::remove(entry.path());
        }
        std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec);
        OpenFolder();
        Preferences::Open();
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Failing);
        EXPECT_TRUE(Preferences::IsWritingRefused());
        DestroyStatics();
        std::filesystem::permissions(folder, perms::owner_all);
    }
}

#if !__has_feature(address_sanitizer)
// A file system that the system turns read-only after an error refuses every write, while the folder and the save
// still read as writable: the player is told that the game may not write there, not that the disk may be full. (The
// sanitizers check memory by writes of their own, and take a process whose writes all fail for a fault.)
TEST_F(Storage, AFileSystemTurnedReadOnlyWhilePlayingIsToldFromAFullDisk) {
    Preferences::SetInt("gold", 1);
    ASSERT_TRUE(Preferences::Commit());
    DestroyStatics();
    for (const auto& [what, reason, refused] :
         {std::tuple{"turned read-only", EROFS, true}, std::tuple{"full", ENOSPC, false}}) {
        SCOPED_TRACE(what);
        const pid_t game = fork();
        if (game == 0) {
            OpenFolder();
            Preferences::Open();
            Preferences::SetInt("gold", 2);
            if (!Preferences::Commit()) _exit(3);
            if (!FailCalls({SYS_write, SYS_pwrite64, SYS_writev, SYS_pwritev, SYS_fsync, SYS_fdatasync, SYS_ftruncate,
                            SYS_fallocate, SYS_rename, SYS_renameat, SYS_renameat2, SYS_unlink, SYS_unlinkat},
                           reason, true))
                _exit(4);
            Preferences::SetInt("gold", 3);
            if (Preferences::Commit() || Preferences::Status() != Preferences::SaveStatus::Failing) _exit(2);
            _exit(Preferences::IsWritingRefused() == refused ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: told the wrong cause; 2: the commit did not fail; 3, 4: no setting up";
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 2) << "the last good save is kept";
        DestroyStatics();
    }
}
#endif

// A file system that keeps no modes (FAT through a user-space driver) refuses every change of them: the game plays
// and is saved there, its copy too, as the mount's options decide who may read it. A mode refused for any other reason
// (a folder of another user) still refuses the folder.
TEST_F(Storage, AFolderOnAFileSystemThatKeepsNoModesIsSavedIn) {
    for (const auto& [reason, keepsNoModes] :
         {std::pair(ENOSYS, true), std::pair(EOPNOTSUPP, true), std::pair(EPERM, false), std::pair(EACCES, false)}) {
        SCOPED_TRACE(std::strerror(reason));
        DestroyStatics();
        std::filesystem::remove_all(folder);
        const pid_t game = fork();
        if (game == 0) {
            if (!FailCalls({SYS_chmod, SYS_fchmod, SYS_fchmodat}, reason)) _exit(4);
            try {
                OpenFolder();
            } catch (const DataFolder::Refusal&) {
                _exit(1);
            }
            Preferences::Open();
            Preferences::SetInt("gold", 2);
            const bool saved = Preferences::Commit() && Preferences::Status() == Preferences::SaveStatus::Saving;
            DestroyStatics();
            _exit(saved ? 0 : 2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), keepsNoModes ? 0 : 1)
            << "0: saved; 1: the folder was refused; 2: not saved; 4: no setting up";
        if (!keepsNoModes) continue;
        WriteFile(folder / "preferences.db", "x");
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 2) << "the copy was written";
        Notices::Told(Preferences::RestoredNotice);
    }
}

// A folder that can no longer be searched while the game runs (its permissions changed) hides the save without taking
// it: saving fails until the folder can be searched again, and then saves all, with nothing let go or blamed on
// another copy of the game.
TEST_F(Storage, AFolderThatCannotBeSearchedWhilePlayingFailsToSaveUntilItCanAgain) {
    Preferences::SetInt("gold", 1);
    ASSERT_TRUE(Preferences::Commit());
    using std::filesystem::perms;
    {
        const WithoutOverride asAUser(true);
        std::filesystem::permissions(folder, perms::none);
        Preferences::SetInt("gold", 2);
        EXPECT_FALSE(Preferences::Commit());
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Failing) << "it is tried again";
        Preferences::SetInt("gold", 3);
        EXPECT_FALSE(Preferences::Commit());
        std::filesystem::permissions(folder, perms::owner_all);
        Preferences::SetInt("gold", 4);
        EXPECT_TRUE(Preferences::Commit());
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
    }
    EXPECT_THAT(errors, testing::Contains(HasSubstr("Permission denied")));
    EXPECT_THAT(errors, Not(testing::Contains(HasSubstr("another copy"))));
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr("replaced"))) << "the save was never let go";
    Restart();
    EXPECT_EQ(Preferences::GetInt("gold"), 4);
}

// The log's copy into the save, on the save's own thread, can change the file while its folder is hidden: once the
// folder is back, the save is still known for the game's own.
TEST_F(Storage, ALogCopiedWhileTheFolderIsHiddenLeavesTheSaveTheGamesOwn) {
    using std::filesystem::perms;
    Preferences::SetInt("gold", 1);
    ASSERT_TRUE(Preferences::Commit());
    {
        const WithoutOverride asAUser(true);
        // A commit larger than the log's limit has the log copied in after it.
        Preferences::SetString("goods", std::string(200'000, 'x'));
        Time::BeginFrame(Preferences::CommitInterval);
        Preferences::CommitFrame();
        std::filesystem::permissions(folder, perms::none);
        Preferences::SetInt("gold", 2);
        Time::BeginFrame(Preferences::CommitInterval);
        Preferences::CommitFrame();
        EXPECT_FALSE(Preferences::Commit());
        std::filesystem::permissions(folder, perms::owner_all);
        EXPECT_TRUE(Preferences::Commit());
    }
    EXPECT_THAT(errors, Not(testing::Contains(HasSubstr("replaced"))));
    Restart();
    EXPECT_EQ(Preferences::GetInt("gold"), 2);
}

TEST_F(Storage, ACopyInTheLogFormOfEarlierGamesIsPlayedAsAnyCopyIs) {
    const std::filesystem::path save = folder / "preferences.db";
    const std::string damaged = SaveSixtyBlocksAndClose().substr(0, 5000);
    // Earlier games wrote the copy through SQLite in its log form, the log copied in and removed.
    ExecuteOn(CopyPath(), "PRAGMA journal_mode = WAL");
    ASSERT_FALSE(std::filesystem::exists(folder / "preferences.backup.db-wal"));
    const std::string older = ReadFile(CopyPath());
    ASSERT_EQ(older.at(18), 2) << "the copy is in the log form";
    using std::filesystem::perms;
    for (const bool takesNewFiles : {true, false}) {
        SCOPED_TRACE(takesNewFiles ? "in its folder" : "in a folder that takes no new files");
        for (const char* journal : {"-wal", "-shm"})
            std::filesystem::remove(std::filesystem::path(save).concat(journal));
        WriteFile(save, damaged);
        WriteFile(CopyPath(), older);
        if (!takesNewFiles) std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec);
        {
            const WithoutOverride asAUser;
            errors.clear();
            OpenFolder();
            Preferences::Open();
            EXPECT_EQ(Preferences::Keys().size(), 60u);
            EXPECT_TRUE(Notices::IsPending(Preferences::RestoredNotice));
            EXPECT_THAT(errors, testing::Contains(HasSubstr("goes on from its copy")));
            Notices::Told(Preferences::RestoredNotice);
            DestroyStatics();
        }
        std::filesystem::permissions(folder, perms::owner_all);
    }
    EXPECT_EQ(ReadFile(CopyPath()), older) << "the copy is read and left as it is";
}

TEST_F(Storage, AnEmptySaveOnADiskThatTakesNoWritesAtTheStartIsPlayedFromItsCopy) {
    const std::filesystem::path save = folder / "preferences.db";
    SaveSixtyBlocksAndClose();
    WriteFile(save, "");
    errors.clear();
    OpenFolder();
    {
        const FullDisk fullDisk(1);
        Preferences::Open();
        EXPECT_EQ(Preferences::Keys().size(), 60u);
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Failing);
        EXPECT_TRUE(Notices::IsPending(Preferences::RestoredFromEmptyNotice));
        Preferences::SetInt("gold", 5);
        EXPECT_FALSE(Preferences::Commit());
    }
    EXPECT_THAT(errors, testing::Contains(HasSubstr("goes on from its copy")));
    EXPECT_THAT(errors, testing::Contains(HasSubstr("Cannot save the game")));
    // Once writing works the save is written from the copy, and the copy then follows it, never a new game.
    EXPECT_TRUE(Preferences::Commit());
    EXPECT_TRUE(Preferences::Commit());
    DestroyStatics();
    Restart();
    EXPECT_EQ(Preferences::Keys().size(), 61u);
    DestroyStatics();
    WriteFile(save, "x");
    Restart();
    EXPECT_EQ(Preferences::Keys().size(), 61u);
    EXPECT_EQ(Preferences::GetInt("gold"), 5);
}

TEST_F(Storage, ACopyThatIsNotWholeAndOursLeavesANewGame) {
    const std::string whole = SaveSixtyBlocksAndClose();
    const std::string copy = ReadFile(CopyPath());
    ASSERT_EQ(copy.size(), 8192u);
    const std::filesystem::path elsewhere = folder / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    WriteFile(elsewhere / "preferences.backup.db", copy);
    // Whether the copy is damaged, and so kept as the damaged save is.
    const std::vector<std::tuple<const char*, bool, std::function<void()>>> copies = {
        {"cut short", true, [&] { WriteFile(CopyPath(), copy.substr(0, 5000)); }},
        {"overwritten", true, [&] { WriteFile(CopyPath(), copy.substr(0, 4096) + std::string(4096, 'x')); }},
        {"empty", false, [&] { WriteFile(CopyPath(), ""); }},
        {"another program's", true,
         [&] { ExecuteOn(CopyPath(), "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('x')"); }},
        {"a link to another folder's copy", false,
         [&] { std::filesystem::create_symlink(elsewhere / "preferences.backup.db", CopyPath()); }},
        {"a hard link to another folder's copy", false,
         [&] { std::filesystem::create_hard_link(elsewhere / "preferences.backup.db", CopyPath()); }},
    };
    int aside = 0;
    int copiesAside = 0;
    for (const auto& [what, damaged, ruin] : copies) {
        SCOPED_TRACE(what);
        std::filesystem::remove(CopyPath());
        ruin();
        const std::string ruined = ReadFile(CopyPath());
        WriteFile(folder / "preferences.db", whole.substr(0, 5000));
        errors.clear();
        Restart();
        EXPECT_THAT(Preferences::Keys(), ElementsAre());
        EXPECT_TRUE(Notices::IsPending(Preferences::SetAsideNotice));
        EXPECT_FALSE(Notices::IsPending(Preferences::RestoredNotice));
        const std::filesystem::path copyAside =
            folder / fmt::format("preferences.backup.damaged-{}.db", copiesAside + 1);
        const testing::Matcher<const std::string&> keptOrNot =
            damaged ? testing::Matcher<const std::string&>(HasSubstr("It is kept as " + copyAside.string()))
                    : Not(HasSubstr("kept as"));
        EXPECT_THAT(errors, ElementsAre(AllOf(HasSubstr("copy of the saved game cannot be read either"), keptOrNot),
                                        HasSubstr(fmt::format("preferences.damaged-{}.db", ++aside))));
        // The new game's first frame writes its own copy, beside the damaged one.
        Preferences::SetInt("gold", 1);
        ASSERT_TRUE(Preferences::Commit());
        EXPECT_EQ(std::filesystem::exists(copyAside), damaged);
        if (damaged)
            EXPECT_EQ(ReadFile(folder / fmt::format("preferences.backup.damaged-{}.db", ++copiesAside)), ruined);
        Notices::Told(Preferences::SetAsideNotice);
        DestroyStatics();
    }
    EXPECT_EQ(ReadFile(elsewhere / "preferences.backup.db"), copy) << "another folder's copy is left as it is";
}

TEST_F(Storage, TheCopyFollowsTheCommitsAskedForAndIsTheOwnersAlone) {
    // What the copy holds of the gold, read as the next start would find it.
    const auto copied = [&] {
        DestroyStatics();
        sqlite3* file = nullptr;
        sqlite3_open_v2(("file:" + CopyPath().string() + "?immutable=1").c_str(), &file,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(file, "SELECT value FROM preferences WHERE key = 'gold'", -1, &query, nullptr);
        const int gold = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
        sqlite3_finalize(query);
        sqlite3_close(file);
        Restart();
        return gold;
    };
    Preferences::SetInt("gold", 1);
    Preferences::CommitFrame();
    EXPECT_EQ(copied(), 1) << "a copy is made where there is none";
    Preferences::SetInt("gold", 2);
    Preferences::CommitFrame();
    EXPECT_TRUE(Preferences::IsSaved());
    EXPECT_EQ(copied(), 1) << "a commit of what frames wrote leaves the copy";
    Preferences::SetInt("gold", 3);
    Preferences::CommitThisFrame();
    Preferences::CommitFrame();
    EXPECT_EQ(copied(), 3);
    Preferences::SetInt("gold", 4);
    EXPECT_TRUE(Preferences::Commit());
    EXPECT_EQ(copied(), 4);

    struct stat status{};
    ASSERT_EQ(stat(CopyPath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600);
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.backup.db-wal"));
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.backup.draft.db"));
    EXPECT_THAT([&] { DataFolder::Open(folder); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("another copy")));

    // A save taken away on purpose starts a new game, which the copy then follows.
    DestroyStatics();
    std::filesystem::remove(folder / "preferences.db");
    Restart();
    EXPECT_THAT(Preferences::Keys(), ElementsAre());
    EXPECT_FALSE(Notices::IsPending(Preferences::RestoredNotice));
    Preferences::CommitFrame();
    EXPECT_EQ(copied(), -1);
}

TEST_F(Storage, ACopyThatAKillLeftBehindTheSaveCatchesUpAtTheNextStart) {
    Preferences::SetInt("gold", 1);
    ASSERT_TRUE(Preferences::Commit());
    DestroyStatics();
    const std::string older = ReadFile(CopyPath());
    Restart();
    Preferences::SetInt("gold", 2);
    ASSERT_TRUE(Preferences::Commit());
    DestroyStatics();
    // A kill while the win's copy was written leaves the copy before it, and the draft.
    WriteFile(CopyPath(), older);
    WriteFile(folder / "preferences.backup.draft.db", older.substr(0, 4096));
    Restart();
    EXPECT_EQ(Preferences::GetInt("gold"), 2);
    Preferences::CommitFrame();
    // A kill before anything else is asked for, and the save found damaged at the start after it.
    DestroyStatics();
    WriteFile(folder / "preferences.db", "x");
    Restart();
    EXPECT_EQ(Preferences::GetInt("gold"), 2) << "the copy holds the win";
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.backup.draft.db"));
}

TEST_F(Storage, AKillAsSoonAsAWinIsCommittedLeavesTheCopyToCatchUpAtTheNextStart) {
    Preferences::SetInt("gold", 1);
    ASSERT_TRUE(Preferences::Commit());
    DestroyStatics();
    // How many wins are committed in a row, and how much longer each sync of the save takes: long enough, with two,
    // for the first win's copy to be written while the second commits.
    // A power cut takes what the folder gained since its last sync: the draft that marks the copy as behind.
    const std::vector<std::tuple<const char*, int, std::chrono::milliseconds, bool>> cases = {
        {"one win", 1, std::chrono::milliseconds(0), false},
        {"a second win while the first one's copy is written", 2, std::chrono::milliseconds(200), false},
        {"one win, and a power cut", 1, std::chrono::milliseconds(0), true},
    };
    int gold = 1;
    for (const auto& [what, wins, slowness, powerCut] : cases) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            SCOPED_TRACE(fmt::format("{}, attempt {}", what, attempt));
            gold += wins;
            const pid_t game = fork();
            if (game == 0) {
                const SyncWatch slow(slowness);
                OpenFolder();
                Preferences::Open();
                bool saved = true;
                for (int win = wins - 1; win >= 0; --win) {
                    Preferences::SetInt("gold", gold - win);
                    saved = Preferences::Commit() && saved;
                }
                // Killed as the last commit returns, before the copy's thread has begun with it.
                _exit(saved ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(game, &status, 0), game);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            if (powerCut) std::filesystem::remove(folder / "preferences.backup.draft.db");
            Restart();
            EXPECT_EQ(Preferences::GetInt("gold"), gold);
            Preferences::CommitFrame();
            // Nothing else is asked for, and the save is found damaged at the start after it.
            DestroyStatics();
            WriteFile(folder / "preferences.db", "x");
            Restart();
            EXPECT_EQ(Preferences::GetInt("gold"), gold) << "the copy holds the last win";
            Notices::Told(Preferences::RestoredNotice);
            DestroyStatics();
        }
    }
}

TEST_F(Storage, ASaveThePlayerRemovedNeverComesBackFromItsCopy) {
    // The player removes the save to start over, and the new game is killed before its first frame ends. The save it
    // leaves is then found damaged, or empty, as a power cut leaves a file whose log never reached the disk.
    const std::vector<std::pair<const char*, std::string>> damages = {{"damaged", "x"}, {"empty", ""}};
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        StartOverWithGold();
        DestroyStatics();
        ASSERT_TRUE(std::filesystem::exists(CopyPath()));
        std::filesystem::remove(folder / "preferences.db");
        const pid_t game = fork();
        if (game == 0) {
            OpenFolder();
            Preferences::Open();
            _exit(Preferences::HasKey("gold") ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        WriteFile(folder / "preferences.db", damage);
        errors.clear();
        Restart();
        EXPECT_FALSE(Preferences::HasKey("gold")) << "the game the player left does not come back";
        EXPECT_FALSE(Notices::IsPending(Preferences::RestoredNotice));
        // The new game's copy follows it.
        Preferences::SetInt("gold", 9);
        ASSERT_TRUE(Preferences::Commit());
        DestroyStatics();
        WriteFile(folder / "preferences.db", "x");
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 9);
        Notices::Told(Preferences::RestoredNotice);
        Notices::Told(Preferences::SetAsideNotice);
    }
}

TEST_F(Storage, AKillWhileTheCopyIsWrittenLeavesTheOldCopyOrTheNewOneWhole) {
    constexpr int blocks = 1500;
    // As large as the old blocks, so that the new copy takes a while to write.
    const std::string renewed(2000, 'w');
    // What the copy holds in its last block, checked whole; empty where it is not.
    const auto copied = [&] {
        sqlite3* file = nullptr;
        sqlite3_open_v2(("file:" + CopyPath().string() + "?immutable=1").c_str(), &file,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::string last;
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(file, "PRAGMA quick_check", -1, &query, nullptr);
        const bool whole = sqlite3_step(query) == SQLITE_ROW && ColumnText(query) == "ok";
        sqlite3_finalize(query);
        sqlite3_prepare_v2(file, "SELECT count(*), max(value) FROM preferences", -1, &query, nullptr);
        if (whole && sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int(query, 0) == blocks)
            last = ColumnText(query, 1);
        sqlite3_finalize(query);
        sqlite3_close(file);
        return last;
    };
    // Kills the game that long after its commit of the new blocks, and gives how long it took to end by itself and
    // whether the kill came while the copy was written.
    const auto play = [&](std::optional<std::chrono::microseconds> killAfter) {
        StartOverWithBlocksAndClose(blocks);
        EXPECT_EQ(copied(), Block);
        const auto [took, killed] = KillAfter(
            [&](const std::function<void()>& committed) {
                OpenFolder();
                Preferences::Open();
                for (int key = 0; key < blocks; ++key) Preferences::SetString(BlockKey(key), renewed);
                struct stat old{};
                stat(CopyPath().c_str(), &old);
                const bool saved = Preferences::Commit();
                committed();
                // Ends once the new copy has the name, as the kills are to come while it is written; the save
                // itself is on the disk already.
                struct stat now = old;
                for (int waited = 0; waited < 100'000 && now.st_ino == old.st_ino; ++waited) {
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                    stat(CopyPath().c_str(), &now);
                }
                return saved;
            },
            killAfter);
        const bool drafting = std::filesystem::exists(folder / "preferences.backup.draft.db");
        const std::string last = copied();
        EXPECT_THAT(last, testing::AnyOf(Block, renewed)) << "the copy is whole, old or new";
        errors.clear();
        Restart();
        EXPECT_EQ(Preferences::GetString(BlockKey(blocks - 1)), renewed) << "the save is as committed";
        return std::pair(took, killed && drafting);
    };
    const auto [writing, killed] = play(std::nullopt);
    EXPECT_GT(KillsWhileWriting(writing, play), 0) << "no kill came while the copy was written";
}

TEST_F(Storage, AFullDiskKeepsTheOldCopyAndTheSaveIsStillSaved) {
    SaveBlocks(2000);
    Restart();
    {
        const FullDisk fullDisk(1'000'000);
        Preferences::SetInt("gold", 5);
        EXPECT_TRUE(Preferences::Commit());
        for (int frame = 0; frame < 500 && errors.empty(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Preferences::CommitFrame();
        }
        EXPECT_THAT(errors, ElementsAre(HasSubstr("Cannot write the copy of the saved game")));
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
        EXPECT_TRUE(Preferences::IsSaved());
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.backup.draft.db"));
    }
    Preferences::SetInt("gold", 6);
    EXPECT_TRUE(Preferences::Commit());
    for (int frame = 0; frame < 500 && errors.size() < 2; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Preferences::CommitFrame();
    }
    EXPECT_THAT(errors,
                ElementsAre(HasSubstr("Cannot write the copy"), HasSubstr("copy of the saved game is written again")));
    DestroyStatics();
    // The save damaged: the copy holds the last win.
    WriteFile(folder / "preferences.db", "x");
    Restart();
    EXPECT_EQ(Preferences::GetInt("gold"), 6);
    EXPECT_EQ(Preferences::Keys().size(), 2001u);
}

TEST_F(Storage, AGameClosedWhileItCannotBeSavedSaysSoAndOneSavedAsItClosesDoesNot) {
    StartOverWithGold();
    const std::string large(100'000, 'x');
    for (const bool roomAtTheClose : {false, true}) {
        SCOPED_TRACE(roomAtTheClose ? "room as it closes" : "no room as it closes");
        {
            const FullDisk fullDisk(1);
            Preferences::SetString("large", large);
            ASSERT_FALSE(Preferences::Commit());
            errors.clear();
            if (!roomAtTheClose) DestroyStatics();
        }
        if (roomAtTheClose) DestroyStatics();
        const testing::Matcher<const std::vector<std::string>&> closing =
            testing::Contains(HasSubstr("The game closes while it cannot be saved"));
        EXPECT_THAT(errors, roomAtTheClose ? Not(closing) : closing);
        Restart();
        EXPECT_EQ(Preferences::GetString("large"), roomAtTheClose ? large : "");
        EXPECT_EQ(Preferences::GetInt("gold"), 5);
        Preferences::DeleteKey("large");
        ASSERT_TRUE(Preferences::Commit());
    }
}

TEST_F(Storage, TheCopyCatchesUpWithWhatACommitAskedForCouldNotSave) {
    const std::filesystem::path save = folder / "preferences.db";
    Preferences::SetInt("gold", 1);
    ASSERT_TRUE(Preferences::Commit());
    // A win whose commit finds the disk full reaches the save with a later frame's commit, once there is room.
    const std::string large(4'000'000, 'x');
    {
        const FullDisk fullDisk(large.size() / 2);
        Preferences::SetInt("gold", 2);
        Preferences::SetString("goods", large);
        EXPECT_FALSE(Preferences::Commit());
    }
    Time::BeginFrame(Preferences::CommitInterval);
    Preferences::CommitFrame();
    EXPECT_TRUE(Preferences::IsSaved());
    // What frames saved since the last copy goes with the next commit asked for, though it holds nothing new.
    Preferences::SetInt("gold", 3);
    Time::BeginFrame(Preferences::CommitInterval);
    Preferences::CommitFrame();
    DestroyStatics();
    WriteFile(save, "x");
    Restart();
    EXPECT_EQ(Preferences::GetInt("gold"), 2) << "the win is in the copy";
    EXPECT_EQ(Preferences::GetString("goods").size(), large.size());
    Notices::Told(Preferences::RestoredNotice);
    Preferences::SetInt("gold", 3);
    Time::BeginFrame(Preferences::CommitInterval);
    Preferences::CommitFrame();
    EXPECT_TRUE(Preferences::Commit());
    DestroyStatics();
    WriteFile(save, "x");
    Restart();
    EXPECT_EQ(Preferences::GetInt("gold"), 3);
}

TEST_F(Storage, ASaveFoundDamagedWhilePlayingIsSetAsideAndWrittenAnew) {
    RuinUnderTheGame();
    Preferences::SetString("block 0000", "changed");
    EXPECT_TRUE(Preferences::Commit());
    EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("turned out to be damaged"),
                                    HasSubstr("kept as " + (folder / "preferences.damaged-1.db").string())));

    // The file written anew is damaged in its turn: it holds nothing that memory does not, and is written over.
    errors.clear();
    Ruin(folder / "preferences.db");
    Preferences::SetString("block 0001", "changed");
    EXPECT_TRUE(Preferences::Commit());
    EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("turned out to be damaged")));
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.damaged-2.db"));

    errors.clear();
    Restart();
    EXPECT_THAT(errors, ElementsAre());
    EXPECT_EQ(Preferences::Keys().size(), 4000u);
    EXPECT_EQ(Preferences::GetString("block 0000"), "changed");
    EXPECT_EQ(Preferences::GetString("block 0001"), "changed");
    EXPECT_EQ(Preferences::GetString("block 3999"), Block);
}

TEST_F(Storage, ASaveFoundDamagedOnAFullDiskIsWrittenWholeOnceThereIsRoom) {
    RuinUnderTheGame();
    {
        const FullDisk fullDisk(1'000'000);
        Preferences::SetString("block 0000", "changed");
        EXPECT_FALSE(Preferences::Commit());
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Failing);
    }
    Preferences::SetInt("gold", 5);
    EXPECT_TRUE(Preferences::Commit());
    Restart();
    EXPECT_EQ(Preferences::Keys().size(), 4001u) << "the new file holds the whole game, not what changed since";
    EXPECT_EQ(Preferences::GetString("block 0000"), "changed");
    EXPECT_EQ(Preferences::GetString("block 3999"), Block);
}

TEST_F(Storage, AKillWhileADamagedSaveIsWrittenAnewLosesNothing) {
    // Over the two megabytes that SQLite keeps in memory, so that the commit reads the ruined pages again.
    constexpr int blocks = 1500;
    // Kills the game that long into a commit that finds its save damaged, and gives how long the commit took and
    // whether the kill came while the save was written anew.
    const auto play = [&](std::optional<std::chrono::microseconds> killAfter) {
        StartOverWithBlocksAndClose(blocks);
        const auto [took, killed] = KillAfter(
            [&](const std::function<void()>& committing) {
                OpenFolder();
                Preferences::Open();
                Ruin(folder / "preferences.db");
                Preferences::SetString("block 0000", "changed");
                committing();
                return Preferences::Commit();
            },
            killAfter);
        const bool drafting = std::filesystem::exists(folder / "preferences.draft.db");
        // Once the whole game is in a file of its own, no kill may lose it; until then the damaged file is the save.
        const bool written = std::filesystem::exists(folder / "preferences.new.db") ||
                             std::filesystem::exists(folder / "preferences.damaged-1.db");
        errors.clear();
        Restart();
        if (written) {
            EXPECT_EQ(Preferences::Keys().size(), std::size_t{blocks});
            EXPECT_EQ(Preferences::GetString(BlockKey(blocks - 1)), Block);
        }
        return std::pair(took, killed && (drafting || written));
    };
    const auto [commit, killed] = play(std::nullopt);
    EXPECT_EQ(Preferences::GetString("block 0000"), "changed");
    EXPECT_GT(KillsWhileWriting(commit, play), 0) << "no kill came while the save was written anew";
}

TEST_F(Storage, AKillInTheMiddleOfWritingASaveAnewIsMadeGoodAtTheNextStart) {
    const std::string whole = SaveGoldAndClose();
    const std::string junk(8192, 'x');
    // The damaged save's own log, which may hold its last commits.
    const std::string logged(4096, 'w');
    struct Left {
        const char* what;
        std::vector<std::pair<const char*, std::string>> files;
        bool damaged;  ///< a damaged save was among them, and is to be kept
    };
    const std::vector<Left> kills = {
        {"while the draft was written", {{"preferences.db", whole}, {"preferences.draft.db", junk}}, false},
        {"before the damaged save was set aside", {{"preferences.db", junk}, {"preferences.new.db", whole}}, true},
        // An empty file is what a first start that could not write leaves: nothing to keep, and nothing damaged.
        {"before an empty save was replaced", {{"preferences.db", ""}, {"preferences.new.db", whole}}, false},
        {"before the new save was put in place",
         {{"preferences.damaged-1.db", junk}, {"preferences.new.db", whole}},
         true},
        {"before the damaged save was set aside with its log",
         {{"preferences.db", junk}, {"preferences.db-wal", logged}, {"preferences.new.db", whole}},
         true},
        // The journals go first.
        {"between the damaged save's log and the save being set aside",
         {{"preferences.db", junk}, {"preferences.damaged-1.db-wal", logged}, {"preferences.new.db", whole}},
         true},
        {"between the damaged save's journals and the save being set aside",
         {{"preferences.db", junk},
          {"preferences.damaged-1.db-wal", logged},
          {"preferences.damaged-1.db-shm", junk},
          {"preferences.new.db", whole}},
         true},
    };
    // Journals under "damaged-1" beside the save are what a kill between the renames left, which gives them the save's
    // time of writing as they go; `alone` ones were left there some other way.
    const auto leave = [&](const std::vector<std::pair<const char*, std::string>>& files, bool alone = false) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("preferences.")) std::filesystem::remove(entry.path());
        }
        for (const auto& [name, content] : files) WriteFile(folder / name, content);
        struct stat save{};
        if (alone || stat((folder / "preferences.db").c_str(), &save) != 0) return;
        for (const char* journal : {"preferences.damaged-1.db-wal", "preferences.damaged-1.db-shm"}) {
            const timespec times[] = {{0, UTIME_OMIT}, save.st_mtim};
            if (std::filesystem::exists(folder / journal)) utimensat(AT_FDCWD, (folder / journal).c_str(), times, 0);
        }
    };
    for (const Left& left : kills) {
        SCOPED_TRACE(left.what);
        leave(left.files);
        errors.clear();
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 5);
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
        EXPECT_EQ(ReadFile(folder / "preferences.damaged-1.db"), left.damaged ? junk : "");
        EXPECT_EQ(std::filesystem::exists(folder / "preferences.damaged-1.db"), left.damaged);
        const bool withLog = std::ranges::any_of(
            left.files, [](const auto& file) { return std::string_view(file.first).ends_with("-wal"); });
        EXPECT_EQ(ReadFile(folder / "preferences.damaged-1.db-wal"), withLog ? logged : "") << "the log goes with it";
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.damaged-2.db"));
        if (!left.damaged) EXPECT_THAT(errors, testing::Not(testing::Contains(HasSubstr("damaged saved game"))));
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.draft.db"));
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.new.db"));
        DestroyStatics();
    }

    // The log of a save set aside in part is never joined to a file that came after it: one played on without it and
    // written since, or one copied back in with the times it had (a player's own copy, kept from before). Read with
    // that log, the kept file would take the log's old pages for its own.
    const std::string older(4096, 'o');
    const auto changeTime = [&](const char* name) {
        struct stat found{};
        EXPECT_EQ(lstat((folder / name).c_str(), &found), 0);
        return std::pair(found.st_ctim.tv_sec, found.st_ctim.tv_nsec);
    };
    for (const auto& [what, since] : {std::pair("written since", std::chrono::seconds(2)),
                                      std::pair("copied back in with its old times", std::chrono::seconds(-86400))}) {
        SCOPED_TRACE(what);
        leave({{"preferences.damaged-1.db-wal", older}, {"preferences.db", junk}, {"preferences.new.db", whole}});
        // The file's times are set until its change time has left the log's behind, as the copy's would have.
        do {
            std::filesystem::last_write_time(folder / "preferences.db",
                                             std::filesystem::file_time_type::clock::now() + since);
        } while (changeTime("preferences.db") <= changeTime("preferences.damaged-1.db-wal"));
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 5);
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.damaged-1.db"));
        EXPECT_EQ(ReadFile(folder / "preferences.damaged-1.db-wal"), older) << "kept as it was";
        EXPECT_EQ(ReadFile(folder / "preferences.damaged-2.db"), junk);
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.damaged-2.db-wal"));
        DestroyStatics();
    }

    // An older version's kill between the renames left the log with its own time of writing: it stays apart, and both
    // are kept.
    leave({{"preferences.db", junk}, {"preferences.damaged-1.db-wal", logged}, {"preferences.new.db", whole}}, true);
    std::filesystem::last_write_time(
        folder / "preferences.damaged-1.db-wal",
        std::filesystem::last_write_time(folder / "preferences.db") + std::chrono::seconds(1));
    Restart();
    EXPECT_EQ(Preferences::GetInt("gold"), 5);
    EXPECT_EQ(ReadFile(folder / "preferences.damaged-1.db-wal"), logged);
    EXPECT_EQ(ReadFile(folder / "preferences.damaged-2.db"), junk);
    DestroyStatics();

    // Set aside at the start, with no copy to play from: the next start reads the save again before it sets it aside,
    // which makes an empty log beside it, and the save still joins its own.
    std::string ruined = whole;
    ASSERT_GT(ruined.size(), 4096u);
    std::fill(ruined.begin() + 4096, ruined.end(), '\xee');
    DestroyStatics();
    leave({{"preferences.db", ruined}, {"preferences.damaged-1.db-wal", logged}});
    Restart();
    EXPECT_FALSE(Preferences::HasKey("gold")) << "a new game";
    EXPECT_EQ(ReadFile(folder / "preferences.damaged-1.db"), ruined);
    EXPECT_EQ(ReadFile(folder / "preferences.damaged-1.db-wal"), logged);
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.damaged-2.db"));
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.damaged-2.db-wal"));
}

/// Runs `run` in a process of its own that is killed (it ends at once, as by SIGKILL) as it is about to rename
/// `preferences.db`: what a kill between setting a damaged save's journals aside and the save itself leaves.
/// Gives whether it was ended there.
bool KilledAsTheSaveIsRenamed(const std::function<void()>& run) {
    const pid_t game = fork();
    if (game == 0) {
        struct sigaction trap{};
        trap.sa_flags = SA_SIGINFO;
        trap.sa_sigaction = [](int, siginfo_t*, void* context) {
            auto& registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
            const auto* from = reinterpret_cast<const char*>(registers[REG_RSI]);
            if (std::string_view(from).ends_with("/preferences.db")) _exit(0);
            // Any other rename is made, without the promise of leaving another file in place, which the game checks.
            const long made = syscall(SYS_renameat, registers[REG_RDI], from, registers[REG_RDX], registers[REG_R10]);
            registers[REG_RAX] = made == 0 ? 0 : -errno;
        };
        sigaction(SIGSYS, &trap, nullptr);
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &program) != 0)
            _exit(2);
        run();
        _exit(1);
    }
    int status = 0;
    return waitpid(game, &status, 0) == game && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A clock moved back after the save was last written, as by the player or by the system's time service, leaves the
// time at which a kill sets its log aside earlier than the save's: the save still joins its own log at the next start.
// The other way, a log set aside under a clock that stood ahead carries a time still to come; once its save is written
// since (played on without it, under the clock set right), the save found damaged is kept apart from that log.
TEST_F(Storage, ADamagedSaveSetAsideInPartByAKillJoinsItsOwnLogAndNoOtherWhateverTheClockDid) {
    const std::filesystem::path save = folder / "preferences.db";
    const std::filesystem::path log = folder / "preferences.damaged-1.db-wal";
    struct Case {
        const char* what;
        std::chrono::hours ahead;  ///< of the clock that sets the log aside, when the save was written
        bool writtenSince;
    };
    for (const auto& [what, ahead, writtenSince] :
         {Case{"the clock as it was", std::chrono::hours(0), false},
          Case{"the clock moved back an hour", std::chrono::hours(1), false},
          Case{"a log of a clock an hour ahead, its save written since", std::chrono::hours(1), true},
          Case{"a log of a clock a year ahead, its save written since", std::chrono::hours(24 * 365), true}}) {
        SCOPED_TRACE(what);
        StartOverWithGold();
        // Large enough for its log to have been copied into it: most of its pages are in the file alone.
        SaveBlocks(60);
        CommitSevenGoldAndKill();
        std::filesystem::remove(CopyPath());
        std::string ruined = ReadFile(save);
        ASSERT_GT(ruined.size(), 16 * 4096u);
        std::fill(ruined.begin() + 4096, ruined.end(), '\xee');
        WriteFile(save, ruined);
        const std::string logged = ReadFile(folder / "preferences.db-wal");
        ASSERT_FALSE(logged.empty());
        const auto written = std::filesystem::file_time_type::clock::now() + ahead;
        std::filesystem::last_write_time(save, written);
        ASSERT_TRUE(KilledAsTheSaveIsRenamed([&] {
            OpenFolder();
            Preferences::Open();
        }));
        ASSERT_EQ(ReadFile(save), ruined) << "killed with the save still in its place";
        ASSERT_EQ(ReadFile(log), logged) << "and its log set aside";
        ASSERT_EQ(std::filesystem::last_write_time(log), written) << "with its save's time";
        if (writtenSince) {
            WriteFile(save, ruined);
            ASSERT_LT(std::filesystem::last_write_time(save), written);
        }
        Restart();
        EXPECT_FALSE(Preferences::HasKey("gold")) << "a new game";
        EXPECT_EQ(ReadFile(log), logged) << "the log is kept as it was";
        EXPECT_EQ(std::filesystem::last_write_time(log), written);
        if (writtenSince) {
            EXPECT_FALSE(std::filesystem::exists(folder / "preferences.damaged-1.db"));
            EXPECT_EQ(ReadFile(folder / "preferences.damaged-2.db"), ruined) << "kept apart from a log not its own";
        } else {
            EXPECT_EQ(ReadFile(folder / "preferences.damaged-1.db"), ruined) << "the save is kept with its own log";
            EXPECT_FALSE(std::filesystem::exists(folder / "preferences.damaged-2.db"));
        }
        Notices::Told(Preferences::SetAsideNotice);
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

        EXPECT_THAT(errors, ElementsAre(HasSubstr("Cannot save the game"), HasSubstr("Revenue"),
                                        HasSubstr("The game closes while it cannot be saved")));
        EXPECT_EQ(Preferences::GetInt("gold"), 5);
        EXPECT_FALSE(Preferences::HasKey("goods"));
        EXPECT_EQ(DataFolder::Read("Revenue"), "old");

        Preferences::SetString("goods", large);
        Preferences::Commit();
    }
    Restart();
    EXPECT_EQ(Preferences::GetString("goods").size(), large.size()) << "the failed commit is made up for";
}

TEST_F(Storage, SavingThatFailsAndWorksAgainIsToldOnceEach) {
    const std::string large(4'000'000, 'x');
    {
        const FullDisk fullDisk(large.size() / 2);
        Preferences::SetString("goods", large);
        for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(Preferences::Commit());
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Failing);
        EXPECT_FALSE(Preferences::IsSaved());
    }
    EXPECT_TRUE(Preferences::Commit());
    Preferences::SetInt("gold", 1);
    EXPECT_TRUE(Preferences::Commit());
    EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("Cannot save the game"), HasSubstr("The game is saved again")));
}

TEST_F(Storage, ANewGameThatCannotBeSavedAtTheStartIsSavedOnceWritingWorks) {
    const auto play = [&](const std::function<void(const std::function<void()>&)>& faulty) {
        DestroyStatics();
        std::filesystem::remove_all(folder);
        errors.clear();
        OpenFolder();
        faulty([&] {
            Preferences::Open();
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Failing);
            Preferences::SetInt("silver", 700);
            EXPECT_FALSE(Preferences::Commit());
        });
        EXPECT_TRUE(Preferences::Commit());
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
        EXPECT_THAT(errors, ElementsAre(HasSubstr("A new game plays, and is saved as soon as writing works"),
                                        HasSubstr("The game is saved again")));
        Restart();
        EXPECT_EQ(Preferences::GetInt("silver"), 700);
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.damaged-1.db"));
    };
    {
        SCOPED_TRACE("a folder that takes no new files");
        play([&](const std::function<void()>& run) {
            std::filesystem::permissions(folder,
                                         std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            {
                const WithoutOverride asAPlayer;
                run();
            }
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        });
    }
#if !__has_feature(address_sanitizer)
    {
        // It leaves an empty file in the save's place.
        SCOPED_TRACE("out of file descriptors after the save is made");
        play([&](const std::function<void()>& run) {
            WriteFile(folder / "preferences.db", "");
            const OutOfDescriptors none;
            run();
        });
    }
#endif
}

TEST_F(Storage, TheLogTellsOfSavingAgainOnceThereIsRoom) {
    const std::filesystem::path path = folder / "ironhowl.log";
    Log::OpenFile(path);
    Log::Info("Before the disk filled up.");
    {
        const FullDisk fullDisk(std::filesystem::file_size(path) + 10);
        Log::Info("{}", std::string(200, 'x'));
        Log::Info("Still no room.");
    }
    Log::Info("The game is saved again.");
    std::ifstream file(path);
    const std::string written{std::istreambuf_iterator<char>(file), {}};
    EXPECT_THAT(written, HasSubstr("Before the disk filled up.\n"));
    EXPECT_THAT(written, HasSubstr("The game is saved again.\n"));
}

TEST_F(Storage, ASaveThatCannotBeOpenedIsLeftAsItIs) {
    const std::filesystem::path path = folder / "preferences.db";
    const auto hold = [&](const std::function<void()>& open) {
        Preferences::SetInt("gold", 5);
        Preferences::Commit();
        DestroyStatics();
        errors.clear();
        OpenFolder();
        open();
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Unavailable);
        EXPECT_THAT(errors, ElementsAre(HasSubstr("It is left as it is")));
        EXPECT_FALSE(Preferences::HasKey("gold"));
        Preferences::SetInt("gold", 1);
        EXPECT_FALSE(Preferences::Commit());
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 5);
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.damaged-1.db"));
    };
    {
        SCOPED_TRACE("locked by another program, and damaged");
        hold([&] {
            sqlite3* other = nullptr;
            sqlite3_open(path.c_str(), &other);
            sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            // What a program that holds the save is in the middle of writing cannot be read: the save is not taken
            // for damaged, nor set aside.
            const std::string whole = ReadFile(path);
            std::string torn = whole;
            torn.replace(torn.size() / 2, 64, std::string(64, '\xff'));
            WriteFile(path, torn);
            Preferences::Open();
            WriteFile(path, whole);
            sqlite3_close(other);
        });
    }
#if !__has_feature(address_sanitizer)
    // The sanitizers need descriptors of their own to check a call, and take a starved process's calls for faults.
    {
        SCOPED_TRACE("out of file descriptors");
        hold([&] {
            const OutOfDescriptors none;
            Preferences::Open();
        });
    }
#endif
}

TEST_F(Storage, AReadOnlySaveIsPlayedAndKept) {
    const std::filesystem::path path = folder / "preferences.db";
    const std::filesystem::path log = folder / "preferences.db-wal";
    const std::filesystem::path temporary = folder / "temporary";
    std::filesystem::create_directory(temporary);
    setenv("TMPDIR", temporary.c_str(), 1);
    using std::filesystem::perms;
    const std::vector<std::tuple<const char*, bool, bool>> saves = {
        {"without a log", false, false},
        {"with the log that a kill left", true, false},
        // SQLite could not make the log that it writes through.
        {"in a folder that takes no new files", false, true},
    };
    for (const auto& [what, withLog, inLockedFolder] : saves) {
        SCOPED_TRACE(what);
        Preferences::SetInt("gold", 5);
        Preferences::Commit();
        if (withLog) CommitSevenGoldAndKill();
        DestroyStatics();
        const std::string saved = ReadFile(path) + ReadFile(log);
        if (inLockedFolder) {
            std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec);
        } else {
            std::filesystem::permissions(path, perms::owner_read);
        }
        {
            const WithoutOverride asAUser;
            errors.clear();
            OpenFolder();
            Preferences::Open();
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::ReadOnly);
            EXPECT_THAT(errors, ElementsAre(HasSubstr("read-only")));
            EXPECT_EQ(Preferences::GetInt("gold"), withLog ? 7 : 5);
            EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "a copy read is removed at once";
            Preferences::SetInt("gold", 9);
            EXPECT_FALSE(Preferences::Commit());
            DestroyStatics();
        }
        std::filesystem::permissions(folder, perms::owner_all);
        EXPECT_EQ(ReadFile(path) + ReadFile(log), saved) << "nothing is written";
        std::filesystem::permissions(path, perms::owner_read | perms::owner_write);
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), withLog ? 7 : 5);
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.damaged-1.db"));
    }
    unsetenv("TMPDIR");
}

TEST_F(Storage, TheLogNeverOutgrowsASmallDisk) {
    const std::string page(3000, 'x');
    {
        const FullDisk fewFreeKilobytes(96 * 1024);
        for (int frame = 1; frame <= 2000; ++frame) {
            Preferences::SetInt("frame", frame);
            Preferences::SetString("goods", page + std::to_string(frame % 7));
            ASSERT_TRUE(Preferences::Commit()) << "frame " << frame;
        }
    }
    EXPECT_LE(std::filesystem::file_size(folder / "preferences.db-wal"), 96 * 1024);
    Restart();
    EXPECT_EQ(Preferences::GetInt("frame"), 2000);
    EXPECT_THAT(errors, ElementsAre());
}

TEST_F(Storage, FramesCommitAFewTimesASecond) {
    Preferences::SetInt("gold", 1);
    Preferences::CommitFrame();
    EXPECT_TRUE(Preferences::IsSaved());
    Preferences::SetInt("gold", 2);
    Time::BeginFrame(Preferences::CommitInterval / 2);
    Preferences::CommitFrame();
    EXPECT_FALSE(Preferences::IsSaved());
    Time::BeginFrame(Preferences::CommitInterval / 2);
    Preferences::CommitFrame();
    EXPECT_TRUE(Preferences::IsSaved());
    Preferences::SetInt("gold", 3);
    EXPECT_TRUE(Preferences::Commit()) << "an asked-for commit does not wait";
    Restart();
    EXPECT_EQ(Preferences::GetInt("gold"), 3);
}

TEST_F(Storage, AChoiceKeptThisFrameIsCommittedAtItsEndAndLaterFramesWaitAgain) {
    Preferences::SetInt("gold", 1);
    Preferences::CommitFrame();
    Preferences::SetInt("gun", 2);
    Preferences::KeepThisFrame();
    Time::BeginFrame(Preferences::CommitInterval / 4);
    Preferences::CommitFrame();
    EXPECT_TRUE(Preferences::IsSaved()) << "the choice did not wait for the interval";
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.backup.draft.db")) << "nor did it ask for a copy";
    Preferences::SetInt("gold", 2);
    Time::BeginFrame(Preferences::CommitInterval / 4);
    Preferences::CommitFrame();
    EXPECT_FALSE(Preferences::IsSaved()) << "the frames after it wait for the interval again";
}

// A win commits where it is decided and asks its frame's end to commit what the rest of the frame writes: where that
// is nothing, the request ends with the frame, and a later frame that writes waits for the interval and no disk.
TEST_F(Storage, ACommitAskedOfAFrameThatWroteNothingMoreEndsWithIt) {
    DestroyStatics();
    {
        const SyncWatch watch;
        Restart();
        Preferences::SetInt("gold", 1);
        Preferences::CommitFrame();
        Preferences::SetInt("gold", 120);
        ASSERT_TRUE(Preferences::Commit());
        Preferences::CommitThisFrame();
        Preferences::CommitFrame();
        const int syncs = watch.Syncs();
        Preferences::SetInt("shells", 3);
        Time::BeginFrame(Preferences::CommitInterval / 4);
        Preferences::CommitFrame();
        EXPECT_FALSE(Preferences::IsSaved()) << "the next frame waits for the interval";
        EXPECT_EQ(watch.Syncs(), syncs) << "and for no disk";
        Time::BeginFrame(Preferences::CommitInterval);
        Preferences::CommitFrame();
        EXPECT_TRUE(Preferences::IsSaved());
        DestroyStatics();
    }
    Restart();
    EXPECT_EQ(Preferences::GetInt("gold"), 120);
    EXPECT_EQ(Preferences::GetInt("shells"), 3);
}

// The copy of the log into the save puts a frame's commit off; a choice waits for it instead, as a kill then would
// bring the old one back.
TEST_F(Storage, AChoiceKeptWhileTheLogIsCopiedIntoTheSaveSurvivesAKillAfterItsFrame) {
    DestroyStatics();
    const pid_t game = fork();
    if (game == 0) {
        const SyncWatch slow(std::chrono::milliseconds(150));
        OpenFolder();
        Preferences::Open();
        const std::string goods(3000, 'g');
        // Frames write until one finds its commit put off: the copy is under way.
        for (int frame = 0; frame < 200 && Preferences::IsSaved(); ++frame) {
            Preferences::SetString("goods", goods + std::to_string(frame));
            Time::BeginFrame(Preferences::CommitInterval);
            Preferences::CommitFrame();
        }
        if (Preferences::IsSaved()) _exit(2);
        Preferences::SetInt("gun", 7);
        Preferences::KeepThisFrame();
        Time::BeginFrame(Preferences::CommitInterval / 4);
        Preferences::CommitFrame();
        // Killed as the frame ends.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no frame found the log being copied";
    Restart();
    EXPECT_EQ(Preferences::GetInt("gun"), 7);
}

TEST_F(Storage, WhatTheGameWaitsOnIsOnTheDiskItselfOnceItIsCommitted) {
    struct Case {
        const char* commit;
        std::function<void()> make;
        /// A copy of the log into the file that failed leaves writes in the file that the log still holds.
        bool logOnly = false;
    };
    const Case cases[] = {
        {"asked for", [] { EXPECT_TRUE(Preferences::Commit()); }},
        {"at the end of its frame",
         [] {
             Preferences::CommitThisFrame();
             Preferences::CommitFrame();
             EXPECT_TRUE(Preferences::IsSaved());
         }},
        {"asked for when a frame's commit took the last change",
         [] {
             Time::BeginFrame(Preferences::CommitInterval);
             Preferences::CommitFrame();
             EXPECT_TRUE(Preferences::Commit());
         }},
        {"at the end of a frame that changed nothing since the last",
         [] {
             Time::BeginFrame(Preferences::CommitInterval);
             Preferences::CommitFrame();
             Preferences::CommitThisFrame();
             Preferences::CommitFrame();
         }},
        {"the frame's commit that works after a failed one",
         [] {
             {
                 const FullDisk full(1);
                 EXPECT_FALSE(Preferences::Commit());
             }
             Time::BeginFrame(Preferences::CommitInterval);
             Preferences::CommitFrame();
             EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
         },
         true},
        {"written anew in place of a removed save",
         [&] {
             std::filesystem::remove(folder / "preferences.db");
             std::filesystem::remove(folder / "preferences.db-wal");
             EXPECT_TRUE(Preferences::Commit());
         }},
    };
    for (const auto& [commit, make, logOnly] : cases) {
        DestroyStatics();
        std::filesystem::remove_all(folder);
        {
            const SyncWatch watch;
            Restart();
            const int syncs = watch.Syncs();
            for (int frame = 1; frame <= 3; ++frame) {
                Preferences::SetInt("frame", frame);
                Time::BeginFrame(Preferences::CommitInterval);
                Preferences::CommitFrame();
                ASSERT_TRUE(Preferences::IsSaved());
            }
            EXPECT_EQ(watch.Syncs(), syncs) << "a frame's commit waits for no disk";
            Preferences::SetInt("gold", 120);
            make();
            std::vector<std::string> unsynced = watch.Unsynced(folder);
            if (logOnly) std::erase(unsynced, "preferences.db");
            EXPECT_THAT(unsynced, ElementsAre()) << commit;
            DestroyStatics();
        }
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 120) << commit;
        EXPECT_EQ(Preferences::GetInt("frame"), 3) << commit;
    }
}

TEST_F(Storage, AFramesCommitNeverWaitsForTheLogToBeCopiedIntoTheSave) {
    const std::string goods(3000, 'g');
    constexpr auto slowness = std::chrono::milliseconds(150);
    int frame = 0;
    {
        const SyncWatch watch(slowness);
        Restart();
        const int openingSyncs = watch.Syncs();
        // A commit that waited for the copy would stand for some of its three syncs at each copy; one held off the
        // processor by a busy machine may stand half a sync once, not at each copy.
        int waited = 0;
        std::uintmax_t largestLog = 0;
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
             std::chrono::steady_clock::now() < end;) {
            Preferences::SetString("goods", goods + std::to_string(++frame));
            Time::BeginFrame(Preferences::CommitInterval);
            const auto start = std::chrono::steady_clock::now();
            Preferences::CommitFrame();
            if (std::chrono::steady_clock::now() - start >= slowness / 2) ++waited;
            largestLog = std::max(largestLog, std::filesystem::file_size(folder / "preferences.db-wal"));
        }
        EXPECT_EQ(watch.Syncs(), openingSyncs) << "a frame's commit syncs nothing";
        EXPECT_LE(waited, 1) << "commits that stood half a sync";
        EXPECT_LE(largestLog, 80 * 1024) << "the log is cut back";
        EXPECT_TRUE(Preferences::Commit());
        DestroyStatics();
    }
    Restart();
    EXPECT_EQ(Preferences::GetString("goods"), goods + std::to_string(frame));
}

TEST_F(Storage, SavingStoppedSaysSoAndNeverCallsLaterWritesSaved) {
    Preferences::SetInt("gold", 1);
    Preferences::StopSaving();
    EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Stopped);
    EXPECT_TRUE(Preferences::Commit()) << "what was written before the stop is on the disk";
    Preferences::SetInt("gold", 2);
    EXPECT_FALSE(Preferences::Commit());
    Preferences::CommitThisFrame();
    Preferences::CommitFrame();
    EXPECT_FALSE(Preferences::IsSaved());
    EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Stopped);
    Restart();
    EXPECT_EQ(Preferences::GetInt("gold"), 1);
    EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
}

TEST_F(Storage, ARuinedValueReadsAsItsDefaultAndIsLoggedOnce) {
    DestroyStatics();
    {
        sqlite3* file = nullptr;
        sqlite3_open((folder / "preferences.db").c_str(), &file);
        sqlite3_exec(file,
                     "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
                     "REPLACE INTO preferences VALUES ('null', NULL), ('text', 'twelve'), ('huge', 9000000000),"
                     "('minutes', 2147483647), ('negative', -3), ('number', 2.5)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(file);
    }
    errors.clear();
    OpenFolder();
    Preferences::Open();
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(Preferences::GetFloat("null", 1.5f), 1.5f);
        EXPECT_EQ(Preferences::GetInt("text", 4), 4);
        EXPECT_EQ(Preferences::GetInt("huge", 0), 0);
        EXPECT_EQ(Preferences::GetInt("minutes", 0, 0, 1'000'000), 1'000'000);
        EXPECT_EQ(Preferences::GetInt("negative", 0, 0, 100), 0);
        EXPECT_EQ(Preferences::GetString("number", "none"), "none");
    }
    EXPECT_THAT(errors, ElementsAre(HasSubstr("\"null\" holds null, not a number; it reads as 1.5"),
                                    HasSubstr("\"text\" holds \"twelve\", not an integer; it reads as 4"),
                                    HasSubstr("\"huge\" holds \"9000000000\", not an integer"),
                                    HasSubstr("\"minutes\" is 2147483647, outside 0 to 1000000; it reads as 1000000"),
                                    HasSubstr("\"negative\" is -3, outside 0 to 100; it reads as 0"),
                                    HasSubstr("\"number\" holds 2.5, not a text")));
}

TEST_F(Storage, TheSaveAndTheLogAreTheOwnersAlone) {
    Log::OpenFile(folder / "ironhowl.log");
    Preferences::SetInt("gold", 1);
    Preferences::Commit();
    for (const char* name : {"preferences.db", "preferences.db-wal", "ironhowl.log"}) {
        struct stat status{};
        ASSERT_EQ(stat((folder / name).c_str(), &status), 0) << name;
        EXPECT_EQ(status.st_mode & 0777, 0600) << name;
    }
}

TEST_F(Storage, ASecondCopyIsRefused) {
    EXPECT_THAT([&] { DataFolder::Open(folder); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("another copy")));
}

// The game started again right after its window was closed: the copy that is closing lets go of the folder once its
// save is closed, and the new start waits for that rather than telling of another copy.
TEST_F(Storage, AStartWaitsForACopyThatIsClosing) {
    DestroyStatics();
    const int closing = open((folder / "lock").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_EQ(flock(closing, LOCK_EX | LOCK_NB), 0);
    std::thread closes([closing] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        close(closing);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(OpenFolder());
    closes.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400)) << "it was held meanwhile";
    EXPECT_TRUE(DataFolder::IsOpen());
}

TEST_F(Storage, AFolderNamedFromTheWorkingFolderIsUsed) {
    DestroyStatics();
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    EXPECT_NO_THROW(DataFolder::Open("saves"));
    std::filesystem::current_path(working);
    EXPECT_EQ(DataFolder::Path(), folder / "saves");
}

TEST_F(Storage, AFolderMadeInOneThatCannotBeListedIsUsed) {
    // A folder that may be entered and written but not read, as a drop folder is, cannot be synced.
    DestroyStatics();
    const std::filesystem::path drop = folder / "drop";
    std::filesystem::create_directory(drop);
    std::filesystem::permissions(drop, std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec);
    {
        const WithoutOverride asAUser(/*orRead=*/true);
        EXPECT_NO_THROW(DataFolder::Open(drop / "saves"));
        DestroyStatics();
        EXPECT_NO_THROW(DataFolder::Open(drop / "shared" / "saves"));
        DestroyStatics();
    }
    std::filesystem::permissions(drop, std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::is_directory(drop / "shared" / "saves"));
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

TEST_F(Storage, WhatTakesTheNameOfTheLockIsNeitherWaitedOnNorChanged) {
    DestroyStatics();
    const std::filesystem::path outside = folder.parent_path() / (folder.filename().string() + "-outside");
    WriteFile(outside, "another program's");
    chmod(outside.c_str(), 0644);
    const std::pair<const char*, std::function<void(const std::filesystem::path&)>> cases[] = {
        // Opened for writing, a pipe that nobody reads waits for ever.
        {"a pipe", [](const std::filesystem::path& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }},
        {"a link", [&](const std::filesystem::path& lock) { std::filesystem::create_symlink(outside, lock); }},
    };
    for (const auto& [kind, make] : cases) {
        std::filesystem::remove(folder / "lock");
        make(folder / "lock");
        EXPECT_THAT([&] { DataFolder::Open(folder); },
                    testing::ThrowsMessage<DataFolder::Refusal>(HasSubstr("lock is not a file")))
            << kind;
    }
    struct stat status{};
    ASSERT_EQ(stat(outside.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644);
    EXPECT_EQ(ReadFile(outside), "another program's");
    std::filesystem::remove(outside);
}

/// The gold that a save holds, read as another program would.
int GoldIn(const std::filesystem::path& save) {
    sqlite3* file = nullptr;
    sqlite3_open_v2(save.c_str(), &file, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(file, "SELECT value FROM preferences WHERE key = 'gold'", -1, &row, nullptr);
    const int gold = sqlite3_step(row) == SQLITE_ROW ? sqlite3_column_int(row, 0) : -1;
    sqlite3_finalize(row);
    sqlite3_close(file);
    return gold;
}

/// Another game's save of that much gold, as its own copy of the game would leave it.
void MakeOtherSave(const std::filesystem::path& save, int gold) {
    ExecuteOn(save, fmt::format("CREATE TABLE preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID; "
                                "INSERT INTO preferences VALUES ('gold', {})",
                                gold)
                        .c_str());
}

/// Holds a file from a process of its own while it lives, as another program that has it open would: `take` runs
/// there, and tells whether it holds the file; `letGo` runs there once the test lets go.
class HeldByAnotherProcess {
public:
    HeldByAnotherProcess(const std::function<bool()>& take, const std::function<void()>& letGo) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(_release), 0);
        _process = fork();
        if (_process == 0) {
            char told = take() ? 'l' : 'x';
            close(_release[1]);
            if (write(ready[1], &told, 1) != 1) _exit(1);
            // Until the test lets go.
            while (read(_release[0], &told, 1) > 0) {
            }
            letGo();
            _exit(0);
        }
        close(ready[1]);
        close(_release[0]);
        char told = 0;
        EXPECT_EQ(read(ready[0], &told, 1), 1);
        EXPECT_EQ(told, 'l');
        close(ready[0]);
    }
    HeldByAnotherProcess(const HeldByAnotherProcess&) = delete;
    ~HeldByAnotherProcess() {
        close(_release[1]);
        waitpid(_process, nullptr, 0);
    }

private:
    int _release[2] = {-1, -1};
    pid_t _process = -1;
};

/// A lock on the whole of the file, which is left as it is.
std::unique_ptr<HeldByAnotherProcess> LockedByAnotherProcess(const std::filesystem::path& path) {
    return std::make_unique<HeldByAnotherProcess>(
        [path] {
            const int file = open(path.c_str(), O_RDWR | O_CLOEXEC);
            struct flock whole{};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            return file >= 0 && fcntl(file, F_SETLK, &whole) == 0;
        },
        [] {});
}

/// The save open in SQLite and read, as another program that shows what it holds would have it; closed, unchanged,
/// once the test lets go.
std::unique_ptr<HeldByAnotherProcess> ReadByAnotherProcess(const std::filesystem::path& path, int flags) {
    static sqlite3* file = nullptr;
    return std::make_unique<HeldByAnotherProcess>(
        [path, flags] {
            return sqlite3_open_v2(path.c_str(), &file, flags, nullptr) == SQLITE_OK &&
                   sqlite3_exec(file, "BEGIN; SELECT count(*) FROM preferences", nullptr, nullptr, nullptr) ==
                       SQLITE_OK;
        },
        [] {
            sqlite3_exec(file, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(file);
        });
}

constexpr const char* ChangeToNineGold = "UPDATE preferences SET value = 9 WHERE key = 'gold'";
/// Writes a page of the save and leaves it holding what it held.
constexpr const char* ChangeNothing =
    "INSERT INTO preferences VALUES ('other', 1); DELETE FROM preferences WHERE "
    "key = 'other'";

/// The save open in SQLite and read, as `ReadByAnotherProcess`; once the test lets go, `sql` is committed to it, and
/// it is closed, or left as a kill leaves it, its log beside the save.
std::unique_ptr<HeldByAnotherProcess> ReadThenWrittenByAnotherProcess(const std::filesystem::path& path,
                                                                      const char* sql, bool close) {
    static sqlite3* file = nullptr;
    return std::make_unique<HeldByAnotherProcess>(
        [path] {
            return sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                   sqlite3_exec(file, "BEGIN; SELECT count(*) FROM preferences", nullptr, nullptr, nullptr) ==
                       SQLITE_OK;
        },
        [sql, close] {
            sqlite3_exec(file, sql, nullptr, nullptr, nullptr);
            sqlite3_exec(file, "COMMIT", nullptr, nullptr, nullptr);
            if (close) sqlite3_close(file);
        });
}

// A save played read-only, as its file or folder took no writes at the start, is saved from the first commit after
// they do, with all that was played meanwhile; a damaged save that its copy stood in for is kept aside then.
TEST_F(Storage, ASavePlayedReadOnlyIsSavedOnceItsFolderAndFileTakeWritesAgain) {
    const std::filesystem::path save = folder / "preferences.db";
    const std::filesystem::path log = folder / "preferences.db-wal";
    using std::filesystem::perms;
    enum class Found { Whole, WithLog, Damaged, Empty };
    struct Case {
        const char* what;
        Found found;
        bool folderLocked;  ///< else the save alone may not be written
    };
    for (const auto& [what, found, folderLocked] :
         {Case{"a save that may not be written", Found::Whole, false},
          Case{"with the log that a kill left", Found::WithLog, false},
          Case{"a save without a log in a folder that takes no new files", Found::Whole, true},
          Case{"a damaged save played from its copy", Found::Damaged, true},
          Case{"an empty save played from its copy", Found::Empty, true}}) {
        SCOPED_TRACE(what);
        StartOverWithBlocksAndClose(60);
        Restart();
        Preferences::SetInt("gold", 5);
        Preferences::Commit();
        if (found == Found::WithLog) CommitSevenGoldAndKill();
        DestroyStatics();
        if (found == Found::Damaged || found == Found::Empty) {
            for (const char* journal : {"-wal", "-shm"})
                std::filesystem::remove(std::filesystem::path(save).concat(journal));
            WriteFile(save, found == Found::Damaged ? ReadFile(save).substr(0, 5000) : "");
        }
        const std::string before = ReadFile(save) + ReadFile(log);
        std::filesystem::permissions(folderLocked ? folder : save,
                                     folderLocked ? perms::owner_read | perms::owner_exec : perms::owner_read);
        {
            const WithoutOverride asAUser;
            StartReadOnlyAndPlay("won", 1);
            EXPECT_TRUE(ReadFile(save) + ReadFile(log) == before) << "nothing is written while it may not be";

            std::filesystem::permissions(folder, perms::owner_all);
            std::filesystem::permissions(save, perms::owner_read | perms::owner_write);
            Preferences::SetInt("won", 2);
            EXPECT_TRUE(Preferences::Commit());
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
            DestroyStatics();
        }
        EXPECT_EQ(std::filesystem::exists(folder / "preferences.damaged-1.db"), found == Found::Damaged);
        if (found == Found::Damaged)
            EXPECT_TRUE(ReadFile(folder / "preferences.damaged-1.db") == before) << "kept as it was found";
        const auto copy = PreferenceFile(CopyPath(), PreferenceFile::Access::Read).Load();
        EXPECT_EQ(std::get<int>(copy.at("won")), 2) << "the copy follows";
        Restart();
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
        EXPECT_EQ(Preferences::GetInt("won"), 2);
        EXPECT_EQ(Preferences::GetInt("gold"), found == Found::WithLog ? 7 : 5);
        EXPECT_EQ(Preferences::Keys().size(), 62u);
        Notices::Told(Preferences::RestoredNotice);
        Notices::Told(Preferences::RestoredFromEmptyNotice);
    }
}

// Writing allowed again does not make a save read-only at the start this game's to write: one that another program
// has changed meanwhile, or whose folder another copy of the game has taken, is left as it is, and the game is no
// longer told as one that may yet be saved.
TEST_F(Storage, ASavePlayedReadOnlyIsLeftAsItIsWhereItIsChangedOrTakenOnceWritesAreAllowed) {
    const std::filesystem::path save = folder / "preferences.db";
    using std::filesystem::perms;
    int otherLock = -1;
    const std::tuple<const char*, std::function<void()>, int> cases[] = {
        {"changed by another program",
         [&] {
             std::filesystem::remove(save);
             MakeOtherSave(save, 55);
         },
         55},
        // Written into the file that was read, of its size, as a copy made with its times kept would be.
        {"an older save copied over it",
         [&] {
             std::filesystem::copy_file(save, folder / "older.db");
             ExecuteOn(folder / "older.db", "UPDATE preferences SET value = 44 WHERE key = 'gold'");
             ASSERT_EQ(std::filesystem::file_size(folder / "older.db"), std::filesystem::file_size(save));
             WriteFile(save, ReadFile(folder / "older.db"));
             std::filesystem::last_write_time(save, std::filesystem::last_write_time(folder / "older.db"));
         },
         44},
        {"its folder taken by another copy of the game",
         [&] {
             std::filesystem::remove(folder / "lock");
             otherLock = open((folder / "lock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
             ASSERT_EQ(flock(otherLock, LOCK_EX | LOCK_NB), 0);
         },
         5},
    };
    for (const auto& [what, meanwhile, goldLeft] : cases) {
        SCOPED_TRACE(what);
        PlayReadOnlyThenAllowWriting([&] {
            meanwhile();
            Preferences::SetInt("gold", 7);
            EXPECT_FALSE(Preferences::Commit());
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Unavailable) << "the player is told so";
        });
        if (otherLock >= 0) close(std::exchange(otherLock, -1));
        EXPECT_EQ(GoldIn(save), goldLeft);
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.replaced-1.db"));
    }
}

// A save played read-only that is removed while the game runs holds nothing that the game in memory does not: it is
// written anew, as a save removed while saving is, by the next write or, where nothing is written, an idle frame.
TEST_F(Storage, ASavePlayedReadOnlyThatIsRemovedIsWrittenAnew) {
    const std::filesystem::path save = folder / "preferences.db";
    const std::filesystem::path shared = folder / "preferences.db-shm";
    for (const auto& [idle, sharedLeft] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(idle ? "while nothing is written" : "by the next write");
        SCOPED_TRACE(sharedLeft ? "another program's shared memory left" : "nothing left");
        StartOverWithGold();
        DestroyStatics();
        std::filesystem::permissions(save, std::filesystem::perms::owner_read);
        {
            const WithoutOverride asAUser;
            OpenFolder();
            Preferences::Open();
            ASSERT_EQ(Preferences::Status(), Preferences::SaveStatus::ReadOnly);
            std::filesystem::remove(save);
            std::filesystem::remove(folder / "preferences.db-wal");
            // A program that had the save open as it was removed leaves its shared memory behind.
            if (sharedLeft) WriteFile(shared, std::string(32768, '\0'));
            errors.clear();
            if (idle) {
                Time::BeginFrame(Preferences::CommitInterval);
                Preferences::CommitFrame();
            } else {
                Preferences::SetInt("gold", 6);
                EXPECT_TRUE(Preferences::Commit());
            }
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
            DestroyStatics();
        }
        const std::filesystem::path left = folder / "preferences.left-1.db-shm";
        if (sharedLeft) {
            EXPECT_TRUE(ReadFile(left) == std::string(32768, '\0')) << "kept for what it is";
            EXPECT_THAT(errors,
                        Contains(HasSubstr("journals left of the saved game without it are kept as " + left.string())));
            std::filesystem::remove(left);
        }
        EXPECT_THAT(errors, Not(Contains(HasSubstr("damaged"))));
        for (const char* wrong : {"preferences.damaged-1.db-shm", "preferences.replaced-1.db-shm"})
            EXPECT_FALSE(std::filesystem::exists(folder / wrong)) << wrong;
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), idle ? 5 : 6);
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.replaced-1.db"));
    }
}

// A save read read-only with the log a kill left, whose log alone is taken away before writing comes back, is not one
// that another program has open: it is written anew from the game, and the save left without its log is kept.
TEST_F(Storage, ASavePlayedReadOnlyWhoseLogIsRemovedIsWrittenAnew) {
    const std::filesystem::path save = folder / "preferences.db";
    StartOverWithGold();
    CommitSevenGoldAndKill();
    DestroyStatics();
    const std::string left = ReadFile(save);
    std::filesystem::permissions(save, std::filesystem::perms::owner_read);
    {
        const WithoutOverride asAUser;
        StartReadOnlyAndPlay("won", 1);
        EXPECT_EQ(Preferences::GetInt("gold"), 7);
        std::filesystem::remove(folder / "preferences.db-wal");
        std::filesystem::permissions(save, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        Preferences::SetInt("won", 2);
        EXPECT_TRUE(Preferences::Commit());
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
        DestroyStatics();
    }
    EXPECT_TRUE(ReadFile(folder / "preferences.replaced-1.db") == left) << "the save left is kept as it was";
    Restart();
    EXPECT_EQ(Preferences::GetInt("gold"), 7);
    EXPECT_EQ(Preferences::GetInt("won"), 2);
}

// A save that another program has open as writing comes back is not written while it does, and the game's frame does
// not wait for it; it is saved, with all that was played, once that program lets go of it unchanged.
TEST_F(Storage, ASavePlayedReadOnlyThatAnotherProgramHasOpenIsSavedOnceItLetsGo) {
    const std::filesystem::path save = folder / "preferences.db";
    using std::filesystem::perms;
    // Opened read-only, the other program leaves its empty log beside the save when it closes it.
    const std::pair<const char*, std::function<std::unique_ptr<HeldByAnotherProcess>()>> cases[] = {
        {"locked by another program", [&] { return LockedByAnotherProcess(save); }},
        {"read by another program", [&] { return ReadByAnotherProcess(save, SQLITE_OPEN_READWRITE); }},
        {"read by another program that opens it read-only",
         [&] { return ReadByAnotherProcess(save, SQLITE_OPEN_READONLY); }},
    };
    for (const auto& [what, hold] : cases) {
        SCOPED_TRACE(what);
        PlayReadOnlyThenAllowWriting([&] {
            auto other = hold();
            Preferences::SetInt("gold", 7);
            const auto started = std::chrono::steady_clock::now();
            EXPECT_FALSE(Preferences::Commit());
            EXPECT_FALSE(Preferences::Commit());
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << "nothing waits for it";
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::ReadOnly) << "nothing new is told";
            other.reset();
            EXPECT_TRUE(Preferences::Commit());
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
        });
        EXPECT_EQ(GoldIn(save), 7);
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 7);
    }
}

// A save that another program holds as the game starts is the player's own game, played read-only without waiting for
// that program: it is saved, with all that was played, once the program lets go of it unchanged, and left as it is
// where the program changed it.
TEST_F(Storage, ASaveHeldByAnotherProgramAtTheStartIsPlayedReadOnlyAndSavedOnceItLetsGo) {
    const std::filesystem::path save = folder / "preferences.db";
    const auto readThenWrite = [&] { return ReadThenWrittenByAnotherProcess(save, ChangeToNineGold, true); };
    // Killed, the program leaves its commits in its log, and its log beside the save.
    const auto killedChanging = [&] { return ReadThenWrittenByAnotherProcess(save, ChangeToNineGold, false); };
    const auto killedUnchanged = [&] { return ReadThenWrittenByAnotherProcess(save, ChangeNothing, false); };
    struct Case {
        const char* what;
        std::function<std::unique_ptr<HeldByAnotherProcess>()> hold;
        bool withLog;
        int goldAfter;  // at the next start: 8 where what was played is saved
    };
    const Case cases[] = {
        {"read by another program", [&] { return ReadByAnotherProcess(save, SQLITE_OPEN_READWRITE); }, false, 8},
        {"read by another program that opens it read-only",
         [&] { return ReadByAnotherProcess(save, SQLITE_OPEN_READONLY); }, true, 8},
        // Closing it, the program copies the log into the save: the file changes, what it holds does not.
        {"read by another program, with the log that a kill left",
         [&] { return ReadByAnotherProcess(save, SQLITE_OPEN_READWRITE); }, true, 8},
        {"locked by another program", [&] { return LockedByAnotherProcess(save); }, false, 8},
        {"locked by another program, with the log that a kill left", [&] { return LockedByAnotherProcess(save); }, true,
         8},
        {"read and then changed by another program", readThenWrite, false, 9},
        {"read, changed and then killed", killedChanging, false, 9},
        {"read, changed and then killed, with the log that a kill left", killedChanging, true, 9},
        {"read, written with what it held and then killed", killedUnchanged, false, 8},
        {"read, written with what it held and then killed, with the log that a kill left", killedUnchanged, true, 8},
    };
    for (const auto& [what, hold, withLog, goldAfter] : cases) {
        SCOPED_TRACE(what);
        StartOverWithGold();
        if (withLog) {
            CommitSevenGoldAndKill();
            ASSERT_GT(std::filesystem::file_size(folder / "preferences.db-wal"), 0u);
        }
        DestroyStatics();
        {
            auto holder = hold();
            const auto opening = std::chrono::steady_clock::now();
            Restart();
            // The game has no window until the save is open: a save still held is played, not waited on.
            EXPECT_LT(std::chrono::steady_clock::now() - opening, std::chrono::milliseconds(1500));
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::ReadOnly) << "the player's own game";
            EXPECT_EQ(Preferences::GetInt("gold"), withLog ? 7 : 5);
            Preferences::SetInt("gold", 8);
            const auto started = std::chrono::steady_clock::now();
            EXPECT_FALSE(Preferences::Commit());
            EXPECT_FALSE(Preferences::Commit());
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << "nothing waits for it";
        }
        CommitOnceLetGo(goldAfter);
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), goldAfter);
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.damaged-1.db"));
    }
}

// A save played read-only, with the log that a kill left, is made writable while another program has it open: where
// that program copies the log into the save as it closes it, or is killed with commits that change nothing, what was
// played is saved; where it is killed with a change of its own, its change is kept and the player told.
TEST_F(Storage, ASavePlayedReadOnlyIsTakenUpOverALogThatAnotherProgramOnlyCopiedInOrLeft) {
    const std::filesystem::path save = folder / "preferences.db";
    struct Case {
        const char* what;
        const char* sql;
        bool close;
        int goldAfter;  // at the next start: 8 where what was played is saved
    };
    const Case cases[] = {
        {"read, the log copied in as it closes", "SELECT 1", true, 8},
        {"written with what it held, and killed", ChangeNothing, false, 8},
        {"changed, and killed", ChangeToNineGold, false, 9},
    };
    for (const auto& [what, sql, close, goldAfter] : cases) {
        SCOPED_TRACE(what);
        StartOverWithGold();
        CommitSevenGoldAndKill();
        std::filesystem::permissions(save, std::filesystem::perms::owner_read);
        {
            const WithoutOverride asAUser;
            StartReadOnlyAndPlay("gold", 8);
            EXPECT_EQ(Preferences::GetInt("gold"), 8);
            std::filesystem::permissions(save,
                                         std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            {
                const auto other = ReadThenWrittenByAnotherProcess(save, sql, close);
                EXPECT_FALSE(Preferences::Commit());
                EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::ReadOnly);
            }
            CommitOnceLetGo(goldAfter);
        }
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), goldAfter);
    }
}

// A program that still has the save open is never written under once it has changed the log, whether it holds it in
// the middle of a write, in an exclusive transaction or between two reads: the game plays on read-only, and saves all
// that was played once that program lets go, the save held at the start or made writable with a kill's log.
TEST_F(Storage, ASaveThatAnotherProgramStillHasOpenIsNeverWrittenUnder) {
    const std::filesystem::path save = folder / "preferences.db";
    const std::filesystem::path log = folder / "preferences.db-wal";
    // Commits a change that leaves the values as they were, so that the log differs from the one found, and holds on.
    const auto committedAndHolding = [&](const char* sql) {
        static sqlite3* file = nullptr;
        return std::make_unique<HeldByAnotherProcess>(
            [&save, sql] {
                return sqlite3_open_v2(save.c_str(), &file, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                       sqlite3_exec(file, ChangeNothing, nullptr, nullptr, nullptr) == SQLITE_OK &&
                       sqlite3_exec(file, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
            },
            [] {
                sqlite3_exec(file, "ROLLBACK", nullptr, nullptr, nullptr);
                sqlite3_close(file);
            });
    };
    const std::pair<const char*, const char*> holders[] = {
        {"in the middle of a write", "BEGIN; UPDATE preferences SET value = 9 WHERE key = 'gold'"},
        {"in an exclusive transaction", "BEGIN EXCLUSIVE"},
        {"between two reads", "SELECT count(*) FROM preferences"},
    };
    for (const auto& [what, sql] : holders) {
        for (const bool atTheStart : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, {}", what, atTheStart ? "held at the start" : "made writable"));
            StartOverWithGold();
            CommitSevenGoldAndKill();
            std::optional<WithoutOverride> asAUser;
            if (atTheStart) {
                // Another reader holds it as the game starts, and lets go once this one has changed the log.
                auto first = ReadByAnotherProcess(save, SQLITE_OPEN_READWRITE);
                Restart();
                EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::ReadOnly);
                Preferences::SetInt("gold", 8);
                EXPECT_FALSE(Preferences::Commit());
            } else {
                std::filesystem::permissions(save, std::filesystem::perms::owner_read);
                asAUser.emplace();
                StartReadOnlyAndPlay("gold", 8);
                std::filesystem::permissions(save,
                                             std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            }
            auto holder = committedAndHolding(sql);
            const std::string saveHeld = ReadFile(save);
            const std::string logHeld = ReadFile(log);
            for (int frame = 0; frame < 3; ++frame) {
                EXPECT_FALSE(Preferences::Commit());
                EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::ReadOnly) << "saved once it lets go";
            }
            EXPECT_EQ(ReadFile(save), saveHeld) << "nothing is written under it";
            EXPECT_EQ(ReadFile(log), logHeld) << "nothing is written under it";
            holder.reset();
            EXPECT_TRUE(Preferences::Commit());
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
            DestroyStatics();
            asAUser.reset();
            Restart();
            EXPECT_EQ(Preferences::GetInt("gold"), 8);
        }
    }
}

// A program that read the save while it was read-only leaves its log behind, empty and read-only: made writable, while
// played or before the start, the save is saved all the same, the empty log kept aside. A log with anything in it that
// may not be written is never touched: the save is played read-only, and saved once the log can be written.
TEST_F(Storage, ASaveWhoseLogCannotBeWrittenIsReadOnlyUntilItCanUnlessTheLogIsEmpty) {
    const std::filesystem::path save = folder / "preferences.db";
    const std::filesystem::path log = folder / "preferences.db-wal";
    using std::filesystem::perms;
    const auto leaveEmptyLog = [&] {
        WriteFile(log, "");
        WriteFile(folder / "preferences.db-shm", std::string(32768, '\0'));
        for (const char* journal : {"-wal", "-shm"})
            std::filesystem::permissions(folder / ("preferences.db" + std::string(journal)), perms::owner_read);
    };
    for (const bool atTheStart : {false, true}) {
        SCOPED_TRACE(atTheStart ? "an empty log left by a reader, the save made writable before the start"
                                : "an empty log left by a reader while the save is played read-only");
        const auto saveSeven = [] {
            Preferences::SetInt("gold", 7);
            EXPECT_TRUE(Preferences::Commit());
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
        };
        if (atTheStart) {
            StartOverWithGold();
            DestroyStatics();
            leaveEmptyLog();
            const WithoutOverride asAUser;
            Restart();
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving) << "the save takes writes from the start";
            EXPECT_EQ(Preferences::GetInt("gold"), 5);
            saveSeven();
            DestroyStatics();
        } else {
            PlayReadOnlyThenAllowWriting([&] {
                leaveEmptyLog();
                saveSeven();
            });
        }
        const std::filesystem::path aside = folder / "preferences.empty-1.db-wal";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(std::filesystem::file_size(aside), 0u);
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 7);
        DestroyStatics();
        std::filesystem::remove(aside);
    }
    {
        SCOPED_TRACE("an empty log left by a reader that still has the save open as the game starts");
        StartOverWithGold();
        DestroyStatics();
        std::filesystem::permissions(save, perms::owner_read);
        {
            const WithoutOverride asAUser;
            auto reader = ReadByAnotherProcess(save, SQLITE_OPEN_READONLY);
            ASSERT_EQ(std::filesystem::file_size(log), 0u);
            std::filesystem::permissions(save, perms::owner_read | perms::owner_write);
            Restart();
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::ReadOnly) << "the player's own game, read-only";
            EXPECT_EQ(Preferences::GetInt("gold"), 5);
            Preferences::SetInt("gold", 7);
            EXPECT_FALSE(Preferences::Commit());
            reader.reset();
            EXPECT_TRUE(Preferences::Commit()) << "saved once the reader lets go";
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
            DestroyStatics();
        }
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 7);
        DestroyStatics();
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("preferences.empty-")) std::filesystem::remove(entry);
        }
    }
    {
        SCOPED_TRACE("a log with the last commit in it");
        StartOverWithGold();
        CommitSevenGoldAndKill();
        DestroyStatics();
        const std::string logged = ReadFile(log);
        ASSERT_FALSE(logged.empty());
        std::filesystem::permissions(save, perms::owner_read);
        std::filesystem::permissions(log, perms::owner_read);
        {
            const WithoutOverride asAUser;
            StartReadOnlyAndPlay("won", 1);
            std::filesystem::permissions(save, perms::owner_read | perms::owner_write);
            Preferences::SetInt("won", 2);
            EXPECT_FALSE(Preferences::Commit());
            EXPECT_FALSE(Preferences::Commit());
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::ReadOnly);
            DestroyStatics();
        }
        EXPECT_TRUE(ReadFile(log) == logged) << "the log is left as it is";
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.empty-1.db-wal"));
        std::filesystem::permissions(log, perms::owner_read | perms::owner_write);
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 7);
    }
    {
        SCOPED_TRACE("a log with the last commit in it, the save alone writable at the start");
        StartOverWithGold();
        CommitSevenGoldAndKill();
        DestroyStatics();
        const std::string logged = ReadFile(log);
        std::filesystem::permissions(log, perms::owner_read);
        {
            const WithoutOverride asAUser;
            Restart();
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::ReadOnly) << "told as it is";
            EXPECT_EQ(Preferences::GetInt("gold"), 7);
            Preferences::SetInt("won", 2);
            EXPECT_FALSE(Preferences::Commit());
            EXPECT_TRUE(ReadFile(log) == logged) << "the log is left as it is";
            std::filesystem::permissions(log, perms::owner_read | perms::owner_write);
            EXPECT_TRUE(Preferences::Commit());
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving);
            DestroyStatics();
        }
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), 7);
        EXPECT_EQ(Preferences::GetInt("won"), 2);
    }
}

// The start reads damage without writing: a damaged save that its folder does not let be set aside is told as damaged,
// not as one in use, and the new game is saved, the damaged save set aside, once the folder takes files.
TEST_F(Storage, ADamagedSaveThatCannotBeSetAsideYetIsToldAsDamagedAndSetAsideOnceItCan) {
    const std::filesystem::path save = folder / "preferences.db";
    using std::filesystem::perms;
    const std::string damaged = SaveSixtyBlocksAndClose().substr(0, 5000);
    std::filesystem::remove(CopyPath());
    for (const char* journal : {"-wal", "-shm"}) std::filesystem::remove(std::filesystem::path(save).concat(journal));
    WriteFile(save, damaged);
    std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec);
    {
        const WithoutOverride asAUser;
        OpenFolder();
        Preferences::Open();
        EXPECT_TRUE(Preferences::Keys().empty()) << "a new game";
        EXPECT_TRUE(Notices::IsPending(Preferences::SetAsideNotice));
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Failing);
        EXPECT_TRUE(Preferences::IsWritingRefused());
        Preferences::SetInt("gold", 7);
        EXPECT_FALSE(Preferences::Commit());
        EXPECT_TRUE(ReadFile(save) == damaged);
        std::filesystem::permissions(folder, perms::owner_all);
        EXPECT_TRUE(Preferences::Commit());
        DestroyStatics();
    }
    EXPECT_EQ(ReadFile(folder / "preferences.damaged-1.db"), damaged) << "kept as it was";
    Restart();
    EXPECT_EQ(Preferences::GetInt("gold"), 7);
    EXPECT_EQ(Preferences::Keys().size(), 1u);
    Notices::Told(Preferences::SetAsideNotice);
}

using Change = std::pair<const char*, std::function<void()>>;

/// The save taken from under the game: removed with its log, with its whole folder, or another save moved in its place.
std::vector<Change> SaveTakenAway(const std::filesystem::path& folder, std::function<void()> removeFolder) {
    return {
        {"the save removed",
         [folder] {
             std::filesystem::remove(folder / "preferences.db");
             std::filesystem::remove(folder / "preferences.db-wal");
         }},
        {"the folder removed", std::move(removeFolder)},
        // Its log stays beside the name, and is the game's own.
        {"another save moved in",
         [folder] {
             MakeOtherSave(folder / "other.db", 77);
             std::filesystem::rename(folder / "other.db", folder / "preferences.db");
         }},
    };
}

TEST_F(Storage, ASaveRemovedOrReplacedWhilePlayingIsWrittenAnewAndWhatTookItsPlaceKept) {
    std::vector<Change> cases = SaveTakenAway(folder, [&] { RemoveFolderUnderTheGame(); });
    // The same file, written over as a copy does: the game's log would be read into the other's pages.
    cases.emplace_back("another save copied in", [&] {
        MakeOtherSave(folder / "other.db", 77);
        std::filesystem::copy_file(folder / "other.db", folder / "preferences.db",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(folder / "other.db");
    });
    cases.emplace_back("a damaged file copied in",
                       [&] { WriteFile(folder / "preferences.db", std::string(20000, 'x')); });
    // A program that tried to open the save leaves its shared memory, which stays when the save is removed.
    cases.emplace_back("the save removed, another's shared memory left", [&] {
        std::filesystem::remove(folder / "preferences.db");
        std::filesystem::remove(folder / "preferences.db-wal");
        WriteFile(folder / "preferences.db-shm", std::string(32768, '\0'));
    });
    for (const auto& [change, make] : cases) {
        DestroyStatics();
        std::filesystem::remove_all(folder);
        Restart();
        Preferences::SetInt("gold", 5);
        Preferences::SetInt("level", 3);
        ASSERT_TRUE(Preferences::Commit());
        errors.clear();
        // A file's times tick a few milliseconds at a time: a copy in the same tick as the commit would pass for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        make();
        Preferences::SetInt("gold", 6);
        EXPECT_TRUE(Preferences::Commit()) << change;
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Saving) << change;
        EXPECT_THAT(errors, testing::Contains(testing::AnyOf(HasSubstr("was removed while the game ran"),
                                                             HasSubstr("was replaced while the game ran"))))
            << change;
        if (std::string_view(change).ends_with("shared memory left")) {
            EXPECT_THAT(errors, Not(Contains(HasSubstr("was replaced while the game ran"))));
            EXPECT_TRUE(std::filesystem::exists(folder / "preferences.left-1.db-shm"));
        }

        DestroyStatics();
        // The next copy of the game is not refused: the folder was locked again.
        errors.clear();
        Restart();
        EXPECT_THAT(errors, ElementsAre()) << change;
        EXPECT_EQ(Preferences::GetInt("gold"), 6) << change;
        EXPECT_EQ(Preferences::GetInt("level"), 3) << change;
        const std::filesystem::path aside = folder / "preferences.replaced-1.db";
        if (std::string_view(change).starts_with("another save")) {
            EXPECT_EQ(GoldIn(aside), 77) << change;
        } else if (std::string_view(change).starts_with("a damaged")) {
            EXPECT_EQ(ReadFile(aside), std::string(20000, 'x')) << change;
        } else {
            EXPECT_FALSE(std::filesystem::exists(aside)) << change;
        }
    }
}

TEST_F(Storage, AnotherSaveCopiedOverOursWhileTheCloseWaitsForTheCopyIsKeptAsItWas) {
    SaveBlocks(8000);
    Restart();
    bool duringTheWait = false;
    for (int attempt = 0; attempt < 5 && !duringTheWait; ++attempt) {
        SCOPED_TRACE(attempt);
        MakeOtherSave(folder / "other.db", 77);
        const std::string other = ReadFile(folder / "other.db");
        Preferences::SetInt("gold", 5 + attempt);
        ASSERT_TRUE(Preferences::Commit());
        // Once the copy is under way and the close waits for it, past the tick of the file's times.
        std::thread copier([&] {
            const auto draft = folder / "preferences.backup.draft.db";
            for (int wait = 0; wait < 2000 && !std::filesystem::exists(draft); ++wait)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::filesystem::copy_file(folder / "other.db", folder / "preferences.db",
                                       std::filesystem::copy_options::overwrite_existing);
            duringTheWait = std::filesystem::exists(draft);
        });
        DestroyStatics();
        copier.join();
        errors.clear();
        Restart();
        if (!duringTheWait) continue;
        EXPECT_EQ(Preferences::GetInt("gold"), 5 + attempt);
        EXPECT_TRUE(Preferences::HasKey(BlockKey(7999)));
        EXPECT_EQ(ReadFile(folder / "preferences.replaced-1.db"), other) << "the other save is kept as it was";
        EXPECT_THAT(errors, ElementsAre());
    }
    EXPECT_TRUE(duringTheWait) << "the copy was written before the other save came";
}

TEST_F(Storage, ASaveWhoseLogIsRemovedWhilePlayingIsWrittenAnewBeforeAKill) {
    StartOverWithGold();
    // Killed: nothing is closed, so nothing more is copied into the file.
    ASSERT_TRUE(PlayedToAKill([&] {
        Preferences::SetInt("gold", 6);
        const bool first = Preferences::Commit();
        // The commits since the last copy into the file are in the log alone.
        std::filesystem::remove(folder / "preferences.db-wal");
        Preferences::SetInt("gold", 7);
        return first && Preferences::Commit();
    }));
    Restart();
    EXPECT_EQ(Preferences::GetInt("gold"), 7);
}

// A player idling in a menu writes nothing: the save taken from under the game is still written anew within a
// quarter of a second, so that a kill after that finds the game, not a new one or another's. Where the disk has no room
// for it then, the idle frames leave the folder alone for seconds while nothing changes in it, and it is written as
// soon as room is made in it.
TEST_F(Storage, ASaveRemovedOrReplacedWhileNothingIsWrittenIsWrittenAnewBeforeAKill) {
    for (const bool noRoomAtFirst : {false, true}) {
        for (const auto& [change, make] : SaveTakenAway(folder, [&] { RemoveFolderUnderTheGame(); })) {
            SCOPED_TRACE(noRoomAtFirst ? "no room at first" : "room");
            StartOverWithGold();
            EXPECT_TRUE(PlayedToAKill([&] {
                // A frame's write reaches only the system's cache; the idle frames after it leave the save as it is.
                Preferences::SetInt("level", 3);
                Preferences::CommitFrame();
                const std::string before = ReadFile(folder / "preferences.db");
                for (int frame = 0; frame < 3; ++frame) {
                    Time::BeginFrame(Preferences::CommitInterval);
                    Preferences::CommitFrame();
                }
                const bool untouched = ReadFile(folder / "preferences.db") == before;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                make();
                bool failed = false;
                bool leftAlone = true;
                if (noRoomAtFirst) {
                    const FullDisk noRoom(0);
                    Time::BeginFrame(Preferences::CommitInterval);
                    Preferences::CommitFrame();
                    failed = Preferences::Status() == Preferences::SaveStatus::Failing;
                    // What the player will remove to make room: the limit stands for a full disk, whose room made in
                    // the folder is seen by the folder's change. A change is tried at once.
                    std::ofstream(folder / "old notes").close();
                    Time::BeginFrame(Preferences::CommitInterval);
                    Preferences::CommitFrame();
                    // Each draft of the save made or removed while the disk stays full is a try; the copy may still
                    // be written meanwhile, on its own. Where nothing changes in the folder, the next is seconds away.
                    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
                    inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_TO);
                    for (int frame = 0; frame < 16; ++frame) {
                        Time::BeginFrame(Preferences::CommitInterval);
                        Preferences::CommitFrame();
                    }
                    alignas(inotify_event) char events[16384];
                    for (ssize_t size; (size = read(watch, events, sizeof events)) > 0;) {
                        for (ssize_t at = 0; at < size;) {
                            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                            const std::string_view name = event->len > 0 ? event->name : "";
                            leftAlone = leftAlone && !name.starts_with("preferences.draft") &&
                                        !name.starts_with("preferences.new") && !name.starts_with("preferences.db");
                            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                        }
                    }
                    leftAlone = leftAlone && Preferences::Status() == Preferences::SaveStatus::Failing;
                    close(watch);
                    std::filesystem::remove(folder / "old notes");
                }
                Time::BeginFrame(Preferences::CommitInterval);
                Preferences::CommitFrame();
                return untouched && failed == noRoomAtFirst && leftAlone &&
                       Preferences::Status() == Preferences::SaveStatus::Saving;
            })) << change;
            errors.clear();
            Restart();
            EXPECT_THAT(errors, ElementsAre()) << change;
            EXPECT_EQ(Preferences::GetInt("gold"), 5) << change;
            EXPECT_EQ(Preferences::GetInt("level"), 3) << change;
            if (std::string_view(change).starts_with("another save")) {
                EXPECT_EQ(GoldIn(folder / "preferences.replaced-1.db"), 77) << change;
            }
        }
    }
}

TEST_F(Storage, WhatTookTheNameOfTheSaveStaysThereUntilTheGameIsWrittenWholeBesideIt) {
    const struct {
        const char* change;
        std::function<void()> make;
        int goldAtTheNextStart;
    } cases[] = {
        // A backup of the save put back, as a tool does it: written beside it, then renamed over it.
        {"the save put back from a backup",
         [&] {
             std::filesystem::copy_file(folder / "preferences.db", folder / "backup.db");
             std::filesystem::rename(folder / "backup.db", folder / "preferences.db");
         },
         5},
        {"another save moved in",
         [&] {
             MakeOtherSave(folder / "other.db", 77);
             std::filesystem::rename(folder / "other.db", folder / "preferences.db");
         },
         77},
    };
    for (const auto& [change, make, goldAtTheNextStart] : cases) {
        SCOPED_TRACE(change);
        StartOverWithGold();
        // Closed, so that the file holds the whole save without its log.
        Restart();
        make();
        {
            const FullDisk noRoom(0);
            Preferences::SetInt("gold", 6);
            EXPECT_FALSE(Preferences::Commit());
            EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Failing);
            // Closed before there is room again: the game in memory cannot be kept.
            DestroyStatics();
        }
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), goldAtTheNextStart);
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.replaced-1.db"));
    }
}

TEST_F(Storage, ASaveTakenOverByAnotherCopyWhilePlayingIsLeftToIt) {
    const std::pair<const char*, std::function<void()>> moments[] = {
        {"while its save was in place", [] {}},
        // Written anew as soon as there is room; the folder is taken before then.
        {"while its removed save could not be written anew",
         [&] {
             std::filesystem::remove(folder / "preferences.db");
             std::filesystem::remove(folder / "preferences.db-wal");
             const FullDisk noRoom(0);
             Preferences::SetInt("gold", 6);
             EXPECT_FALSE(Preferences::Commit());
             EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Failing);
         }},
    };
    for (const auto& [moment, before] : moments) {
        SCOPED_TRACE(moment);
        StartOverWithGold();
        before();
        // The folder removed, and another copy of the game started on it afresh.
        RemoveFolderUnderTheGame();
        std::filesystem::create_directory(folder);
        const int otherLock = open((folder / "lock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(flock(otherLock, LOCK_EX | LOCK_NB), 0);
        MakeOtherSave(folder / "preferences.db", 55);
        errors.clear();

        Preferences::SetInt("gold", 7);
        EXPECT_FALSE(Preferences::Commit());
        EXPECT_EQ(Preferences::Status(), Preferences::SaveStatus::Unavailable);
        EXPECT_FALSE(Preferences::IsSaved());
        EXPECT_THAT(errors, ElementsAre(HasSubstr("taken over by another copy")));
        Preferences::SetInt("gold", 8);
        EXPECT_FALSE(Preferences::Commit());
        DestroyStatics();
        EXPECT_EQ(GoldIn(folder / "preferences.db"), 55);
        // The other's lock and save, and nothing of this game's.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
        close(otherLock);
    }
}

TEST_F(Storage, ACopyUnderWayNeverTouchesAFolderMadeAnewInPlaceOfItsOwn) {
    // A save large enough that its copy takes a while, and the folder removed while it is written.
    SaveBlocks(4000);
    const std::filesystem::path draft = folder / "preferences.backup.draft.db";
    for (int waited = 0; waited < 2000 && !std::filesystem::exists(draft); ++waited) usleep(1000);
    RemoveFolderUnderTheGame();
    // Another copy of the game started on it afresh, and writing a copy of its own.
    std::filesystem::create_directory(folder);
    const int otherLock = open((folder / "lock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(flock(otherLock, LOCK_EX | LOCK_NB), 0);
    WriteFile(draft, "the other game's draft");
    WriteFile(CopyPath(), "the other game's copy");
    DestroyStatics();
    EXPECT_EQ(ReadFile(draft), "the other game's draft");
    EXPECT_EQ(ReadFile(CopyPath()), "the other game's copy");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 3) << "nothing of this game's";
    close(otherLock);
}

TEST_F(Storage, ALinkInPlaceOfADraftIsReplacedNotWrittenThrough) {
    const std::filesystem::path outside = folder.parent_path() / (folder.filename().string() + "-outside");
    WriteFile(outside, "another program's");
    std::filesystem::create_symlink(outside, folder / "Revenue.new");

    EXPECT_TRUE(DataFolder::Write("Revenue", "ours"));
    EXPECT_EQ(ReadFile(outside), "another program's");
    EXPECT_EQ(DataFolder::Read("Revenue"), "ours");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "Revenue"));

    // The copy's draft, which the game writes over where it is its own: not where it is a link of either kind.
    const std::filesystem::path draft = folder / "preferences.backup.draft.db";
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "a hard link" : "a symbolic link");
        hard ? std::filesystem::create_hard_link(outside, draft) : std::filesystem::create_symlink(outside, draft);
        Preferences::SetInt("gold", hard ? 2 : 1);
        ASSERT_TRUE(Preferences::Commit());
        DestroyStatics();
        EXPECT_EQ(ReadFile(outside), "another program's");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(draft)));
        WriteFile(folder / "preferences.db", "x");
        Restart();
        EXPECT_EQ(Preferences::GetInt("gold"), hard ? 2 : 1) << "the copy is whole";
        Notices::Told(Preferences::RestoredNotice);
    }
    std::filesystem::remove(outside);
}

TEST_F(Storage, AHugeListOfNoticesIsReadInAMoment) {
    std::string names;
    for (int line = 0; line < 200'000; ++line) names += fmt::format("notice-{}\n", line);
    names += "notice-7\n";
    ASSERT_TRUE(DataFolder::Write("notices.txt", names));
    DestroyStatics();
    OpenFolder();

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Notices::IsPending("notice-199999"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    Notices::Told("notice-7");
    EXPECT_FALSE(Notices::IsPending("notice-7")) << "a name written twice is one notice";
}

TEST(DataFolderPath, ComesFromAnAbsoluteDataHomeOrHome) {
    struct Case {
        const char* data;
        const char* home;
        std::filesystem::path expected;
    };
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::filesystem::path own = std::filesystem::path(account->pw_dir) / ".local/share/ironhowl";
    const Case cases[] = {
        {"/data", "/home/a", "/data/ironhowl"},
        {"", "/home/a", "/home/a/.local/share/ironhowl"},
        // A relative folder would follow the working folder: the game would save in a new place wherever it started.
        {"data", "/home/a", "/home/a/.local/share/ironhowl"},
        {nullptr, nullptr, own},
        {"data", "home", own},
        // Saves already made there stay where they were found: a player who started from here finds the same game.
        {"kept", "/home/a", "kept/ironhowl"},
        {nullptr, "kept-home", "kept-home/.local/share/ironhowl"},
        {"", nullptr, ".local/share/ironhowl"},
    };
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto set = [](const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    const auto data = keep("XDG_DATA_HOME");
    const auto home = keep("HOME");
    const std::filesystem::path working = std::filesystem::current_path();
    const TemporaryFolder here;
    std::filesystem::current_path(here.Path());
    for (const Case& item : cases) {
        set("XDG_DATA_HOME", item.data);
        set("HOME", item.home);
        // A relative place is one where a game was saved before.
        const std::filesystem::path expected = here.Path() / item.expected;
        if (!item.expected.is_absolute()) std::filesystem::create_directories(expected);
        EXPECT_EQ(DataFolder::DefaultPath(), expected)
            << (item.data ? item.data : "(unset)") << ", " << (item.home ? item.home : "(unset)");
    }
    std::filesystem::current_path(working);
    set("XDG_DATA_HOME", data ? data->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}
