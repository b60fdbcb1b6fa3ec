/*
 * Turns numbers into text by a pattern and text back into numbers. A real value is first written
 * out as plain decimal digits, the pattern is read into digit counts, and rounding, padding and
 * grouping are then done on the characters. Number takes its marks from the separators kept here,
 * which the setters change for later calls, while Invariant uses a fixed comma and point. Parsing
 * ignores those separators and accepts only a point.
 */
#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/Static.h"
#include "engine/core/Text.h"

namespace Engine::Text {
namespace {

struct Separators {
    std::string group = ",";
    std::string decimal = ".";
};

Static<Separators> separators;

// Borrowed views: the strings behind them must stay unchanged until the formatting is done.
struct Marks {
    std::string_view group;
    std::string_view decimal;
};

struct NumberPattern {
    size_t minWholeDigits = 1;
    size_t minDecimals = 0;
    size_t maxDecimals = 0;
    bool grouped = false;
};

// The pattern must not be empty, since its first character is read; callers deal with an empty one
// themselves.
NumberPattern ReadPattern(std::string_view pattern) {
    // A missing or unreadable precision counts as 2 and a negative one as 0: "F" gives two
    // decimals, "F3" three. Custom patterns ignore this value.
    const size_t precision = std::max(0, ParseInt(pattern.substr(1)).value_or(2));
    switch (pattern.front()) {
        case 'F': return {.minDecimals = precision, .maxDecimals = precision};
        case 'N': return {.minDecimals = precision, .maxDecimals = precision, .grouped = true};
        case 'D': return {.minWholeDigits = pattern.size() > 1 ? precision : 1};
        default: break;
    }
    // For "#,##0.0#" the whole part holds one '0' and a comma, and the decimals one '0' and one
    // '#': at least one whole digit, grouped, with one to two decimals.
    const std::string_view whole = pattern.substr(0, pattern.find('.'));
    const std::string_view decimals = pattern.substr(whole.size());
    const size_t minDecimals = std::ranges::count(decimals, '0');
    return {.minWholeDigits = static_cast<size_t>(std::ranges::count(whole, '0')),
            .minDecimals = minDecimals,
            .maxDecimals = minDecimals + std::ranges::count(decimals, '#'),
            .grouped = Contains(whole, ",")};
}

// Adds one to a string of digits, carrying from the right: "129" becomes "130" and "999" becomes
// "1000".
void Increment(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(0, "1");
}

/// Rounds the decimal digits rather than the binary value, so that 2.675 with two decimals is 2.68 as on paper.
std::string ApplyPattern(std::string_view plain, const NumberPattern& pattern, Marks marks) {
    const bool negative = plain.starts_with('-');
    const std::vector<std::string> parts = Split(plain.substr(negative ? 1 : 0), '.');
    std::string decimals = parts.size() > 1 ? parts[1] : "";
    // Keeps one digit more than will be shown; that digit alone decides the rounding.
    decimals.resize(pattern.maxDecimals + 1, '0');

    // Whole and decimal digits are joined so that a carry crosses the point: 9.996 with two
    // decimals is "999" and a dropped 6, which becomes "1000" and splits into "10" and "00".
    std::string digits = parts[0] + decimals.substr(0, pattern.maxDecimals);
    if (decimals.back() >= '5') Increment(digits);
    // Tested after rounding, so that -0.001 with two decimals loses its minus sign.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;

    std::string whole = digits.substr(0, digits.size() - pattern.maxDecimals);
    decimals = digits.substr(whole.size());
    while (decimals.size() > pattern.minDecimals && decimals.back() == '0') decimals.pop_back();
    // A lone zero is shown only if the pattern asks for it: 0.5 is ".5" under "#.0" and "0.5"
    // under "0.0". Zero under "#" gives empty text.
    if (whole == "0") whole.clear();
    if (whole.size() < pattern.minWholeDigits) whole.insert(0, pattern.minWholeDigits - whole.size(), '0');
    if (pattern.grouped) {
        // Works from the right, so that an insertion does not shift the places still to come:
        // 1234567 is split at 4, then at 1. Padding zeros are grouped as well.
        for (auto place = std::ssize(whole) - 3; place > 0; place -= 3) whole.insert(place, marks.group);
    }
    return fmt::format("{}{}{}{}", negative && !zero ? "-" : "", whole, decimals.empty() ? "" : marks.decimal,
                       decimals);
}

// Keeps the type of the value, because the shortest digits depend on it: a float 0.1 widened to
// double would show its binary error.
template <std::floating_point T>
std::string FormatReal(T value, std::string_view pattern, Marks marks) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (pattern.empty()) {
        // Negative zero also ends here and so shows no sign.
        if (value == 0) return "0";
        std::string shortest = fmt::format("{}", value);
        if (const size_t point = shortest.find('.'); point != std::string::npos)
            shortest.replace(point, 1, marks.decimal);
        return shortest;
    }

    char plain[400];  // the smallest double has 324 decimals
    // Fixed notation keeps exponents away from ApplyPattern, and leaving out a precision gives the
    // shortest digits that read back as the same value. Rounding as on paper relies on that.
    const char* end = std::to_chars(plain, std::end(plain), value, std::chars_format::fixed).ptr;
    return ApplyPattern(std::string_view(plain, end), ReadPattern(pattern), marks);
}

Marks LanguageMarks(std::optional<std::string_view> groupSeparator) {
    return {groupSeparator.value_or(GroupSeparator()), DecimalSeparator()};
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    std::string plain = Trim(text);
    // from_chars does not accept a leading plus. "+-5" keeps its plus and is therefore refused.
    if (plain.starts_with('+') && !plain.starts_with("+-")) plain.erase(0, 1);

    T value{};
    const char* end = plain.data() + plain.size();
    const auto result = std::from_chars(plain.data(), end, value);
    // The whole text must be used up, so "12px" fails, as do numbers out of range and the words
    // for infinity and NaN.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string Number(double value, std::string_view pattern, std::optional<std::string_view> groupSeparator) {
    return FormatReal(value, pattern, LanguageMarks(groupSeparator));
}

std::string Number(float value, std::string_view pattern, std::optional<std::string_view> groupSeparator) {
    return FormatReal(value, pattern, LanguageMarks(groupSeparator));
}

std::string Number(int64_t value, std::string_view pattern, std::optional<std::string_view> groupSeparator) {
    // The digits come straight from the integer, as a double would lose some beyond 2^53. The sign
    // is handled as text, so the lowest value needs no negation.
    const std::string plain = std::to_string(value);
    return pattern.empty() ? plain : ApplyPattern(plain, ReadPattern(pattern), LanguageMarks(groupSeparator));
}

// Unaffected by the separator setters, for text that must look the same under any language
// setting.
std::string Invariant(double value, std::string_view pattern) { return FormatReal(value, pattern, {",", "."}); }

std::string Invariant(float value, std::string_view pattern) { return FormatReal(value, pattern, {",", "."}); }

const std::string& GroupSeparator() { return separators->group; }

void SetGroupSeparator(std::string text) { separators->group = std::move(text); }

const std::string& DecimalSeparator() { return separators->decimal; }

void SetDecimalSeparator(std::string text) { separators->decimal = std::move(text); }

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }

std::optional<int64_t> ParseLong(std::string_view text) { return ParseNumber<int64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }

std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

}  // namespace Engine::Text
