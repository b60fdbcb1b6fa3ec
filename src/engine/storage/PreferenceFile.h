#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <variant>

#include "engine/storage/TemporaryFolder.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

/// The SQLite database behind `Preferences`. Every operation throws `PreferenceFile::Error` on failure.
class PreferenceFile {
public:
    /// A stored null (SQLite's form of a NaN, or a value written by hand) is `std::monostate`.
    using Value = std::variant<std::monostate, int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    using KeySet = std::set<std::string, std::less<>>;

    enum class Fault {
        Damaged,  ///< not a database, corrupt, or not ours: only such a file may be set aside
        Busy,     ///< another process holds it locked
        Failed,   ///< the disk, the system or the process failed; the file itself may be sound
    };

    struct Error : std::runtime_error {
        Error(const std::string& text, Fault fault, int system = 0)
            : runtime_error(text), fault(fault), system(system) {}
        Fault fault;
        /// The system's error number behind it (errno), where one is known; 0 otherwise.
        int system;
    };

    /// How long opening waits for another process's lock: long enough for a program that only copies or reads the save
    /// to let go of it. The game has no window until the save is open, and a save still held after it is played
    /// read-only and saved once that program lets go, so a longer wait would only keep the player before a blank
    /// screen.
    static constexpr int BusyTimeoutMs = 250;
    /// The write-ahead log is copied into the database at about this size, and cut back to it. The copy syncs the
    /// disk, so it is made on a thread of the file's own, which starts with the first copy.
    static constexpr int LogLimitBytes = 64 * 1024;

    enum class Access {
        Write,  ///< read, and written where the file may be
        Read,   ///< read only: nothing is written to the file, and none is made where it is absent
        /// as `Write`, but a file that another process holds locked is `Fault::Busy` at once, without waiting for it
        WriteIfFree,
    };

    /// Opens the file, creating it owner-only when absent, and checks it whole: a file that is damaged (cut short, or a
    /// value without its key), or holds tables but none of ours, is `Fault::Damaged`, and nothing is written to it.
    /// A file that this process may not write, or that has no log in a folder that takes no new files, is opened
    /// read-only, as is any with `Access::Read`; one that has a log beside it is read from a copy of both in a
    /// temporary folder, since SQLite reads a log only where it may write.
    explicit PreferenceFile(const std::filesystem::path& path, Access access = Access::Write);
    PreferenceFile(const PreferenceFile&) = delete;
    PreferenceFile& operator=(const PreferenceFile&) = delete;
    /// Waits for a copy of the log under way.
    ~PreferenceFile();

    bool IsReadOnly() const { return _readOnly; }
    /// The file was there but held nothing: no table at all, as a file cut to zero length.
    bool WasEmpty() const { return _wasEmpty; }
    /// Where the file lies and when it last changed.
    struct Stamp {
        dev_t device;
        ino_t node;
        time_t seconds;
        long nanoseconds;
        off_t size;
        bool operator==(const Stamp&) const = default;
    };

    /// The log is being copied into the file on the file's own thread. Every other call waits for the copy to end; a
    /// commit that need not wait asks this first.
    bool IsCopyingLog() const;

    /// The file that was opened still has its name and nothing but this has written to it: it has not been removed,
    /// another file put in its place, nor another's content copied into it.
    bool IsInPlace() const;
    /// The log that was opened with the file still has its name beside it: without it, what was committed since the
    /// log was last copied into the file is held by this process alone, and a kill loses it.
    bool IsLogInPlace() const;
    /// Why the file cannot be looked up by its name although it may still have it (its folder can no longer be
    /// searched, say): nothing can then tell whether it is in place. None where it can be looked up, or is plainly
    /// gone; a file that this wrote to while it was out of sight is then stamped as it is.
    std::optional<std::string> OutOfSight();
    /// Closes a file that is no longer in place, and removes its log where it is still beside the name: it would
    /// otherwise be read with whatever file now has the name.
    void LetGo();

    /// Every value. A read-only copy is removed once read.
    Values Load();
    /// How far a commit goes before `Save` returns.
    enum class Reach {
        Cache,  ///< the system's cache: a kill cannot lose it, a power cut can; it reaches the disk with a later commit
        Disk,   ///< the disk, with every commit before it
    };

