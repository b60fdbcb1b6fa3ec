#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The parts of an absolute web address: "scheme://host[:port][/path][?query][#fragment]".
struct Url {
    /// None for a text that is not such an address: no scheme, no host, blanks or control characters, a bad port.
    static std::optional<Url> Parse(std::string_view text);

    /// The host is 127.0.0.1 (or another address of 127/8), ::1 or "localhost".
    bool IsLoopback() const;
    /// Scheme, host, port and path: what may be written to a log, since a query can carry a payment's secrets.
    std::string WithoutQuery() const;
    /// Scheme, host and port.
    std::string Origin() const;

    std::string scheme;  ///< lower case
    std::string host;    ///< lower case, without the brackets of an IPv6 address
    std::string port;    ///< empty when not given
    std::string path;    ///< empty or from its "/"
    std::string query;   ///< without its "?"
    std::string fragment;
};

}  // namespace Engine
