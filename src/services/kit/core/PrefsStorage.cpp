#include "services/kit/core/PrefsStorage.h"

#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "platform/ProtectedStorage.h"

using namespace Engine;

namespace CorvellKit::PrefsStorage {

int GetValue(std::string_view key, int defaultValue) { return Preferences::GetInt(key, defaultValue); }

bool GetValue(std::string_view key, bool defaultValue) {
    const int stored = GetValue(key, defaultValue ? 1 : 0);
    if (stored != 0 && stored != 1) Preferences::ReportUnreadable(key, "1 or 0", "false");
    return stored == 1;
}

OptionalText GetValue(std::string_view key, const OptionalText& defaultValue) {
    return Preferences::HasKey(key) ? Preferences::GetString(key) : defaultValue;
}

DateTime GetValue(std::string_view key, DateTime defaultValue) {
    const auto seconds = Text::ParseLong(Preferences::GetString(key));
    if (seconds) return DateTime::FromUnixSeconds(*seconds);
    Preferences::ReportUnreadable(key, "Unix seconds", defaultValue.ToString());
    return defaultValue;
}

void SetValue(std::string_view key, int value) { Preferences::SetInt(key, value); }

void SetValue(std::string_view key, const OptionalText& value) {
    if (value) {
        Preferences::SetString(key, *value);
    } else {
        Preferences::DeleteKey(key);
    }
}

void SetValue(std::string_view key, DateTime value) { SetValue(key, std::to_string(value.ToUnixSeconds())); }

void ClearAll() { Preferences::DeleteAll(); }

OptionalText Token() {
    if (const auto plain = GetValue(KeyToken, std::nullopt)) SetToken(plain);
    return Platform::ProtectedStorage::Get(KeyToken);
}

void SetToken(const OptionalText& token) {
    if (token) {
        Platform::ProtectedStorage::Set(KeyToken, *token);
    } else {
        Platform::ProtectedStorage::Delete(KeyToken);
    }
    Preferences::DeleteKey(KeyToken);
}

}  // namespace CorvellKit::PrefsStorage
