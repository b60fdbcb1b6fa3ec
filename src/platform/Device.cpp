/*
 * Answers questions about the machine from Linux system files, environment variables, uname and
 * sysconf. Small readers fetch one line or one entry and return an empty string when it is absent;
 * the public functions build on them and choose the fallback. Nothing is cached, so a repeated
 * call reads its source again.
 */
#include "platform/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/BuildInfo.h"
#include "engine/net/Cipher.h"

namespace Platform::Device {
namespace {

constexpr int64_t BytesInMegabyte = 1024 * 1024;

constexpr std::pair<std::string_view, std::string_view> Languages[] = {
    {"ar", "Arabic"},  {"be", "Belarusian"}, {"cs", "Czech"},      {"de", "German"},     {"en", "English"},
    {"es", "Spanish"}, {"fr", "French"},     {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},
    {"ko", "Korean"},  {"nl", "Dutch"},      {"pl", "Polish"},     {"pt", "Portuguese"}, {"ru", "Russian"},
    {"sv", "Swedish"}, {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    {"zh", "Chinese"}};

// A file that cannot be opened leaves the line empty, so callers treat a missing file and a blank
// first line alike.
std::string FirstLine(const std::string& path) {
    std::string line;
    std::getline(std::ifstream(path), line);
    return line;
}

/// The value of the first `key: value` or `key="value"` line of a system file.
std::string Entry(const char* path, std::string_view key) {
    constexpr std::string_view padding = " \t:=\"";
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(key)) continue;
        // For `PRETTY_NAME="Some OS 1"` the key ends at index 11, the `="` is skipped, `first` is
        // 13, and the closing quote is trimmed, which gives `Some OS 1`. A line with nothing but
        // padding after the key is passed over.
        const size_t first = line.find_first_not_of(padding, key.size());
        if (first != std::string::npos) return line.substr(first, line.find_last_not_of(padding) + 1 - first);
    }
    return {};
}

utsname Kernel() {
    // Zeroed first, so that the fields read as empty strings if uname fails.
    utsname kernel{};
    uname(&kernel);
    return kernel;
}

/// The user's locale without its encoding, such as "ru_RU"; empty for the neutral one.
std::string Locale() {
    // In order of precedence: an unset or empty variable passes the choice on, but a neutral "C"
    // ends the search.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view text = value;
        // "de_DE.UTF-8" becomes "de_DE", and "C.UTF-8" becomes "C", which the next line then
        // treats as neutral.
        const std::string locale(text.substr(0, text.find_first_of(".@")));
        return locale == "C" || locale == "POSIX" ? "" : locale;
    }
    return {};
}

}  // namespace

std::string ProductName() { return "Ironhowl"; }

std::string ApplicationVersion() { return Engine::BuildInfo::Version(); }

std::string OperatingSystem() {
    const utsname kernel = Kernel();
    const std::string distribution = Entry("/etc/os-release", "PRETTY_NAME");
    const std::string system = fmt::format("{} {}", kernel.sysname, kernel.release);
    return distribution.empty() ? system : fmt::format("{}, {}", distribution, system);
}

std::string Model() {
    const std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "PC" : model;
}

std::string ProcessorType() {
    const std::string name = Entry("/proc/cpuinfo", "model name");
    return name.empty() ? Kernel().machine : name;
}

// sysconf gives -1 when it cannot tell, so the floor of 1 keeps the count usable.
int ProcessorCount() { return static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN))); }

int MaxProcessorFrequency(int core) {
    int frequency = 0;
    std::ifstream file(fmt::format("/sys/devices/system/cpu/cpu{0}/cpufreq/cpuinfo_max_freq", core));
    return file >> frequency ? frequency : 0;
}

// The product is formed before dividing: 4194304 pages of 4096 bytes make 16384 MB.
int SystemMemorySize() { return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) / BytesInMegabyte); }

std::string SystemLanguage() {
    const std::string locale = Locale();
    if (locale.empty()) return "English";
    // Without an underscore the whole locale is the code, so "de" and "de_DE" both find German.
    const std::string code = locale.substr(0, locale.find('_'));
    for (const auto& [knownCode, name] : Languages) {
        if (knownCode == code) return std::string(name);
    }
    return "Unknown";
}

std::string Region() {
    const std::string locale = Locale();
    const size_t separator = locale.find('_');
    return separator == std::string::npos ? "" : locale.substr(separator + 1, 2);
}

std::string UniqueIdentifier() {
    constexpr size_t length = 32;
    const std::string machine = FirstLine("/etc/machine-id");
    // Hashing the product name with the machine id gives another product another identifier and
    // keeps the raw id out of the result. Without a machine id the result is empty, not one hash
    // shared by all such machines.
    return machine.empty() ? "" : Engine::Cipher::Sha256(ProductName() + machine).substr(0, length);
}

std::optional<DeviceInfo> AndroidVersion() { return std::nullopt; }

std::optional<AndroidOsBuild> AndroidBuild() { return std::nullopt; }

}  // namespace Platform::Device
