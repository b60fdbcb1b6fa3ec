/*
 * Splits, joins, wraps, changes case and fills composites over UTF-8 text. Work that depends on
 * characters rather than bytes goes through DecodeUtf8, which takes one character at a time with
 * TakeCharacter, and case changes are written back by EncodeUtf8. Separators, spaces and braces
 * are searched for as bytes, which is sound because an ASCII byte never occurs inside a longer
 * UTF-8 sequence.
 */
#include "engine/core/Text.h"

#include <algorithm>
#include <bit>

#include <fmt/format.h>

namespace Engine::Text {
namespace {

constexpr std::string_view WhiteSpace = " \t\r\n\v\f";
constexpr size_t NotFound = std::string_view::npos;
constexpr char32_t ReplacementCharacter = U'\uFFFD';
/// The first character that needs a sequence of each length, from one byte to four.
constexpr char32_t SequenceStarts[] = {0, 0x80, 0x800, 0x10000};

/// A run of capitals and the start of the run of their small letters.
struct Alphabet {
    char32_t firstCapital, lastCapital, firstSmall;
};
// Within a row, capital and small letter lie at one fixed distance. Latin-1 takes two rows because
// the multiplication sign stands between Ö and Ø, and Cyrillic two because its distances differ:
// 80 for Ѐ to Џ, 32 for А to Я.
constexpr Alphabet Alphabets[] = {
    {U'A', U'Z', U'a'}, {U'À', U'Ö', U'à'}, {U'Ø', U'Þ', U'ø'}, {U'Ѐ', U'Џ', U'ѐ'}, {U'А', U'Я', U'а'},
};

std::string ChangeCase(std::string_view text, bool upper) {
    std::u32string characters = DecodeUtf8(text);
    for (char32_t& character : characters) {
        for (const auto& [firstCapital, lastCapital, firstSmall] : Alphabets) {
            const char32_t from = upper ? firstSmall : firstCapital;
            // The first test must come first, as the unsigned difference would wrap for a smaller
            // character. Lowering Ж (0x416) gives 0x416 - 0x410 + 0x430 = 0x436, ж.
            if (character >= from && character - from <= lastCapital - firstCapital) {
                character = character - from + (upper ? firstCapital : firstSmall);
            }
        }
    }
    return EncodeUtf8(characters);
}

// Needs a non-empty text and removes at least one byte, which is what ends the loop in DecodeUtf8.
// The leading one bits of the first byte give the length: for C3 A9 it is 2, and 3 << 6 | 0x29
// makes 0xE9, é.
char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return ReplacementCharacter;

    char32_t character = lead & (0x7F >> length);
    for (int byte = 1; byte < length; ++byte) {
        // The byte that breaks a sequence is left in the text, so that it can start the next
        // character.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return ReplacementCharacter;
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    // Refuses a character written in more bytes than it needs, such as C0 80 for 0, which is below
    // the 0x80 where two bytes begin.
    const bool valid = character >= SequenceStarts[length - 1] && character <= 0x10FFFF && !surrogate;
    return valid ? character : ReplacementCharacter;
}

/// `place` is what stands between the braces: "index[,width][:pattern]".
std::optional<std::string> FillPlace(std::string_view place, std::initializer_list<Detail::Argument> arguments) {
    const size_t colon = place.find(':');
    const std::vector<std::string> head = Split(place.substr(0, colon), ',');
    // Split gives at least one piece, so head[0] exists even for "{}", which then fails to parse
    // and leaves the place unfilled.
    const int index = ParseInt(head[0]).value_or(-1);
    if (index < 0 || index >= std::ssize(arguments)) return std::nullopt;

    const std::string text = arguments.begin()[index](colon == NotFound ? "" : place.substr(colon + 1));
    const int width = head.size() > 1 ? ParseInt(head[1]).value_or(0) : 0;
    // Counted in characters, so accented letters line up. Width 4 puts three spaces before "7",
    // width -4 puts them after; a longer text is not cut.
    const std::string padding(std::max(0, std::abs(width) - static_cast<int>(CharacterCount(text))), ' ');
    return width < 0 ? text + padding : padding + text;
}

}  // namespace

// A place that cannot be filled loses only its brace to the output, and reading goes on just
// behind it. That also handles doubled braces: in "{{0}}" the place reads "{0", which is no index,
// so "{" is written for two, then "0", then "}" for two.
std::string Detail::Compose(std::string_view composite, std::initializer_list<Argument> arguments) {
    std::string text;
    while (!composite.empty()) {
        const size_t close = composite.starts_with('{') ? composite.find('}') : NotFound;
        if (const auto filled =
                close == NotFound ? std::nullopt : FillPlace(composite.substr(1, close - 1), arguments)) {
            text += *filled;
            composite.remove_prefix(close + 1);
        } else {
            text += composite.front();
            composite.remove_prefix(composite.starts_with("{{") || composite.starts_with("}}") ? 2 : 1);
        }
    }
    return text;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 and remove nothing for ever, so it leaves the text
    // whole.
    for (size_t end = text.find(separator); end != NotFound && !separator.empty(); end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> SplitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces = Split(text, separator);
    std::erase(pieces, "");
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) text += separator;
        text += piece;
    }
    return text;
}

