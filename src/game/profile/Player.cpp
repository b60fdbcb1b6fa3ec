/*
 * Holds the one profile object, made of saved blocks, and runs the rules that span several of
 * them. The constructor loads the blocks, then repairs the level from the wallet's experience if
 * the save lost it. Gun, upgrade and crew setters change a block in memory and save it unless told
 * not to. Level gains start in `CheckLevelProgress`, which pays and records the reward; a result
 * screen may then leave that reward out of the header, and the lobby takes it over.
 * `_levelOutOfHeader` carries this between the calls, with a copy in the saved level.
 */
#include "game/profile/Player.h"

#include <algorithm>

#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/MissionsCollection.h"
#include "game/campaign/ProgressionController.h"
#include "game/configs/CannonConfigs.h"
#include "game/configs/EconomyConfigs.h"
#include "game/profile/SavedRecord.h"
#include "meta/energy/EnergyManager.h"
#include "meta/upgrades/GradeRecommendationHelper.h"

namespace GameCore {

using namespace Engine;

namespace {

Static<Player> profile;

/// Empty for a mission without a recommendation, which any gun therefore suits.
Recommendation RecommendationFor(int cannonID, CannonType type, const MissionKey& missionKey) {
    const auto* row = GradeRecommendationConfig::Instance()->GetData(type, missionKey);
    return row ? GradeRecommendationHelper::GetRecommendation(cannonID, type, row->Parameters()) : Recommendation();
}

bool IsInaccessible(const Recommendation::value_type& entry) {
    return entry.second == RecommendationPassType::Inaccessible;
}

// With 20 energy lacking, a reward of 50 pays 20. The pack comes by value, so the cut stays in
// this copy, which is both merged and recorded as paid.
ResourcePack LimitEnergyToCap(ResourcePack reward) {
    Resource& energy = reward[ResourceType::EnergyCurrency];
    energy.SetValue(std::min<int64_t>(energy.Value(), EnergyManager::Instance()->LackingEnergy()));
    return reward;
}

}  // namespace

Player::Player() {
    for (PlayerData* block : Blocks()) block->Load();
    // The wallet must be loaded by now. It is read from the block itself, since `Resources()`
    // would go through the profile that is still being built.
    if (LevelData.IsLevelLost()) LevelData.RebuildFrom(ResourcesData.Resources.Amount(ResourceType::PlayerEXP));
    ResetLevelRewardOutOfHeader();
}

// Level 0 stands for nothing left out: levels read from a save start at 1, so it matches none of
// them.
void Player::ResetLevelRewardOutOfHeader() {
    // The header shows the level's reward as the run that reached it showed it; a save that does not say, as before.
    _levelOutOfHeader = LevelData.CanShowLevelPopup() ? LevelData.LevelOutOfHeader.value_or(LevelData.CurrentLevel) : 0;
}

// Loading, saving and clearing walk this list, so a block missing from it would take part in none
// of them.
std::vector<PlayerData*> Player::Blocks() {
    return {&ResourcesData, &LevelData, &CannonsData, &UpgradesData, &CampaignProgress, &PremiumData, &PlayerCrewData};
}

Player* Player::Instance() { return &*profile; }

// The unlimited flags are refreshed at this call only; a reference kept for later does not notice
// that a time has run out.
ResourcePack& Player::Resources() {
    profile->ResourcesData.RefreshUnlimited();
    return profile->ResourcesData.Resources;
}

bool Player::IsPremium() { return profile->PremiumData.PremiumEndDate() > DateTime::Now(); }

// Each pass reads the wallet again, so experience inside a reward counts towards the next level.
// Say levels 2 to 4 need 100, 250 and 450: a player at level 1 with 300 gains 2 and 3, then stops.
// A level without a row ends the loop as well.
void Player::CheckLevelProgress(int64_t) {
    while (const auto* next = PlayerLevelsConfig::Instance()->GetLevelData(LevelData.CurrentLevel + 1)) {
        if (Resources().Amount(ResourceType::PlayerEXP) < next->ExpNeeded) return;
        // The level rises before its reward is merged, so a wallet listener that comes back here
        // looks at the next level and cannot gain this one twice.
        LevelData.LevelUp();
        const ResourcePack reward = LimitEnergyToCap(next->RewardData.GetResourcePack());
        Resources().Merge(reward);
        // The header counts the reward in as it is reached, unless a result leaves it out (in this same frame).
        LevelData.LevelOutOfHeader = 0;
        // This saves the block, and with it the `LevelOutOfHeader` set just above.
        LevelData.SetCurrentLevelReward(reward);
    }
}

std::optional<ResourcePack> Player::PaidLevelReward(int level) const {
    // Only the current level's payment is on record, for `LevelUp` drops the one before it.
    if (level != LevelData.CurrentLevel) return std::nullopt;
    return LevelData.CurrentLevelReward;
}

ResourcePack Player::LevelRewardToShow() const {
    if (!LevelData.CanShowLevelPopup()) return {};
    const auto* row = PlayerLevelsConfig::Instance()->GetLevelData(LevelData.CurrentLevel);
    if (!row) return {};
    const ResourcePack levelReward = row->RewardData.GetResourcePack();
    const std::optional<ResourcePack> paid = PaidLevelReward(LevelData.CurrentLevel);
    if (!paid) return levelReward;
    // A level pays its own reward, its energy cut to the cap: a record of more was never paid, and is not shown.
    ResourcePack shown;
    // If the row pays 50, a recorded 80 shows as 50, while energy recorded as 20 after the cut
    // stays 20. A resource that is not in the row shows as 0.
    for (const Resource& resource : *paid)
        shown.Add(Resource(resource.Key(), std::min(resource.Value(), levelReward.Amount(resource.Key()))));
    return shown;
}

ResourcePack Player::LevelRewardReachedBy(const ResourcePack& pay) const {
    const auto* row = PlayerLevelsConfig::Instance()->GetLevelData(LevelData.CurrentLevel);
    // The pay must be in the wallet already. With 120 experience and a level that needs 100, a pay
    // of 30 started from 90 and reached the level; a pay of 10 started from 110 and did not.
    const int64_t before =
        ResourcesData.Resources.Amount(ResourceType::PlayerEXP) - pay.Amount(ResourceType::PlayerEXP);
    if (!row || before >= row->ExpNeeded) return {};
    return LevelRewardToShow();
}

ResourcePack Player::LevelRewardOutOfHeader() const {
    // A mark for a level since passed matches no longer, so gaining another level needs no reset
    // here.
    if (_levelOutOfHeader != LevelData.CurrentLevel) return {};
    return LevelRewardToShow();
}

ResourcePack Player::LeaveLevelRewardOutOfHeader(const ResourcePack& pay) {
    if (LevelRewardReachedBy(pay).Count() > 0) {
        _levelOutOfHeader = LevelData.CurrentLevel;
        // Saved with the level, so that a start after a kill leaves it out as well until the level's window.
        if (LevelData.LevelOutOfHeader != _levelOutOfHeader) {
            LevelData.LevelOutOfHeader = _levelOutOfHeader;
            LevelData.Save();
        }
    }
    return LevelRewardOutOfHeader();
}

// The reward is read before the mark is dropped, so a second call returns an empty pack. Only the
// mark in memory goes: the saved one stays, and a restart before the level's window leaves the
// reward out again.
ResourcePack Player::TakeLevelRewardOutOfHeader() {
    ResourcePack leftOut = LevelRewardOutOfHeader();
    _levelOutOfHeader = 0;
    return leftOut;
}

void Player::SetCurrentCannonID(CannonKey key, bool save) {
    CannonsData.SetCurrentCannonID(key.Type, key.ID);
    // Another gun chosen while the start offer's gun waits to be chosen for the player stays the gun in use.
    if (key.Type == CannonType::Artillery && key.ID != StartOfferCannonID) SetStartCannonUnannounced(false);
    // Without `save` the choice waits in memory for the block's next save, though the start
    // offer's mark above has been dropped either way.
    if (!save) return;
    CannonsData.Save();
    // The hangar shows the gun chosen at once: a kill right after must not bring the old one back.
    Preferences::KeepThisFrame();
}

void Player::SetCannonAcquired(CannonKey key, bool isAcquired, bool save) {
    CannonsData.GetAcquiredCannons(key.Type).SetAcquired(key.ID, isAcquired);
    if (save) CannonsData.Save();
    // Raised after the save, so a listener finds the new flag both in memory and, if asked for, in
    // the save.
    OnCannonAcquired.Raise(key);
}

void Player::SetCannonAvailability(CannonKey key, bool isAvailable, bool save) {
    CannonsData.GetAvailableCannons(key.Type).SetAcquired(key.ID, isAvailable);
    if (save) CannonsData.Save();
}

int Player::GetUpgradeLevel(CannonType type, int cannonID, UpgradeType part) {
    return UpgradesData.GetUpgrades(type).GetUpgradeLevel(cannonID, part);
}

void Player::SetUpgradeLevel(CannonType type, int cannonID, UpgradeType part, int level, bool save) {
    UpgradesData.GetUpgrades(type).SetUpgradeLevel(cannonID, part, level);
    if (save) UpgradesData.Save();
}

void Player::SetCrewAbilityLevel(CrewAbilityType type, int level, bool save) {
    PlayerCrewData.SetAbilityLevel(type, level);
    if (save) PlayerCrewData.Save();
}

bool Player::IsCannonAccessibleForMission(CannonKey key) {
    const MissionKey missionKey =
        ProgressionController::MissionKeyHotfix(CampaignManager::CurrentCampaignStoryMissionKey());
    const MissionCollectionData* mission = MissionsCollection::Get()->GetMission(missionKey);
    // A mission that is not in the collection rules out no gun, nor does one without a
    // recommendation, as `none_of` holds for an empty list.
    return !mission ||
           std::ranges::none_of(RecommendationFor(key.ID, mission->GetCannonType(), missionKey), IsInaccessible);
}

bool Player::IsAcquiredCannonsPassRecommendation(const MissionCollectionData& mission, const MissionKey& missionKey) {
    std::vector<int> ownedIDs;
    for (const auto& [type, owned] : CannonsData.AcquiredCannons)
        std::ranges::copy(owned.GetId(), std::back_inserter(ownedIDs));
    // A single owned gun leaves no other to offer. With none at all, the search below finds
    // nothing and returns false too.
    if (ownedIDs.size() == 1) return false;

    const int selectedID = GetCurrentCannonID(CannonType::Artillery);
    return std::ranges::any_of(ownedIDs, [&](int id) {
        if (id == selectedID) return false;
        // The asked mission rules a gun out by its first stat only; the story mission decides the rest.
        const Recommendation passes = RecommendationFor(id, mission.GetCannonType(), missionKey);
        const bool isCandidate = passes.empty() || !IsInaccessible(*passes.begin());
        return isCandidate && IsCannonAccessibleForMission({CannonType::Artillery, id});
    });
}

void Player::AddUnlimitedTimeToResource(ResourceType type, TimeSpan span) {
    const DateTime now = DateTime::Now();
    // With the end at 14:00 and one hour added at 12:00, the new end is 15:00; had it been 10:00,
    // the new end would be 13:00, so time already lapsed is not charged to the new span.
    const DateTime end = std::max(now, ResourcesData.UnlimitedTimeEnds.ValueOr(type)) + span;
    ResourcesData.UnlimitedTimeEnds[type] = end;
    ResourcesData.Resources[type].SetIsUnlimited(end > now);
    ResourcesData.Save();
}

TimeSpan Player::GetRestUnlimitedTimeForResource(ResourceType type) const {
    const DateTime* end = ResourcesData.UnlimitedTimeEnds.TryGet(type);
    // Negative when the end has passed but `RefreshUnlimited` has not erased it yet.
    return end ? *end - DateTime::Now() : TimeSpan();
}

void Player::AddPremiumTime(TimeSpan span) {
    PremiumData.SetPremiumEndDate(std::max(DateTime::Now(), PremiumData.PremiumEndDate()) + span);
    // `HasToShowRenewPremium` asks for the window only while this flag is false, so new time lets
    // the window come up again when it runs out.
    if (IsPremium()) PremiumData.IsShowRenewWindow = false;
    PremiumData.Save();
}

void Player::SetPremiumRenewed() {
    PremiumData.IsShowRenewWindow = true;
    PremiumData.Save();
}

bool Player::IsStartCannonOfferShown() {
    // A question that may write: owning the gun records the offer as shown, and that stays so even
    // if the gun's flag is later set to false.
    if (IsCannonAcquired({CannonType::Artillery, StartOfferCannonID})) SetStartCannonShown(1);
    return SavedRecord::ReadFlag(StartCannonOfferPref);
}

void Player::SetStartCannonShown(int isShown) {
    // The default of -1 differs from both 0 and 1, so a first value is written even when it is 0.
    // A repeated value costs no write, which matters as `IsStartCannonOfferShown` calls this each
    // time for an owner.
    if (Preferences::GetInt(StartCannonOfferPref, -1) == isShown) return;
    Preferences::SetInt(StartCannonOfferPref, isShown);
    // Shown once: a kill right after it would bring the offer back at the next start.
    Preferences::KeepThisFrame();
}

bool Player::IsStartCannonUnannounced() { return SavedRecord::ReadFlag(StartCannonUnannouncedPref); }

void Player::SetStartCannonUnannounced(bool isUnannounced) {
    if (isUnannounced) {
        Preferences::SetInt(StartCannonUnannouncedPref, 1);
    } else if (Preferences::HasKey(StartCannonUnannouncedPref)) {
        Preferences::DeleteKey(StartCannonUnannouncedPref);
    }
}

void Player::Save() {
    for (PlayerData* block : Blocks()) block->Save();
}

void Player::ClearPlayer() {
    for (PlayerData* block : Blocks()) {
        // Campaign progress is left to `ClearMissions`, which clears the progression controller
        // along with it.
        if (block != &CampaignProgress) block->Clear();
    }
    ResetLevelRewardOutOfHeader();
}

void Player::ClearMissions() {
    ProgressionController::Instance()->ClearData();
    CampaignProgress.Clear();
}

void Player::Clear() {
    ClearPlayer();
    ClearMissions();
}

JSONObject Player::ToJson() const {
    return {{"Resources", ResourcesData.ToJson()},    {"PlayerLevel", LevelData.ToJson()},
            {"Cannons", CannonsData.ToJson()},        {"Upgrades", UpgradesData.ToJson()},
            {"Campaigns", CampaignProgress.ToJson()}, {"Crew", PlayerCrewData.ToJson()}};
}

// Premium is not read, just as `ToJson` does not write it. The steps that blocks add in `Load`,
// such as the check of the gun in use, do not run here, and this method itself does not call
// `Save`.
void Player::FromJson(const JSONObject& json) {
    const auto read = [&](std::string_view name, PlayerData& block) {
        SavedRecord::Read(json, name, [&](const JSONValue& value) { block.FromJson(value.AsObject()); });
    };
    read("Resources", ResourcesData);
    read("PlayerLevel", LevelData);
    read("Cannons", CannonsData);
    read("Upgrades", UpgradesData);
    read("Campaigns", CampaignProgress);
    read("Crew", PlayerCrewData);
    // The mark in memory belonged to the level before the read, so it is worked out again from the
    // new one.
    ResetLevelRewardOutOfHeader();
}

}  // namespace GameCore
