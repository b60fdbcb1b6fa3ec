#pragma once

#include <string>
#include <utility>

#include "engine/content/Content.h"

namespace Engine {

/// A content file that is not there, where the code that loads it by its path has an error of its own to give (the
/// config registry's for a class it lacks, the services kit's for its settings): `ThrowMissing<std::out_of_range>`. A
/// step of loading that meets one ends the game as on a damaged file, naming it (`RunLoadingStep`); elsewhere it is the
/// error that it derives from.
class MissingFile {
public:
    explicit MissingFile(std::string path) : _path(std::move(path)) {}
    MissingFile(const MissingFile&) = default;
    MissingFile& operator=(const MissingFile&) = default;
    virtual ~MissingFile() = default;

    /// Below content/, with its extension.
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

template <class Error>
class NotThere : public Error, public MissingFile {
public:
    NotThere(std::string path, const std::string& what) : Error(what), MissingFile(std::move(path)) {}
};

/// Throws `Error(what)`: a `NotThere<Error>` where `file` (below content/) is not there at all, so that a step of
/// loading ends naming it; where it is there and holds something else, the plain error.
template <class Error>
[[noreturn]] void ThrowMissing(const std::string& file, const std::string& what) {
    if (!Content::Exists(file)) throw NotThere<Error>(file, what);
    throw Error(what);
}

}  // namespace Engine
