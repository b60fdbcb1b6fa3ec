#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Encryption and digests.
namespace Engine::Cipher {

constexpr size_t KeySize = 32;  ///< bytes

/// `KeySize` bytes from the system's secure source.
std::string NewKey();

/// Encrypts and authenticates `plain` (AES-256-GCM). The result is hexadecimal text.
std::string Seal(std::string_view key, std::string_view plain);

/// What `Seal` was given; nothing if the text was altered or sealed under another key.
std::optional<std::string> Open(std::string_view key, std::string_view sealed);

/// Digests in lower-case hexadecimal.
std::string Md5(std::string_view text);
std::string Sha256(std::string_view text);

}  // namespace Engine::Cipher
