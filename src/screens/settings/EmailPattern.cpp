/*
 * Judges whether a typed text has the form of an e-mail address, working on code points instead of
 * bytes. The text is decoded from UTF-8 and cut at its first "@"; the half in front must pass the
 * local-part rules and the half behind it the domain rules. The pieces handed down are views into
 * the decoded points, which the entry function keeps alive until the verdict is in. Malformed text
 * gives a plain false, the same as a wrong address.
 */
#include <optional>
#include <string_view>
#include <vector>

#include "screens/settings/UIGameSettings.h"

namespace GameCore {

namespace {

/// The code points of a UTF-8 text; none for a malformed one.
std::optional<std::vector<char32_t>> Decode(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        int length = 0;
        char32_t point = 0;
        // The top bits of the lead byte give the length and the mask keeps its payload: 0xC3 has
        // the form 110xxxxx, so it starts two bytes with payload 3. A stray continuation byte such
        // as 0x80 fits no form and fails the text.
        if (lead < 0x80) {
            length = 1, point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, point = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // Must come before the loop, which reads `length - 1` bytes past the lead without a bounds
        // check of its own.
        if (at + length > text.size()) return std::nullopt;
        for (int next = 1; next < length; next++) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if ((byte & 0xC0) != 0x80) return std::nullopt;
            point = point << 6 | (byte & 0x3F);
        }
        // Indexed by length: the least point that needs that many bytes. 0xC0 0x80 decodes to 0,
        // below 0x80, and is refused as overlong.
        constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < Smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
        points.push_back(point);
        at += length;
    }
    return points;
}

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

/// Letters of the scripts in use, combining marks, and the digits and connectors.
bool IsWordCharacter(char32_t c) {
    struct Range {
        char32_t from, to;
    };
    static constexpr Range WordRanges[] = {
        {0x00AA, 0x00AA}, {0x00B5, 0x00B5}, {0x00BA, 0x00BA}, {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x02FF},
        {0x0300, 0x036F}, {0x0370, 0x03FF}, {0x0400, 0x052F}, {0x0531, 0x0587}, {0x0591, 0x05F2}, {0x0610, 0x06FF},
        {0x0900, 0x0DFF}, {0x0E00, 0x0EFF}, {0x10A0, 0x10FF}, {0x1100, 0x11FF}, {0x1E00, 0x1FFF}, {0x203F, 0x2040},
        {0x2054, 0x2054}, {0x3040, 0x30FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
        {0xFE33, 0xFE34}, {0xFE4D, 0xFE4F}, {0xFF10, 0xFF19}, {0xFF21, 0xFF3A}, {0xFF3F, 0xFF3F}, {0xFF41, 0xFF5A},
    };
    if (c < 0x80) return IsAsciiLetter(c) || IsDigit(c) || c == '_';
    for (const Range& range : WordRanges)
        if (c >= range.from && c <= range.to) return true;
    return false;
}

bool IsWordOrDash(char32_t c) { return c == '-' || IsWordCharacter(c); }

std::vector<std::u32string_view> Split(std::u32string_view text, char32_t separator) {
    std::vector<std::u32string_view> parts;
    std::size_t start = 0;
    // The pass at `text.size()` closes the last part, so "a..b" gives "a", "" and "b", and an
    // empty text gives one empty part.
    for (std::size_t at = 0; at <= text.size(); at++) {
        if (at < text.size() && text[at] != separator) continue;
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return parts;
}

// True for an empty part, so callers have to rule out emptiness themselves.
bool AllOf(std::u32string_view part, bool (*test)(char32_t)) {
    for (const char32_t c : part)
        if (!test(c)) return false;
    return true;
}

bool IsLocalPart(std::u32string_view local) {
    const auto groups = Split(local, '.');
    for (const auto group : groups)
        if (group.empty() || !AllOf(group, &IsWordOrDash)) return false;
    if (groups.size() > 1) return true;
    // `front()` has a character to read, since an empty group was refused above. "a" and "77" pass
    // here, "7" does not, while "7.b" has passed already by its dot.
    return local.size() >= 2 || IsAsciiLetter(local.front());
}

/// 0 to 255, in up to three digits; a third digit needs a 0, 1 or 2 in front, and 2 only up to 255.
bool IsOctet(std::u32string_view part) {
    if (part.empty() || part.size() > 3 || !AllOf(part, &IsDigit)) return false;
    if (part.size() < 3 || part[0] == '0' || part[0] == '1') return true;
    return part[0] == '2' && (part[1] < '5' || (part[1] == '5' && part[2] <= '5'));
}

bool IsDomain(std::u32string_view domain) {
    const auto parts = Split(domain, '.');
    if (parts.size() == 4 && AllOf(parts[0], &IsDigit)) {
        bool address = true;
        for (const auto part : parts) address = address && IsOctet(part);
        if (address) return true;
    }
    if (parts.size() < 2) return false;
    const auto top = parts.back();
    if (top.size() < 2 || top.size() > 4 || !AllOf(top, &IsAsciiLetter)) return false;
    for (std::size_t index = 0; index + 1 < parts.size(); index++) {
        const auto label = parts[index];
        if (label.size() < 2 || !IsAsciiLetter(label[0]) || !AllOf(label, &IsWordOrDash)) return false;
    }
    return true;
}

}  // namespace

bool MatchEmailPattern(std::string_view text) {
    const auto points = Decode(text);
    if (!points) return false;
    const std::u32string_view address(points->data(), points->size());
    // A second "@" stays in the domain half, where it is no word character and fails the label.
    const std::size_t at = address.find(U'@');
    if (at == std::u32string_view::npos || at == 0) return false;
    return IsLocalPart(address.substr(0, at)) && IsDomain(address.substr(at + 1));
}

}  // namespace GameCore
