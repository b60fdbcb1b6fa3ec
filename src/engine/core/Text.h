#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Maths.h"

/// UTF-8 text. A number shown to the player takes the marks of the player's language, for decimals and for groups of
/// digits; what machines read (JSON, events, stored texts) is written by `Invariant`, with a point.
namespace Engine::Text {

/// Formats a number by a pattern, rounding halves away from zero. In a picture such as "00", "0.0", "0.##" or "0,0",
/// 0 is a digit always written, # one written when needed, and a comma groups by threes. "F1" is one decimal, "N0"
/// groups with no decimals, "D2" pads to two digits. The empty pattern gives the shortest text that reads back exactly.
/// Groups are parted by `groupSeparator`, or by the language's mark (`GroupSeparator`) when none is given; decimals
/// follow the language's mark (`DecimalSeparator`).
std::string Number(double value, std::string_view pattern = {}, std::optional<std::string_view> groupSeparator = {});
std::string Number(float value, std::string_view pattern = {}, std::optional<std::string_view> groupSeparator = {});
std::string Number(int64_t value, std::string_view pattern = {}, std::optional<std::string_view> groupSeparator = {});

template <std::integral T>
std::string Number(T value, std::string_view pattern = {}, std::optional<std::string_view> groupSeparator = {}) {
    return Number(static_cast<int64_t>(value), pattern, groupSeparator);
}

/// The number as machines read it: a point before the decimals and a comma between groups, whatever the language.
std::string Invariant(double value, std::string_view pattern = {});
std::string Invariant(float value, std::string_view pattern = {});

/// The mark between groups of three digits in the player's language: "," until the language sets another.
const std::string& GroupSeparator();
void SetGroupSeparator(std::string separator);
/// The mark before the decimals in the player's language: "." until the language sets another.
const std::string& DecimalSeparator();
void SetDecimalSeparator(std::string separator);

/// The text form of a value: "True" or "False", a number by `Number`, an enumeration's name, a vector as
/// "(1.00, 2.00, 3.00)", a record by its own `ToString`, which gets the pattern if it takes one.
template <class T>
std::string ToString(const T& value, std::string_view pattern = {}) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::same_as<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Number(value, pattern);
    } else if constexpr (std::is_enum_v<T>) {
        return EnumTableOf(value).NameOf(static_cast<int>(value));
    } else if constexpr (std::convertible_to<T, std::string_view>) {
        return std::string(value);
    } else if constexpr (std::same_as<T, Vector2> || std::same_as<T, Vector3>) {
        std::string text;
        for (int axis = 0; axis < T::length(); ++axis) {
            text += (axis == 0 ? "(" : ", ") + Number(value[axis], pattern.empty() ? "F2" : pattern);
        }
        return text + ")";
    } else if constexpr (!requires { value.ToString(pattern); }) {
        return value.ToString();
    } else if constexpr (!requires { value.ToString(); }) {
        return value.ToString(pattern);
    } else {
        return pattern.empty() ? value.ToString() : value.ToString(pattern);
    }
}

namespace Detail {
using Argument = std::function<std::string(std::string_view pattern)>;
std::string Compose(std::string_view composite, std::initializer_list<Argument> arguments);
}  // namespace Detail

/// Fills a composite such as "{0} of {1:N0}" or "{2,4}" (right-aligned in four places) with the arguments' `ToString`.
/// "{{" and "}}" are braces; a place that names no argument is left as it stands.
template <class... Args>
std::string Format(std::string_view composite, const Args&... arguments) {
    return Detail::Compose(
        composite, {Detail::Argument([&](std::string_view pattern) { return ToString(arguments, pattern); })...});
}

/// These allow a sign and surrounding white space, and give none for anything else, overflow included.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// Keeps empty pieces, so the empty text gives one.
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::vector<std::string> SplitNonEmpty(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string Trim(std::string_view text);
/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);
bool Contains(std::string_view text, std::string_view part);
/// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
/// Bytes of a text that a log line may quote, so that a damaged value of any size costs the log little.
inline constexpr size_t ExcerptLimit = 300;
/// The text, or its first `ExcerptLimit` bytes, cut between characters, and how long it was.
std::string Excerpt(std::string_view text);

/// The text in lines of at most `width` characters, each paragraph broken at its last space (dropped) or slash
/// (kept) that fits; a longer word is broken where the line is full.
std::string Wrap(std::string_view text, size_t width);

/// Case is known for the Latin-1 and Cyrillic letters.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// A malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);
size_t CharacterCount(std::string_view text);

}  // namespace Engine::Text
