#include "engine/core/HugePages.h"

#include <cstdlib>
#include <fstream>

#include <sys/auxv.h>

#include "engine/core/Process.h"

namespace Engine {
namespace {

constexpr std::string_view TunablesVariable = "GLIBC_TUNABLES";
constexpr std::string_view Setting = "glibc.malloc.hugetlb";
/// Asks the kernel for transparent huge pages over the heap as it grows.
constexpr std::string_view OnRequest = "glibc.malloc.hugetlb=1";

}  // namespace

std::optional<std::string> HugePages::Tunables(const char* current, std::string_view modes) {
    if (modes.find("[madvise]") == std::string_view::npos) return std::nullopt;
    const std::string_view given = current ? current : "";
    if (given.find(Setting) != std::string_view::npos) return std::nullopt;
    return given.empty() ? std::string(OnRequest) : std::string(given) + ":" + std::string(OnRequest);
}

void HugePages::Restart(char** arguments) {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // A program run with more rights than its user's (set-user-id, file capabilities) has the allocator's settings
    // taken out of its environment, so it would find them missing every time and start again without end.
    if (getauxval(AT_SECURE)) return;
    std::string modes;
    std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), modes);
    const char* current = std::getenv(TunablesVariable.data());
    const auto tunables = Tunables(current, modes);
    if (!tunables) return;
    const std::optional<std::string> before = current ? std::optional<std::string>(current) : std::nullopt;
    if (setenv(TunablesVariable.data(), tunables->c_str(), 1) != 0) return;
    Process::StartAgain(arguments);
    // Where the program cannot be started again, it runs on as it is.
    if (before) {
        setenv(TunablesVariable.data(), before->c_str(), 1);
    } else {
        unsetenv(TunablesVariable.data());
    }
#else
    (void)arguments;
#endif
}

}  // namespace Engine
