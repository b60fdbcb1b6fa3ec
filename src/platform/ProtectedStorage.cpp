#include "platform/ProtectedStorage.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/net/Cipher.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"

using namespace Engine;

namespace Platform::ProtectedStorage {
namespace {

constexpr std::string_view KeyFile = "storage.key";

std::string LoadOrMakeKey() {
    if (!DataFolder::IsOpen()) return Cipher::NewKey();
    // A key of another size is one cut short, and what it sealed is lost either way.
    if (auto stored = DataFolder::Read(KeyFile); stored && stored->size() == Cipher::KeySize) return *stored;

    // Whole and on the disk before anything is sealed under it, as the data folder writes its files: owner-only, and
    // a kill or a power cut leaves the old file or the new one.
    const std::string key = Cipher::NewKey();
    if (!DataFolder::Write(KeyFile, key))
        Log::Warning("Cannot write {}: protected values will not outlast this run", KeyFile);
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
