#include "engine/storage/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Notices.h"
#include "engine/storage/PreferenceFile.h"

namespace fs = std::filesystem;

namespace Engine::Preferences {
namespace {

constexpr const char* FileName = "preferences.db";
/// A save being written anew in place of a damaged one: unfinished until it is renamed to `RewrittenName`.
constexpr const char* DraftName = "preferences.draft.db";
/// A save written anew, whole, to take the place of a damaged one.
constexpr const char* RewrittenName = "preferences.new.db";
/// A whole copy of the save, from which a save found damaged at start is played.
constexpr const char* CopyName = "preferences.backup.db";
/// A copy being written: unfinished until it is renamed to `CopyName`.
constexpr const char* CopyDraftName = "preferences.backup.draft.db";
/// Real seconds between tries to write anew, while idle, a save that its folder showed no change to take.
constexpr float OwedRetryInterval = 5.0f;
/// The journals before the database, so that a kill between two renames never leaves a database beside another's log.
constexpr std::array<const char*, 3> Suffixes = {"-wal", "-shm", ""};

using Reach = PreferenceFile::Reach;

fs::path WithSuffix(const fs::path& path, const char* suffix) { return fs::path(path).concat(suffix); }

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

bool ExistsWithJournals(const fs::path& path) {
    return std::ranges::any_of(Suffixes, [&](const char* suffix) { return Exists(WithSuffix(path, suffix)); });
}

/// Whether the file holds a byte, or is other than a file (or cannot be looked up).
bool HoldsAnythingIn(const fs::path& file) {
    struct stat found{};
    if (lstat(file.c_str(), &found) != 0) return errno != ENOENT;
    return !S_ISREG(found.st_mode) || found.st_size > 0;
}

/// Whether the database or one of its journals holds a byte, or is other than a file: what might be a save.
bool HoldsAnything(const fs::path& path) {
    return std::ranges::any_of(Suffixes, [&](const char* suffix) { return HoldsAnythingIn(WithSuffix(path, suffix)); });
}

[[noreturn]] void FailOnFile(std::string_view what, const fs::path& path, int reason) {
    throw PreferenceFile::Error(fmt::format("cannot {} {}: {}", what, path.string(), std::strerror(reason)),
                                PreferenceFile::Fault::Failed, reason);
}

void Move(const fs::path& from, const fs::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) FailOnFile("rename", from, errno);
}

/// Renames a file to a name that nothing has, never replacing another file.
void MoveToFreeName(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    // A file system that cannot promise it: the name was seen to be free, and this process holds the folder.
    if (errno == EINVAL || errno == ENOSYS) return Move(from, to);
    FailOnFile("set aside", from, errno);
}

void Remove(const fs::path& path) {
    if (unlink(path.c_str()) != 0 && errno != ENOENT) FailOnFile("remove", path, errno);
}

void RemoveWithJournals(const fs::path& path) {
    for (const char* suffix : Suffixes) Remove(WithSuffix(path, suffix));
}

/// Whether `aside` holds what a kill left of setting `path` aside under its name: the journals that go first, and not
/// the database, which is still at `path` with the journals not yet moved, or empty: the start that finds the database
/// reads it before it sets it aside, which makes an empty log beside it. Each journal was given the database's time of
/// writing as it went (`SetAside`), and the database has not been written since: journals left there otherwise (a save
/// played on without them, whose file was removed since, or one brought back from elsewhere) are of another state of
/// the save, and a log read with a file that moved on from it would be copied into it as if it were its own. Only the
/// two files' own times are compared, never a time with the clock's, so a clock moved meanwhile changes nothing.
bool SetAsideInPart(const fs::path& path, const fs::path& aside) {
    struct stat database{};
    if (Exists(aside) || lstat(path.c_str(), &database) != 0) return false;
    bool moved = false;
    bool left = false;
    for (const char* journal : {"-wal", "-shm"}) {
        struct stat found{};
        const bool there = lstat(WithSuffix(aside, journal).c_str(), &found) == 0;
        const bool here = HoldsAnythingIn(WithSuffix(path, journal));
        const bool stamped = std::tie(found.st_mtim.tv_sec, found.st_mtim.tv_nsec) ==
                             std::tie(database.st_mtim.tv_sec, database.st_mtim.tv_nsec);
        if (there && (left || here || !stamped)) return false;
        moved = moved || there;
        left = left || here;
    }
    return moved;
}

/// Gives the journal the database's time of writing, by which a kill before the database follows it is told.
void StampAsJournalOf(const fs::path& journal, const timespec& written) {
    const timespec times[] = {{0, UTIME_OMIT}, written};
    // Without it the journal is only not joined again, and both are kept.
    if (utimensat(AT_FDCWD, journal.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        Log::Warning("Cannot mark {} as the journal of its database ({}).", journal.string(), std::strerror(errno));
}

/// Renames the database and its journals to the first "preferences.damaged-N.db" (or another word than damaged) that
/// no file of the three has, or to the one that a kill left half set aside: the database goes with its log, which may
/// hold the last commits made to it.
fs::path SetAside(const fs::path& path, std::string_view why = "damaged") {
    fs::path aside;
    int number = 0;
    bool joining = false;
    do {
        aside = fs::path(path).replace_extension(fmt::format(".{}-{}.db", why, ++number));
    } while (ExistsWithJournals(aside) && !(joining = SetAsideInPart(path, aside)));

    struct stat database{};
    const bool withDatabase = lstat(path.c_str(), &database) == 0;
    for (const char* suffix : Suffixes) {
        const fs::path from = WithSuffix(path, suffix);
        if (!Exists(from)) continue;
        // An empty journal made since holds nothing: the one set aside before is the database's own.
        if (joining && Exists(WithSuffix(aside, suffix))) {
            Remove(from);
            continue;
        }
        if (*suffix && withDatabase && !joining) StampAsJournalOf(from, database.st_mtim);
        MoveToFreeName(from, WithSuffix(aside, suffix));
    }
    return aside;
}

/// Whether files can be made in the folder.
bool TakesNewFiles(const fs::path& folder) { return !RefusesAccess(folder, W_OK | X_OK); }

/// Whether the save or its folder may not be written to (`IsRefusal`), rather than the disk being full or failing.
bool MayNotWrite(const fs::path& save) {
    return RefusesAccess(save.parent_path(), W_OK | X_OK) || (Exists(save) && RefusesAccess(save, W_OK));
}

/// Writes every value to a new file, which is left whole on the disk and without its log: it is put in its place only
/// by a rename, so that a kill at any moment leaves an unfinished draft beside the file it was to replace.
void WriteWhole(const fs::path& draft, const PreferenceFile::Values& values, int generation) {
    RemoveWithJournals(draft);
    {
        PreferenceFile file(draft);
        PreferenceFile::KeySet keys;
        for (const auto& [key, value] : values) keys.insert(key);
        file.Save(values, keys, Reach::Cache, generation);
        // The file is moved without its log, and whole on the disk: copying the log in syncs the file.
        file.Checkpoint();
    }
    for (const char* journal : {"-wal", "-shm"}) Remove(WithSuffix(draft, journal));
}

/// A folder held open, so that a folder made in its place later is told from it: its node cannot be another's while
/// it is held.
class HeldFolder {
public:
    explicit HeldFolder(const fs::path& path) : _descriptor(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    HeldFolder(HeldFolder&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}
    HeldFolder& operator=(HeldFolder&& other) noexcept {
        std::swap(_descriptor, other._descriptor);
        return *this;
    }
    ~HeldFolder() {
        if (_descriptor >= 0) close(_descriptor);
    }

    /// Whether the disk has room for a copy of the save twice over, besides all that the save's own log may still
    /// take: the save commits first, and a copy must never leave it without room.
    bool HasRoomBeside(const fs::path& save) const {
        struct statvfs disk{};
        struct stat found{};
        if (_descriptor < 0 || fstatvfs(_descriptor, &disk) != 0) return false;
        const auto saveBytes = static_cast<unsigned long long>(stat(save.c_str(), &found) == 0 ? found.st_size : 0);
        return static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize >=
               PreferenceFile::LogLimitBytes + 2 * saveBytes;
    }

    /// Whether the folder still has the name.
    bool IsAt(const fs::path& path) const {
        struct stat held{};
        struct stat named{};
        return _descriptor >= 0 && fstat(_descriptor, &held) == 0 && stat(path.c_str(), &named) == 0 &&
               held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    }

    // What is done in the folder goes through its descriptor, never by a path: a folder made in its place meanwhile is
    // never touched, and one that was removed takes no new file.

    void Remove(const char* name) const {
        if (unlinkat(_descriptor, name, 0) != 0 && errno != ENOENT) FailOnFile("remove", name, errno);
    }

    /// Makes the file, empty, where there is none; one that is there is left as it is.
    void Mark(const char* name) const {
        const int made = openat(_descriptor, name, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (made >= 0) close(made);
    }

    /// An owner-only file that holds the bytes that `make` gives, and nothing else; the disk holds it once this
    /// returns. A file of this process's own under the name (`Mark`) is written over; anything else there (a link, a
    /// file of another owner or with another name too) is replaced by one made anew, never written through.
    void WriteToDisk(const char* name, const std::function<std::string()>& make) const {
        int made = openat(_descriptor, name, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat found{};
        if (made >= 0 && (fstat(made, &found) != 0 || !S_ISREG(found.st_mode) || found.st_nlink != 1 ||
                          found.st_uid != geteuid() || ftruncate(made, 0) != 0)) {
            close(made);
            made = -1;
        }
        if (made < 0) {
            Remove(name);
            made = openat(_descriptor, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        }
        if (made < 0) FailOnFile("make", name, errno);
        struct Closed {
            int descriptor;
            ~Closed() { close(descriptor); }
        } const file{made};
        if (!DataFolder::KeepOwnerOnly(made, 0600)) FailOnFile("write", name, errno);
        const std::string bytes = make();
        for (std::string_view left = bytes; !left.empty();) {
            const ssize_t written = write(made, left.data(), left.size());
            if (written < 0 && errno != EINTR) FailOnFile("write", name, errno);
            if (written > 0) left.remove_prefix(written);
        }
        if (fsync(made) != 0) FailOnFile("write", name, errno);
    }

    void Move(const char* from, const char* to) const {
        if (renameat(_descriptor, from, _descriptor, to) != 0) FailOnFile("rename", from, errno);
    }

    void Sync() const {
        if (fsync(_descriptor) != 0) FailOnFile("sync", "the data folder", errno);
    }

private:
    int _descriptor;
};

/// A whole copy of the save beside it, written after the commits that carry a win, a purchase or a grant, so that a
/// save found damaged at start costs the player at most what was done since. Syncing a file can take longer than a
/// frame, so the copy is written on a thread of its own from the values as they were committed: whole to a draft,
/// synced, and only then renamed over the copy, so that a kill at any moment leaves the old copy or the new one. A
/// copy that cannot be written (the disk is full) leaves the old one, and the save is no less saved for it.
class SaveCopy {
public:
    SaveCopy() = default;
    SaveCopy(const SaveCopy&) = delete;
    ~SaveCopy() { Wait(); }

    void Open(const fs::path& folder) {
        Wait();
        _folder = folder;
    }

    fs::path Path() const { return _folder / CopyName; }
    /// Where a copy is written before it takes the copy's name: found there at the start, it was cut short by a kill,
    /// and the copy may be behind the save.
    fs::path DraftPath() const { return _folder / CopyDraftName; }

    /// Marks the copy as behind the save, before a commit that it is to follow: the draft that a start looks for is
    /// there from then until a copy that holds the commit is whole, so that a kill before the copy's thread gets to it
    /// leaves the copy to be written again at the next start. A copy under way that was asked for before the mark
    /// leaves the draft in place as it takes its name.
    void MarkBehind() {
        _marks.fetch_add(1);
        HeldFolder(_folder).Mark(CopyDraftName);
    }

    /// The generation of the save that the copy holds (`PreferenceFile::Generation`); none without a copy to read.
    std::optional<int> Generation() const { return PreferenceFile::GenerationIn(Path()); }

    /// Starts writing a copy of `values`, of the save's `generation`. While one is being written, the latest values
    /// asked for are written next.
    void Write(PreferenceFile::Values values, int generation) {
        const std::lock_guard lock(_mutex);
        _pending.emplace(std::move(values), generation, HeldFolder(_folder), _marks.load());
        if (_writing) return;
        if (_thread.joinable()) _thread.join();
        _writing = true;
        _thread = std::thread(&SaveCopy::WritePending, this);
    }

    /// Waits for the copies asked for, and logs how they went.
    void Wait() {
        if (_thread.joinable()) _thread.join();
        Report();
    }

    /// Logs a copy that could not be written, once until one is written again; gives whether one could not.
    bool Report() {
        std::optional<std::string> failure;
        {
            const std::lock_guard lock(_mutex);
            if (!_outcome) return false;
            failure = std::move(*_outcome);
            _outcome.reset();
        }
        if (failure && !std::exchange(_failing, true)) {
            Log::Warning(
                "Cannot write the copy of the saved game ({}). The save itself is kept, and so is the last "
                "copy.",
                *failure);
        } else if (!failure && std::exchange(_failing, false)) {
            Log::Info("The copy of the saved game is written again.");
        }
        return failure.has_value();
    }

    /// The copy's values, where it is a file of its own (a link in its place is not followed, and a file that has
    /// another name too may be another game's), whole and ours, as a save is checked; none otherwise, and `why` says
    /// why. `damaged` tells a file of its own that holds something and is not whole and ours; `unreadable`, one that
    /// could not be read at all (its permissions, say), which may still hold the game.
    std::optional<PreferenceFile::Values> Read(std::string& why, bool& damaged, bool& unreadable) const {
        damaged = false;
        unreadable = false;
        struct stat found{};
        if (lstat(Path().c_str(), &found) != 0) {
            why = "there is none";
            return std::nullopt;
        }
        if (!S_ISREG(found.st_mode)) {
            why = "it is not a file";
            return std::nullopt;
        }
        if (found.st_nlink != 1) {
            why = "it is a link to a file that has another name";
            return std::nullopt;
        }
        try {
            PreferenceFile file(Path(), PreferenceFile::Access::Read);
            if (file.WasEmpty()) {
                why = "it is empty";
                return std::nullopt;
            }
            return file.Load();
        } catch (const PreferenceFile::Error& error) {
            why = error.what();
            damaged = error.fault == PreferenceFile::Fault::Damaged;
            unreadable = !damaged;
            return std::nullopt;
        }
    }

private:
    void WritePending() {
        std::unique_lock lock(_mutex);
        while (_pending) {
            auto [values, generation, folder, marks] = std::move(*_pending);
            _pending.reset();
            lock.unlock();
            std::optional<std::string> failure = WriteNow(values, generation, folder, marks);
            lock.lock();
            _outcome = std::move(failure);
        }
        _writing = false;
    }

    /// The copy is written into the folder that held the save when it was asked for, and not into one that another
    /// copy of the game has made in its place since. `marks` were made before the values were committed.
    std::optional<std::string> WriteNow(const PreferenceFile::Values& values, int generation, const HeldFolder& folder,
                                        std::uint64_t marks) const {
        const std::string draft = CopyDraftName;
        try {
            if (!folder.HasRoomBeside(_folder / FileName))
                throw PreferenceFile::Error("the disk has no room to spare for it", PreferenceFile::Fault::Failed);
            // Journals are left only by a kill of a game that wrote its copies through SQLite. The draft itself may be
            // the mark that the copy is behind, which stays until the copy takes its name.
            for (const char* journal : {"-wal", "-shm"}) folder.Remove((draft + journal).c_str());
            folder.WriteToDisk(CopyDraftName, [&] { return PreferenceFile::Image(values, generation); });
            if (!folder.IsAt(_folder))
                throw PreferenceFile::Error("the data folder was replaced", PreferenceFile::Fault::Failed);
            folder.Move(CopyDraftName, CopyName);
            KeepLaterMark(folder, marks);
            folder.Sync();
            return std::nullopt;
        } catch (const PreferenceFile::Error& error) {
            try {
                folder.Remove(CopyDraftName);
            } catch (const PreferenceFile::Error&) {
                // The draft is never read, and the next copy replaces it.
            }
            KeepLaterMark(folder, marks);
            return error.what();
        }
    }

    /// Once the draft has left, marks the copy as behind again where a commit was marked after these values were
    /// taken: that commit is not in them, and its own copy may not have begun. A mark made after this looks finds
    /// the draft gone and makes it itself.
    void KeepLaterMark(const HeldFolder& folder, std::uint64_t marks) const {
        if (_marks.load() != marks && folder.IsAt(_folder)) folder.Mark(CopyDraftName);
    }

    fs::path _folder;
    std::mutex _mutex;
    std::thread _thread;
    /// The values to copy next, their generation, the folder they belong in, and the marks made before they were
    /// committed.
    std::optional<std::tuple<PreferenceFile::Values, int, HeldFolder, std::uint64_t>> _pending;
    std::atomic<std::uint64_t> _marks = 0;  ///< made so far (`MarkBehind`)
    /// How the last copy went: a failure, or none for a copy written; nothing when it is reported.
    std::optional<std::optional<std::string>> _outcome;
    bool _writing = false;  ///< the thread is writing, and takes what is pending before it ends
    bool _failing = false;  ///< a failure is logged, and not again until a copy is written
};

template <class T>
constexpr const char* TypeName() {
    if constexpr (std::is_same_v<T, int>) return "an integer";
    if constexpr (std::is_same_v<T, float>) return "a number";
    return "a text";
}

std::string Describe(const PreferenceFile::Value& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "null";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return fmt::format("\"{}\"", Text::Excerpt(held));
            } else {
                return fmt::format("{}", held);
            }
        },
        value);
}

/// Every value, in memory, and which of them the file does not have yet.
class Store {
public:
    ~Store() {
        Commit(Reach::Disk);
        // Closing copies the log into the save. The last copy of it can take a while to write, and a file put in the
        // save's place meanwhile is dealt with as a commit deals with it, never written into.
        _copy.Wait();
        if (_file && !(_file->IsInPlace() && _file->IsLogInPlace())) {
            if (_status == SaveStatus::Saving || _status == SaveStatus::Failing) Commit(Reach::Disk);
            if (_file && !(_file->IsInPlace() && _file->IsLogInPlace())) _file->LetGo();
        }
        // The player was told when saving began to fail; the terminal says it once more as the game closes, when no
        // later commit is left to try again.
        if (_status == SaveStatus::Failing)
            Log::Error("The game closes while it cannot be saved: what was done since it was last saved may be lost.");
    }

    const PreferenceFile::Values& Values() const { return _values; }

    /// The value of the key if it holds a `T`; a value of another kind is reported once.
    template <class T>
    const T* Find(std::string_view key, const T& defaultValue) {
        const auto entry = _values.find(key);
        if (entry == _values.end()) return nullptr;
        if (const T* value = std::get_if<T>(&entry->second)) return value;
        Report(key, fmt::format("holds {}, not {}; it reads as {}", Describe(entry->second), TypeName<T>(),
                                Describe(defaultValue)));
        return nullptr;
    }

    /// The value, or the nearer end of the range, which is reported once.
    template <class T>
    T InRange(std::string_view key, T value, T min, T max) {
        const T inRange = std::clamp(value, min, max);
        if (inRange != value)
            Report(key, fmt::format("is {}, outside {} to {}; it reads as {}", value, min, max, inRange));
        return inRange;
    }

    /// Tells the log once for each key what was wrong with its value.
    void Report(std::string_view key, const std::string& what) {
        if (!_reported.emplace(key).second) return;
        Log::Warning("The saved \"{}\" {}.", key, what);
    }

    void Set(std::string_view key, PreferenceFile::Value value) {
        const auto entry = _values.find(key);
        if (entry != _values.end() && entry->second == value) return;
        _changed.emplace(key);
        _values.insert_or_assign(std::string(key), std::move(value));
    }

    void Delete(std::string_view key) {
        const auto entry = _values.find(key);
        if (entry == _values.end()) return;
        _changed.emplace(key);
        _values.erase(entry);
    }

    void Open(const fs::path& path) {
        _path = path;
        _copy.Open(path.parent_path());
        std::optional<PreferenceFile::Error> error;
        bool found = true;  // a save, or what may be one, has the name
        // A save that another program holds, as it was found before it was read.
        std::optional<decltype(_foundAs)> held;
        std::string heldUnread;  // why such a save could not be read
        try {
            FinishRewrite();
            // A save made writable after a program read it read-only would be opened with that program's log, which
            // may not be written: the save could not be either.
            const fs::path log = WithSuffix(path, "-wal");
            if (TakesNewFiles(path.parent_path()) && !MayNotWrite(path) && MayNotWrite(log)) SetAsideEmptyLog(log);
            found = HoldsAnything(path);
            if (!ExistsWithJournals(path)) LeaveCopyOfRemovedSave();
            error = TryOpen();
            if (error && error->fault == PreferenceFile::Fault::Busy) {
                held = ReadHeld(heldUnread);
                if (held) error.reset();
            }
        } catch (const PreferenceFile::Error& failure) {
            error = failure;
        }
        if (error && error->fault == PreferenceFile::Fault::Damaged && PlayFromCopy(error->what(), true)) return;
        // The damage was read, never written: a damaged save that cannot be set aside now is no lock.
        bool damagedLeft = false;
        if (error && error->fault == PreferenceFile::Fault::Damaged) {
            try {
                const fs::path aside = SetAside(path);
                // What was still to be told of the save set aside is no longer so of the game that plays.
                Notices::KeepInsteadOfAll(SetAsideNotice);
                Log::Error("The saved game cannot be read ({}). It is kept as {} and a new game starts.", error->what(),
                           aside.string());
                found = HoldsAnything(path);
                error = TryOpen();
            } catch (const PreferenceFile::Error& failure) {
                error.emplace(fmt::format("{}, and {}", error->what(), failure.what()), PreferenceFile::Fault::Failed);
                damagedLeft = true;
            }
        }
        // An empty save is played from the copy whether or not it can be written now: a new game in its place would
        // be written over the copy once writing works.
        if (error && error->fault == PreferenceFile::Fault::Failed && !found && Exists(path) &&
            PlayFromCopy("it is empty", false))
            return;
        if (error && error->fault == PreferenceFile::Fault::Failed && !found) {
            // With no save to lose, the new game is written whole in its place once writing works, as by a fault
            // that comes in the middle of play.
            _status = SaveStatus::Failing;
            _refused = MayNotWrite(path);
            _wroteAnew = true;
            Log::Error("Cannot make the saved game {} ({}). A new game plays, and is saved as soon as writing works.",
                       path.string(), error->what());
        } else if (error && damagedLeft) {
            // A new game plays, as where the damaged save could be set aside. Its first save that works sets the
            // damaged one aside before it takes the name (`SaveAnew`), so the damaged file is never written into.
            _status = SaveStatus::Failing;
            _refused = MayNotWrite(path);
            _copyDue = true;
            Notices::KeepInsteadOfAll(SetAsideNotice);
            Log::Error(
                "The saved game cannot be read ({}). It is left as it is until it can be set aside; a new game starts, "
                "and is saved as soon as writing works.",
                error->what());
        } else if (error) {
            _status = SaveStatus::Unavailable;
            const std::string reason = error->fault != PreferenceFile::Fault::Busy ? error->what()
                                       : heldUnread.empty()
                                           ? "another program holds it"
                                           : "another program holds it, and it cannot be read: " + heldUnread;
            Log::Error(
                "Cannot open the saved game {} ({}). It is left as it is; a new game plays, and progress will "
                "not be saved.",
                path.string(), reason);
        } else if (held) {
            _status = SaveStatus::ReadOnly;
            _foundAs = *held;
            _held = true;
            Log::Warning(
                "The saved game {} is held by another program: it is played read-only, and saved once that program "
                "lets go of it.",
                path.string());
        } else if (_file->WasEmpty() && _file->IsReadOnly() && PlayFromCopy("it is empty", false)) {
            // Opened read-only, an empty save would be played as a new game, though the copy holds the game.
        } else if (_file->WasEmpty() && _file->IsReadOnly() && !TakesNewFiles(path.parent_path())) {
            // Read-only only for want of room for its log: there is no save to lose, as where there is none, and the
            // new game is written in its place once writing works.
            _file.reset();
            _status = SaveStatus::Failing;
            _refused = true;
            _wroteAnew = true;
            Log::Error(
                "Cannot make the saved game {} (its folder takes no new files). A new game plays, and is saved "
                "as soon as writing works.",
                path.string());
        } else if (_file->IsReadOnly()) {
            _status = SaveStatus::ReadOnly;
            _foundAs = FoundAs();
            _read.emplace(_generation, _values);
            Log::Warning(
                "The saved game {} is read-only: it is played, and progress is not saved until it takes writes again.",
                path.string());
        } else if (_file->WasEmpty() && !PlayFromCopy("it is empty", false)) {
            Log::Warning("The saved game {} is empty, and a new game starts.", path.string());
        }
        // A save that is missing was taken away by the player, to start over: the copy is of the game that plays. A
        // copy of another generation than the save's lacks a commit that it was to follow: a power cut can take the
        // draft that marked it.
        // A new game played in place of a damaged save left as it is has its copy written once it is saved.
        _copyDue =
            _copyDue ||
            (_status == SaveStatus::Saving && _file &&
             (!found || !Exists(_copy.Path()) || Exists(_copy.DraftPath()) || _copy.Generation() != _generation));
    }

    /// What the game waits on (a purchase, a result) reaches the disk; what frames wrote meanwhile, the system's cache.
    bool Commit(Reach reach) {
        // The copy of the log into the save syncs the disk: a commit that can wait is put off to a later frame. A
        // choice kept this frame waits for it instead, a few milliseconds: a kill meanwhile would bring the old one
        // back.
        if (reach == Reach::Cache && !_soon && _file && _file->IsCopyingLog()) return false;
        _lastCommit = Time::UnscaledNow();
        if (_status == SaveStatus::Stopped) return _changed.empty();
        if (_status == SaveStatus::ReadOnly) TakeUpWriting();
        if (_path.empty() || _status == SaveStatus::ReadOnly || _status == SaveStatus::Unavailable)
            return _status == SaveStatus::Saving;
        // The commit that works again holds what the failed ones were to take to the disk, and the player is told
        // that nothing was lost.
        if (_status == SaveStatus::Failing) reach = Reach::Disk;
        // A folder that can no longer be searched may still hold the save: nothing is let go, and saving works again
        // once it can be.
        if (const auto hidden = _file ? _file->OutOfSight() : std::nullopt) return Failed(*hidden);
        if (_file && !(_file->IsInPlace() && _file->IsLogInPlace()) && !LetGoOfLostFile()) return false;
        if (!_file && !HoldsFolder()) return false;
        if (_changed.empty() && _file && (reach == Reach::Cache || !_inCache)) {
            _generationDue = false;
            return _status == SaveStatus::Saving;
        }
        // Wrapping: only whether the copy's generation is the save's counts.
        const int generation =
            _generationDue ? static_cast<int>(static_cast<std::uint32_t>(_generation) + 1) : _generation;
        try {
            if (!_file) {
                SaveAnew(generation);
                _inCache = false;
            } else if (_changed.empty() && !_generationDue) {
                _file->Sync();
                _inCache = false;
            } else {
                _file->Save(_values, _changed, reach, _generationDue ? std::optional(generation) : std::nullopt);
                _inCache = reach == Reach::Cache;
            }
            _generation = generation;
            _generationDue = false;
            _copyBehind = _copyBehind || !_changed.empty();
            _changed.clear();
            if (std::exchange(_status, SaveStatus::Saving) == SaveStatus::Failing)
                Log::Info("The game is saved again.");
            return true;
        } catch (const PreferenceFile::Error& error) {
            if (error.fault == PreferenceFile::Fault::Damaged && _file) return SaveOverDamage(error, reach);
            return Failed(error.what(), error.system);
        }
    }

    /// Whether the save read, and its log, are no longer there, and nothing has taken their place.
    bool IsRemoved() const { return FoundAs() == decltype(_foundAs)(); }

    /// The save and its log as they are now, to be told from what was found. An empty log holds nothing: one that a
    /// program which read the save left behind is as none.
    std::pair<std::optional<PreferenceFile::Stamp>, std::optional<PreferenceFile::Stamp>> FoundAs() const {
        auto log = PreferenceFile::StampIn(WithSuffix(_path, "-wal"));
        if (log && log->size == 0) log.reset();
        return {PreferenceFile::StampIn(_path), log};
    }

    /// A save played read-only whose folder and file take writes again is saved from then on, as the game in memory
    /// has it: where the save and its log are still as they were found, and this game still holds its folder. It is
    /// tried once each time writing comes to be allowed, and at every commit while another program has the save open.
    /// A save that another program has changed meanwhile, or whose folder another copy of the game has taken, is left
    /// as it is, and nothing more is saved; one that still opens only for reading stays read-only. One removed with
    /// its log holds nothing that the game in memory does not, and is written anew, as one removed while saving is;
    /// so is one whose log alone was removed, the save left kept beside it.
    void TakeUpWriting() {
        const fs::path log = WithSuffix(_path, "-wal");
        const bool saveTakes = TakesNewFiles(_path.parent_path()) && (_fromCopy || !MayNotWrite(_path));
        if (saveTakes && !_fromCopy && MayNotWrite(log)) SetAsideEmptyLog(log);
        const bool allowed = saveTakes && (_fromCopy || !MayNotWrite(log));
        if (!allowed) {
            _writingTried = false;
            return;
        }
        if (std::exchange(_writingTried, true) || !HoldsFolder()) return;
        const auto now = FoundAs();
        if (now == decltype(_foundAs)()) {
            _file.reset();
            Log::Warning("The saved game {} was removed while the game ran, and is saved anew.", _path.string());
        } else if (now.first == _foundAs.first && _foundAs.second && !now.second) {
            // The log read with the save was taken away, and no program has it open: as while saving, the game is
            // written anew, and the save as it is now is kept beside it.
            _file.reset();
            _replaced = !_fromCopy;
            Log::Warning(
                "The log of the saved game {} was removed while the game ran. The game is saved anew, and the save "
                "as it was without it is kept beside it.",
                _path.string());
        } else if (now.first == _foundAs.first && now.second != _foundAs.second && !_read) {
            // A program that opens the save makes a log beside it, and takes it away when it closes the save without
            // having written to it: until then the save is another's, and nothing is written to it.
            return HeldByAnother();
        } else if (now != _foundAs && !_read) {
            return ChangedWhileRan();
        } else if (!_fromCopy) {
            // The file read is closed first: closing it once the other is open could drop that one's lock.
            _file.reset();
            try {
                // The game's frame is not held up for another program's lock.
                _file = std::make_unique<PreferenceFile>(_path, PreferenceFile::Access::WriteIfFree);
            } catch (const PreferenceFile::Error& error) {
                if (error.fault == PreferenceFile::Fault::Busy) return HeldByAnother();
                _status = SaveStatus::Unavailable;
                Log::Error(
                    "The saved game {} takes writes again, but cannot be opened for them ({}). It is left as it is, "
                    "and progress will not be saved.",
                    _path.string(), error.what());
                return;
            }
            if (_file->IsReadOnly()) return;
            // A program that had the save open copies the log into it as it closes it, which changes the file though
            // not the game, and one that was killed leaves its log, with or without commits of its own: once no
            // program holds it, under this game's lock, a save that still holds what was read is taken up.
            if (now != _foundAs && !HoldsWhatWasRead()) {
                _file.reset();
                return ChangedWhileRan();
            }
        }
        // What the save holds was read whole at the start: all that was written since is still to be committed, as
        // after commits that failed, and the copy follows, with a generation of its own.
        _status = SaveStatus::Failing;
        _generationDue = true;
        _copyDue = true;
        _held = false;
        _read.reset();
        Log::Info("The saved game {} takes writes again.", _path.string());
    }

    /// Whether the save opened to be taken up holds the generation and values read from it when it was found.
    bool HoldsWhatWasRead() {
        try {
            return _file->Generation() == _read->first && _file->Load() == _read->second;
        } catch (const PreferenceFile::Error& error) {
            Log::Warning("The saved game {} cannot be read again to be taken up ({}).", _path.string(), error.what());
            return false;
        }
    }

    /// The save played read-only was changed by another program: it is left as it is, and nothing more is saved.
    void ChangedWhileRan() {
        _status = SaveStatus::Unavailable;
        Log::Error(
            "The saved game {} takes writes again, but it was changed while the game ran: it is left as it is, and "
            "progress will not be saved.",
            _path.string());
    }

    /// A program that read the save while it was read-only leaves its log behind, empty and as read-only as the save
    /// was: once the save takes writes, at the start or while it is played, that log alone would keep it from being
    /// written. It holds nothing, and is set aside under a name of its own; a log with anything in it is never touched.
    void SetAsideEmptyLog(const fs::path& log) {
        struct stat found{};
        if (lstat(log.c_str(), &found) != 0 || !S_ISREG(found.st_mode) || found.st_size != 0) return;
        try {
            fs::path aside;
            int number = 0;
            do {
                aside = WithSuffix(fs::path(_path).replace_extension(fmt::format(".empty-{}.db", ++number)), "-wal");
            } while (Exists(aside));
            MoveToFreeName(log, aside);
            Log::Warning("The empty log {} of the saved game cannot be written to: it is kept as {}.", log.string(),
                         aside.string());
        } catch (const PreferenceFile::Error& error) {
            Log::Warning("The empty log of the saved game cannot be set aside ({}).", error.what());
        }
    }

    /// A save that another program holds at the start (a viewer, a shell that reads it) is read as that program leaves
    /// it on the disk, without waiting for its lock, to be played read-only and taken up once it lets go. The save
    /// and its log are taken as they were before they were read: were either changed while read or played, the save
    /// is left as it is (`TakeUpWriting`), so that a view read in the middle of another's write is never saved, unless
    /// it still holds what was read, as where that program only copied the log into it. None
    /// where it cannot be read whole (`unread` says why), or holds nothing: a new game plays then, and nothing is
    /// saved.
    std::optional<std::pair<std::optional<PreferenceFile::Stamp>, std::optional<PreferenceFile::Stamp>>> ReadHeld(
        std::string& unread) {
        const auto before = FoundAs();
        if (const auto error = TryOpen(PreferenceFile::Access::Read)) {
            unread = error->what();
            return std::nullopt;
        }
        if (!_file->WasEmpty()) {
            _read.emplace(_generation, _values);
            return before;
        }
        _file.reset();
        return std::nullopt;
    }

    /// Another program has the save open as writing comes to be allowed: it stays read-only, and the next commit
    /// tries again.
    void HeldByAnother() {
        _writingTried = false;
        if (std::exchange(_held, true)) return;
        Log::Warning(
            "The saved game {} takes writes again, but another program has it open: it is saved once that "
            "program lets go of it.",
            _path.string());
    }

    /// The save's folder as a try to write the save left it: what it holds, its owner and its mode.
    struct FolderState {
        bool known = false;
        dev_t device = 0;
        ino_t node = 0;
        mode_t mode = 0;
        std::tuple<time_t, long, time_t, long> changed{};
        bool operator==(const FolderState&) const = default;
    };

    FolderState FolderStateNow() const {
        struct stat folder{};
        if (stat(_path.parent_path().c_str(), &folder) != 0) return {};
        return {true,
                folder.st_dev,
                folder.st_ino,
                folder.st_mode,
                {folder.st_mtim.tv_sec, folder.st_mtim.tv_nsec, folder.st_ctim.tv_sec, folder.st_ctim.tv_nsec}};
    }

    /// A commit that failed, for the system's reason `reason` where one is known: logged once, tried again by later
    /// commits.
    bool Failed(std::string_view why, int reason = 0) {
        // A file system that the system has turned read-only after an error refuses writes while its files and folders
        // still read as writable: the reason tells it.
        _refused = MayNotWrite(_path) || IsRefusal(reason);
        if (std::exchange(_status, SaveStatus::Failing) == SaveStatus::Failing) return false;
        Log::Error("Cannot save the game ({}). The last good save is kept.", why);
        return false;
    }

    /// A commit asked for carries what may not be lost (a win, a purchase, a grant), and the copy follows it, with all
    /// that the save holds since the last copy. Where the commit fails, the copy follows the commit that saves it.
    bool CommitAndCopy() {
        const bool copyFollows = (_copyDue || _copyBehind || !_changed.empty()) &&
                                 (_status == SaveStatus::Saving || _status == SaveStatus::Failing);
        // The commit carries a generation of its own, so that a copy left behind it is told at the start even where
        // a power cut took the mark; it costs no sync of its own.
        _generationDue = _generationDue || copyFollows;
        // Where the save is still this game's, the mark cannot reach a folder made anew in place of its own.
        if (copyFollows && _file && _file->IsInPlace() && _file->IsLogInPlace()) _copy.MarkBehind();
        const bool saved = Commit(Reach::Disk);
        _copyDue = _copyDue || _copyBehind || !_changed.empty();
        if (_copyDue) KeepCopy();
        return saved;
    }

    void CommitFrame() {
        // A copy that could not be written is tried again at the next commit asked for.
        if (_copy.Report()) _copyBehind = true;
        // A commit asked of this frame is this frame's alone: where the frame found nothing more to write (a win
        // already committed where it was decided), it is not carried into a later frame, which would wait for the
        // disk and write a copy for what that frame wrote.
        const bool urgent = std::exchange(_urgent, false);
        if (!_changed.empty() || _inCache) {
            if (urgent) {
                CommitAndCopy();
            } else if (!_changed.empty() && (_soon || Time::UnscaledNow() - _lastCommit >= CommitInterval)) {
                Commit(Reach::Cache);
            }
        }
        // Nothing to write, yet a save removed or replaced meanwhile is to be written anew at once: left to the next
        // write, a kill in between would leave the next start no save, or another's, in its place. So is a save let
        // go, or never made, that could not be written anew yet, and a save played read-only that was removed.
        if (_changed.empty() && !_path.empty() && Time::UnscaledNow() - _lastLook >= CommitInterval) {
            bool due = false;
            bool owed = false;
            if (_status == SaveStatus::Saving && _file && !_file->IsCopyingLog()) {
                _lastLook = Time::UnscaledNow();
                due = !_file->OutOfSight() && !(_file->IsInPlace() && _file->IsLogInPlace());
            } else if (_status == SaveStatus::Failing || _status == SaveStatus::ReadOnly) {
                _lastLook = Time::UnscaledNow();
                owed = _status == SaveStatus::Failing && !_file;
                // A disk that stays full, or a folder that stays closed, is not written into four times a second
                // without end: the save is tried again at once where its folder changes (room made in it, its mode
                // or owner set right), and otherwise every few seconds, for room made elsewhere on its disk.
                const FolderState now = owed ? FolderStateNow() : FolderState{};
                due = owed ? !now.known || now != _failedOn || Time::UnscaledNow() - _failedAt >= OwedRetryInterval
                           : _status == SaveStatus::ReadOnly && IsRemoved();
            }
            if (due) Commit(Reach::Cache);
            if (due && owed) {
                _failedOn = _status == SaveStatus::Failing && !_file ? FolderStateNow() : FolderState{};
                _failedAt = Time::UnscaledNow();
            }
        }
        _soon = false;
        if (_copyDue) KeepCopy();
    }

    void CommitThisFrame() { _urgent = true; }

    void KeepThisFrame() { _soon = true; }

    void StopSaving() {
        Commit(Reach::Disk);
        _status = SaveStatus::Stopped;
    }

    bool IsStopped() const { return _status == SaveStatus::Stopped; }

    SaveStatus Status() const { return _status; }

    bool IsWritingRefused() const { return _status == SaveStatus::Failing && _refused; }

    bool IsSaved() const { return _status == SaveStatus::Saving && (_changed.empty() || _path.empty()); }

private:
    std::optional<PreferenceFile::Error> TryOpen(PreferenceFile::Access access = PreferenceFile::Access::Write) {
        try {
            _file = std::make_unique<PreferenceFile>(_path, access);
            // Before the values: a read-only save read from a copy in a temporary folder is closed once loaded.
            _generation = _file->Generation();
            _values = _file->Load();
            _changed.clear();
            return std::nullopt;
        } catch (const PreferenceFile::Error& error) {
            _file.reset();
            return error;
        }
    }

    /// Writes every value to a new file and only then puts it in the place of the save, which is set aside: a kill at
    /// any moment leaves the old save, or the whole new one, which the next start puts in place (`FinishRewrite`).
    void SaveAnew(int generation) {
        const fs::path draft = _path.parent_path() / DraftName;
        WriteWhole(draft, _values, generation);
        Move(draft, _path.parent_path() / RewrittenName);
        PutInPlace(/*keepDamaged=*/!_wroteAnew);
        _wroteAnew = true;
        _file = std::make_unique<PreferenceFile>(_path);
        // Until the folder holds the new names on the disk, a power cut can bring back what they replaced.
        if (!DataFolder::SyncFolder(_path.parent_path())) FailOnFile("sync the folder of", _path, errno);
    }

    /// Moves the whole new save into the place of the damaged one, which is set aside if it is to be kept.
    void PutInPlace(bool keepDamaged) {
        if ((_replaced || keepDamaged) && !Exists(_path) && ExistsWithJournals(_path)) {
            // Without the save, what is left of it is its journals (another program's that had it open, say): they
            // are kept for what they are.
            const fs::path aside = SetAside(_path, "left");
            std::string kept;
            for (const char* journal : {"-wal", "-shm"}) {
                if (Exists(WithSuffix(aside, journal)))
                    kept += (kept.empty() ? "" : ", ") + WithSuffix(aside, journal).string();
            }
            Log::Warning("The journals left of the saved game without it are kept as {}.", kept);
        } else if (_replaced && ExistsWithJournals(_path)) {
            Log::Warning("The file that replaced the saved game is kept as {}.", SetAside(_path, "replaced").string());
        } else if (keepDamaged && ExistsWithJournals(_path)) {
            Log::Warning("The damaged saved game is kept as {}.", SetAside(_path).string());
        } else {
            // The new file would be read with the damaged one's log.
            for (const char* journal : {"-wal", "-shm"}) Remove(WithSuffix(_path, journal));
        }
        _replaced = false;
        Move(_path.parent_path() / RewrittenName, _path);
    }

    /// Completes what a kill left of a save written anew: an unfinished draft is dropped, a whole one put in place.
    void FinishRewrite() {
        RemoveWithJournals(_path.parent_path() / DraftName);
        if (!Exists(_path.parent_path() / RewrittenName)) return;
        // An empty file in its place (a first start that could not write, an empty save played from its copy) holds
        // nothing to keep, and was never damaged.
        const bool damaged = HoldsAnything(_path);
        PutInPlace(/*keepDamaged=*/damaged);
        // Where the folder cannot be synced now, the save's first commit to the disk syncs it: SQLite syncs the
        // folder of a log it opens.
        DataFolder::SyncFolder(_path.parent_path());
        Log::Warning(damaged ? "The saved game that was written anew from a damaged one is put in its place."
                             : "The saved game that was written anew is put in its place.");
    }

    /// The save or its log was removed, or another file put in its place, while the game ran: the game in memory, which
    /// was read from it whole, is to be written anew in its place. A file found there stays until the new save is whole
    /// beside it, and is then kept aside: a kill or a full disk before that leaves it to the next start, never an empty
    /// place. False when the folder is no longer this game's.
    bool LetGoOfLostFile() {
        const bool lostLog = _file->IsInPlace();
        _file->LetGo();
        _file.reset();
        if (!HoldsFolder()) return false;
        _replaced = ExistsWithJournals(_path);
        if (lostLog) {
            Log::Warning(
                "The log of the saved game {} was removed while the game ran. The game is saved anew, and the save "
                "as it was without it is kept beside it.",
                _path.string());
        } else if (_replaced && Exists(_path)) {
            Log::Warning(
                "The saved game {} was replaced while the game ran. The game is saved anew, and the file put "
                "in its place is kept beside it.",
                _path.string());
        } else {
            // Journals alone in its place are what is left of the save removed, not a file put there.
            Log::Warning("The saved game {} was removed while the game ran, and is saved anew.", _path.string());
        }
        return true;
    }

    /// Whether this game may write its save anew: false, and nothing more is saved, when another copy of the game has
    /// taken the folder since it was opened. What that copy saves is left to it.
    bool HoldsFolder() {
        if (DataFolder::Reclaim()) return true;
        _status = SaveStatus::Unavailable;
        Log::Error(
            "The saved game {} was taken over by another copy of the game while this one ran. It is left to it, and "
            "progress will not be saved.",
            _path.string());
        return false;
    }

    /// The player took the save away to start over: the copy of the game left is moved to the copy's draft, which is
    /// never read, before the new game is made, so that a kill or a power cut before the new game's copy is written
    /// cannot bring the old game back in place of the new one. A copy that cannot be moved is left to be replaced, as
    /// before, by the new game's.
    void LeaveCopyOfRemovedSave() const {
        if (!Exists(_copy.Path())) return;
        try {
            for (const char* suffix : Suffixes) {
                if (Exists(WithSuffix(_copy.Path(), suffix)))
                    Move(WithSuffix(_copy.Path(), suffix), WithSuffix(_copy.DraftPath(), suffix));
            }
        } catch (const PreferenceFile::Error& failure) {
            Log::Warning("The copy of the saved game that was removed is left as it is ({}).", failure.what());
        }
    }

    /// Writes a copy of the save as it is now committed, where the save is this game's and all of it is committed; it
    /// stays due until then.
    void KeepCopy() {
        if (_status != SaveStatus::Saving || !_file || !_changed.empty()) return;
        if (_copyAside) {
            try {
                Log::Warning("The copy of the saved game that could not be read is kept as {}.",
                             SetCopyAside().string());
            } catch (const PreferenceFile::Error&) {
                // Never written over: the copy waits for a folder that takes the name.
                return;
            }
        }
        _copyDue = false;
        _copyBehind = false;
        if (DataFolder::Reclaim()) _copy.Write(_values, _generation);
    }

    /// Plays the game from the copy in place of a save that cannot be read, and writes the save anew from it: a damaged
    /// save is set aside only once the new one is whole (`SaveAnew`), so that a kill or a full disk before that leaves
    /// it to the next start, which finds the copy again. False, and nothing is done, where the copy is not whole and
    /// ours.
    bool PlayFromCopy(std::string_view why, bool keepDamaged) {
        std::string unusable;
        bool damaged = false;
        bool unreadable = false;
        auto values = _copy.Read(unusable, damaged, unreadable);
        if (!values && (damaged || unreadable)) {
            // The next copy would be written over it: it is kept as the damaged save is, for whoever can mend it, or
            // read what could not be read. Where the folder takes no new name now, before the first copy is written.
            _copyAside = damaged ? "damaged" : "unreadable";
            try {
                unusable += fmt::format(". It is kept as {}", SetCopyAside().string());
            } catch (const PreferenceFile::Error& failure) {
                unusable += fmt::format(", and {}; it is kept before a copy is written over it", failure.what());
            }
        }
        if (!values) {
            if (Exists(_copy.Path()) || damaged)
                Log::Warning("The copy of the saved game cannot be read either: {}.", unusable);
            // Beside an empty save, the copy held the only game there was: the player is told that a new one starts.
            // A damaged save is told of by the caller.
            if ((damaged || unreadable) && !keepDamaged)
                Notices::KeepInsteadOfAll(damaged ? SetAsideNotice : UnreadableNotice);
            return false;
        }
        _file.reset();
        _values = std::move(*values);
        _generation = _copy.Generation().value_or(0);
        _changed.clear();
        for (const auto& [key, value] : _values) _changed.insert(key);
        // An empty save holds nothing to keep.
        _wroteAnew = !keepDamaged;
        // Only a damaged save is set aside: an empty one holds nothing to keep, and the player is told so.
        Notices::KeepInsteadOfAll(keepDamaged ? RestoredNotice : RestoredFromEmptyNotice);
        if (!TakesNewFiles(_path.parent_path())) {
            // Neither the save written anew nor the damaged one set aside can be made there: nothing is saved until
            // the folder takes files (`TakeUpWriting`).
            _status = SaveStatus::ReadOnly;
            _fromCopy = true;
            _foundAs = FoundAs();
            Log::Error(
                "The saved game cannot be read ({}). The game goes on from its copy {}; its folder takes no new files, "
                "so the damaged save is left as it is, and progress is not saved until it does.",
                why, _copy.Path().string());
            return true;
        }
        Log::Error(
            "The saved game cannot be read ({}). The game goes on from its copy {}, which is written in its place.",
            why, _copy.Path().string());
        Commit(Reach::Disk);
        // The copy holds what the save was written from.
        _copyBehind = false;
        return true;
    }

    /// Sets aside the copy that could not be read, as `_copyAside` says; a missing one is already gone.
    fs::path SetCopyAside() {
        const fs::path aside = ExistsWithJournals(_copy.Path()) ? SetAside(_copy.Path(), *_copyAside) : fs::path();
        _copyAside.reset();
        return aside;
    }

    /// A save found damaged in the middle of play is replaced by the game in memory, which was read from it whole. The
    /// save that the game opened is kept aside; one that it wrote anew in this run holds nothing that memory does not.
    bool SaveOverDamage(const PreferenceFile::Error& damage, Reach reach) {
        _file.reset();
        Log::Error("The saved game turned out to be damaged ({}). The game is saved anew.", damage.what());
        return Commit(reach);
    }

    PreferenceFile::Values _values;
    PreferenceFile::KeySet _changed;
    std::set<std::string, std::less<>> _reported;  ///< keys whose value was found wanting
    fs::path _path;                                ///< none while the preferences live in memory only
    std::unique_ptr<PreferenceFile> _file;
    SaveStatus _status = SaveStatus::Saving;
    bool _refused = false;  ///< saving fails because the save or its folder may not be written to
    /// Played read-only: the save and its log as they were found, which saving is taken up only over.
    std::pair<std::optional<PreferenceFile::Stamp>, std::optional<PreferenceFile::Stamp>> _foundAs;
    bool _fromCopy = false;      ///< played read-only from the copy, the save in its place left as it was found
    bool _writingTried = false;  ///< taking up saving was tried since writing was last seen refused
    bool _held = false;          ///< another program was found to have the save open as saving was taken up
    /// A save played read-only from its own file (held by another program at the start, or one that took no writes):
    /// its generation and values as read, which it is taken up only while it still holds, where the file or its log
    /// changed meanwhile.
    std::optional<std::pair<int, PreferenceFile::Values>> _read;
    /// A save owed, as the idle try that could not write it left its folder; unknown where none is owed.
    FolderState _failedOn;
    float _failedAt = -std::numeric_limits<float>::infinity();    ///< real seconds: that try
    float _lastCommit = -std::numeric_limits<float>::infinity();  ///< real seconds
    float _lastLook = -std::numeric_limits<float>::infinity();    ///< real seconds: the save last looked for
    bool _urgent = false;                                         ///< the frame's end commits whatever the interval
    bool _soon = false;     ///< the frame's end commits to the system's cache, whatever the interval
    bool _inCache = false;  ///< a commit since the last one that reached the disk went as far as the system's cache
    /// The save was written anew from memory in this run, or none was found to be kept: what has its name holds
    /// nothing that memory does not.
    bool _wroteAnew = false;
    bool _replaced = false;  ///< what has the save's name was put there by another, and is kept when it is written anew
    bool _copyDue = false;   ///< the copy is missing, of another game than the one that plays, or behind a win
    bool _copyBehind = false;  ///< the save holds commits that no copy asked for since does
    /// The copy found at the start held something that could not be read, and is still to be set aside under this
    /// word before a copy takes its name.
    std::optional<std::string> _copyAside;
    int _generation = 0;          ///< of the save (`PreferenceFile::Generation`), as the last commit left it
    bool _generationDue = false;  ///< the next commit that saves is one that a copy is to follow
    SaveCopy _copy;
};

Static<Store> store;

}  // namespace

int GetInt(std::string_view key, int defaultValue) {
    const auto* value = store->Find<int>(key, defaultValue);
    return value ? *value : defaultValue;
}

int GetInt(std::string_view key, int defaultValue, int min, int max) {
    const auto* value = store->Find<int>(key, defaultValue);
    return value ? store->InRange(key, *value, min, max) : defaultValue;
}

float GetFloat(std::string_view key, float defaultValue) {
    const auto* value = store->Find<float>(key, defaultValue);
    return value ? *value : defaultValue;
}

float GetFloat(std::string_view key, float defaultValue, float min, float max) {
    const auto* value = store->Find<float>(key, defaultValue);
    return value ? store->InRange(key, *value, min, max) : defaultValue;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    const auto* value = store->Find<std::string>(key, std::string(defaultValue));
    return value ? *value : std::string(defaultValue);
}

void ReportUnreadable(std::string_view key, std::string_view expected, std::string_view readsAs) {
    const auto entry = store->Values().find(key);
    if (entry == store->Values().end()) return;
    store->Report(key, fmt::format("holds {}, not {}; it reads as {}", Describe(entry->second), expected, readsAs));
}

void SetInt(std::string_view key, int value) { store->Set(key, value); }

void SetFloat(std::string_view key, float value) { store->Set(key, value); }

void SetString(std::string_view key, std::string_view value) { store->Set(key, std::string(value)); }

bool HasKey(std::string_view key) { return store->Values().contains(key); }

std::optional<ValueType> TypeOf(std::string_view key) {
    const auto entry = store->Values().find(key);
    if (entry == store->Values().end()) return std::nullopt;
    return std::visit(
        [](const auto& held) -> std::optional<ValueType> {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, int>) return ValueType::Int;
            if constexpr (std::is_same_v<T, float>) return ValueType::Float;
            if constexpr (std::is_same_v<T, std::string>) return ValueType::Text;
            return std::nullopt;
        },
        entry->second);
}

void DeleteKey(std::string_view key) { store->Delete(key); }

void DeleteAll() {
    for (const std::string& key : Keys()) store->Delete(key);
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : store->Values()) keys.push_back(key);
    return keys;
}

std::string AsText(std::string_view key) {
    const auto entry = store->Values().find(key);
    if (entry == store->Values().end() || std::holds_alternative<std::monostate>(entry->second)) return {};
    if (const auto* text = std::get_if<std::string>(&entry->second)) return *text;
    return Describe(entry->second);
}

void Open() {
    // Asking for the folder first makes it outlive the store, whose last commit needs the lock.
    const fs::path path = DataFolder::Path() / FileName;
    // Played unsaved, the game would lose all at every start and blame the disk: the folder cannot hold the save.
    if (!PreferenceFile::NameFits(DataFolder::Path() / CopyName)) {
        DataFolder::Refuse(DataFolder::Path(),
                           "its path is too long for the saved game. Start the game with a "
                           "shorter --data-dir DIR");
    }
    store->Open(path);
}

bool Commit() { return store->CommitAndCopy(); }

void CommitFrame() { store->CommitFrame(); }

void CommitThisFrame() { store->CommitThisFrame(); }

void KeepThisFrame() { store->KeepThisFrame(); }

void StopSaving() { store->StopSaving(); }

bool IsSavingStopped() { return store->IsStopped(); }

SaveStatus Status() { return store->Status(); }

bool IsWritingRefused() { return store->IsWritingRefused(); }

bool IsSaved() { return store->IsSaved(); }

}  // namespace Engine::Preferences
