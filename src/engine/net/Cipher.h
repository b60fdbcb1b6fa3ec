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

/// The first `size` bytes that PBKDF2 with HMAC-SHA1 derives from a pass phrase and a salt.
std::string DeriveKeySha1(std::string_view passPhrase, std::string_view salt, int iterations, size_t size);

/// AES in CBC mode under a 16-byte key and initialisation vector, without padding: the input's length must be a
/// multiple of 16 bytes, or these throw.
std::string EncryptAes128Cbc(std::string_view key, std::string_view iv, std::string_view plain);
std::string DecryptAes128Cbc(std::string_view key, std::string_view iv, std::string_view encrypted);

std::string ToBase64(std::string_view bytes);
/// Nothing for text that is not Base64.
std::optional<std::string> FromBase64(std::string_view text);

/// Digests in lower-case hexadecimal.
std::string Md5(std::string_view text);
std::string Sha256(std::string_view text);

}  // namespace Engine::Cipher
