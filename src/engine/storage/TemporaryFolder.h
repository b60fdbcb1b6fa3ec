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

/// A new temporary folder, removed with all that it holds when this goes.
class TemporaryFolder {
public:
    TemporaryFolder() : _path(MakeTemporaryFolder()) {}
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Engine
