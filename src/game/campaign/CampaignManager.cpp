/*
 * Answers questions about the player's campaign progress and moves that progress on. The state
 * lives in the player's CampaignProgress block, reached through Block, while MissionsCollection
 * supplies the catalogue of missions, locks and limits. Most queries read a mode's
 * MissionsProgress and compare it with that catalogue. Changes go the other way: they edit the
 * record, save the block and then raise an event, so listeners run after the save.
 */
#include "game/campaign/CampaignManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/MissionHelper.h"
#include "game/campaign/MissionsCollection.h"
#include "game/campaign/ProgressionController.h"
#include "game/configs/CannonConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/mission/State_Mission.h"
#include "game/profile/Player.h"
#include "missions/tutorial/Tutorial.h"
#include "pvp/configs/PvpCollection.h"

namespace GameCore::CampaignManager {

using namespace Engine;
using enum MissionMode;
using enum MissionModeAvailabilityStatus;

namespace {

// A range with more than nine values always has one left that is not among the remembered draws.
constexpr size_t RememberedDraws = 9;
/// The first missions of the game teach, so a random pick passes them over.
constexpr int FirstCampaignRandomFrom = 6;
// Bounds the loop in ProgressToNextMission, which could otherwise go on without end.
constexpr int MaxMissionPasses = 51;
constexpr int LowestGoodRating = 4;
/// The rating window's stars; 0 is a request closed unrated.
constexpr int MostStars = 5;
constexpr std::string_view RateUsKey = "RateUs";

Static<bool> isTutorialSkippedByAdmin;

CampaignProgress& Block() { return Player::Instance()->CampaignProgress; }

// Tied to campaign 1 whatever the current campaign is, so the checks for the opening missions do
// not start over when a new campaign opens.
int FirstCampaignMainNumber() { return GetTotalLevelCount(1, Main); }

MissionKey CurrentKeyOf(MissionMode mode) { return {CurrentCampaign(), mode, GetMissionLevel(mode)}; }

void SaveAndAnnounce() {
    Block().Save();
    ChangedEvent->Raise();
}

}  // namespace

int CurrentCampaign() { return Block().CurrentCampaign; }

int MaxCampaign() { return MissionsCollection::Get()->MaxCampaignCount(); }

std::string GetCampaignName(int id) {
    constexpr std::array Names{"France", "Denmark", "Poland", "USSR"};
    // Campaign ids count from 1, so id 1 reads element 0; the range check has to come before the
    // subscript.
    return id >= 1 && id <= std::ssize(Names) ? Names[id - 1] : "IndexOutsideRange";
}

MissionsProgress& GetMissionsProgress(int campaign, MissionMode mode) {
    return Block().GetMissionsProgress(campaign, mode);
}

int GetTotalLevelCount(int campaign, MissionMode mode) { return GetMissionsProgress(campaign, mode).TotalLevelCount; }

int GetMaxLevelCount(int campaign, MissionMode mode) {
    return static_cast<int>(GetMissionsProgress(campaign, mode).Sequence.size());
}

int GetMissionCountInCampaign(int campaign, MissionMode mode) {
    return MissionsCollection::Get()->GetLevelsCount(campaign, mode);
}

int GetMissionLevel(MissionMode mode) { return GetMissionsProgress(CurrentCampaign(), mode).CurrentLevel(); }

int GetMissionLevel(const CampaignModeKey& key) {
    return GetMissionsProgress(key.campaign, key.missionMode).CurrentLevel();
}

int GetMissionLevel(int campaign, MissionMode mode) {
    const MissionsProgress& progress = GetMissionsProgress(campaign, mode);
    // Reads the record's own flag, because IsComplete below reports false for Hot_Spot whatever
    // the record says.
    return mode == Hot_Spot && progress.IsComplete ? progress.RandomIndex : progress.CurrentLevel();
}

bool IsComplete(int campaign, MissionMode mode) {
    const bool isEndless = mode == Hot_Spot || mode == Daily || mode == PVP || mode == Seabattle;
    return !isEndless && GetMissionsProgress(campaign, mode).IsComplete;
}

bool IsReplay(const MissionKey& key) {
    if (key.missionMode != Main && key.missionMode != Spec_Ops) return false;
    // Once the mode is complete nothing counts as a replay, not even an earlier mission.
    return !IsComplete(key.campaign, key.missionMode) && key.id != GetMissionLevel(key.campaign, key.missionMode);
}

std::optional<int> GetMissionNumber(const MissionKey& key) {
    if (key.missionMode != Main) return std::nullopt;
    const MissionsProgress& progress = GetMissionsProgress(key.campaign, key.missionMode);
    // The current mission and those before it have numbers that run up to the total; once the mode is complete, every
    // one, and the total has gone one past the last. One further on counts on from the current one, in the first
    // cycle only: in a later one the mission that has just closed the cycle before stands further on too.
    const int length = static_cast<int>(progress.Sequence.size());
    const auto first = progress.Sequence.begin();
    const auto last = first + (progress.Cycle > 1 ? std::min(progress.Index + 1, length) : length);
    const auto at = std::find(first, last, key.id);
    if (at == last) return std::nullopt;
    // TotalLevelCount is the number of the mission at Index, so subtracting Index gives the number
    // of the sequence's first mission. With a total of 12, an Index of 3 and the mission found at
    // position 1, the result is 12 - 3 + 1 = 10.
    return progress.TotalLevelCount - progress.Index + static_cast<int>(at - first);
}

bool IsCompleteCampaign(int campaign) { return IsComplete(campaign, Main) && IsComplete(campaign, Spec_Ops); }

// With a cold start of 3 missions, numbers 1 to 3 are inside it and number 4 is the one that
// IsLastColdStart picks out.
bool IsColdStart() { return FirstCampaignMainNumber() <= MissionsCollection::Get()->ColdStartMissionCount(); }

bool IsLastColdStart() { return FirstCampaignMainNumber() == MissionsCollection::Get()->ColdStartMissionCount() + 1; }

bool IsMissionsAfterTutorial() {
    return GetTotalLevelCount(CurrentCampaign(), Main) > MissionsCollection::Get()->ColdStartMissionCount() + 1;
}

bool IsTutorial() { return FirstCampaignMainNumber() == 1; }

bool IsAirStrikeTutorial() { return FirstCampaignMainNumber() == Tutorial::AirStrikeStartLevel; }

bool AllowDoubleReward() { return FirstCampaignMainNumber() <= MissionsCollection::Get()->FirstDoubleRewardMission(); }

MissionKey CurrentCampaignMainMissionKey() { return CurrentKeyOf(Main); }

MissionKey CurrentCampaignSpecOpsMissionKey() { return CurrentKeyOf(Spec_Ops); }

MissionKey CurrentCampaignHotSpotMissionKey() { return CurrentKeyOf(Hot_Spot); }

MissionKey CurrentCampaignStoryMissionKey() {
    const bool isMainOpen =
        IsModeMissionAvailable(CurrentKeyOf(Main)) == Available && !IsComplete(CurrentCampaign(), Main);
    return CurrentKeyOf(isMainOpen ? Main : Spec_Ops);
}

MissionKey CurrentMissionKey() {
    // A running mission takes precedence, so during play this may name a replayed mission or one
    // of another mode rather than the story's next one.
    if (const auto mission = GameManager::CurrentState<State_Mission>()) return mission->MissionKey();
    return CurrentCampaignStoryMissionKey();
}

// The checks run from the widest to the narrowest: the campaign, whether the mode has missions
// there, then the mission's own locks. All locks must be met; with required counts of 5 and 3,
// progress of 5 and 2 still gives LockedByProgression.
MissionModeAvailabilityStatus IsModeMissionAvailable(const MissionKey& key) {
    if (key.campaign > MaxCampaign()) return IncorrectCampaignID;
    if (GetMissionCountInCampaign(key.campaign, key.missionMode) == 0) return LockedByProgression;
    if (!IsMissionLocked(key)) return Available;

    const auto isMet = [&](const LinearProgressionLock& lock) {
        return ProgressionController::Instance()->GetMissionProgression(lock.Mode, key.campaign) >= lock.Count;
    };
    return std::ranges::all_of(GetLockData(key), isMet) ? Available : LockedByProgression;
}

MissionModeAvailabilityStatus IsModeMissionAvailable(int campaign, MissionMode mode, int level) {
    return IsModeMissionAvailable(MissionKey(campaign, mode, level));
}

bool IsMissionLocked(const MissionKey& key) {
    const MissionCollectionData* mission = MissionsCollection::Get()->GetMission(key);
    return mission && mission->HasProgressionRequirements();
}

std::vector<LinearProgressionLock> GetLockData(const MissionKey& key) {
    const MissionCollectionData* mission = MissionsCollection::Get()->GetMission(key);
    // A key without a catalogue entry gives an empty list, in line with IsMissionLocked, which
    // reports false for it.
    return mission ? mission->RequirementData() : std::vector<LinearProgressionLock>();
}

bool CheckCannonRankMatchesCampaign(int campaign) {
    const CannonData cannon =
        CannonsConfig::Instance()->GetData(Player::Instance()->GetCurrentCannonKey(CannonType::Artillery));
    // A cannon bound to campaigns up to 2 passes for campaign 2 and for every later one, while an
    // earlier campaign needs an explicit binding.
    return cannon.IsBindingToCampaign(campaign) || campaign >= cannon.MaxBoundCampaign();
}

RateUsTry IsRateUsTime(const MissionKey& key) {
    if (key.id >= MissionsCollection::Get()->RateUsWindow() && !Preferences::HasKey(RateUsKey))
        return RateUsTry::FirstShow;
    const bool isSecondOccasion = key == MissionKey(2, Spec_Ops, 1);
    // Stored ratings from 0 to 3 bring the request back, 4 and 5 do not. A missing rating reads as
    // 0.
    return isSecondOccasion && Preferences::GetInt(RateUsKey, 0, 0, MostStars) < LowestGoodRating
               ? RateUsTry::SecondShow
               : RateUsTry::DontShow;
}

// Each pass moves the index by one. Past the end of the sequence, a mode listed as cyclic gets a
// new sequence and any other is marked complete. Main missions may take several passes, but the
// result is saved and announced once, after the loop.
void ProgressToNextMission(int campaign, MissionMode mode) {
    MissionsProgress& progress = GetMissionsProgress(campaign, mode);
    for (int pass = 1;; ++pass) {
        // Taken before the index moves, since CycleSequence may replace the sequence with one of
        // another length.
        const int length = static_cast<int>(progress.Sequence.size());
        progress.IncreaseIndex();
        if (progress.Index >= length) {
            const MissionModeCollectionData* list = MissionsCollection::Get()->FindMode(campaign, mode);
            if (list && list->cycle) {
                progress.CycleSequence(list->missionsCollection, list->shuffle);
            } else {
                progress.IsComplete = true;
            }
        }
        if (mode == Main && progress.IsComplete) {
            progress.SetRandomIndex(
                GenerateRandomIndex(campaign == 1 ? FirstCampaignRandomFrom : 0, length - 1, progress));
        }
        // There is no main mission 0: the story steps over one that a sequence holds.
        if (mode != Main || CurrentMissionKey().id != 0) {
            Log::Info("Missions iterated successfully.");
            break;
        }
        Log::Warning("2.0.3 FIX: Main Mission id=0, reiterated.");
        if (pass == MaxMissionPasses) {
            Log::Warning("2.0.3 FIX FAILURE: Couldn't find a main mission with id != 0, breaking.");
            break;
        }
    }
    SaveAndAnnounce();
}

void TrySetMissionProgress(int campaign, MissionMode mode, int level) {
    MissionsProgress& progress = GetMissionsProgress(campaign, mode);
    // An empty sequence has no valid index, and the clamp below would get an upper bound of 0
    // under its lower bound of 1.
    if (progress.Sequence.empty()) return;
    // The level is a position counted from 1: in a sequence of 5, level 9 is clamped to 5 and
    // stored as index 4.
    progress.SetIndex(Clamp(level, 1, static_cast<int>(progress.Sequence.size())) - 1);
    // While the flag is set, CurrentLevel returns the last mission and ignores the index just
    // chosen.
    progress.IsComplete = false;
    SaveAndAnnounce();
}

void IncrementCampaign() {
    ++Block().CurrentCampaign;
    Block().Save();
    // ChangedEvent is not raised here, so code that follows the campaign number has to listen to
    // this event.
    OnOpenNewCampaign->Raise(CurrentCampaign());
}

void InvokeMissionLostEvent() { MissionLostEvent->Raise(); }

std::vector<MissionMode> CheckAnyMissionModeUnlocked(int campaign) {
    if (IsColdStart()) return {};

    std::vector<MissionMode> unlocked;
    for (const MissionMode mode : MissionsCollection::Get()->GetAllMissionsModeInCampaign(campaign)) {
        // Main and Seabattle are never reported, and a mode already marked as unlocked is passed
        // over.
        if (mode == Main || mode == Seabattle || MissionModeHelper::IsUnlocked(mode)) continue;
        // PVP takes its availability from its own collection and not from mission locks; without
        // that collection it stays unreported.
        if (mode == PVP) {
            const auto pvp = PvpCollection::Instance();
            if (!pvp || pvp->CheckMissionModeAvailable() != Available) continue;
        } else if (IsModeMissionAvailable(campaign, mode, 1) != Available) {
            continue;
        }
        // The mark is what keeps the next call from reporting the mode again.
        MissionModeHelper::SetUnlocked(mode);
        unlocked.push_back(mode);
    }
    return unlocked;
}

// Collects the values of the range that are not among the remembered draws and picks one of them.
// From 0 to 4 with 2 and 0 remembered, the choice is between 1 and 3. When all have been used, it
// draws from the whole range and may repeat. The draw is recorded in the progress passed in, but
// saving is left to the caller.
int GenerateRandomIndex(int from, int to, MissionsProgress& progress) {
    std::vector<int>& latest = progress.LastRandomIndexes;
    std::vector<int> unused;
    for (int value = from; value < to; ++value) {
        if (std::ranges::count(latest, value) == 0) unused.push_back(value);
    }
    const int drawn = unused.empty() ? Random::Range(from, std::max(from, to))
                                     : unused[Random::Range(0, static_cast<int>(unused.size()))];

    // The newest draw goes in front, so the resize drops the oldest.
    latest.insert(latest.begin(), drawn);
    if (latest.size() > RememberedDraws) latest.resize(RememberedDraws);
    return drawn;
}

bool IsTutorialSkippedByAdmin() { return *isTutorialSkippedByAdmin; }

void SetSkipTutorialByAdmin(bool isSkipped) { *isTutorialSkippedByAdmin = isSkipped; }

}  // namespace GameCore::CampaignManager
