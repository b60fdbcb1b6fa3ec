#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace Testing {

/// The renderer reads whether its cache is on as it starts: the world closes any window left open before it opens
/// its own, so one made while this lasts compiles every program anew, and the tests after it open theirs with the
/// cache on again.
struct CacheOff {
    CacheOff() { setenv("MESA_SHADER_CACHE_DISABLE", "true", 1); }
    ~CacheOff() { unsetenv("MESA_SHADER_CACHE_DISABLE"); }
};

/// While it lasts, the renderer keeps its programs in a folder of its own that starts empty, as on a first start: a
/// window opened meanwhile compiles each program once and keeps it there. The folder goes with it.
class EmptyCache {
public:
    EmptyCache() {
        if (!mkdtemp(_folder)) throw std::runtime_error("No folder for the renderer's cache");
        setenv("MESA_SHADER_CACHE_DIR", _folder, 1);
    }
    ~EmptyCache() {
        unsetenv("MESA_SHADER_CACHE_DIR");
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }
    EmptyCache(const EmptyCache&) = delete;
    EmptyCache& operator=(const EmptyCache&) = delete;

private:
    char _folder[27] = "/tmp/ironhowl-cache-XXXXXX";
};

}  // namespace Testing
