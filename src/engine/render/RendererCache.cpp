#include "engine/render/RendererCache.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace Engine::RendererCache {

namespace {

/// The renderer's own name for its folder, under whichever parent it is given.
constexpr std::string_view FolderName = "mesa_shader_cache";
/// Whoever sets one of these has chosen whether the cache is on; the second is the older name of the first.
constexpr const char* Switches[] = {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"};
constexpr const char* FolderVariables[] = {"MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR"};

/// The index's name in the folder, and the length the renderer gives a new one: a count, then 65,536 keys of 20 bytes.
constexpr std::string_view IndexName = "index";
constexpr off_t IndexLength = 8 + 20 * 65536;

}  // namespace

std::filesystem::path Folder() {
    // A variable that is set names the folder even when it is empty: the renderer then has none, and keeps no cache.
    for (const char* name : FolderVariables) {
        if (const char* folder = std::getenv(name)) return *folder ? std::filesystem::path(folder) / FolderName : "";
    }
    if (const char* cache = std::getenv("XDG_CACHE_HOME")) {
        return *cache ? std::filesystem::path(cache) / FolderName : "";
    }
    // The renderer takes the home from the password database, whatever HOME says.
    const passwd* user = getpwuid(getuid());
    if (!user || !user->pw_dir || !*user->pw_dir) return {};
    return std::filesystem::path(user->pw_dir) / ".cache" / FolderName;
}

std::optional<std::uintmax_t> RoomUnder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path existing = std::filesystem::absolute(folder, error);
    if (error) return std::nullopt;
    while (!std::filesystem::exists(existing, error) && existing.has_relative_path()) existing = existing.parent_path();
    struct statvfs disk{};
    if (statvfs(existing.c_str(), &disk) != 0) return std::nullopt;
    return static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize;
}

std::error_code HoldIndex(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return error;
    const std::filesystem::path index = folder / IndexName;
    const int file = open(index.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return {errno, std::generic_category()};
    struct stat status{};
    int failure = fstat(file, &status) != 0 ? errno : 0;
    // Holes are filled as well, since an index left by an older run is as sparse as the renderer made it. The
    // renderer cuts an index of another length to its own before it maps it, so that length is all there is to hold.
    if (!failure) failure = posix_fallocate(file, 0, IndexLength);
    close(file);
    if (failure && status.st_size == 0) unlink(index.c_str());
    return failure ? std::error_code(failure, std::generic_category()) : std::error_code();
}

bool TurnOffWhereThereIsNoRoom() {
    for (const char* name : Switches) {
        if (std::getenv(name)) return false;
    }
    const std::filesystem::path folder = Folder();
    if (folder.empty()) return false;
    const std::error_code error = HoldIndex(folder);
    if (!error) return false;
    setenv(Switches[0], "true", 1);
    if (error == std::errc::no_space_on_device) {
        Log::Warning("The disk under {} has {} KB free: the renderer's cache is off, and programs are compiled anew",
                     folder.string(), RoomUnder(folder).value_or(0) / 1024);
    } else {
        Log::Warning(
            "{} cannot hold the renderer's cache ({}): the renderer's cache is off, and programs are compiled anew",
            folder.string(), error.message());
    }
    return true;
}

}  // namespace Engine::RendererCache
