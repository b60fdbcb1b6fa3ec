#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Secrets by name. They are saved with the preferences, encrypted under a random key that lies in a file of the data
/// folder which only its owner can read.
namespace Platform::ProtectedStorage {

/// Nothing when the secret is absent or can no longer be decrypted.
std::optional<std::string> Get(std::string_view name);
void Set(std::string_view name, std::string_view secret);
void Delete(std::string_view name);

}  // namespace Platform::ProtectedStorage
