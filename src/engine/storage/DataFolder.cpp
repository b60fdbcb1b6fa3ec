#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Static.h"

namespace fs = std::filesystem;

namespace Engine::DataFolder {
namespace {

// Owner-only whatever the umask: the saves and records tell of the player's purchases and ids.
constexpr mode_t FileMode = 0600;
constexpr mode_t FolderMode = 0700;

/// How long a start waits for a copy that holds the folder to let it go, and how often it looks.
constexpr std::chrono::milliseconds ClosingCopyWait(3000);
constexpr std::chrono::milliseconds LockRetry(50);

/// Whether a change of mode failed for this reason because the file system keeps no modes.
bool KeepsNoModes(int reason) { return reason == ENOSYS || reason == EOPNOTSUPP; }

/// A plain file open for writing, closed at the end of its scope. A symbolic link in the file's place is not followed,
/// so nothing outside the folder is written or has its mode changed, and a pipe or a device there is not opened: one
/// with nobody reading would keep the game waiting.
class OutputFile {
public:
    OutputFile(const fs::path& path, int flags)
        : _descriptor(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | flags, FileMode)) {
        struct stat found{};
        if (!IsOpen()) return;
        if (fstat(_descriptor, &found) != 0 || !S_ISREG(found.st_mode)) {
            Close(EINVAL);
        } else if (!KeepOwnerOnly(_descriptor, FileMode)) {
            Close(errno);
        }
    }
    OutputFile(const OutputFile&) = delete;
    ~OutputFile() {
        if (IsOpen()) close(_descriptor);
    }

    bool IsOpen() const { return _descriptor >= 0; }

    /// The system releases the lock however the process ends, so a crash never leaves the folder locked.
    bool TryLock() const { return flock(_descriptor, LOCK_EX | LOCK_NB) == 0; }

    /// Whether the file open is the one that has the name now.
    bool IsAt(const fs::path& path) const {
        struct stat open{};
        struct stat named{};
        return fstat(_descriptor, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
               open.st_ino == named.st_ino;
    }

    bool WriteAll(std::string_view content) const {
        while (!content.empty()) {
            const ssize_t written = write(_descriptor, content.data(), content.size());
            if (written < 0 && errno != EINTR) return false;
            if (written > 0) content.remove_prefix(written);
        }
        return true;
    }

    bool WriteToDisk(std::string_view content) const { return WriteAll(content) && fsync(_descriptor) == 0; }

private:
    /// Gives up the file, leaving `reason` in errno for the caller.
    void Close(int reason) {
        close(_descriptor);
        _descriptor = -1;
        errno = reason;
    }

    int _descriptor;
};

struct Folder {
    fs::path path;
    std::unique_ptr<OutputFile> lock;
};

Static<Folder> folder;

fs::path Locate(std::string_view name) { return Path() / fs::path(name).relative_path(); }

/// Has the disk hold a folder just made in its parent, or a power cut could take it away with what is saved in it.
/// A parent that cannot be read (a drop folder) cannot be synced: the folder is used all the same, as it would be at
/// the next start.
void HoldInParent(const fs::path& path) { SyncFolder(path.parent_path()); }

/// Makes the folder and those above it that are missing, owner-only, up to one that exists.
bool MakeFolders(const fs::path& path) {
    std::error_code error;
    if (path.empty() || fs::is_directory(path, error)) return true;
    if (!MakeFolders(path.parent_path())) return false;
    if (mkdir(path.c_str(), FolderMode) != 0) return errno == EEXIST;
    HoldInParent(path);
    return chmod(path.c_str(), FolderMode) == 0 || KeepsNoModes(errno);
}

/// Makes the folders that hold the data folder where they are missing, with the umask's modes, as they are shared
/// with other programs.
bool MakeSharedFolders(const fs::path& path) {
    std::error_code error;
    if (path.empty() || fs::is_directory(path, error)) return true;
    if (!MakeSharedFolders(path.parent_path())) return false;
    if (mkdir(path.c_str(), 0777) != 0) return errno == EEXIST;
    HoldInParent(path);
    return true;
}

/// Whether something other than a plain file has the name.
bool IsOtherThanFile(const fs::path& path) {
    struct stat found{};
    return lstat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode);
}

/// The saves' folder found from the working folder by a relative `XDG_DATA_HOME` or `HOME`, or by neither, as it was
/// once taken: a player who always started the game from one place keeps the game saved there.
std::optional<fs::path> FolderFoundFromHere() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const fs::path found =
        data && *data ? fs::path(data) / "ironhowl" : fs::path(home ? home : ".") / ".local/share/ironhowl";
    std::error_code error;
    if (found.is_absolute() || !fs::is_directory(found, error)) return std::nullopt;
    const fs::path absolute = fs::absolute(found, error);
    return error ? std::nullopt : std::optional(absolute.lexically_normal());
}

}  // namespace

