#pragma once

#include <cstdlib>

namespace Testing {

/// The renderer reads whether its cache is on as it starts: the world closes any window left open before it opens
/// its own, so one made while this lasts compiles every program anew, and the tests after it open theirs with the
/// cache on again.
struct CacheOff {
    CacheOff() { setenv("MESA_SHADER_CACHE_DISABLE", "true", 1); }
    ~CacheOff() { unsetenv("MESA_SHADER_CACHE_DISABLE"); }
};

}  // namespace Testing
