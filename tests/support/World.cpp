#include "support/World.h"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/content/ObjectBuilder.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Log.h"
#include "engine/core/SteppedClock.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TemporaryFolder.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace Testing {

struct World::State {
    void Record(Log::Level level, const std::string& text) {
        lines.push_back(text);
        const bool allowed =
            std::ranges::any_of(allowedErrors, [&](auto& part) { return text.find(part) != text.npos; });
        if ((level == Log::Level::Error || level == Log::Level::Exception) && !allowed)
            ADD_FAILURE() << "Error in the log: " << text;
    }

    fs::path folder = MakeTemporaryFolder();
    fs::path data = folder / "data";
    fs::path content = folder / "content";
    std::uint64_t seed = 0;
    SteppedClock clock;
    std::vector<std::string> lines;
    std::vector<std::string> allowedErrors;
    Ref<Component> host;
    std::unique_ptr<Application> application;
};

World::World(std::uint64_t seed) : _state(std::make_unique<State>()) {
    // Tests that run without an engine may have left statics behind.
    DestroyStatics();
    _state->seed = seed;
    Boot();
}

World::~World() {
    _state->application.reset();
    fs::remove_all(_state->folder);
}

void World::Boot() {
    _state->application = std::make_unique<Application>(
        Application::Options{.dataFolder = _state->data,
                             .contentOverlays = {fs::path(BuildInfo::SourceRoot()) / "tests/content", _state->content},
                             .seed = _state->seed++});
    _state->clock.Install();
    Log::SetTerminalEnabled(false);
    Log::AddListener([state = _state.get()](Log::Level level, const std::string& text) { state->Record(level, text); });
}

void World::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        _state->clock.Advance(1.0 / 60);
        App().RunFrame(FrameSeconds);
    }
}

void World::Run(float realSeconds) { RunFrames(RoundToInt(realSeconds / FrameSeconds)); }

bool World::RunUntil(const std::function<bool()>& condition, float realSeconds) {
    for (int left = RoundToInt(realSeconds / FrameSeconds); !condition(); --left) {
        if (left <= 0) return false;
        RunFrames();
    }
    return true;
}

Ref<SceneObject> World::Place(std::string_view yaml, const Ref<Transform>& parent) {
    return BuildObject(ContentNode::ParseYaml(yaml, "placed"), parent);
}

RoutineHandle World::Start(Routine routine) {
    if (!_state->host) {
        _state->host = Make<Component>("Routine host");
        _state->host->GetObject()->SurviveSceneLoads();
    }
    return _state->host->StartRoutine(std::move(routine));
}

void World::WriteContent(const std::string& path, std::string_view text) {
    fs::create_directories((_state->content / path).parent_path());
    // As an editor saves it, its last line ended: a file that stops inside a line reads as cut short.
    std::ofstream(_state->content / path) << text << (text.empty() || text.ends_with('\n') ? "" : "\n");
}

void World::WriteCutContent(const std::string& path, std::string_view text) {
    fs::create_directories((_state->content / path).parent_path());
    std::ofstream(_state->content / path) << text;
}

namespace {

/// Copies the folder as a kill would leave it after the last commit. The game's threads go on meanwhile: the draft of
/// the save's copy, which changes while it is read and is renamed or removed meanwhile, is kept as far as it could be
/// read, as a kill leaves any part of it; and the log may be copied into the save, which then starts it over, shorter.
/// So every log is read before its database: a log read before it starts over holds all that the database may lack,
/// and a database read after that holds it all. A log cut short while it is read is read again, with its database.
/// For the same reason the draft is read before the copy: a draft that is gone when it is read has taken the copy's
/// name, or was dropped, before the copy is read, whereas a copy read first could be the old one beside no draft,
/// which no kill leaves after a commit that the copy is to follow.
void CopyAsKilled(const fs::path& from, const fs::path& to) {
    const fs::directory_iterator folder(from);
    std::vector<fs::path> entries(begin(folder), end(folder));
    std::ranges::stable_partition(entries, [](const fs::path& entry) {
        const std::string name = entry.filename().string();
        return name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    });
    std::ranges::stable_partition(entries, [](const fs::path& entry) {
        return entry.filename().string().starts_with("preferences.backup.draft.db");
    });
    constexpr int Tries = 3;
    for (int tried = 1;; ++tried) {
        fs::remove_all(to);
        fs::create_directory(to);
        std::error_code failed;
        fs::path failedEntry;
        for (const fs::path& entry : entries) {
            const bool draft = entry.filename().string().starts_with("preferences.backup.draft.db");
            fs::copy(entry, to / entry.filename(), fs::copy_options::recursive, failed);
            if (failed && !draft) {
                failedEntry = entry;
                break;
            }
            // What was read of a draft that left meanwhile is not left: the copy read after it is the one it made.
            if (failed) fs::remove(to / entry.filename(), failed);
            failed.clear();
        }
        if (!failed) return;
        if (tried == Tries) throw fs::filesystem_error("cannot copy", failedEntry, failed);
    }
}

}  // namespace

void World::Restart(double secondsLater) {
    // Shutting down runs callbacks that a kill would not, so the next engine gets the folder as it was before.
    const fs::path asKilled = _state->folder / "killed";
    Preferences::Commit();
    CopyAsKilled(_state->data, asKilled);
    _state->application.reset();
    fs::remove_all(_state->data);
    fs::rename(asKilled, _state->data);
    MoveClock(secondsLater);
    Boot();
}

void World::MoveClock(double seconds) { _state->clock.Advance(seconds); }
void World::AllowError(std::string text) { _state->allowedErrors.push_back(std::move(text)); }

int World::Logged(std::string_view text) const {
    return static_cast<int>(
        std::ranges::count_if(_state->lines, [&](auto& line) { return line.find(text) != line.npos; }));
}

const fs::path& World::DataFolder() const { return _state->data; }

std::string World::OnDisk(std::string_view key) const {
    // The game holds its save locked, so a copy of the file and its log is read, as the next start would find them.
    const fs::path copy = _state->folder / "on-disk";
    CopyAsKilled(_state->data, copy);
    sqlite3* file = nullptr;
    std::string text;
    if (sqlite3_open((copy / "preferences.db").c_str(), &file) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(file, "SELECT value FROM preferences WHERE key = ?", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW) {
                if (const auto* value = sqlite3_column_text(query, 0)) text = reinterpret_cast<const char*>(value);
            }
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(file);
    fs::remove_all(copy);
    return text;
}
Application& World::App() { return *_state->application; }

}  // namespace Testing
