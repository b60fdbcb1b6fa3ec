#pragma once

#include <optional>

#include "battle/units/Team.h"
#include "engine/core/Static.h"
#include "game/campaign/CampaignProgress.h"
#include "game/profile/PlayerBlocks.h"

namespace GameCore {

class MissionCollectionData;

/// The player's profile: it owns the saved blocks, and loads them when it is first used.
class Player {
public:
    static constexpr std::string_view StartCannonOfferPref = "isStartCannonOfferShown";
    /// 1 while the start offer's gun has come with its payment and no window has chosen it and named it yet.
    static constexpr std::string_view StartCannonUnannouncedPref = "StartCannonUnannounced";
    static constexpr int StartOfferCannonID = 2;

    static Player* Instance();

    /// The wallet, with its unlimited flags brought up to date. Every change saves it.
    static ResourcePack& Resources();
    /// Has premium days left; the subscription does not count.
    static bool IsPremium();
    static int Level() { return Instance()->LevelData.CurrentLevel; }
    static GameCore::Team Team() { return {.id = 1}; }

    /// Gains every level that the experience allows, each with its reward. The argument plays no part.
    void CheckLevelProgress(int64_t experienceDelta = 0);
    /// What reaching the level paid, its energy cut to the cap; none unless it is the current level, reached in play.
    std::optional<ResourcePack> PaidLevelReward(int level) const;
    /// The reward of a level reached whose window has not opened yet, which that window counts into the header: what
    /// the level paid, each amount no more than its row's, or that row's pack for a save that does not hold the
    /// payment. Empty when no window is due.
    ResourcePack LevelRewardToShow() const;
    /// What a screen that counts `pay` into the header leaves out for the level's window: `LevelRewardToShow` when the
    /// pay's experience reached the level, and nothing when the level was reached before it, for then the header has
    /// shown its reward ever since.
    ResourcePack LevelRewardReachedBy(const ResourcePack& pay) const;
    /// The reward of the current level that the header has left out since the level was reached, for the level's window
    /// to count in: empty once the header has shown it. A level reached in the hangar is shown at once; one reached by
    /// a battle's pay is left out from its result on; a start keeps what the run that reached it did (a save that does
    /// not say leaves a window found due out until that window).
    ResourcePack LevelRewardOutOfHeader() const;
    /// A result screen counts `pay` into the header: a level that the pay reached is left out from now on. Returns what
    /// the header leaves out besides the pay.
    ResourcePack LeaveLevelRewardOutOfHeader(const ResourcePack& pay);
    /// The lobby takes over what the header leaves out, until the level's window counts it in; after the lobby, the
    /// header shows the whole wallet.
    ResourcePack TakeLevelRewardOutOfHeader();

    int GetCurrentCannonID(CannonType type) { return CannonsData.GetCurrentCannonID(type); }
    CannonKey GetCurrentCannonKey(CannonType type) { return {type, GetCurrentCannonID(type)}; }
    void SetCurrentCannonID(CannonKey key, bool save = true);

    bool IsCannonAcquired(CannonKey key) { return CannonsData.GetAcquiredCannons(key.Type).GetAcquired(key.ID); }
    void SetCannonAcquired(CannonKey key, bool isAcquired, bool save = true);

    bool IsCannonAvailabilityInitialized(CannonKey key) {
        return CannonsData.GetAvailableCannons(key.Type).Contains(key.ID);
    }
    bool IsCannonAvailable(CannonKey key) { return CannonsData.GetAvailableCannons(key.Type).GetAcquired(key.ID); }
    void SetCannonAvailability(CannonKey key, bool isAvailable, bool save = true);

    int GetUpgradeLevel(CannonType type, int cannonID, UpgradeType part);
    void SetUpgradeLevel(CannonType type, int cannonID, UpgradeType part, int level, bool save = true);

    int GetCrewAbilityLevel(CrewAbilityType type) const { return PlayerCrewData.GetAbilityLevel(type); }
    void SetCrewAbilityLevel(CrewAbilityType type, int level, bool save = true);

    /// Whether upgrades can bring the gun up to what the current story mission recommends.
    bool IsCannonAccessibleForMission(CannonKey key);
    /// The same for the selected artillery gun.
    bool IsCannonPassRecommendations() {
        return IsCannonAccessibleForMission(GetCurrentCannonKey(CannonType::Artillery));
    }
    /// Whether the player owns another gun that would do for the mission.
    bool IsAcquiredCannonsPassRecommendation(const MissionCollectionData& mission, const MissionKey& missionKey);

    /// Extends from the recorded end, or from now if that is later.
    void AddUnlimitedTimeToResource(ResourceType type, Engine::TimeSpan span);
    /// Zero without a recorded end.
    Engine::TimeSpan GetRestUnlimitedTimeForResource(ResourceType type) const;

    void AddPremiumTime(Engine::TimeSpan span);
    void SetPremiumRenewed();

    /// Owning the offered gun counts as having seen the offer.
    bool IsStartCannonOfferShown();
    void SetStartCannonShown(int isShown);
    /// The start offer's gun came with its payment (kept in the payment's frame), and the offer has not yet chosen it
    /// and shown it: a kill in between, or a payment restored at a start, leaves that to the next lobby. Another gun
    /// chosen meanwhile, by the player or with a purchase, ends it.
    static bool IsStartCannonUnannounced();
    static void SetStartCannonUnannounced(bool isUnannounced);

    void Save();
    /// These delete the saved texts; what is in memory stays until the game is started again.
    void ClearPlayer();
    void ClearMissions();
    void Clear();

    /// A snapshot of every block but the premium days.
    Engine::JSONObject ToJson() const;
    void FromJson(const Engine::JSONObject& json);

    PlayerResourcesData ResourcesData;
    PlayerPremiumData PremiumData;
    PlayerLevelData LevelData;
    GameCore::CampaignProgress CampaignProgress;
    PlayerCannonsData CannonsData;
    PlayerUpgradesData UpgradesData;
    GameCore::PlayerCrewData PlayerCrewData;

    Engine::Event<CannonKey> OnCannonAcquired;  ///< also when the flag was set to false

private:
    friend class Engine::Static<Player>;

    /// Loading must not reach `Instance`.
    Player();

    std::vector<PlayerData*> Blocks();
    /// A window found due when the profile is read leaves its reward out of the header as the saved level says.
    void ResetLevelRewardOutOfHeader();

    int _levelOutOfHeader = 0;  ///< the level whose reward the header leaves out; none when it is not the current one
};

}  // namespace GameCore
