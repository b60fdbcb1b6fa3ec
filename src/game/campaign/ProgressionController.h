#pragma once

#include "game/campaign/ProgressionEngines.h"
#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

struct MissionsProgress;

/// Counts the wins of each mode and campaign, against which mission locks are measured, and moves the campaign on.
class ProgressionController : public GameSingleton<ProgressionController> {
public:
    /// The range of the daily bonus.
    static constexpr int MinMultiplier = 1;
    static constexpr int MaxMultiplier = 3;

    /// Loads the counters and brings the campaign progress up to them. Called once, at start-up.
    void Init();

    int GetMissionProgression(MissionMode mode, int campaignID);
    void SetMissionProgression(MissionMode mode, int campaignID, int value);
    void ChangeMissionProgression(MissionMode mode, int campaignID, int delta);

    int CurrentCampaignID() { return _mainDataEngine.Data().Campaign; }
    bool IsCampaignCompleted(int campaignID) { return _mainDataEngine.IsCampaignCompleted(campaignID); }

    /// The current campaign is complete and the catalogue has a later one.
    bool CanAdvanceCampaign() const;
    /// Opens the next campaign, here and in the profile. Does nothing unless `CanAdvanceCampaign`.
    void AdvanceCampaign();

    bool PlayingPreviousCampaign() const { return _playingPreviousCampaign; }
    void CheckForOutdatedCampaign(const MissionKey& startedMission);
    void ResetOutdatedCampaignFlag() { SetPlayingPreviousCampaign(false); }

    /// Whether the mode's current mission is open. `progress` gets the mode's record, or none for `PVP`.
    bool IsMissionModeAvailable(int campaignID, MissionMode mode, const MissionsProgress** progress = nullptr) const;
    /// The wins of `modeToProgress` that the mission still asks for.
    int MissionsLeftToUnlockMode(int campaignID, int missionID, MissionMode modeToUnlock, MissionMode modeToProgress);

    static std::string GetMainMissionsLockLocalisedString(int missionsLeft);
    static std::string GetMissionsLockLocalisedString(MissionMode missionMode, int number);

    /// Raises an id below 1 to 1, with a warning.
    static MissionKey MissionKeyHotfix(const MissionKey& input);

    /// Deletes the saved texts; what is in memory stays.
    void ClearData();
    /// For developers.
    void CheatSkipDailyTimer(Engine::TimeSpan span);

    static void Log(std::string_view text);

private:
    void SetPlayingPreviousCampaign(bool isPrevious);
    void SyncMissions();
    void SyncMode(int campaign, MissionMode mode);

    MainDataEngine _mainDataEngine;
    LinearProgressionEngine _linearProgressionEngine;
    bool _playingPreviousCampaign = false;
};

}  // namespace GameCore
