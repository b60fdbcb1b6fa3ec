#pragma once

#include <string>
#include <string_view>

namespace Authoring {

/// Password-based encryption of texts: a key derived from the pass phrase (PBKDF2 with HMAC-SHA1, 1000 rounds),
/// AES-128 in CBC mode padded with zero bytes, and Base64 for the cipher bytes.
///
/// The salt and the initialisation vector are one fixed setting, tools/authoring/cipher.ini; the pass phrase is never
/// kept anywhere.
class AES {
public:
    static constexpr int KeyLength = 128;  ///< bits
    static constexpr int Iterations = 1000;

    /// 16 printable characters each, from the setting.
    static const std::string& SaltKey();
    static const std::string& IVKey();

    static std::string Encrypt(std::string_view value, std::string_view password);
    /// Throws for text that is not Base64 or not whole blocks; a wrong pass phrase gives unreadable text.
    static std::string Decrypt(std::string_view value, std::string_view password);

    /// The cipher bytes of `value`, padded with zero bytes to whole blocks.
    static std::string EncryptBytes(std::string_view value, std::string_view password);
};

/// An author's text, a pass phrase and the result of turning one into the other. It lives only in memory.
struct AESConverter {
    std::string input;
    std::string pass;
    std::string result;

    void Encrypt() { result = AES::Encrypt(input, pass); }
    void Decrypt() { result = AES::Decrypt(input, pass); }
    void Clear();
};

}  // namespace Authoring
