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

/// A class's name after the article that it is read with: "a HitEffectConfig", "an EnergyConfig", "a UnitConfig".
inline std::string WithArticle(std::string_view className) {
    const auto at = [&](std::size_t index) { return index < className.size() ? className[index] : '\0'; };
    // A U read as "you": UI, Unit, Usage; an Upgrade, an Unlock.
    const bool saidYou = at(0) == 'U' && (at(1) == 'I' || at(1) == 's' || (at(1) == 'n' && at(2) == 'i'));
    const bool vowel = std::string_view("AEIOU").find(at(0)) != std::string_view::npos;
    return fmt::format("{} {}", vowel && !saidYou ? "an" : "a", className);
}

/// What a file asked for a `wanted` holds in its place: a `held` ("holds a HitEffectConfig, not an EnergyConfig"),
/// or nothing that loads (`held` empty: "holds no EnergyConfig").
inline std::string HoldsInstead(std::string_view held, std::string_view wanted) {
    return held.empty() ? fmt::format("holds no {}", wanted)
                        : fmt::format("holds {}, not {}", WithArticle(held), WithArticle(wanted));
}

/// Throws `Error(what)` as an `Unfit<Error>`: where `file` (below content/) is not there at all, it "is missing";
/// where it is there, `holds` says what it holds in place of what was asked for.
template <class Error>
[[noreturn]] void ThrowUnfit(const std::string& file, const std::string& holds, const std::string& what) {
    throw Unfit<Error>(file, Content::Exists(file) ? holds : "is missing", what);
}

}  // namespace Engine
