#include "engine/storage/PreferenceFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ranges>
#include <utility>

namespace Engine {
namespace {

constexpr const char* TableSql = "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID";
constexpr const char* PutSql = "REPLACE INTO preferences (key, value) VALUES (?, ?)";

/// The check of a file stops at this many faults: they are for the log.
constexpr int ReportedFaults = 3;
/// No page of an SQLite database is smaller.
constexpr std::uintmax_t MinimumPageBytes = 512;

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.c_str(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void BindValue(sqlite3_stmt* statement, int index, const PreferenceFile::Value& value) {
    if (const auto* integer = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, index, *integer);
    } else if (const auto* number = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, index, *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        BindText(statement, index, *text);
    } else {
        sqlite3_bind_null(statement, index);
    }
}

std::string ReadText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, sqlite3_column_bytes(row, column)) : std::string();
}

PreferenceFile::Value ReadValue(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 integer = sqlite3_column_int64(row, column);
            if (integer < INT32_MIN || integer > INT32_MAX) return std::to_string(integer);
            return static_cast<int>(integer);
        }
        case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(row, column));
        case SQLITE_NULL: return std::monostate{};
        default: return ReadText(row, column);
    }
}

PreferenceFile::Fault FaultOf(int status) {
    switch (status & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // what a foreign table or a missing column gives
            return PreferenceFile::Fault::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return PreferenceFile::Fault::Busy;
        default: return PreferenceFile::Fault::Failed;
    }
}

/// Whether the file can be written, creating it owner-only when absent; throws when the system cannot tell.
bool IsWritable(const std::filesystem::path& path) {
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor >= 0) {
        close(descriptor);
        return true;
    }
    const int reason = errno;
    std::error_code ignored;
    if (IsRefusal(reason) && std::filesystem::exists(path, ignored)) return false;
    throw PreferenceFile::Error(std::strerror(reason), PreferenceFile::Fault::Failed, reason);
}

/// The size of the file, or none when there is no such file.
std::optional<std::pair<dev_t, ino_t>> IdentityOf(const std::filesystem::path& path) {
    struct stat found{};
    if (stat(path.c_str(), &found) != 0) return std::nullopt;
    return std::pair(found.st_dev, found.st_ino);
}

std::optional<PreferenceFile::Stamp> StampOf(const std::filesystem::path& path) {
    struct stat found{};
    if (stat(path.c_str(), &found) != 0) return std::nullopt;
    return PreferenceFile::Stamp{found.st_dev, found.st_ino, found.st_mtim.tv_sec, found.st_mtim.tv_nsec,
                                 found.st_size};
}

std::optional<std::uintmax_t> SizeOf(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? std::nullopt : std::optional(size);
}

std::filesystem::path LogOf(const std::filesystem::path& path) { return std::filesystem::path(path).concat("-wal"); }

bool HasLog(const std::filesystem::path& path) { return SizeOf(LogOf(path)).value_or(0) > 0; }

/// Whether SQLite could make its log beside the file, or write the one there: a folder that takes no new files leaves a
/// save without a log unchangeable, and a log that may not be written (left read-only by another) a save with one.
bool CanMakeLog(const std::filesystem::path& path) {
    if (SizeOf(LogOf(path))) return !RefusesAccess(LogOf(path), W_OK);
    return !RefusesAccess(std::filesystem::absolute(path).parent_path(), W_OK | X_OK);
}

/// Copies the database and its log, writable, into a new temporary folder, and gives the copy's path.
std::filesystem::path CopyWithLog(const std::filesystem::path& path, std::optional<TemporaryFolder>& folder) {
    try {
        const std::filesystem::path copy = folder.emplace().Path() / path.filename();
        for (const char* suffix : {"", "-wal"}) {
            const auto to = std::filesystem::path(copy).concat(suffix);
            std::filesystem::copy_file(std::filesystem::path(path).concat(suffix), to);
            std::filesystem::permissions(to, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        }
        return copy;
    } catch (const std::filesystem::filesystem_error& error) {
        throw PreferenceFile::Error(fmt::format("cannot copy it to read it: {}", error.code().message()),
                                    PreferenceFile::Fault::Failed);
    } catch (const std::runtime_error& error) {
        throw PreferenceFile::Error(error.what(), PreferenceFile::Fault::Failed);
    }
}

/// The absolute path with what a file URI reserves escaped.
std::string UriPath(const std::filesystem::path& path) {
    std::string escaped;
    for (const char character : std::filesystem::absolute(path).string()) {
        if (character == '%' || character == '?' || character == '#') {
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(character));
        } else {
            escaped += character;
        }
    }
    return escaped;
}

}  // namespace

