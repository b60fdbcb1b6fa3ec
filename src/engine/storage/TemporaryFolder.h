#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace Engine {

/// Makes a new, empty folder among the system's temporary files. The caller removes it.
inline std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "ironhowl-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a folder like " + pattern);
    return pattern;
}

}  // namespace Engine
