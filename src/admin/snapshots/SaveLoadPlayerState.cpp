/*
 * Saves the preferences as a named snapshot inside the same store, and puts one back on request.
 * Saving writes the snapshot and then lists its key; loading checks the key, parses the text,
 * replaces the store, shifts the refill time, stops further saving and asks the game manager to
 * restart.
 */
#include "admin/snapshots/SaveLoadPlayerState.h"

#include <stdexcept>

#include "admin/snapshots/SaveLoadPlayerStateData.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/flow/GameManager.h"
#include "meta/energy/EnergyManager.h"
#include "platform/Device.h"

using namespace Engine;

namespace GameCore {

void ShiftDateTimeInPrefs::Shift(DateTime saveDateTime) {
    const Ref<EnergyManager> energy = EnergyManager::Instance();
    if (!energy) return;
    if (const auto saved = energy->GetNextRegenerationTimeFromSavedData())
        energy->SetNextRegenerationTime(GetShiftedDateTime(saveDateTime, *saved));
}

DateTime ShiftDateTimeInPrefs::GetShiftedDateTime(DateTime saveTime, DateTime dataTime) {
    // A refill due at 12:20 in a snapshot taken at 12:00 becomes 15:20 when loaded at 15:00. One
    // already due by then stays in the past.
    return DateTime::Now() + (dataTime - saveTime);
}

void SaveLoadPlayerStateInPrefs::Save(const std::string& name) {
    const SaveLoadPlayerStateKey key{name, Platform::Device::ApplicationVersion(), DateTime::Now()};
    Log::Info("Save player state: {}", key.Key());
    SaveLoadPlayerStateDataDesktop data;
    // ToJson runs before anything is written, so a throw there leaves neither a snapshot nor a
    // listed key.
    Preferences::SetString(key.Key(), data.ToJson().ToString());
    // Adding the key also commits the store.
    slots.AddKey(key);
}

void SaveLoadPlayerStateInPrefs::Load(const SaveLoadPlayerStateKey* key) {
    if (!key) return;
    const std::string text = key->Key();
    Log::Info("Load player state: {}", text);
    if (!Preferences::HasKey(text)) {
        const std::string reason = "Can't find saved player data with key: " + text;
        Log::Error("{}", reason);
        throw std::runtime_error(reason);
    }
    if (key->version != Platform::Device::ApplicationVersion()) {
        const std::string reason = "You're trying to load player with different game version";
        Log::Error("{}", reason);
        throw std::runtime_error(reason);
    }

    SaveLoadPlayerStateDataDesktop data;
    try {
        data.FromJson(JSONObject::Parse(Preferences::GetString(text)));
    } catch (const std::exception& failure) {
        throw std::runtime_error(std::string("Can't parse player state data. ") + failure.what());
    }
    // Nothing in the store has changed up to here, so every earlier throw leaves the present game
    // as it was.
    data.Apply();
    // This must follow Apply, which brings in the snapshot's refill time, and precede StopSaving,
    // after which nothing is saved.
    shiftDateTimeInPrefs.Shift(key->date);
    Preferences::StopSaving();
    if (const auto manager = GameManager::Instance()) manager->Restart();
}

void SaveLoadPlayerStateInPrefs::Delete(const SaveLoadPlayerStateKey* key) {
    if (!key) return;
    Preferences::DeleteKey(key->Key());
    slots.RemoveKey(*key);
}

void SaveLoadPlayerStateInPrefs::Clear() {
    throw std::logic_error("SaveLoadPlayerStateInPrefs::Clear is not implemented");
}

}  // namespace GameCore
