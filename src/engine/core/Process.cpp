#include "engine/core/Process.h"

#include <array>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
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

int64_t Process::ResidentBytes() {
    static const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    std::array<char, 128> text{};
    const ssize_t length = statm < 0 ? -1 : pread(statm, text.data(), text.size() - 1, 0);
    long size = 0;
    long residentPages = 0;
    if (length <= 0 || std::sscanf(text.data(), "%ld %ld", &size, &residentPages) != 2) return 0;
    return static_cast<int64_t>(residentPages) * sysconf(_SC_PAGESIZE);
}

}  // namespace Engine
