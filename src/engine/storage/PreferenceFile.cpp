#include "engine/storage/PreferenceFile.h"

#include <sqlite3.h>

#include <limits>

namespace Engine {
namespace {

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.c_str(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void BindValue(sqlite3_stmt* statement, int index, const PreferenceFile::Value& value) {
    if (const auto* integer = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, index, *integer);
    } else if (const auto* number = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, index, *number);
    } else {
        BindText(statement, index, std::get<std::string>(value));
    }
}

std::string ReadText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, sqlite3_column_bytes(row, column)) : std::string();
}

PreferenceFile::Value ReadValue(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: return sqlite3_column_int(row, column);
        case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(row, column));
        // SQLite stores a NaN as null.
        case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
        default: return ReadText(row, column);
    }
}

}  // namespace

void PreferenceFile::Release::operator()(sqlite3* database) const { sqlite3_close(database); }

void PreferenceFile::Release::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PreferenceFile::PreferenceFile(const std::filesystem::path& path) {
    sqlite3* database = nullptr;
    const int status = sqlite3_open(path.c_str(), &database);
    _database.reset(database);
    Check(status);

    // Exclusive locking needs no shared-memory file, so a save can still be read when the disk is full.
    Execute("PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
    _put = Prepare("REPLACE INTO preferences (key, value) VALUES (?, ?)");
    _delete = Prepare("DELETE FROM preferences WHERE key = ?");
}

PreferenceFile::Values PreferenceFile::Load() {
    Values values;
    const Statement rows = Prepare("SELECT key, value FROM preferences");
    while (Check(sqlite3_step(rows.get())) == SQLITE_ROW) {
        values.emplace(ReadText(rows.get(), 0), ReadValue(rows.get(), 1));
    }
    return values;
}

void PreferenceFile::Save(const Values& values, const KeySet& changed) {
    try {
        Execute("BEGIN");
        for (const std::string& key : changed) SaveKey(values, key);
        Execute("COMMIT");
    } catch (const Error&) {
        // SQLite may have rolled back already, which makes this fail harmlessly.
        sqlite3_exec(_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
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
    throw Error(sqlite3_errmsg(_database.get()), status == SQLITE_FULL || status == SQLITE_IOERR);
}

}  // namespace Engine
