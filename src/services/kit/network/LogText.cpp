#include "services/kit/network/LogText.h"

#include <fmt/format.h>

#include "engine/core/Text.h"

namespace CorvellKit {
namespace {

constexpr size_t MaxLength = 300;  ///< bytes
/// The session id goes out with every queued request beside the token: whoever reads it in a log could speak as the
/// player's session.
constexpr std::string_view SecretKeys[] = {R"("token")",    R"("sessionUuid")", R"("paymentToken")",
                                           R"("userMail")", R"("bill")",        R"("sig")"};
constexpr std::string_view AddressKeys[] = {R"("paymentUrl")", R"("confirmationUrl")"};
constexpr std::string_view WhiteSpace = " \t\r\n";

size_t SkipWhiteSpace(std::string_view text, size_t position) {
    return std::min(text.find_first_not_of(WhiteSpace, position), text.size());
}

size_t EndOfValue(std::string_view text, size_t start) {
    if (start == text.size() || text[start] != '"') return std::min(text.find_first_of(",}]", start), text.size());
    for (size_t i = start + 1; i < text.size(); ++i) {
        if (text[i] == '"') return i + 1;
        if (text[i] == '\\') ++i;
    }
    return text.size();
}

void BlankValues(std::string& text, std::string_view key) {
    for (size_t found = text.find(key); found != std::string::npos; found = text.find(key, found + 1)) {
        const size_t colon = SkipWhiteSpace(text, found + key.size());
        if (colon == text.size() || text[colon] != ':') continue;
        const size_t start = SkipWhiteSpace(text, colon + 1);
        text.replace(start, EndOfValue(text, start) - start, R"("")");
    }
}

/// Leaves out the query of an address held as a text value: it can carry a payment's secrets.
void CutQueries(std::string& text, std::string_view key) {
    for (size_t found = text.find(key); found != std::string::npos; found = text.find(key, found + 1)) {
        const size_t colon = SkipWhiteSpace(text, found + key.size());
        if (colon == text.size() || text[colon] != ':') continue;
        const size_t start = SkipWhiteSpace(text, colon + 1);
        if (start == text.size() || text[start] != '"') continue;
        const size_t end = EndOfValue(text, start);
        const size_t query = text.find_first_of("?#", start);
        if (query >= end) continue;
        const bool closed = end - start >= 2 && text[end - 1] == '"';
        text.replace(query, end - query, closed ? "\"" : "");
    }
}

/// Valid UTF-8 without control characters other than tabs and line ends.
bool IsReadable(std::string_view text) {
    for (const char32_t character : Engine::Text::DecodeUtf8(text)) {
        if (character == U'\uFFFD' || character == 0x7F) return false;
        if (character < 0x20 && character != U'\t' && character != U'\n' && character != U'\r') return false;
    }
    return true;
}

/// The longest start of the text within `MaxLength` bytes that does not end inside a character.
std::string_view Cut(std::string_view text) {
    if (text.size() <= MaxLength) return text;
    size_t end = MaxLength;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

std::string ForLog(std::string_view body) {
    std::string text(body);
    for (const std::string_view key : SecretKeys) BlankValues(text, key);
    for (const std::string_view key : AddressKeys) CutQueries(text, key);
    if (!IsReadable(text)) return fmt::format("({} bytes that are not text)", body.size());
    const std::string_view shown = Cut(text);
    return shown.size() < text.size() ? std::string(shown) + "..." : text;
}

}  // namespace CorvellKit
