#include "engine/storage/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>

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

/// Whether the database or one of its journals holds a byte, or is other than a file: what might be a save.
bool HoldsAnything(const fs::path& path) {
    return std::ranges::any_of(Suffixes, [&](const char* suffix) {
        struct stat found{};
        if (lstat(WithSuffix(path, suffix).c_str(), &found) != 0) return errno != ENOENT;
        return !S_ISREG(found.st_mode) || found.st_size > 0;
    });
}

[[noreturn]] void FailOnFile(std::string_view what, const fs::path& path, int reason) {
    throw PreferenceFile::Error(fmt::format("cannot {} {}: {}", what, path.string(), std::strerror(reason)),
                                PreferenceFile::Fault::Failed);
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

/// Renames the database and its journals to the first "preferences.damaged-N.db" (or another word than damaged) that
/// no file of the three has.
fs::path SetAside(const fs::path& path, std::string_view why = "damaged") {
    fs::path aside;
    int number = 0;
    do {
        aside = fs::path(path).replace_extension(fmt::format(".{}-{}.db", why, ++number));
    } while (ExistsWithJournals(aside));

    for (const char* suffix : Suffixes) {
        if (Exists(WithSuffix(path, suffix))) MoveToFreeName(WithSuffix(path, suffix), WithSuffix(aside, suffix));
    }
    return aside;
}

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
    ~Store() { Commit(Reach::Disk); }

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
        std::optional<PreferenceFile::Error> error;
        bool found = true;  // a save, or what may be one, has the name
        try {
            FinishRewrite();
            found = HoldsAnything(path);
            error = TryOpen();
        } catch (const PreferenceFile::Error& failure) {
            error = failure;
        }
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
            }
        }
        if (error && error->fault == PreferenceFile::Fault::Failed && !found) {
            // With no save to lose, the new game is written whole in its place once writing works, as by a fault
            // that comes in the middle of play.
            _status = SaveStatus::Failing;
            _wroteAnew = true;
            Log::Error("Cannot make the saved game {} ({}). A new game plays, and is saved as soon as writing works.",
                       path.string(), error->what());
        } else if (error) {
            _status = SaveStatus::Unavailable;
            const char* reason =
                error->fault == PreferenceFile::Fault::Busy ? "another program holds it" : error->what();
            Log::Error(
                "Cannot open the saved game {} ({}). It is left as it is; a new game plays, and progress will "
                "not be saved.",
                path.string(), reason);
        } else if (_file->IsReadOnly()) {
            _status = SaveStatus::ReadOnly;
            Log::Warning("The saved game {} is read-only: it is played, and progress will not be saved.",
                         path.string());
        } else if (_file->WasEmpty()) {
            Log::Warning("The saved game {} is empty, and a new game starts.", path.string());
        }
    }

    /// What the game waits on (a purchase, a result) reaches the disk; what frames wrote meanwhile, the system's cache.
    bool Commit(Reach reach) {
        _lastCommit = Time::UnscaledNow();
        if (_status == SaveStatus::Stopped) return _changed.empty();
        if (_path.empty() || _status == SaveStatus::ReadOnly || _status == SaveStatus::Unavailable)
            return _status == SaveStatus::Saving;
        if (_file && !(_file->IsInPlace() && _file->IsLogInPlace()) && !LetGoOfLostFile()) return false;
        if (!_file && !HoldsFolder()) return false;
        if (_changed.empty() && _file) return _status == SaveStatus::Saving;
        try {
            if (_file) {
                _file->Save(_values, _changed, reach);
            } else {
                SaveAnew();
            }
            _changed.clear();
            if (std::exchange(_status, SaveStatus::Saving) == SaveStatus::Failing)
                Log::Info("The game is saved again.");
            return true;
        } catch (const PreferenceFile::Error& error) {
            if (error.fault == PreferenceFile::Fault::Damaged && _file) return SaveOverDamage(error, reach);
            if (std::exchange(_status, SaveStatus::Failing) == SaveStatus::Failing) return false;
            Log::Error("Cannot save the game ({}). The last good save is kept.", error.what());
            return false;
        }
    }

    void CommitFrame() {
        if (_changed.empty()) return;
        if (std::exchange(_urgent, false)) {
            Commit(Reach::Disk);
        } else if (Time::UnscaledNow() - _lastCommit >= CommitInterval) {
            Commit(Reach::Cache);
        }
    }

    void CommitThisFrame() { _urgent = true; }

    void StopSaving() {
        Commit(Reach::Disk);
        _status = SaveStatus::Stopped;
    }

    bool IsStopped() const { return _status == SaveStatus::Stopped; }

    SaveStatus Status() const { return _status; }

    bool IsSaved() const { return _status == SaveStatus::Saving && (_changed.empty() || _path.empty()); }

private:
    std::optional<PreferenceFile::Error> TryOpen() {
        try {
            _file.emplace(_path);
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
    void SaveAnew() {
        const fs::path draft = _path.parent_path() / DraftName;
        RemoveWithJournals(draft);
        {
            PreferenceFile file(draft);
            PreferenceFile::KeySet keys;
            for (const auto& [key, value] : _values) keys.insert(key);
            file.Save(_values, keys, Reach::Cache);
            // The file is moved without its log, and whole on the disk: copying the log in syncs the file.
            file.Checkpoint();
        }
        for (const char* journal : {"-wal", "-shm"}) Remove(WithSuffix(draft, journal));
        Move(draft, _path.parent_path() / RewrittenName);
        PutInPlace(/*keepDamaged=*/!_wroteAnew);
        _wroteAnew = true;
        _file.emplace(_path);
        // Until the folder holds the new names on the disk, a power cut can bring back what they replaced.
        if (!DataFolder::SyncFolder(_path.parent_path())) FailOnFile("sync the folder of", _path, errno);
    }

    /// Moves the whole new save into the place of the damaged one, which is set aside if it is to be kept.
    void PutInPlace(bool keepDamaged) {
        if (_replaced && ExistsWithJournals(_path)) {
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
        PutInPlace(/*keepDamaged=*/true);
        // Where the folder cannot be synced now, the save's first commit to the disk syncs it: SQLite syncs the
        // folder of a log it opens.
        DataFolder::SyncFolder(_path.parent_path());
        Log::Warning("The saved game that was written anew from a damaged one is put in its place.");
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
        } else if (_replaced) {
            Log::Warning(
                "The saved game {} was replaced while the game ran. The game is saved anew, and the file put "
                "in its place is kept beside it.",
                _path.string());
        } else {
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
    std::optional<PreferenceFile> _file;
    SaveStatus _status = SaveStatus::Saving;
    float _lastCommit = -std::numeric_limits<float>::infinity();  ///< real seconds
    bool _urgent = false;                                         ///< the frame's end commits whatever the interval
    /// The save was written anew from memory in this run, or none was found to be kept: what has its name holds
    /// nothing that memory does not.
    bool _wroteAnew = false;
    bool _replaced = false;  ///< what has the save's name was put there by another, and is kept when it is written anew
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
    store->Open(path);
}

bool Commit() { return store->Commit(Reach::Disk); }

void CommitFrame() { store->CommitFrame(); }

void CommitThisFrame() { store->CommitThisFrame(); }

void StopSaving() { store->StopSaving(); }

bool IsSavingStopped() { return store->IsStopped(); }

SaveStatus Status() { return store->Status(); }

bool IsSaved() { return store->IsSaved(); }

}  // namespace Engine::Preferences
