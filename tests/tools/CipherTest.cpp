/*
 * Checks the engine's cipher primitives against known vectors, then the pass-phrase encryption for
 * texts that the authoring tools offer. Two small helpers turn bytes into hex and back, so that
 * binary keys and results can be written as text. The second test goes through Base64 as well: it
 * decodes the encrypted text to count its bytes, decrypts it with the right and a wrong phrase,
 * and repeats the round trip through the converter's fields.
 */
#include <gtest/gtest.h>

#include "authoring/AES.h"
#include "engine/net/Cipher.h"

using namespace Engine;
using namespace std::string_literals;

namespace {

std::string Hex(std::string_view bytes) {
    std::string text;
    // Read as unsigned, since a byte from 0x80 up taken as a signed char could be printed as a
    // negative number.
    for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

std::string Bytes(std::string_view hex) {
    std::string bytes;
    // Two digits make one byte, so the text needs an even number of hex digits and no spaces:
    // "2b7e" gives 0x2b and 0x7e.
    for (size_t at = 0; at < hex.size(); at += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    return bytes;
}

}  // namespace

TEST(Cipher, PrimitivesMatchTheirPublishedVectors) {
    // RFC 6070.
    EXPECT_EQ(Hex(Cipher::DeriveKeySha1("password", "salt", 1, 20)), "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6");
    EXPECT_EQ(Hex(Cipher::DeriveKeySha1("password", "salt", 4096, 20)), "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633");
    // SP 800-38A, F.2.1 and F.2.2, two blocks.
    const std::string key = Bytes("2b7e151628aed2a6abf7158809cf4f3c");
    const std::string iv = Bytes("000102030405060708090a0b0c0d0e0f");
    const std::string plain = Bytes("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const std::string encrypted = Cipher::EncryptAes128Cbc(key, iv, plain);
    // 32 bytes in and 32 bytes out: the primitive adds no padding block of its own, and leaves
    // whole blocks to its caller.
    EXPECT_EQ(Hex(encrypted), "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");
    EXPECT_EQ(Cipher::DecryptAes128Cbc(key, iv, encrypted), plain);
    // The literal is exactly 16 characters long, one block, and the "!" makes it 17.
    EXPECT_THROW(Cipher::EncryptAes128Cbc(key, iv, "not whole blocks"s + "!"), std::invalid_argument);
    // RFC 4648.
    struct Case {
        const char* bytes;
        const char* text;
    };
    for (const auto [bytes, text] : {Case{"", ""},
                                     {"f", "Zg=="},
                                     {"fo", "Zm8="},
                                     {"foo", "Zm9v"},
                                     {"foob", "Zm9vYg=="},
                                     {"fooba", "Zm9vYmE="},
                                     {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Cipher::ToBase64(bytes), text);
        EXPECT_EQ(Cipher::FromBase64(text), bytes);
    }
    // In order: a length that is no multiple of four, a character outside the alphabet, a single
    // digit with only 6 of a byte's 8 bits, padding alone, and a digit after the padding.
    for (const char* malformed : {"Zm9", "Zm9v!A==", "Z===", "====", "Zg=a"}) {
        EXPECT_EQ(Cipher::FromBase64(malformed), std::nullopt) << malformed;
    }
}

TEST(Cipher, TextsComeBackUnderTheirPassPhraseOnly) {
    using Authoring::AES;
    ASSERT_EQ(AES::SaltKey().size(), 16u);
    ASSERT_EQ(AES::IVKey().size(), 16u);
    struct Case {
        std::string text;
        size_t cipherBytes;
    };
    // Padding only fills up the last block: 16 characters stay at 16 bytes and 17 take 32. Bytes
    // count, not letters: the Cyrillic text has 11 characters but 9 * 2 + 2 = 20 bytes in UTF-8,
    // hence 32.
    for (const auto& [text, cipherBytes] :
         {Case{"", 0}, {"hello", 16}, {"0123456789abcdef", 16}, {"0123456789abcdef!", 32}, {"Привет, мир", 32}}) {
        SCOPED_TRACE(text);
        const std::string encrypted = AES::Encrypt(text, "correct horse");
        EXPECT_EQ(Cipher::FromBase64(encrypted)->size(), cipherBytes);
        EXPECT_EQ(AES::Decrypt(encrypted, "correct horse"), text);
        // A wrong phrase gives another text rather than an exception. The empty text is left out
        // because it has no cipher bytes that a phrase could change.
        if (!text.empty()) EXPECT_NE(AES::Decrypt(encrypted, "wrong horse"), text);
    }
    // Zero padding cannot be told from zero bytes of the text's own.
    EXPECT_EQ(AES::Decrypt(AES::Encrypt("end\0\0"s, "pass"), "pass"), "end");
    // The decoder reports malformed Base64 as an empty optional; here it has to surface as an
    // exception.
    EXPECT_THROW(AES::Decrypt("not base64!", "pass"), std::invalid_argument);

    Authoring::AESConverter converter{.input = "secret", .pass = "pass"};
    converter.Encrypt();
    // Both operations read `input` and write `result`, so the encrypted text must be moved over
    // before it is decrypted.
    converter.input = converter.result;
    converter.Decrypt();
    EXPECT_EQ(converter.result, "secret");
    converter.Clear();
    EXPECT_TRUE(converter.input.empty() && converter.pass.empty() && converter.result.empty());
}
