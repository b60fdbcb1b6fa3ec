/*
 * Turns the profile's blocks into JSON and back, checking what is read against the configs. Maps
 * are written through `MapToJson` and read through `ReadMap`, whose readers hold ids, levels and
 * amounts to their ranges. Some blocks add steps to `Load`: the wallet takes the starting pack
 * when nothing is saved, the level notes whether it was lost, and the guns make sure of a starting
 * gun and an owned selection. The wallet saves itself when it changes, through its own event, and
 * `_saveChanges` silences that while the block is being read or corrected.
 */
#include "game/profile/PlayerBlocks.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/configs/CannonConfigs.h"
#include "game/configs/EconomyConfigs.h"
#include "game/economy/ResourceHelper.h"
#include "game/profile/SavedRecord.h"
#include "meta/crew/CrewConfigs.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "services/analytics/GameMetrics.h"

namespace GameCore {

using namespace Engine;
using SavedRecord::ToEnum;

namespace {

/// One member for each entry of a map, named by the key's text.
template <class Map, class Writer = std::identity>
JSONObject MapToJson(const Map& map, Writer write = {}) {
    JSONObject json;
    // `std::invoke` lets the writer be a lambda or a pointer to a member function such as
    // `&AcquiredCannon::ToJson`; without one, the value is added as it is.
    for (const auto& [key, value] : map) json.Add(fmt::to_string(key), std::invoke(write, value));
    return json;
}

/// Replaces a map keyed by an enumeration with the members of the object under `name`, if that is there.
template <class Key, class Value, class Reader>
void ReadMap(const JSONObject& json, std::string_view name, OrderedMap<Key, Value>& map, Reader readValue) {
    // The members gather in a map of their own, which then replaces the old one whole, so an entry
    // that the save does not have does not linger from before. The key is read first because the
    // limits of a value can depend on it.
    SavedRecord::Read(json, name, [&](const JSONValue& object) {
        OrderedMap<Key, Value> loaded;
        SavedRecord::ReadMembers(object, [&](const std::string& keyName, const JSONValue& value) {
            const Key key = ToEnum<Key>(keyName);
            loaded.insert_or_assign(key, readValue(key, value));
        });
        map = std::move(loaded);
    });
}

/// Only artillery has a catalogue to check against.
int CheckCannonID(CannonType type, int id) {
    if (type == CannonType::Artillery && !CannonsConfig::Instance()->Contains({type, id})) {
        SavedRecord::Reject(fmt::format("there is no gun {}", id));
    }
    return id;
}

int NameToCannonID(CannonType type, const std::string& name) {
    // Ids start at 1 for each type; artillery ids must also be in the catalogue.
    return CheckCannonID(type, SavedRecord::NameToInt(name, 1, SavedRecord::MaxCount));
}

AcquiredCannon ReadCannonFlags(CannonType type, const JSONValue& object) {
    AcquiredCannon flags;
    SavedRecord::ReadMembers(object, [&](const std::string& id, const JSONValue& flag) {
        // A flag saved as false is recorded too, not skipped: `Contains` tells a gun that was
        // never recorded from one recorded as not owned.
        flags.SetAcquired(NameToCannonID(type, id), flag.AsBool());
    });
    return flags;
}

// Two levels of members: the gun's id, then the part, whose value is the upgrade level. The id is
// checked before its parts, since the highest level is looked up for that very gun and part.
PlayerUpgrades ReadUpgrades(CannonType type, const JSONValue& object) {
    PlayerUpgrades upgrades;
    SavedRecord::ReadMembers(object, [&](const std::string& idName, const JSONValue& levels) {
        const int id = NameToCannonID(type, idName);
        SavedRecord::ReadMembers(levels, [&](const std::string& partName, const JSONValue& level) {
            const auto part = ToEnum<UpgradeType>(partName);
            const int maxLevel =
                type == CannonType::Artillery ? UpgradeHelper::MaxUpgradeLevel(type, id, part) : SavedRecord::MaxCount;
            // The lowest level is 1, the same that `GetUpgradeLevel` gives for a part with no
            // record.
            upgrades.SetUpgradeLevel(id, part, SavedRecord::ToInt(level, 1, maxLevel));
        });
    });
    return upgrades;
}

/// A saved pack of amounts, a member a resource. Each is a whole number from 0; one over what a wallet holds, which
/// no wallet can have kept nor a reward paid, is read as that and told.
ResourcePack ReadAmounts(const JSONValue& amounts) {
    ResourcePack loaded;
    SavedRecord::ReadMembers(amounts, [&](const std::string& type, const JSONValue& amount) {
        const ResourceType resourceType = ToEnum<ResourceType>(type);
        // The amount stays a double until it has been compared with the limit: casting one beyond
        // the range of `int64_t` is undefined, so the cast below is made only for a value within
        // the limit.
        const double value = SavedRecord::ToWhole(amount);
        if (value < 0) SavedRecord::Reject(fmt::format("{} is below 0", amount.ToString()));
        constexpr int64_t Most = PlayerResourcesData::MaxAmount;
        if (value > static_cast<double>(Most)) {
            Log::Warning("The saved {} of {} is more than a wallet holds; it is read as {}.", type, amount.ToString(),
                         Most);
        }
        loaded.Set(Resource(resourceType, value > static_cast<double>(Most) ? Most : static_cast<int64_t>(value)));
    });
    return loaded;
}

}  // namespace

PlayerResourcesData::PlayerResourcesData() {
    // The listener captures `this`, so the block must stay at its address for as long as the event
    // can be raised.
    Resources.OnChanged.SubscribeStatic([this](ResourceType type, int64_t) {
        if (!_saveChanges) return;
        // What a reward brings past the limit is not kept: the wallet and its save hold the limit.
        if (Resources.Amount(type) > MaxAmount) {
            // `Set` can raise this same event again; with the flag down, the inner call returns at
            // once. Were the limit 1000, a wallet of 990 given 30 would go to 1020, be set back to
            // 1000 and be saved once, below.
            _saveChanges = false;
            Resources.Set(Resource(type, MaxAmount));
            _saveChanges = true;
        }
        Save();
    });
}

void PlayerResourcesData::Load() {
    if (HasSave()) {
        PlayerData::Load();
    } else {
        Resources.Merge(PlayerStartingConfig::Instance()->StartingData().RewardData.GetResourcePack());
    }
}

JSONObject PlayerResourcesData::ToJson() const {
    return {{"Resources", ResourcePackHelper::ToJSON(Resources)},
            {"UnlimitedTimeEnds", MapToJson(UnlimitedTimeEnds, [](DateTime end) { return end.ToString(); })}};
}

void PlayerResourcesData::FromJson(const JSONObject& json) {
    // A save raised by the new amounts would write them beside the old unlimited times, before the
    // new ones have been read.
    _saveChanges = false;
    SavedRecord::Read(json, "Resources", [this](const JSONValue& amounts) { Resources = ReadAmounts(amounts); });
    ReadMap(json, "UnlimitedTimeEnds", UnlimitedTimeEnds,
            [](ResourceType, const JSONValue& end) { return SavedRecord::ToDate(end); });
    _saveChanges = true;
}

void PlayerResourcesData::RefreshUnlimited() {
    if (UnlimitedTimeEnds.empty()) return;

    const DateTime now = DateTime::Now();
    // By type, not over the map: a listener that reads the wallet comes back here and may erase from it.
    for (const ResourceType type : EnumValues<ResourceType>()) {
        const DateTime* end = UnlimitedTimeEnds.TryGet(type);
        if (!end) continue;
        // Worked out before the erase, because `end` points into the map and is not valid after
        // it. The entry goes before the flag is set, so a listener that comes back here no longer
        // finds the expired time.
        const bool isUnlimited = now <= *end;
        if (!isUnlimited) UnlimitedTimeEnds.erase(type);
        Resources[type].SetIsUnlimited(isUnlimited);
    }
}

JSONObject PlayerLevelData::ToJson() const {
    JSONObject json{{"CurrentLevel", CurrentLevel}, {"LastShowLevel", LastShowLevel}};
    // The two optional members are written only when set, which keeps "not known" apart from a
    // value: `LevelOutOfHeader` as 0 says that the header shows the reward, while its absence
    // leaves the choice to the profile.
    if (CurrentLevelReward) json.Add("CurrentLevelReward", ResourcePackHelper::ToJSON(*CurrentLevelReward));
    if (LevelOutOfHeader) json.Add("LevelOutOfHeader", *LevelOutOfHeader);
    return json;
}

void PlayerLevelData::Load() {
    // Assumes the worst while a save exists: the level counts as lost until `FromJson` has read
    // it. Without a save there is nothing to lose, and the profile does not rebuild.
    _isLevelLost = HasSave();
    PlayerData::Load();
}

void PlayerLevelData::FromJson(const JSONObject& json) {
    SavedRecord::Read(json, "CurrentLevel", [this](const JSONValue& level) {
        // Read before the other members, as it is the upper bound for two of them: at level 5, a
        // `LastShowLevel` of 7 is out of range. The flag below drops only after the level has
        // passed its own check.
        CurrentLevel = SavedRecord::ToInt(level, 1, PlayerLevelsConfig::Instance()->MaxLevel());
        _isLevelLost = false;
    });
    SavedRecord::Read(json, "LastShowLevel", LastShowLevel, 1, CurrentLevel);
    // Reset first, so that a save without this member does not keep the payment of the level held
    // before.
    CurrentLevelReward.reset();
    SavedRecord::Read(json, "CurrentLevelReward",
                      [this](const JSONValue& reward) { CurrentLevelReward = ReadAmounts(reward); });
    LevelOutOfHeader.reset();
    SavedRecord::Read(json, "LevelOutOfHeader", [this](const JSONValue& level) {
        LevelOutOfHeader = SavedRecord::ToInt(level, 0, CurrentLevel);
    });
}

// Climbs from level 1 while the experience covers the next one. If levels 2, 3 and 4 need 100, 250
// and 450, then 300 gives level 3. It stops at the highest level or at a missing row, and pays no
// rewards.
void PlayerLevelData::RebuildFrom(int64_t experience) {
    const PlayerLevelsConfig& levels = *PlayerLevelsConfig::Instance();
    CurrentLevel = 1;
    while (CurrentLevel < levels.MaxLevel()) {
        const LevelData* next = levels.GetLevelData(CurrentLevel + 1);
        if (!next || experience < next->ExpNeeded) break;
        ++CurrentLevel;
    }
    // The rebuilt level counts as already shown, as after `SetShowPopup`.
    LastShowLevel = CurrentLevel;
    CurrentLevelReward.reset();
    _isLevelLost = false;
    Log::Warning("The saved level is rebuilt from the experience, {}, as level {}.", experience, CurrentLevel);
    Save();
}

void PlayerLevelData::LevelUp() {
    ++CurrentLevel;
    // The payment on record was for the level before. Dropped ahead of the event, it cannot be
    // taken by a listener for that of the new level, whose own arrives later through
    // `SetCurrentLevelReward`.
    CurrentLevelReward.reset();
    OnLevelUp.Raise(CurrentLevel);
    Save();
    GameMetrics::SendPlayerLevel(CurrentLevel);
}

void PlayerLevelData::SetCurrentLevelReward(const ResourcePack& reward) {
    CurrentLevelReward = reward;
    Save();
}

void PlayerLevelData::SetShowPopup() {
    LastShowLevel = CurrentLevel;
    Save();
    // The window offers its reward to take: brought back by a kill after the player took it, it would seem to offer
    // it again.
    Engine::Preferences::KeepThisFrame();
}

std::vector<int> AcquiredCannon::GetId() const {
    std::vector<int> ids;
    for (const auto& [id, flag] : _cannons) {
        // Guns recorded with a false flag stay in the map but are not listed as owned.
        if (flag) ids.push_back(id);
    }
    return ids;
}

JSONObject AcquiredCannon::ToJson() const { return MapToJson(_cannons); }

void PlayerCannonsData::Load() {
    PlayerData::Load();
    const int startingID = PlayerStartingConfig::Instance()->StartingData().StartWeaponType1;
    AcquiredCannon& owned = GetAcquiredCannons(CannonType::Artillery);
    // Asks whether the gun is recorded, not whether it is owned: a starting gun saved as false is
    // not given back.
    if (!owned.Contains(startingID)) owned.SetAcquired(startingID, true);
    // Only a gun the player owns can be the one in use: a selection of another reads as none, the first gun. The
    // first gun itself is what the game records for a type of which nothing is owned once that type was asked for.
    for (const CannonType type : EnumValues<CannonType>()) {
        // `selected` points into the map, so the warning uses it before the erase.
        const int* selected = CurrentCannonsID.TryGet(type);
        if (!selected || *selected == FirstCannonID || GetAcquiredCannons(type).GetAcquired(*selected)) continue;
        Log::Warning("The saved gun in use, {} {}, is not owned; the first one is used instead.", EnumName(type),
                     *selected);
        CurrentCannonsID.erase(type);
    }
}

JSONObject PlayerCannonsData::ToJson() const {
    return {{"CurrentCannonsID", MapToJson(CurrentCannonsID)},
            {"AcquiredCannons", MapToJson(AcquiredCannons, &AcquiredCannon::ToJson)},
            {"AvailableCannons", MapToJson(AvailableCannons, &AcquiredCannon::ToJson)}};
}

void PlayerCannonsData::FromJson(const JSONObject& json) {
    ReadMap(json, "CurrentCannonsID", CurrentCannonsID, [](CannonType type, const JSONValue& id) {
        return CheckCannonID(type, SavedRecord::ToInt(id, 1, SavedRecord::MaxCount));
    });
    ReadMap(json, "AcquiredCannons", AcquiredCannons, ReadCannonFlags);
    ReadMap(json, "AvailableCannons", AvailableCannons, ReadCannonFlags);
}

// A gun without a record and a part without one both read as level 1, so nothing has to be stored
// for a gun that was never upgraded.
int PlayerUpgrades::GetUpgradeLevel(int cannonID, UpgradeType part) const {
    const UpgradesLevels* levels = _upgrades.TryGet(cannonID);
    return levels ? levels->ValueOr(part, 1) : 1;
}

JSONObject PlayerUpgrades::ToJson() const {
    return MapToJson(_upgrades, [](const UpgradesLevels& levels) { return MapToJson(levels); });
}

JSONObject PlayerUpgradesData::ToJson() const {
    return {{"CurrentUpgrades", MapToJson(CurrentUpgrades, &PlayerUpgrades::ToJson)}};
}

void PlayerUpgradesData::FromJson(const JSONObject& json) {
    ReadMap(json, "CurrentUpgrades", CurrentUpgrades, ReadUpgrades);
}

JSONObject PlayerPremiumData::ToJson() const {
    return {{"EndTime", _premiumEndDate.ToString()},
            {"IsShowRenewWindow", IsShowRenewWindow},
            {"HasAcquiredOnce", HasAcquiredOnce}};
}

void PlayerPremiumData::FromJson(const JSONObject& json) {
    // Set directly, not through `SetPremiumEndDate`, so reading a save does not raise
    // `OnDateChanged`.
    SavedRecord::Read(json, "EndTime", _premiumEndDate);
    SavedRecord::Read(json, "IsShowRenewWindow", IsShowRenewWindow);
    SavedRecord::Read(json, "HasAcquiredOnce", HasAcquiredOnce);
}

// Does not save: the caller does that once its other changes are made, as `AddPremiumTime` does.
void PlayerPremiumData::SetPremiumEndDate(DateTime date) {
    _premiumEndDate = date;
    OnDateChanged.Raise();
}

bool PlayerPremiumData::HasToShowRenewPremium() const {
    // True from the moment the time runs out until `SetPremiumRenewed` sets the flag, which keeps
    // the window from being asked for twice for the same lapse.
    return _premiumEndDate < DateTime::Now() && !IsShowRenewWindow;
}

JSONObject PlayerCrewData::ToJson() const { return {{"CurrentCrewAbilities", MapToJson(CurrentCrewAbilities)}}; }

void PlayerCrewData::FromJson(const JSONObject& json) {
    ReadMap(json, "CurrentCrewAbilities", CurrentCrewAbilities, [](CrewAbilityType type, const JSONValue& level) {
        // Crew abilities start at 0, unlike the parts of a gun, which start at 1; the highest
        // level depends on the ability.
        return SavedRecord::ToInt(level, 0, CrewAbilitiesConfig::Instance()->MaxLevel(type));
    });
}

JSONObject PlayerDailyGiftData::ToJson() const {
    return {{LastGetGiftDateKey, lastGetGiftDate.ToString()}, {CurrentDayKey, currentDay}};
}

void PlayerDailyGiftData::FromJson(const JSONObject& json) {
    SavedRecord::Read(json, LastGetGiftDateKey, lastGetGiftDate);
    SavedRecord::Read(json, CurrentDayKey, currentDay, MinDay, MaxDay);
}

// The date and the day move together and go into one save, so a gift cannot be stored as taken
// without its day having advanced.
void PlayerDailyGiftData::IncCurrentDay() {
    lastGetGiftDate = DateTime::Now();
    currentDay = NextDay(currentDay);
    Save();
}

void PlayerDailyGiftData::AddTime(TimeSpan span) {
    // A date in 1970 or earlier counts as no gift taken yet, so there is nothing to shift or save.
    const bool wasEverSet = lastGetGiftDate.Year() > DateTime::UnixEpoch().Year();
    if (!wasEverSet) return;
    // A span of minus one day turns a gift taken on the 10th into one taken on the 9th, as if a
    // day more had gone by. A span of zero or more leaves the date alone.
    if (span < TimeSpan()) lastGetGiftDate += span;
    Save();
}

}  // namespace GameCore
