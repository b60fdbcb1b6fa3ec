#include "engine/core/Process.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace Engine {

void Process::StartAgain(char** arguments) {
    constexpr const char* Self = "/proc/self/exe";
    std::error_code error;
    const std::filesystem::path file = std::filesystem::read_symlink(Self, error);
    if (!error) execv(file.c_str(), arguments);
    // A program file replaced or removed since it was started is still reachable here.
    execv(Self, arguments);
}

}  // namespace Engine
