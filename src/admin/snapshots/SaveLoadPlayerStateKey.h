#pragma once

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/profile/PlayerData.h"

namespace GameCore {

/// Names one snapshot of the saved game: what the tester called it, the game's version and when it was taken.
struct SaveLoadPlayerStateKey {
    std::string name;
    std::string version;
    Engine::DateTime date;  ///< local

    /// The preference key that holds the snapshot: "Save <name> <version> <date>".
    std::string Key() const;

    Engine::JSONObject ToJson() const;
    /// Reads only the members that are there.
    void FromJson(const std::optional<Engine::JSONObject>& json);

    bool operator==(const SaveLoadPlayerStateKey&) const = default;
};

/// The list of snapshots, in the order they were taken. It is saved as its own JSON, without the wrapping object of the
/// other blocks, and reaches the disk at once.
class SaveLoadPlayerStateKeysData : public PlayerData {
public:
    static constexpr const char* PrefsKeyName = "SaveLoadPlayerStateKeys";

    std::string PrefsKey() const override { return PrefsKeyName; }
    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;

    void Save() override;
    /// Leaves the list as it is when nothing is saved.
    void Load() override;

    const std::vector<SaveLoadPlayerStateKey>& Keys() const { return dataKeys; }
    void AddKey(const SaveLoadPlayerStateKey& key);
    /// Removes the first equal one.
    void RemoveKey(const SaveLoadPlayerStateKey& key);

private:
    std::vector<SaveLoadPlayerStateKey> dataKeys;
};

}  // namespace GameCore
