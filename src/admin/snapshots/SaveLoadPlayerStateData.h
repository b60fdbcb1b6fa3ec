#pragma once

#include <string>
#include <vector>

#include "admin/snapshots/PreferenceEntry.h"
#include "engine/core/JSONObject.h"

namespace GameCore {

/// A whole saved game in one JSON object, to be put back in place of the present one.
class SaveLoadPlayerStateData {
public:
    virtual ~SaveLoadPlayerStateData() = default;

    virtual Engine::JSONObject ToJson() = 0;
    virtual void FromJson(const std::optional<Engine::JSONObject>& json) = 0;
    virtual void Apply() = 0;
};

/// A snapshot of the preferences store: every entry but the snapshots themselves and the platform's own, as
/// {"<key>": {"type": "String"|"Int"|"Float", "value": ...}}.
class SaveLoadPlayerStateDataPrefs : public SaveLoadPlayerStateData {
public:
    /// Marks a text that is not there.
    static constexpr const char* errorValueString = "<error_string_check>";

    /// Reads the present store.
    Engine::JSONObject ToJson() override;
    /// Throws "json is null" without an object, and, naming the key, for a member that is not a {type, value} object
    /// of one of `PrefTypes` or whose value is not of its type; throws for an object without members too. What it
    /// throws for leaves the entries as they were.
    void FromJson(const std::optional<Engine::JSONObject>& json) override;
    /// Deletes what the snapshot lacks, writes what it holds, and saves at once.
    void Apply() override;

    /// Every key of the store.
    virtual std::vector<std::string> GetAllKeys(bool reloadData) = 0;
    /// The keys that snapshots take and replace.
    std::vector<std::string> GetKeys();

    const std::vector<PreferenceEntry>& Entries() const { return prefsEntries; }

protected:
    std::vector<PreferenceEntry> prefsEntries;
};

/// The keys as a phone lists them, from the application's shared-preferences file.
class SaveLoadPlayerStateDataAndroid : public SaveLoadPlayerStateDataPrefs {
public:
    static constexpr const char* packageName = "com.quorra.ironhowl";
    static constexpr const char* pathToPrefs =
        "/data/data/com.quorra.ironhowl/shared_prefs/com.quorra.ironhowl_preferences.xml";

    std::vector<std::string> GetAllKeys(bool reloadData) override;
};

/// The keys as the desktop's own store lists them.
class SaveLoadPlayerStateDataDesktop : public SaveLoadPlayerStateDataPrefs {
public:
    std::vector<std::string> GetAllKeys(bool reloadData) override;
};

}  // namespace GameCore
