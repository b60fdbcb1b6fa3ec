/*
 * Takes a program's options out of its list of words, so that whatever is left at the end is
 * either a plain argument or a mistake. The Take methods for options can run in any order that
 * suits the values, but `TakeRest` has to come last, as it treats an option still in the list as
 * an error.
 */
#include "engine/core/CommandLine.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace Engine {
namespace {

constexpr unsigned SmallestSide = 160;

// Accepts digits alone: a sign, an empty text, an overflow or a tail as in "12px" gives nothing.
std::optional<unsigned> ParseNumber(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc() || end != text.end()) return std::nullopt;
    return value;
}

}  // namespace

bool CommandLine::TakeFlag(std::string_view name) { return std::erase(_words, name) > 0; }

std::optional<std::string> CommandLine::TakeValue(std::string_view name) {
    // Noted even when the option is absent. A second use stays in `_words`, and this lets
    // `TakeRest` tell it from an unknown option.
    _taken.emplace_back(name);
    const auto option = std::ranges::find(_words, name);
    if (option == _words.end()) return std::nullopt;
    if (option + 1 == _words.end()) throw Error(fmt::format("{} needs a value", name));
    std::string value = option[1];
    _words.erase(option, option + 2);
    return value;
}

std::optional<unsigned> CommandLine::TakeNumber(std::string_view name) {
    const auto text = TakeValue(name);
    if (text && !ParseNumber(*text)) throw Error(fmt::format("{} takes a whole number, not '{}'", name, *text));
    return text ? ParseNumber(*text) : std::nullopt;
}

std::optional<Vector2Int> CommandLine::TakeSize(std::string_view name) {
    const auto text = TakeValue(name);
    if (!text) return std::nullopt;
    // Parts that do not parse count as 0 and so fail the check on the smallest side. "1280" has no
    // height, and "1280x720x2" leaves "720x2" for it.
    const std::size_t cross = text->find('x');
    const unsigned width = ParseNumber(text->substr(0, cross)).value_or(0);
    const unsigned height = cross == text->npos ? 0 : ParseNumber(text->substr(cross + 1)).value_or(0);
    if (std::min(width, height) < SmallestSide || std::max(width, height) > CommandLine::LargestSide) {
        throw Error(fmt::format("{} takes a size such as 1280x720, with sides of {} to {}, not '{}'", name,
                                SmallestSide, CommandLine::LargestSide, *text));
    }
    return Vector2Int(width, height);
}

std::vector<std::string> CommandLine::TakeRest(std::size_t most) {
    for (const std::string& word : _words) {
        // A lone "-" passes as a plain word.
        if (word.size() <= 1 || !word.starts_with('-')) continue;
        // A value taken once and left again was given twice: only one of them could be used.
        if (std::ranges::find(_taken, word) != _taken.end())
            throw Error(fmt::format("{} is given more than once", word));
        throw Error(fmt::format("unknown option '{}'", word));
    }
    if (_words.size() > most) throw Error(fmt::format("unexpected argument '{}'", _words[most]));
    return std::exchange(_words, {});
}

}  // namespace Engine
