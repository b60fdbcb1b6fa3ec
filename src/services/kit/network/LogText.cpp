#include "services/kit/network/LogText.h"

namespace CorvellKit {
namespace {

constexpr size_t MaxLength = 4000;
constexpr std::string_view SecretKeys[] = {R"("token")", R"("paymentToken")", R"("bill")", R"("sig")"};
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

}  // namespace

std::string ForLog(std::string_view body) {
    std::string text(body.substr(0, MaxLength));
    for (const std::string_view key : SecretKeys) BlankValues(text, key);
    return body.size() > MaxLength ? text + "..." : text;
}

}  // namespace CorvellKit
