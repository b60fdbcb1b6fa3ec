#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "game/campaign/MissionKey.h"

namespace GameCore {
struct LinearProgressionLock;
struct MissionsProgress;
}  // namespace GameCore

/// Which mission is next in each mode, what is open, and how a win moves the player on.
namespace GameCore::CampaignManager {

enum class MissionModeAvailabilityStatus { Available, IncorrectCampaignID, LockedByProgression };
enum class RateUsTry { DontShow, FirstShow, SecondShow };

inline Engine::Static<Engine::Event<int>> OnOpenNewCampaign;  ///< the new campaign
inline Engine::Static<Engine::Event<>> ChangedEvent;          ///< progress was advanced or set
inline Engine::Static<Engine::Event<>> MissionLostEvent;

int CurrentCampaign();
int MaxCampaign();
/// "IndexOutsideRange" for a campaign without a name.
std::string GetCampaignName(int id);

MissionsProgress& GetMissionsProgress(int campaign, MissionMode mode);
/// The number of the mission in play, counted over all cycles.
int GetTotalLevelCount(int campaign, MissionMode mode);
inline int GetTotalNumber(int campaign, MissionMode mode) { return GetTotalLevelCount(campaign, mode); }
/// The length of the current cycle.
int GetMaxLevelCount(int campaign, MissionMode mode);
int GetMissionCountInCampaign(int campaign, MissionMode mode);

/// The id of the mode's current mission.
int GetMissionLevel(MissionMode mode);
int GetMissionLevel(const CampaignModeKey& key);
/// The same, but a finished `Hot_Spot` gives its random pick.
int GetMissionLevel(int campaign, MissionMode mode);

/// Never for the modes that go on for ever.
bool IsComplete(int campaign, MissionMode mode);
/// A mission of a mode that runs through once, played again from the map or the result screen while the mode
/// waits at another one: winning it moves nobody on.
bool IsReplay(const MissionKey& key);
/// A main mission's number in the campaign's count, played now or again, also once the mode is complete; for one the
/// mode has not reached (which only the testers can enter), the number it will have while the mode is in its first
/// cycle. None outside the mode's missions, and none for the mission that has just closed a cycle.
std::optional<int> GetMissionNumber(const MissionKey& key);
bool IsCompleteCampaign(int campaign);

/// The player is in the first missions, which follow one another without the lobby.
bool IsColdStart();
/// The current mission is the first after the cold start.
bool IsLastColdStart();
inline bool IsMissionAfterTutorial() { return IsLastColdStart(); }
/// That one has been won too.
bool IsMissionsAfterTutorial();
/// The very first mission.
bool IsTutorial();
bool IsAirStrikeTutorial();
/// True in the first missions, whose results offer no reward for an ad.
bool AllowDoubleReward();

MissionKey CurrentCampaignMainMissionKey();
MissionKey CurrentCampaignSpecOpsMissionKey();
MissionKey CurrentCampaignHotSpotMissionKey();
/// The main mission; the special operation while that is locked or the main missions are done.
MissionKey CurrentCampaignStoryMissionKey();
/// The mission being played, or else the story mission.
MissionKey CurrentMissionKey();

/// A mode that the campaign does not list is locked.
MissionModeAvailabilityStatus IsModeMissionAvailable(const MissionKey& key);
MissionModeAvailabilityStatus IsModeMissionAvailable(int campaign, MissionMode mode, int level);
/// Whether the mission has locks at all, met or not.
bool IsMissionLocked(const MissionKey& key);
std::vector<LinearProgressionLock> GetLockData(const MissionKey& key);

/// The selected gun belongs to the campaign or to earlier ones only.
bool CheckCannonRankMatchesCampaign(int campaign);
RateUsTry IsRateUsTime(const MissionKey& key);

/// Advances the mode after a win, and saves.
void ProgressToNextMission(int campaign, MissionMode mode);
/// For developers: makes `level` the mode's current mission.
void TrySetMissionProgress(int campaign, MissionMode mode, int level);
void IncrementCampaign();
void InvokeMissionLostEvent();

/// The modes that have opened since the last call; each is reported once for good. None during the cold start.
std::vector<MissionMode> CheckAnyMissionModeUnlocked(int campaign);

/// A number in [from, to) that is none of the latest draws if such a one is left; `from` when the range is empty.
int GenerateRandomIndex(int from, int to, MissionsProgress& progress);

bool IsTutorialSkippedByAdmin();
void SetSkipTutorialByAdmin(bool isSkipped);

}  // namespace GameCore::CampaignManager