    /// Makes the `changed` keys agree with `values`: all of them or none, and with them the file's generation where
    /// one is given. When a write fails, the log is copied into the database and cut to nothing, and the transaction
    /// is tried once more.
    void Save(const Values& values, const KeySet& changed, Reach reach, std::optional<int> generation = std::nullopt);
    /// A number that the game changes with every commit that a copy of the file is to follow, kept in the file's
    /// header (0 in a file that never had one): a copy of another generation is behind the file.
    int Generation();
    /// The generation in the header of the file at `path`, read without opening it as a database; none where it has
    /// no header or is not a file of its own (a link is not followed).
    static std::optional<int> GenerationIn(const std::filesystem::path& path);
    /// Where the file at `path` lies and when it last changed; none where there is no such file.
    static std::optional<Stamp> StampIn(const std::filesystem::path& path);
    /// Whether the full path of a database at `path`, links resolved, leaves SQLite room within its limit for the names
    /// of the journals it makes beside it, and the way to it through the links stays within that limit: it opens no
    /// database whose path does not. A path that cannot be resolved for another reason fits, and opening it tells why
    /// it cannot be opened.
    static bool NameFits(const std::filesystem::path& path);
    /// Has the disk hold every commit that only reached the system's cache.
    void Sync();
    /// The bytes of a whole file that holds `values` and nothing else, made in memory: for a file to be written
    /// through a folder held open rather than by its path.
    static std::string Image(const Values& values, int generation = 0);
    /// Copies the log into the database and empties it, so that the database alone holds every commit.
    void Checkpoint();

private:
    struct Release {
        void operator()(sqlite3* database) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Release>;

    void Configure();
    /// Tells SQLite's commits to mark the log for copying once it reaches `LogLimitBytes`.
    static int OnCommit(void* file, sqlite3* database, const char* name, int pages);
    /// Hands the copy of the log to the file's thread, started if it is not yet.
    void StartCopy();
    void AwaitCopy() const;
    /// The file's thread: copies the log in each time it is asked to, until the file is closed.
    void CopyWhenAsked();
    void CopyLogIn();
    /// Writes the first commit of an empty log, which syncs the log's header, so that no commit of the game's has to.
    void StartLog();
    void CheckWhole();
    /// Takes the file's stamp after a write of this process's own.
    void Restamp();
    void TrySave(const Values& values, const KeySet& changed, Reach reach, std::optional<int> generation);
    Statement Prepare(const char* sql);
    void Execute(const char* sql);
    void SaveKey(const Values& values, const std::string& key);
    int Check(int status) const;

    std::optional<TemporaryFolder> _copy;  ///< where a read-only save with a log is read from
    std::unique_ptr<sqlite3, Release> _database;
    Statement _put;
    Statement _delete;
    std::filesystem::path _path;
    std::optional<Stamp> _stamp;  ///< of the file as this last wrote it; none if it never will
    /// This wrote to the file while it could not be looked up: its stamp is behind.
    std::atomic<bool> _stampOwed = false;
    std::optional<std::pair<dev_t, ino_t>> _logIdentity;  ///< of its log
    std::optional<std::uintmax_t> _size;                  ///< of the file as it was found; none when there was none
    bool _readOnly = false;
    bool _wasEmpty = false;
    bool _hasTable = false;       ///< the file has our table
    Reach _reach = Reach::Cache;  ///< what the connection's commits are set to reach
    bool _logFull = false;        ///< the last commit left the log at its limit

    // Only one thread uses the connection at a time: the file's own while a copy is due, the caller's otherwise.
    mutable std::mutex _copyLock;
    mutable std::condition_variable _copyChanged;
    bool _copyDue = false;  ///< the file's thread has a copy to make, or is making it
    bool _closing = false;
    std::thread _copier;
};

/// Whether a failure for this reason says that a file or folder may not be written (its permissions, an immutable one,
/// a disk mounted or turned read-only), rather than that the disk is full or failing: what the player can put right
/// differs.
bool IsRefusal(int reason);
/// Whether the system refuses this access (`W_OK`, `X_OK`) to the path for such a reason; a check that fails for
/// another, or cannot be made, refuses nothing.
bool RefusesAccess(const std::filesystem::path& path, int mode);

}  // namespace Engine
