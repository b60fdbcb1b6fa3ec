/*
 * Encrypts and decrypts texts with a key derived from a pass phrase. The salt and the
 * initialisation vector come from a settings file that is read at first use and shared by later
 * calls. Encrypt pads the text, encrypts it and encodes the result as Base64; Decrypt takes the
 * same steps backwards, so both sides need the same pass phrase and the same file.
 */
#include "authoring/AES.h"

#include <fstream>
#include <stdexcept>

#include "engine/core/BuildInfo.h"
#include "engine/net/Cipher.h"

namespace Authoring {
namespace {

constexpr size_t BlockSize = 16;  ///< bytes

struct Keys {
    std::string salt;
    std::string iv;
};

/// Reads "name = value" lines; "#" starts a comment.
Keys ReadSetting() {
    const std::string path = std::string(Engine::BuildInfo::SourceRoot()) + "/tools/authoring/cipher.ini";
    std::ifstream file(path);
    if (!file) throw std::runtime_error("The cipher's setting " + path + " cannot be read");
    Keys keys;
    for (std::string line; std::getline(file, line);) {
        // A "#" marks a comment only as the very first character; after a value it belongs to the
        // value.
        if (line.empty() || line[0] == '#') continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        auto trim = [](std::string text) {
            text.erase(0, text.find_first_not_of(" \t"));
            // Dropping "\r" as well lets a file with Windows line ends pass the length check
            // below.
            text.erase(text.find_last_not_of(" \t\r") + 1);
            return text;
        };
        const std::string name = trim(line.substr(0, equals));
        const std::string value = trim(line.substr(equals + 1));
        if (name == "salt") keys.salt = value;
        if (name == "iv") keys.iv = value;
    }
    for (const std::string* key : {&keys.salt, &keys.iv}) {
        // A missing name leaves its text empty and is caught here too.
        if (key->size() != BlockSize) throw std::runtime_error("The cipher's salt and iv must be 16 characters each");
    }
    return keys;
}

const Keys& Setting() {
    // Initialised on the first call. If reading throws, the next call tries again.
    static const Keys keys = ReadSetting();
    return keys;
}

std::string Key(std::string_view password) {
    // The length is kept in bits, and the derivation takes bytes: 128 / 8 = 16.
    return Engine::Cipher::DeriveKeySha1(password, AES::SaltKey(), AES::Iterations, AES::KeyLength / 8);
}

}  // namespace

const std::string& AES::SaltKey() { return Setting().salt; }

const std::string& AES::IVKey() { return Setting().iv; }

std::string AES::EncryptBytes(std::string_view value, std::string_view password) {
    std::string padded(value);
    // Rounds up to whole blocks: 5 bytes become 16, 16 stay 16, and an empty text stays empty.
    padded.resize((padded.size() + BlockSize - 1) / BlockSize * BlockSize, '\0');
    return Engine::Cipher::EncryptAes128Cbc(Key(password), IVKey(), padded);
}

std::string AES::Encrypt(std::string_view value, std::string_view password) {
    return Engine::Cipher::ToBase64(EncryptBytes(value, password));
}

std::string AES::Decrypt(std::string_view value, std::string_view password) {
    const std::optional<std::string> bytes = Engine::Cipher::FromBase64(value);
    if (!bytes) throw std::invalid_argument("The text is not Base64");
    std::string plain = Engine::Cipher::DecryptAes128Cbc(Key(password), IVKey(), *bytes);
    // If only zero bytes are left, the search gives npos, and npos + 1 wraps to 0, so everything
    // is erased.
    plain.erase(plain.find_last_not_of('\0') + 1);
    return plain;
}

void AESConverter::Clear() {
    // Overwritten first, so that the pass phrase does not linger in freed memory.
    std::fill(pass.begin(), pass.end(), '\0');
    input.clear();
    pass.clear();
    result.clear();
}

}  // namespace Authoring
