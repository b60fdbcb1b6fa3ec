#include "engine/core/Process.h"

#include <system_error>

#include <unistd.h>

namespace Engine {

namespace {

constexpr const char* Self = "/proc/self/exe";

}  // namespace

std::filesystem::path Process::ProgramFile() {
    std::error_code error;
    std::filesystem::path file = std::filesystem::read_symlink(Self, error);
    if (error || !std::filesystem::exists(file, error) || error) return Self;
    return file;
}

void Process::StartAgain(char** arguments) {
    const std::filesystem::path file = ProgramFile();
    execv(file.c_str(), arguments);
    // A program file replaced or removed just now is still reachable here.
    if (file != Self) execv(Self, arguments);
}

}  // namespace Engine
