/*
 * Wraps OpenSSL for sealing text, for AES-128 in CBC mode, and for digests, key derivation and
 * Base64. Seal and Open mirror each other: both run Begin, Transform and Finish on one context and
 * agree on a hex text of nonce, tag and encrypted bytes. Library failures become exceptions
 * through Check, while input that cannot be decoded or authenticated gives an empty optional.
 */
#include "engine/net/Cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>

namespace Engine::Cipher {
namespace {

// The length GCM assumes unless told otherwise; Begin does not set another.
constexpr size_t NonceSize = 12;
constexpr size_t TagSize = 16;

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The values are what EVP_CipherInit_ex takes as its direction.
enum class Direction { Decrypt = 0, Encrypt = 1 };

unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

void Check(int status) {
    // OpenSSL reports some failures as negative numbers, so anything but 1 counts as one.
    if (status != 1) throw std::runtime_error("The cryptography library refused an operation");
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    Check(RAND_bytes(Bytes(bytes), static_cast<int>(count)));
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    std::string text;
    // The byte must be unsigned, or values from 0x80 up could print with a minus sign.
    for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (const char* pair = text.data(); pair != text.data() + text.size(); pair += 2) {
        unsigned char byte = 0;
        // from_chars stops at the first character that is no hex digit, so both must have been
        // used: "1g" stops after one and is refused.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

Context Begin(Direction direction, std::string_view key, std::string_view nonce) {
    // OpenSSL gets a bare pointer and reads as many bytes as the cipher needs, so a short key
    // would be read past its end. The nonce must likewise have NonceSize bytes.
    if (key.size() != KeySize) throw std::invalid_argument("The key has the wrong size");
    Context context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Check(EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce),
                            static_cast<int>(direction)));
    return context;
}

// The output is exactly as long as the input: GCM works byte by byte, and the CBC caller turns
// padding off and passes whole blocks. That is why the written count is not used.
std::string Transform(const Context& context, std::string_view input) {
    std::string output(input.size(), '\0');
    int written = 0;
    Check(EVP_CipherUpdate(context.get(), Bytes(output), &written, Bytes(input), static_cast<int>(input.size())));
    return output;
}

// Returns the status unchecked, because in Open a failure here is an answer and not an error.
int Finish(const Context& context) {
    unsigned char rest[EVP_MAX_BLOCK_LENGTH];
    int written = 0;
    return EVP_CipherFinal_ex(context.get(), rest, &written);
}

// Gives lowercase hex, two characters a byte, so 32 for MD5 and 64 for SHA-256.
std::string Digest(const EVP_MD* algorithm, std::string_view text) {
    std::string digest(static_cast<size_t>(EVP_MD_get_size(algorithm)), '\0');
    Check(EVP_Digest(text.data(), text.size(), Bytes(digest), nullptr, algorithm, nullptr));
    return ToHex(digest);
}

}  // namespace

std::string NewKey() { return RandomBytes(KeySize); }

std::string Seal(std::string_view key, std::string_view plain) {
    // GCM must never use a nonce twice with one key, so each message draws its own and carries it
    // along.
    const std::string nonce = RandomBytes(NonceSize);
    const Context context = Begin(Direction::Encrypt, key, nonce);
    const std::string encrypted = Transform(context, plain);
    Check(Finish(context));

    std::string tag(TagSize, '\0');
    // The tag exists only once Finish has run. Five bytes of text make 12 + 16 + 5 = 33 bytes, or
    // 66 hex digits.
    Check(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag.data()));
    return ToHex(nonce + tag + encrypted);
}

std::optional<std::string> Open(std::string_view key, std::string_view sealed) {
    const auto bytes = FromHex(sealed);
    // Exactly 28 bytes are enough: they hold an empty text.
    if (!bytes || bytes->size() < NonceSize + TagSize) return std::nullopt;

    const Context context = Begin(Direction::Decrypt, key, bytes->substr(0, NonceSize));
    std::string tag = bytes->substr(NonceSize, TagSize);
    std::string plain = Transform(context, bytes->substr(NonceSize + TagSize));
    // The tag must be set before Finish, which compares it. Until then the decrypted text is
    // unverified and must not leave this function.
    Check(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()));
    if (Finish(context) != 1) return std::nullopt;
    return plain;
}

// PBKDF2 with HMAC-SHA1: equal inputs give equal keys, as raw bytes and not hex.
std::string DeriveKeySha1(std::string_view passPhrase, std::string_view salt, int iterations, size_t size) {
    std::string key(size, '\0');
    Check(PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), Bytes(salt),
                            static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(size), Bytes(key)));
    return key;
}

namespace {

// Works without padding in both directions: callers fill up the last block themselves, 30 bytes to
// 32 for example, and get the filling back on decryption.
std::string RunAes128Cbc(Direction direction, std::string_view key, std::string_view iv, std::string_view input) {
    constexpr size_t BlockSize = 16;
    if (key.size() != BlockSize || iv.size() != BlockSize) throw std::invalid_argument("AES-128 takes 16-byte keys");
    if (input.size() % BlockSize != 0) throw std::invalid_argument("The input is not a whole number of blocks");
    const Context context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Check(EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(iv),
                            static_cast<int>(direction)));
    // Must come before Transform; with padding on, decryption would hold back the last block.
    Check(EVP_CIPHER_CTX_set_padding(context.get(), 0));
    const std::string output = Transform(context, input);
    Check(Finish(context));
    return output;
}

}  // namespace

std::string EncryptAes128Cbc(std::string_view key, std::string_view iv, std::string_view plain) {
    return RunAes128Cbc(Direction::Encrypt, key, iv, plain);
}

std::string DecryptAes128Cbc(std::string_view key, std::string_view iv, std::string_view encrypted) {
    return RunAes128Cbc(Direction::Decrypt, key, iv, encrypted);
}

std::string ToBase64(std::string_view bytes) {
    // Four characters for every three bytes begun, so 5 bytes give 8. EVP_EncodeBlock also writes
    // a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(Bytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (text.size() % 4 != 0) return std::nullopt;
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // EVP_DecodeBlock trims blanks at the ends by itself, which would upset the length worked out
    // below. This check also refuses an equals sign anywhere but in the padding.
    if (text.substr(0, text.size() - padding).find_first_not_of(Alphabet) != std::string_view::npos)
        return std::nullopt;
    std::string bytes(3 * (text.size() / 4), '\0');
    if (EVP_DecodeBlock(Bytes(bytes), Bytes(text), static_cast<int>(text.size())) < 0) return std::nullopt;
    // The decoder turns padding into zero bytes: "TQ==" gives three bytes, and dropping two leaves
    // "M".
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string Md5(std::string_view text) { return Digest(EVP_md5(), text); }
std::string Sha256(std::string_view text) { return Digest(EVP_sha256(), text); }

}  // namespace Engine::Cipher
