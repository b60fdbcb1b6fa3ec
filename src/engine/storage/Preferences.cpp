#include "engine/storage/Preferences.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceFile.h"

namespace fs = std::filesystem;

namespace Engine::Preferences {
namespace {

constexpr const char* FileName = "preferences.db";

/// Renames the database and its journal to the first free "preferences.damaged-N.db".
fs::path SetAside(const fs::path& path) {
    std::error_code error;
    fs::path aside;
    int number = 0;
    do {
        aside = fs::path(path).replace_extension(fmt::format(".damaged-{}.db", ++number));
    } while (fs::exists(aside, error));

    for (const char* suffix : {"", "-wal"}) {
        fs::rename(fs::path(path).concat(suffix), fs::path(aside).concat(suffix), error);
    }
    return aside;
}

/// Every value, in memory, and which of them the file does not have yet.
class Store {
public:
    ~Store() { Commit(); }

    const PreferenceFile::Values& Values() const { return _values; }

    template <class T>
    const T* Find(std::string_view key) const {
        const auto entry = _values.find(key);
        return entry == _values.end() ? nullptr : std::get_if<T>(&entry->second);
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
        std::optional<PreferenceFile::Error> error = TryOpen(path);
        if (error && !error->DiskFailed) {
            const fs::path aside = SetAside(path);
            Log::Error("The saved game cannot be read ({}). It is kept as {} and a new game starts.", error->what(),
                       aside.string());
            error = TryOpen(path);
        }
        if (error) {
            Log::Error("Cannot open {} ({}). Progress will not be saved.", path.string(), error->what());
        }
    }

    void Commit() {
        if (!_file || _changed.empty()) return;
        try {
            _file->Save(_values, _changed);
            _changed.clear();
            _failing = false;
        } catch (const PreferenceFile::Error& error) {
            if (std::exchange(_failing, true)) return;
            Log::Error("Cannot save the game ({}). The last good save is kept.", error.what());
        }
    }

private:
    std::optional<PreferenceFile::Error> TryOpen(const fs::path& path) {
        try {
            _file.emplace(path);
            _values = _file->Load();
            _changed.clear();
            return std::nullopt;
        } catch (const PreferenceFile::Error& error) {
            _file.reset();
            return error;
        }
    }

    PreferenceFile::Values _values;
    PreferenceFile::KeySet _changed;
    std::optional<PreferenceFile> _file;
    bool _failing = false;  ///< Keeps a full disk from being logged on every frame.
};

Static<Store> store;

}  // namespace

int GetInt(std::string_view key, int defaultValue) {
    const auto* value = store->Find<int>(key);
    return value ? *value : defaultValue;
}

float GetFloat(std::string_view key, float defaultValue) {
    const auto* value = store->Find<float>(key);
    return value ? *value : defaultValue;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    const auto* value = store->Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void SetInt(std::string_view key, int value) { store->Set(key, value); }

void SetFloat(std::string_view key, float value) { store->Set(key, value); }

void SetString(std::string_view key, std::string_view value) { store->Set(key, std::string(value)); }

bool HasKey(std::string_view key) { return store->Values().contains(key); }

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
    if (entry == store->Values().end()) return {};
    return std::visit([](const auto& value) { return fmt::format("{}", value); }, entry->second);
}

void Open() {
    // Asking for the folder first makes it outlive the store, whose last commit needs the lock.
    const fs::path path = DataFolder::Path() / FileName;
    store->Open(path);
}

void Commit() { store->Commit(); }

}  // namespace Engine::Preferences
