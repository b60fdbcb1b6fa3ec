#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

#include "engine/content/Content.h"

namespace Engine {

/// A content file that the code loads by its path and cannot use, where that code has an error of its own to give (the
/// config registry's for a class it lacks, the services kit's for its settings): `ThrowUnfit<std::out_of_range>`. A
/// step of loading that meets one ends the game as on a damaged file, naming it and why (`RunLoadingStep`); elsewhere
/// it is the error that it derives from.
class UnfitFile {
public:
    UnfitFile(std::string path, std::string why) : _path(std::move(path)), _why(std::move(why)) {}
    UnfitFile(const UnfitFile&) = default;
    UnfitFile& operator=(const UnfitFile&) = default;
    virtual ~UnfitFile() = default;

    /// Below content/, with its extension.
    const std::string& Path() const { return _path; }
    /// "is missing", or what the file holds in place of what was asked for.
    const std::string& Why() const { return _why; }

private:
    std::string _path;
    std::string _why;
};

template <class Error>
class Unfit : public Error, public UnfitFile {
public:
    Unfit(std::string path, std::string why, const std::string& what)
        : Error(what), UnfitFile(std::move(path), std::move(why)) {}
};

/// What a file asked for a `wanted` holds in its place: a `held` ("holds a HitEffectConfig, not a CannonCollection"),
/// or nothing that loads (`held` empty: "holds no CannonCollection").
inline std::string HoldsInstead(std::string_view held, std::string_view wanted) {
    return held.empty() ? fmt::format("holds no {}", wanted) : fmt::format("holds a {}, not a {}", held, wanted);
}

/// Throws `Error(what)` as an `Unfit<Error>`: where `file` (below content/) is not there at all, it "is missing";
/// where it is there, `holds` says what it holds in place of what was asked for.
template <class Error>
[[noreturn]] void ThrowUnfit(const std::string& file, const std::string& holds, const std::string& what) {
    throw Unfit<Error>(file, Content::Exists(file) ? holds : "is missing", what);
}

}  // namespace Engine