std::string Trim(std::string_view text) {
    // Without this, a blank text would give substr a start of npos, which throws.
    if (IsBlank(text)) return {};
    const size_t first = text.find_first_not_of(WhiteSpace);
    return std::string(text.substr(first, text.find_last_not_of(WhiteSpace) + 1 - first));
}

std::string Excerpt(std::string_view text) {
    if (text.size() <= ExcerptLimit) return std::string(text);
    size_t end = ExcerptLimit;
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return fmt::format("{}... ({} bytes)", text.substr(0, end), text.size());
}

std::string Wrap(std::string_view text, size_t width) {
    // A width of 0 would take no characters, and a line could be cut without shortening the rest.
    width = std::max<size_t>(width, 1);
    const auto starts = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; };
    std::vector<std::string> lines;
    for (const std::string& paragraph : Split(text, '\n')) {
        std::string_view rest = paragraph;
        while (true) {
            // The bytes of the first `width` characters, and where the line may break within them.
            size_t end = 0;
            size_t characters = 0;
            size_t lastBreak = NotFound;
            // Runs on through continuation bytes once the line is full, so that `end` never falls
            // inside a character.
            while (end < rest.size() && (characters < width || !starts(rest[end]))) {
                if (starts(rest[end])) ++characters;
                if (rest[end] == ' ' || rest[end] == '/') lastBreak = end;
                ++end;
            }
            if (end == rest.size()) {
                lines.emplace_back(rest);
                break;
            }
            // A space just past the line's end breaks it as well as one inside.
            if (rest[end] == ' ') lastBreak = end;
            // A break at 0 is not used, as a leading space would give an empty line. "ab cd" at
            // width 3 breaks at 2 into "ab" and "cd"; "ab/cd" at width 4 cuts at 3, behind the
            // slash.
            const size_t cut = lastBreak == NotFound || lastBreak == 0 ? end : lastBreak + (rest[lastBreak] == '/');
            lines.emplace_back(rest.substr(0, cut));
            rest.remove_prefix(cut < rest.size() && rest[cut] == ' ' ? cut + 1 : cut);
        }
    }
    return Join(lines, "\n");
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(WhiteSpace) == NotFound; }

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != NotFound; }

// Matches are taken from left to right without overlap, and what `to` brings in is not searched
// again. An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::string ToUpper(std::string_view text) { return ChangeCase(text, true); }

std::string ToLower(std::string_view text) { return ChangeCase(text, false); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += TakeCharacter(text);
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        // The count of starts not above the character is its length: 0xE9 has 0 and 0x80 below it,
        // so 2.
        const auto length = std::ranges::upper_bound(SequenceStarts, character) - SequenceStarts;
        // Only the low byte survives the cast: for length 2, 0x3FC0 leaves C0, the two leading
        // ones.
        const int leadBits = length == 1 ? 0 : 0xFF00 >> length;
        text += static_cast<char>(leadBits | character >> 6 * (length - 1));
        for (auto rest = length - 2; rest >= 0; --rest)
            text += static_cast<char>(0x80 | (character >> 6 * rest & 0x3F));
    }
    return text;
}

// Counts code points, so a letter followed by a combining accent counts as two.
size_t CharacterCount(std::string_view text) { return DecodeUtf8(text).size(); }

}  // namespace Engine::Text