void Refuse(const fs::path& path, std::string_view reason) {
    throw Refusal(fmt::format("Cannot use the data folder {}: {}.", path.string(), reason));
}

fs::path DefaultPath() {
    if (const auto kept = FolderFoundFromHere()) return *kept;
    // A relative folder would move with the working folder, so it is not taken, as the base directory convention says.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
        return fs::path(data) / "ironhowl";
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return fs::path(home) / ".local/share/ironhowl";
    // Started without a home in its environment, as by some service managers: the account's own.
    std::vector<char> buffer(std::max(sysconf(_SC_GETPW_R_SIZE_MAX), 16384L));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        fs::path(found->pw_dir).is_absolute()) {
        return fs::path(found->pw_dir) / ".local/share/ironhowl";
    }
    throw Refusal("No folder is known for the saves: no home folder is set. Start the game with --data-dir DIR.");
}

void Open(const fs::path& named) {
    std::error_code error;
    // A folder named from the working folder has a parent all the same.
    const fs::path path = fs::absolute(named, error);
    if (error) Refuse(named, error.message());
    if (!MakeSharedFolders(path.parent_path())) Refuse(path, std::strerror(errno));
    if (!MakeFolders(path)) Refuse(path, std::strerror(errno));

    const fs::path lockPath = path / "lock";
    auto lock = std::make_unique<OutputFile>(lockPath, 0);
    if (!lock->IsOpen()) {
        const int reason = errno;
        if (IsOtherThanFile(lockPath)) Refuse(path, fmt::format("{} is not a file", lockPath.string()));
        Refuse(path, std::strerror(reason));
    }
    // A copy that is closing holds the folder until its save is closed: a start in those moments, as when the game is
    // started again right after its window was closed, waits for it rather than telling of a copy that is gone a
    // moment later.
    for (auto waited = std::chrono::milliseconds(0); !lock->TryLock(); waited += LockRetry) {
        const int reason = errno;
        if (reason != EWOULDBLOCK) Refuse(path, std::strerror(reason));
        if (waited >= ClosingCopyWait) Refuse(path, "another copy of the game is running on it");
        std::this_thread::sleep_for(LockRetry);
    }
    folder->path = path;
    folder->lock = std::move(lock);
}

bool IsOpen() { return folder.Exists() && folder->lock; }

bool Reclaim() {
    if (!IsOpen()) return false;
    const fs::path lockPath = folder->path / "lock";
    if (folder->lock->IsAt(lockPath)) return true;
    if (!MakeFolders(folder->path)) return false;
    auto lock = std::make_unique<OutputFile>(lockPath, 0);
    if (!lock->IsOpen() || !lock->TryLock()) return false;
    folder->lock = std::move(lock);
    Log::Warning("The data folder {} lost its lock while the game ran; it is locked again.", folder->path.string());
    return true;
}

const fs::path& Path() {
    if (!IsOpen()) throw std::logic_error("The data folder is not open");
    return folder->path;
}

bool Exists(std::string_view name) {
    std::error_code error;
    return fs::is_regular_file(Locate(name), error);
}

std::optional<std::string> Read(std::string_view name) {
    if (!Exists(name)) return std::nullopt;
    std::ifstream file(Locate(name), std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool Append(std::string_view name, std::string_view content) {
    const fs::path target = Locate(name);
    if (!MakeFolders(target.parent_path())) return false;
    const OutputFile file(target, O_APPEND);
    return file.IsOpen() && file.WriteAll(content);
}

bool Write(std::string_view name, std::string_view content, bool logsFailure) {
    const fs::path target = Locate(name);
    const fs::path draft = fs::path(target).concat(".new");

    // A draft left by an interrupted save is the game's own, whatever has taken its name since.
    unlink(draft.c_str());
    const OutputFile file(draft, O_EXCL);
    if (file.IsOpen() && file.WriteToDisk(content) && rename(draft.c_str(), target.c_str()) == 0 &&
        SyncFolder(target.parent_path()))
        return true;

    const std::string reason = std::strerror(errno);
    unlink(draft.c_str());
    if (logsFailure) Log::Error("Cannot save {}: {}.", target.string(), reason);
    return false;
}

bool KeepOwnerOnly(int descriptor, mode_t mode) { return fchmod(descriptor, mode) == 0 || KeepsNoModes(errno); }

bool SyncFolder(const fs::path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = fsync(descriptor) == 0;
    const int reason = errno;
    close(descriptor);
    errno = reason;
    return synced;
}

}  // namespace Engine::DataFolder
