#pragma once

#include <optional>
#include <vector>

#include "battle/cannon/records/CannonKey.h"
#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"
#include "game/economy/ResourcePack.h"
#include "game/profile/PlayerData.h"
#include "meta/crew/CrewTypes.h"
#include "meta/upgrades/ParameterType.h"

namespace GameCore {

/// The wallet and the ends of unlimited use. Every change of the wallet saves the block.
class PlayerResourcesData : public PlayerData {
public:
    /// The most of one resource the wallet holds: a saved amount above it is read as it, a reward that would carry the
    /// wallet past it fills it to it, and a pack that would is not sold.
    static constexpr int64_t MaxAmount = 999'999'999;

    PlayerResourcesData();
    PlayerResourcesData(const PlayerResourcesData&) = delete;

    std::string PrefsKey() const override { return "PlayerResources"; }
    /// A first run gets the starting pack.
    void Load() override;
    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;

    /// Makes each resource with a recorded end unlimited until then, and forgets the ends that have passed.
    void RefreshUnlimited();

    ResourcePack Resources;
    Engine::OrderedMap<ResourceType, Engine::DateTime> UnlimitedTimeEnds;

private:
    bool _saveChanges = true;
};

/// The player's level.
class PlayerLevelData : public PlayerData {
public:
    std::string PrefsKey() const override { return "PlayerLevel"; }
    void Load() override;
    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;

    /// The block was saved, but its level could not be read from it.
    bool IsLevelLost() const { return _isLevelLost; }
    /// Sets the level that the experience has reached and saves it. The levels on the way count as reached, rewarded
    /// and shown before: it makes good a level that was lost, whose rewards the wallet already holds.
    void RebuildFrom(int64_t experience);

    void LevelUp();
    /// Keeps what reaching the current level paid and saves it, so that its screen tells it also after a restart.
    void SetCurrentLevelReward(const ResourcePack& reward);
    bool CanShowLevelPopup() const { return LastShowLevel < CurrentLevel; }
    /// Notes that the level-up screen was shown.
    void SetShowPopup();

    int CurrentLevel = 1;
    int LastShowLevel = 1;
    /// What reaching the current level paid, its energy cut to the cap; none for a level set otherwise.
    std::optional<ResourcePack> CurrentLevelReward;
    /// The level whose reward the header left out as it was reached, until the level's window counts it in: 0 where
    /// the header counted it in at once (a level reached in the hangar). None in a save kept before it was recorded.
    std::optional<int> LevelOutOfHeader;
    Engine::Event<int> OnLevelUp;  ///< the new level

private:
    bool _isLevelLost = false;
};

/// A flag for each gun of one type: owned, or on offer.
class AcquiredCannon {
public:
    /// Whether a flag was ever recorded, true or false.
    bool Contains(int id) const { return _cannons.contains(id); }
    bool GetAcquired(int id) const { return _cannons.ValueOr(id); }
    void SetAcquired(int id, bool flag) { _cannons[id] = flag; }
    /// The ids whose flag is set.
    std::vector<int> GetId() const;

    Engine::JSONObject ToJson() const;

private:
    Engine::OrderedMap<int, bool> _cannons;
};

/// Which guns the player owns, may buy and has selected.
class PlayerCannonsData : public PlayerData {
public:
    std::string PrefsKey() const override { return "PlayerCannons"; }
    /// The starting gun is owned unless the save says otherwise. A gun in use that is not owned reads as the first gun.
    void Load() override;
    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;

    /// The gun of a type that is in use until another is selected.
    static constexpr int FirstCannonID = 1;

    int GetCurrentCannonID(CannonType type) { return CurrentCannonsID.try_emplace(type, FirstCannonID).first->second; }
    void SetCurrentCannonID(CannonType type, int id) { CurrentCannonsID[type] = id; }
    AcquiredCannon& GetAcquiredCannons(CannonType type) { return AcquiredCannons[type]; }
    AcquiredCannon& GetAvailableCannons(CannonType type) { return AvailableCannons[type]; }

    Engine::OrderedMap<CannonType, int> CurrentCannonsID;
    Engine::OrderedMap<CannonType, AcquiredCannon> AcquiredCannons;
    Engine::OrderedMap<CannonType, AcquiredCannon> AvailableCannons;
};

/// The installed levels of the guns of one type.
class PlayerUpgrades {
public:
    /// 1 for a part that was never upgraded.
    int GetUpgradeLevel(int cannonID, UpgradeType part) const;
    void SetUpgradeLevel(int cannonID, UpgradeType part, int level) { _upgrades[cannonID][part] = level; }

    Engine::JSONObject ToJson() const;

private:
    Engine::OrderedMap<int, UpgradesLevels> _upgrades;
};

/// The installed levels of every gun.
class PlayerUpgradesData : public PlayerData {
public:
    std::string PrefsKey() const override { return "PlayerUpgrades"; }
    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;

    PlayerUpgrades& GetUpgrades(CannonType type) { return CurrentUpgrades[type]; }

    Engine::OrderedMap<CannonType, PlayerUpgrades> CurrentUpgrades;
};

/// The premium days that gifts give. The subscription is a different premium, kept by its controller.
class PlayerPremiumData : public PlayerData {
public:
    std::string PrefsKey() const override { return "PlayerPremium"; }
    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;

    Engine::DateTime PremiumEndDate() const { return _premiumEndDate; }
    void SetPremiumEndDate(Engine::DateTime date);

    /// The days have run out and the player has not been asked to renew them.
    bool HasToShowRenewPremium() const;
    /// Does not save.
    void SetPurchasePremiumOnce() { HasAcquiredOnce = true; }

    bool IsShowRenewWindow = true;  ///< the window was shown, or is not due
    bool HasAcquiredOnce = false;
    Engine::Event<> OnDateChanged;

private:
    Engine::DateTime _premiumEndDate;
};

/// The levels of the crew's abilities.
class PlayerCrewData : public PlayerData {
public:
    std::string PrefsKey() const override { return "PlayerCrew"; }
    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;

    int GetAbilityLevel(CrewAbilityType type) const { return CurrentCrewAbilities.ValueOr(type); }
    void SetAbilityLevel(CrewAbilityType type, int level) { CurrentCrewAbilities[type] = level; }

    Engine::OrderedMap<CrewAbilityType, int> CurrentCrewAbilities;
};

/// Where the player stands in the week of daily gifts. The gift manager holds it, not `Player`.
class PlayerDailyGiftData : public PlayerData {
public:
    static constexpr int MinDay = 1;
    static constexpr int MaxDay = 7;
    static constexpr const char* LastGetGiftDateKey = "LastGetGiftDate";
    static constexpr const char* CurrentDayKey = "CurrentDay";

    std::string PrefsKey() const override { return "PlayerDailyGift"; }
    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;

    /// The day after `day`; after the last day the week starts again.
    static int NextDay(int day) { return day >= MaxDay ? MinDay : day + 1; }
    /// Notes that today's gift was taken, and moves on to the next day.
    void IncCurrentDay();
    /// For developers: a negative span moves the last gift into the past.
    void AddTime(Engine::TimeSpan span);

    Engine::DateTime lastGetGiftDate = Engine::DateTime::Now().AddDays(-1);
    int currentDay = MinDay;
};

}  // namespace GameCore
