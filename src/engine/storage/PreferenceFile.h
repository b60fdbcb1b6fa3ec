#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>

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
        Error(const std::string& text, Fault fault) : runtime_error(text), fault(fault) {}
        Fault fault;
    };

    /// How long opening waits for another process's lock.
    static constexpr int BusyTimeoutMs = 3000;
    /// The write-ahead log is copied into the database at about this size, and cut back to it.
    static constexpr int LogLimitBytes = 64 * 1024;

    /// Opens the file, creating it owner-only when absent. A file that this process may not write is opened read-only.
    explicit PreferenceFile(const std::filesystem::path& path);

    bool IsReadOnly() const { return _readOnly; }

    Values Load();
    /// Makes the `changed` keys agree with `values`: all of them or none. When a write fails, the log is copied into
    /// the database and cut to nothing, and the transaction is tried once more.
    void Save(const Values& values, const KeySet& changed);

private:
    struct Release {
        void operator()(sqlite3* database) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Release>;

    void Configure();
    void TrySave(const Values& values, const KeySet& changed);
    Statement Prepare(const char* sql);
    void Execute(const char* sql);
    void SaveKey(const Values& values, const std::string& key);
    int Check(int status) const;

    std::unique_ptr<sqlite3, Release> _database;
    Statement _put;
    Statement _delete;
    bool _readOnly = false;
};

}  // namespace Engine