bool IsRefusal(int reason) { return reason == EACCES || reason == EPERM || reason == EROFS; }

bool RefusesAccess(const std::filesystem::path& path, int mode) {
    return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) != 0 && IsRefusal(errno);
}

void PreferenceFile::Release::operator()(sqlite3* database) const { sqlite3_close(database); }

void PreferenceFile::Release::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PreferenceFile::PreferenceFile(const std::filesystem::path& path, Access access) : _path(path), _size(SizeOf(path)) {
    _readOnly = access == Access::Read || !IsWritable(path) || !CanMakeLog(path);
    std::string name = path.string();
    int flags = SQLITE_OPEN_READWRITE;
    if (_readOnly && HasLog(path)) {
        name = CopyWithLog(path, _copy).string();
    } else if (_readOnly) {
        // Unchanging, the file needs no log, which SQLite would otherwise want to create.
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = fmt::format("file:{}?immutable=1", UriPath(path));
    }
    sqlite3* database = nullptr;
    const int status = sqlite3_open_v2(name.c_str(), &database, flags, nullptr);
    _database.reset(database);
    Check(status);
    // Closing a file copies its log into it: not before the two are known to make one whole save of ours.
    sqlite3_db_config(_database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(_database.get(), access == Access::WriteIfFree ? 0 : BusyTimeoutMs);
    Configure();
    sqlite3_busy_timeout(_database.get(), BusyTimeoutMs);
    sqlite3_db_config(_database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (_readOnly) return;
    _stamp = StampOf(path);
    _logIdentity = IdentityOf(LogOf(path));
    if (HasLog(path)) return;
    // Whole on the disk, as a commit that the game waits on may follow.
    Execute("PRAGMA synchronous = FULL");
    StartLog();
    Execute("PRAGMA synchronous = NORMAL");
}

PreferenceFile::~PreferenceFile() {
    {
        const std::lock_guard lock(_copyLock);
        _closing = true;
    }
    _copyChanged.notify_all();
    if (_copier.joinable()) _copier.join();
}

bool PreferenceFile::IsCopyingLog() const {
    const std::lock_guard lock(_copyLock);
    return _copyDue;
}

bool PreferenceFile::IsInPlace() const {
    // The copy changes the file, and its stamp after.
    AwaitCopy();
    return !_stamp || StampOf(_path) == _stamp;
}

bool PreferenceFile::IsLogInPlace() const {
    AwaitCopy();
    return !_stamp || !_logIdentity || IdentityOf(LogOf(_path)) == _logIdentity;
}

std::optional<std::string> PreferenceFile::OutOfSight() {
    struct stat found{};
    if (stat(_path.c_str(), &found) == 0) {
        if (_stampOwed) {
            AwaitCopy();
            Restamp();
        }
        return std::nullopt;
    }
    const int reason = errno;
    if (reason == ENOENT || reason == ENOTDIR) return std::nullopt;
    return fmt::format("cannot look up {}: {}", _path.string(), std::strerror(reason));
}

int PreferenceFile::OnCommit(void* file, sqlite3*, const char*, int pages) {
    if (pages >= LogLimitBytes / 4096) static_cast<PreferenceFile*>(file)->_logFull = true;
    return SQLITE_OK;
}

void PreferenceFile::StartCopy() {
    {
        const std::lock_guard lock(_copyLock);
        _copyDue = true;
        if (!_copier.joinable()) _copier = std::thread(&PreferenceFile::CopyWhenAsked, this);
    }
    _copyChanged.notify_all();
}

void PreferenceFile::AwaitCopy() const {
    std::unique_lock lock(_copyLock);
    _copyChanged.wait(lock, [this] { return !_copyDue; });
}

void PreferenceFile::CopyWhenAsked() {
    std::unique_lock lock(_copyLock);
    for (;;) {
        _copyChanged.wait(lock, [this] { return _copyDue || _closing; });
        if (!_copyDue) return;
        lock.unlock();
        CopyLogIn();
        lock.lock();
        _copyDue = false;
        _copyChanged.notify_all();
    }
}

void PreferenceFile::CopyLogIn() {
    sqlite3* database = _database.get();
    int logged = 0;
    int copied = 0;
    // A copy that fails (a full disk) leaves the log to the next one, or to a failed commit's.
    const bool whole =
        sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) == SQLITE_OK &&
        copied == logged;
    // The commit after a copy starts the log over: here, not in the game's frame.
    if (whole) StartLog();
    Restamp();
}

void PreferenceFile::StartLog() {
    // Setting the version to what it is writes a page and nothing else.
    sqlite3* database = _database.get();
    sqlite3_stmt* version = nullptr;
    bool started = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                   sqlite3_prepare_v2(database, "PRAGMA user_version", -1, &version, nullptr) == SQLITE_OK &&
                   sqlite3_step(version) == SQLITE_ROW;
    const int number = started ? sqlite3_column_int(version, 0) : 0;
    sqlite3_finalize(version);
    started = started && sqlite3_exec(database, fmt::format("PRAGMA user_version = {}; COMMIT", number).c_str(),
                                      nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!started) sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
}

void PreferenceFile::LetGo() {
    AwaitCopy();
    if (_logIdentity && IdentityOf(LogOf(_path)) == _logIdentity) unlink(LogOf(_path).c_str());
    _put.reset();
    _delete.reset();
    // Closing would otherwise remove a log by its name, which may be another file's now.
    if (_database) sqlite3_db_config(_database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    _database.reset();
}

void PreferenceFile::Configure() {
    // Exclusive locking needs no shared-memory file, so a save can still be read when the disk is full.
    Execute("PRAGMA locking_mode = EXCLUSIVE");
    CheckWhole();
    if (_readOnly) return;
    Execute(fmt::format("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = {}",
                        LogLimitBytes)
                .c_str());
    // In place of SQLite's own copy, which a commit would make and wait for.
    sqlite3_wal_hook(_database.get(), &PreferenceFile::OnCommit, this);
    Execute(TableSql);
    _hasTable = true;
    _put = Prepare(PutSql);
    _delete = Prepare("DELETE FROM preferences WHERE key = ?");
}

void PreferenceFile::CheckWhole() {
    // A file cut short still opens, and SQLite reads what is left of its pages as rows; only a check finds it out.
    std::vector<std::string> faults;
    {
        const Statement check = Prepare(fmt::format("PRAGMA quick_check({})", ReportedFaults).c_str());
        while (Check(sqlite3_step(check.get())) == SQLITE_ROW) {
            // A row may hold several lines, the first naming the database.
            for (const auto line : std::views::split(ReadText(check.get(), 0), '\n')) {
                const std::string_view fault(line.begin(), line.end());
                if (fault != "ok" && !fault.starts_with("*** ")) faults.emplace_back(fault);
            }
        }
    }
    if (!faults.empty()) throw Error(fmt::format("it is damaged: {}", fmt::join(faults, "; ")), Fault::Damaged);

    const Statement schema =
        Prepare("SELECT count(*), count(*) FILTER (WHERE type = 'table' AND name = 'preferences') FROM sqlite_schema");
    Check(sqlite3_step(schema.get()));
    const int entries = sqlite3_column_int(schema.get(), 0);
    _hasTable = sqlite3_column_int(schema.get(), 1) > 0;
    if (entries > 0 && !_hasTable) throw Error("it is another program's database", Fault::Damaged);
    // SQLite takes a file shorter than its smallest page for an empty database, though none that it writes is.
    if (entries == 0 && _size.value_or(0) > 0 && *_size < MinimumPageBytes)
        throw Error("it is cut short", Fault::Damaged);
    _wasEmpty = _size.has_value() && entries == 0;

    if (!_hasTable) return;
    // A row of a page cut short can come back without its key.
    const Statement lost = Prepare("SELECT count(*) FROM preferences WHERE typeof(key) = 'null'");
    Check(sqlite3_step(lost.get()));
    if (sqlite3_column_int(lost.get(), 0) > 0) throw Error("it is damaged: a value has lost its key", Fault::Damaged);
}

PreferenceFile::Values PreferenceFile::Load() {
    AwaitCopy();
    Values values;
    if (_hasTable) {
        const Statement rows = Prepare("SELECT key, value FROM preferences");
        while (Check(sqlite3_step(rows.get())) == SQLITE_ROW) {
            values.emplace(ReadText(rows.get(), 0), ReadValue(rows.get(), 1));
        }
    }
    if (_copy) {
        // Nothing is written to a read-only save, so the copy has done its work.
        _database.reset();
        _copy.reset();
    }
    return values;
}

void PreferenceFile::Save(const Values& values, const KeySet& changed, Reach reach, std::optional<int> generation) {
    if (_readOnly) throw Error("the saved game is read-only", Fault::Failed);
    AwaitCopy();
    try {
        TrySave(values, changed, reach, generation);
    } catch (const Error& error) {
        if (error.fault == Fault::Damaged) throw;
        // The log may have grown into the last free space: copied into the database it can start again from nothing.
        sqlite3_wal_checkpoint_v2(_database.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        Restamp();
        TrySave(values, changed, reach, generation);
    }
    if (std::exchange(_logFull, false)) StartCopy();
}

void PreferenceFile::Sync() {
    AwaitCopy();
    // Every commit lies in the log until it is copied into the file, which syncs the log first.
    sqlite3_file* log = nullptr;
    Check(sqlite3_file_control(_database.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log));
    if (!log || !log->pMethods) return;
    const int status = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
    if (status != SQLITE_OK) throw Error(sqlite3_errstr(status), Fault::Failed, errno);
}

int PreferenceFile::Generation() {
    AwaitCopy();
    const Statement version = Prepare("PRAGMA user_version");
    return Check(sqlite3_step(version.get())) == SQLITE_ROW ? sqlite3_column_int(version.get(), 0) : 0;
}

bool PreferenceFile::NameFits(const std::filesystem::path& path) {
    // The longest journal's suffix, "-journal", which SQLite allows for whatever journal the file uses.
    constexpr std::size_t JournalSuffix = 8;
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    const auto resolved = [&](std::size_t room) -> std::optional<std::string> {
        std::string full(room, '\0');
        // A path that passes through a link is named by where the link leads (SQLITE_OK_SYMLINK).
        if ((system->xFullPathname(system, path.c_str(), static_cast<int>(full.size()), full.data()) & 0xff) !=
            SQLITE_OK)
            return std::nullopt;
        full.resize(std::strlen(full.c_str()));
        return full;
    };
    // Within the room that SQLite gives the name of a database it opens: a link whose way leads through a longer path
    // than that fails here as it fails there, wherever it leads in the end.
    if (const auto full = resolved(static_cast<std::size_t>(system->mxPathname) + 1))
        return full->size() + JournalSuffix <= static_cast<std::size_t>(system->mxPathname);
    // Room for any path the system takes: a path that still cannot be resolved fails for another reason.
    return !resolved(std::max<std::size_t>(2 * PATH_MAX, system->mxPathname + 1));
}

std::optional<PreferenceFile::Stamp> PreferenceFile::StampIn(const std::filesystem::path& path) {
    return StampOf(path);
}

std::optional<int> PreferenceFile::GenerationIn(const std::filesystem::path& path) {
    // SQLite's header keeps the user version big-endian at this offset.
    constexpr off_t VersionOffset = 60;
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    unsigned char bytes[4] = {};
    struct stat found{};
    const bool read = fstat(descriptor, &found) == 0 && S_ISREG(found.st_mode) &&
                      pread(descriptor, bytes, sizeof bytes, VersionOffset) == sizeof bytes;
    close(descriptor);
    if (!read) return std::nullopt;
    return static_cast<int>(static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
                            static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3]);
}

std::string PreferenceFile::Image(const Values& values, int generation) {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const std::unique_ptr<sqlite3, Release> database(opened);
    const auto check = [&](int result) {
        if (result != SQLITE_OK && result != SQLITE_DONE)
            throw Error(database ? sqlite3_errmsg(database.get()) : sqlite3_errstr(result), Fault::Failed);
    };
    check(status);
    check(sqlite3_exec(database.get(), TableSql, nullptr, nullptr, nullptr));
    check(sqlite3_exec(database.get(), "BEGIN", nullptr, nullptr, nullptr));
    {
        sqlite3_stmt* prepared = nullptr;
        check(sqlite3_prepare_v2(database.get(), PutSql, -1, &prepared, nullptr));
        const Statement put(prepared);
        for (const auto& [key, value] : values) {
            BindText(put.get(), 1, key);
            BindValue(put.get(), 2, value);
            const int stepped = sqlite3_step(put.get());
            sqlite3_reset(put.get());
            check(stepped);
        }
    }
    check(sqlite3_exec(database.get(), fmt::format("PRAGMA user_version = {}", generation).c_str(), nullptr, nullptr,
                       nullptr));
    check(sqlite3_exec(database.get(), "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(database.get(), "main", &size, 0);
    if (!bytes) throw Error("out of memory", Fault::Failed);
    std::string image(reinterpret_cast<const char*>(bytes), size);
    sqlite3_free(bytes);
    return image;
}

void PreferenceFile::Checkpoint() {
    AwaitCopy();
    _logFull = false;
    Check(sqlite3_wal_checkpoint_v2(_database.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr));
    Restamp();
}

void PreferenceFile::Restamp() {
    // A file that has lost its name, or never had a stamp, keeps what it has: it is told by that.
    const std::optional<Stamp> now = StampOf(_path);
    // One out of sight, its folder no longer searchable, is stamped once it can be looked up again.
    if (!now && errno != ENOENT && errno != ENOTDIR) _stampOwed = true;
    if (_stamp && now && now->device == _stamp->device && now->node == _stamp->node) {
        _stamp = now;
        _stampOwed = false;
    }
}

void PreferenceFile::TrySave(const Values& values, const KeySet& changed, Reach reach, std::optional<int> generation) {
    try {
        // A commit that reaches the disk syncs the log, and with it every commit written to it before.
        if (_reach != reach) {
            Execute(reach == Reach::Disk ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
            _reach = reach;
        }
        Execute("BEGIN");
        for (const std::string& key : changed) SaveKey(values, key);
        if (generation) Execute(fmt::format("PRAGMA user_version = {}", *generation).c_str());
        Execute("COMMIT");
        // A commit may have copied the log into the file.
        Restamp();
    } catch (const Error&) {
        // SQLite may have rolled back already, which makes this fail harmlessly.
        sqlite3_exec(_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        // What failed may have written some of the log into the file all the same.
        Restamp();
        throw;
    }
}

void PreferenceFile::SaveKey(const Values& values, const std::string& key) {
    const auto entry = values.find(key);
    sqlite3_stmt* statement = entry == values.end() ? _delete.get() : _put.get();
    BindText(statement, 1, key);
    if (entry != values.end()) BindValue(statement, 2, entry->second);

    const int status = sqlite3_step(statement);
    sqlite3_reset(statement);
    Check(status);
}

PreferenceFile::Statement PreferenceFile::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(_database.get(), sql, -1, &statement, nullptr));
    return Statement(statement);
}

void PreferenceFile::Execute(const char* sql) { Check(sqlite3_exec(_database.get(), sql, nullptr, nullptr, nullptr)); }

int PreferenceFile::Check(int status) const {
    if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return status;
    const Fault fault = FaultOf(status);
    // A damaged file is set aside as it is, with its log, which closing it would copy into it.
    if (fault == Fault::Damaged && _database)
        sqlite3_db_config(_database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // What the system said of a read or write that failed: a full disk and one that takes no writes are told apart.
    const bool fromSystem = (status & 0xff) == SQLITE_IOERR || (status & 0xff) == SQLITE_CANTOPEN;
    throw Error(_database ? sqlite3_errmsg(_database.get()) : sqlite3_errstr(status), fault,
                _database && fromSystem ? sqlite3_system_errno(_database.get()) : 0);
}

}  // namespace Engine
