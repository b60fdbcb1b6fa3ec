/*
 * Names snapshots and keeps the list of those names in the preferences. A key gives both the text
 * under which its snapshot is stored and a JSON form for the list. Adding or removing a key
 * rewrites the whole list and commits it.
 */
#include "admin/snapshots/SaveLoadPlayerStateKey.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"

using namespace Engine;

namespace GameCore {

std::string SaveLoadPlayerStateKey::Key() const {
    // The leading "Save" matters: snapshots leave out keys that start with it, so a snapshot never
    // contains earlier ones. The list's own key starts the same way.
    return fmt::format("Save {0} {1} {2}", name, version, date.ToString());
}

JSONObject SaveLoadPlayerStateKey::ToJson() const {
    // The date is stored as a number here, not as the text that Key() uses.
    return JSONObject{{"name", name}, {"date", date.ToBinary()}, {"version", version}};
}

void SaveLoadPlayerStateKey::FromJson(const std::optional<JSONObject>& json) {
    if (!json) return;
    if (json->ContainsKey("name")) name = json->GetString("name");
    if (json->ContainsKey("date")) date = DateTime::FromBinary(json->GetLong("date"));
    if (json->ContainsKey("version")) version = json->GetString("version");
}

JSONObject SaveLoadPlayerStateKeysData::ToJson() const {
    JSONArray keys;
    for (const SaveLoadPlayerStateKey& key : dataKeys) keys.emplace_back(key.ToJson());
    return JSONObject{{"keys", std::move(keys)}};
}

void SaveLoadPlayerStateKeysData::FromJson(const JSONObject& json) {
    // The old list goes first, so reading replaces it and does not append.
    dataKeys.clear();
    for (const JSONValue& element : json.GetArray("keys")) {
        SaveLoadPlayerStateKey key;
        if (element.IsObject()) key.FromJson(element.AsObject());
        dataKeys.push_back(std::move(key));
    }
}

void SaveLoadPlayerStateKeysData::Save() {
    const std::string json = ToJson().ToString();
    Preferences::SetString(PrefsKey(), json);
    // The commit also covers snapshot text set just before AddKey.
    Preferences::Commit();
    Log::Info("Save keys {}: {}", PrefsKey(), Text::Excerpt(json));
}

void SaveLoadPlayerStateKeysData::Load() {
    if (!Preferences::HasKey(PrefsKey())) return;
    const std::string json = Preferences::GetString(PrefsKey());
    const auto parsed = JSONObject::Parse(json);
    if (!parsed) {
        Log::Error("The list of saved player states cannot be read: {}", Text::Excerpt(json));
        return;
    }
    FromJson(*parsed);
    Log::Info("Load keys {0}: {1}", PrefsKey(), Text::Excerpt(json));
}

void SaveLoadPlayerStateKeysData::AddKey(const SaveLoadPlayerStateKey& key) {
    dataKeys.push_back(key);
    Save();
}

void SaveLoadPlayerStateKeysData::RemoveKey(const SaveLoadPlayerStateKey& key) {
    // Name, version and date must all match. An unknown key removes nothing, yet the list is still
    // saved.
    if (const auto found = std::ranges::find(dataKeys, key); found != dataKeys.end()) dataKeys.erase(found);
    Save();
}

}  // namespace GameCore
