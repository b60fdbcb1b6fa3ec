#include "platform/ProtectedStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/net/Cipher.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"

using namespace Engine;

namespace Platform::ProtectedStorage {
namespace {

constexpr std::string_view KeyFile = "storage.key";

/// The file is owner-only from the moment it exists.
bool WriteKeyFile(const std::string& key) {
    const std::filesystem::path path = DataFolder::Path() / KeyFile;
    unlink(path.c_str());
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0) return false;
    const bool isWritten = write(file, key.data(), key.size()) == std::ssize(key);
    return close(file) == 0 && isWritten;
}

std::string LoadOrMakeKey() {
    if (!DataFolder::IsOpen()) return Cipher::NewKey();
    if (auto stored = DataFolder::Read(KeyFile); stored && stored->size() == Cipher::KeySize) return *stored;

    const std::string key = Cipher::NewKey();
    if (!WriteKeyFile(key)) Log::Warning("Cannot write {}: protected values will not outlast this run", KeyFile);
    return key;
}

struct Key {
    std::string bytes = LoadOrMakeKey();
};
Static<Key> key;

std::string PreferenceKey(std::string_view name) { return fmt::format("protected/{}", name); }

}  // namespace

std::optional<std::string> Get(std::string_view name) {
    if (!Preferences::HasKey(PreferenceKey(name))) return std::nullopt;
    return Cipher::Open(key->bytes, Preferences::GetString(PreferenceKey(name)));
}

void Set(std::string_view name, std::string_view secret) {
    Preferences::SetString(PreferenceKey(name), Cipher::Seal(key->bytes, secret));
}

void Delete(std::string_view name) { Preferences::DeleteKey(PreferenceKey(name)); }

}  // namespace Platform::ProtectedStorage
