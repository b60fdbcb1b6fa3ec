#include "engine/render/RendererCache.h"

#include <sys/statvfs.h>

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

/// On an empty cache, a battle drawn on both levels wrote 2.6 MB in 200 files, the 1.25 MB index that is mapped whole
/// among them; the heaviest, on the low level, 1.9 MB. Three times as much leaves room for the programs of other
/// missions and of a newer renderer.
constexpr std::uintmax_t RoomNeeded = 8u * 1024 * 1024;

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

std::filesystem::path Folder() {
    for (const char* name : FolderVariables) {
        if (const char* folder = Variable(name)) return std::filesystem::path(folder) / FolderName;
    }
    if (const char* cache = Variable("XDG_CACHE_HOME")) return std::filesystem::path(cache) / FolderName;
    const char* home = Variable("HOME");
    return std::filesystem::path(home ? home : "") / ".cache" / FolderName;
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

bool TurnOffWhereThereIsNoRoom() {
    for (const char* name : Switches) {
        if (std::getenv(name)) return false;
    }
    const std::filesystem::path folder = Folder();
    const std::optional<std::uintmax_t> room = RoomUnder(folder);
    if (!room || *room >= RoomNeeded) return false;
    setenv(Switches[0], "true", 1);
    Log::Warning("The disk under {} has {} KB free: the renderer's cache is off, and programs are compiled anew",
                 folder.string(), *room / 1024);
    return true;
}

}  // namespace Engine::RendererCache
