#include "engine/net/Url.h"

#include <algorithm>

#include "engine/core/Text.h"

namespace Engine {

namespace {

bool IsSchemeLetter(char letter) {
    return std::isalnum(static_cast<unsigned char>(letter)) || letter == '+' || letter == '-' || letter == '.';
}

bool HasBlankOrControl(std::string_view text) {
    return std::ranges::any_of(text, [](char letter) {
        const auto code = static_cast<unsigned char>(letter);
        return code <= ' ' || code == 0x7f;
    });
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    if (text.empty() || HasBlankOrControl(text)) return std::nullopt;
    const size_t colon = text.find("://");
    if (colon == text.npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) return std::nullopt;
    if (!std::ranges::all_of(text.substr(0, colon), IsSchemeLetter)) return std::nullopt;
    Url url;
    url.scheme = Text::ToLower(std::string(text.substr(0, colon)));
    std::string_view rest = text.substr(colon + 3);

    const size_t hash = rest.find('#');
    if (hash != rest.npos) {
        url.fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    const size_t question = rest.find('?');
    if (question != rest.npos) {
        url.query = rest.substr(question + 1);
        rest = rest.substr(0, question);
    }
    const size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    if (slash != rest.npos) url.path = rest.substr(slash);
    // Credentials before the host are not taken: an address that carries them is not one the game opens.
    if (authority.find('@') != authority.npos || authority.empty()) return std::nullopt;

    if (authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == authority.npos) return std::nullopt;
        url.host = authority.substr(1, close - 1);
        authority = authority.substr(close + 1);
        if (!authority.empty() && authority.front() != ':') return std::nullopt;
        if (!authority.empty()) url.port = authority.substr(1);
    } else {
        const size_t portColon = authority.rfind(':');
        url.host = authority.substr(0, portColon);
        if (portColon != authority.npos) url.port = authority.substr(portColon + 1);
    }
    if (url.host.empty()) return std::nullopt;
    if (!url.port.empty() && (url.port.size() > 5 || !std::ranges::all_of(url.port, [](char letter) {
                                  return std::isdigit(static_cast<unsigned char>(letter));
                              }))) {
        return std::nullopt;
    }
    url.host = Text::ToLower(url.host);
    return url;
}

bool Url::IsLoopback() const {
    if (host == "localhost" || host == "::1") return true;
    // 127/8, written as four decimal parts: "127.evil.example" is a name, not an address.
    const auto parts = Text::Split(host, '.');
    return parts.size() == 4 && parts[0] == "127" && std::ranges::all_of(parts, [](const std::string& part) {
               return !part.empty() && part.size() <= 3 && std::ranges::all_of(part, [](char letter) {
                   return std::isdigit(static_cast<unsigned char>(letter));
               }) && std::stoi(part) <= 255;
           });
}

std::string Url::Origin() const {
    const std::string shownHost = host.find(':') != host.npos ? "[" + host + "]" : host;
    return scheme + "://" + shownHost + (port.empty() ? "" : ":" + port);
}

std::string Url::WithoutQuery() const { return Origin() + path; }

}  // namespace Engine
