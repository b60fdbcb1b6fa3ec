#include "admin/snapshots/SaveLoadPlayerStateData.h"

#include <limits>
#include <set>
#include <stdexcept>

#include "engine/storage/PreferanceStorageAccessor.h"
#include "engine/storage/Preferences.h"
#include "game/profile/SavedRecord.h"

using namespace Engine;

namespace GameCore {
namespace {

/// The snapshot list and the snapshots, which outlive every load.
constexpr std::string_view SnapshotPrefix = "Save";
/// What the platform keeps in the store for itself: the test store's purchases, protected values, the driver's clock.
constexpr std::string_view PlatformPrefixes[] = {"TestStore.", "protected/", "Driver."};
/// An integer that is not there; an entry that holds exactly this is taken for one.
constexpr int MissingInt = std::numeric_limits<int>::min();
constexpr int MaxInt = std::numeric_limits<int>::max();

using PrefTypes = PreferenceEntry::PrefTypes;

/// Throws, naming the key, for a member that is not a {type, value} object of a known type.
PreferenceEntry ReadEntry(const std::string& key, const JSONValue& member) {
    const auto value = member.IsObject() ? member.AsObject() : JSONObject();
    if (!value.ContainsKey("type") || !value.ContainsKey("value"))
        throw std::invalid_argument(fmt::format("the entry \"{}\" is not a {{type, value}} object", key));
    const std::string typeName = value.Get("type").IsString() ? value.GetString("type") : value.Get("type").ToString();
    const auto type = ParseEnum<PrefTypes>(typeName);
    if (!type) throw std::invalid_argument(fmt::format("\"{}\" is not a preference type", typeName));

    PreferenceEntry entry{.m_typeSelection = *type, .m_key = key};
    try {
        // A null would read as 0 or an empty text, which no entry was taken from.
        if (value.Get("value").IsNull()) SavedRecord::Reject("the value is null");
        switch (*type) {
            case PrefTypes::String: entry.m_strValue = value.GetString("value"); break;
            case PrefTypes::Int: entry.m_intValue = SavedRecord::ToInt(value.Get("value"), MissingInt, MaxInt); break;
            case PrefTypes::Float: entry.m_floatValue = value.GetFloat("value"); break;
        }
    } catch (const JSONError& error) {
        throw std::invalid_argument(fmt::format("the entry \"{}\" is unreadable: {}", key, error.what()));
    }
    return entry;
}

}  // namespace

std::vector<std::string> SaveLoadPlayerStateDataPrefs::GetKeys() {
    std::vector<std::string> keys = GetAllKeys(true);
    std::erase_if(keys, [](const std::string& key) {
        if (key.starts_with(SnapshotPrefix)) return true;
        return std::ranges::any_of(PlatformPrefixes, [&](std::string_view prefix) { return key.starts_with(prefix); });
    });
    return keys;
}

JSONObject SaveLoadPlayerStateDataPrefs::ToJson() {
    JSONObject json;
    for (const std::string& key : GetKeys()) {
        const auto type = Preferences::TypeOf(key);
        if (!type) continue;
        switch (*type) {
            case Preferences::ValueType::Float:
                json.Add(key, JSONObject{{"type", EnumName(PrefTypes::Float)}, {"value", Preferences::GetFloat(key)}});
                break;
            case Preferences::ValueType::Int:
                if (const int integer = Preferences::GetInt(key); integer != MissingInt)
                    json.Add(key, JSONObject{{"type", EnumName(PrefTypes::Int)}, {"value", integer}});
                break;
            case Preferences::ValueType::Text:
                if (std::string text = Preferences::GetString(key, errorValueString); text != errorValueString)
                    json.Add(key, JSONObject{{"type", EnumName(PrefTypes::String)}, {"value", std::move(text)}});
                break;
        }
    }
    return json;
}

void SaveLoadPlayerStateDataPrefs::FromJson(const std::optional<JSONObject>& json) {
    if (!json) throw std::invalid_argument("json is null");
    // Applying deletes every key that no entry names, so a snapshot that lost an entry would lose its key too.
    std::vector<PreferenceEntry> entries;
    for (const auto& [key, member] : *json) entries.push_back(ReadEntry(key, member));
    if (entries.empty()) throw std::invalid_argument("it holds no entry");
    prefsEntries = std::move(entries);
}

void SaveLoadPlayerStateDataPrefs::Apply() {
    std::set<std::string, std::less<>> named;
    for (const PreferenceEntry& entry : prefsEntries) named.insert(entry.m_key);
    for (const std::string& key : GetKeys()) {
        if (!named.contains(key)) Preferences::DeleteKey(key);
    }
    for (const PreferenceEntry& entry : prefsEntries) {
        switch (entry.m_typeSelection) {
            case PrefTypes::String: Preferences::SetString(entry.m_key, entry.m_strValue); break;
            case PrefTypes::Int: Preferences::SetInt(entry.m_key, entry.m_intValue); break;
            case PrefTypes::Float: Preferences::SetFloat(entry.m_key, entry.m_floatValue); break;
        }
    }
    Preferences::Commit();
}

std::vector<std::string> SaveLoadPlayerStateDataAndroid::GetAllKeys(bool reloadData) {
    AndroidPrefStorage storage(pathToPrefs);
    return storage.GetKeys(reloadData);
}

std::vector<std::string> SaveLoadPlayerStateDataDesktop::GetAllKeys(bool) { return Preferences::Keys(); }

}  // namespace GameCore
