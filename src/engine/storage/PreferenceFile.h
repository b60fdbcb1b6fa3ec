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
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    using KeySet = std::set<std::string, std::less<>>;

    struct Error : std::runtime_error {
        Error(const std::string& text, bool diskFailed) : runtime_error(text), DiskFailed(diskFailed) {}
        bool DiskFailed;  ///< The disk is full or failing; the file itself may be sound.
    };

    /// Opens the file, creating it when absent.
    explicit PreferenceFile(const std::filesystem::path& path);

    Values Load();
    /// Makes the `changed` keys agree with `values`: all of them or none.
    void Save(const Values& values, const KeySet& changed);

private:
    struct Release {
        void operator()(sqlite3* database) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Release>;

    Statement Prepare(const char* sql);
    void Execute(const char* sql);
    void SaveKey(const Values& values, const std::string& key);
    int Check(int status) const;

    std::unique_ptr<sqlite3, Release> _database;
    Statement _put;
    Statement _delete;
};

}  // namespace Engine
