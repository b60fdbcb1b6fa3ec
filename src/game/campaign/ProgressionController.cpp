/*
 * Keeps the win counters and the campaign progress in step, moves the player to the next campaign
 * and tells whether a mode is open. Two engines hold the saved state: one the current campaign and
 * daily data, the other the wins by mode and campaign. Mission positions belong to
 * `CampaignManager`, which is asked for them and told to advance. `Init` must run before the
 * counters are used, since it loads them and then reconciles both sides.
 */
#include "game/campaign/ProgressionController.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/CampaignProgress.h"
#include "game/campaign/MissionHelper.h"
#include "game/campaign/MissionsCollection.h"
#include "pvp/configs/PvpCollection.h"
#include "toolkit/text/Loc.h"

namespace GameCore {

using Engine::DateTime;

REGISTER_TYPE(ProgressionController, GameSingleton<ProgressionController>);

void ProgressionController::Init() {
    ResetOutdatedCampaignFlag();
    // Must come before the sync. Setting a counter saves the whole set at once, so syncing
    // unloaded counters would write over the stored ones.
    _linearProgressionEngine.LoadData();
    SyncMissions();
    _mainDataEngine.SaveData();
    _linearProgressionEngine.SaveData();
    _linearProgressionEngine.OutputLog();
}

void ProgressionController::SyncMissions() {
    // Stops at the lower of the two numbers, so a saved campaign beyond the catalogue is not
    // synced.
    for (int campaign = 1; campaign <= std::min(CurrentCampaignID(), CampaignManager::MaxCampaign()); ++campaign) {
        SyncMode(campaign, MissionMode::Main);
        SyncMode(campaign, MissionMode::Spec_Ops);
        Log(fmt::format("Mission Sync: campaign {0}, current: main {1}, spec {2}", campaign,
                        CampaignManager::GetTotalLevelCount(campaign, MissionMode::Main),
                        CampaignManager::GetTotalLevelCount(campaign, MissionMode::Spec_Ops)));
    }
}

// Brings the two records together by raising whichever is behind; neither is lowered. The total
// level count is the number of wins plus 1. With 3 wins and a total of 1, the mode advances
// through 2 and 3 to 4. With a total of 6 and 2 wins, the counter is raised to 5.
void ProgressionController::SyncMode(int campaign, MissionMode mode) {
    // The loop ends only because each advance raises the total or completes the mode. A complete
    // mode is left alone even if its counter is higher.
    while (!CampaignManager::IsComplete(campaign, mode) &&
           GetMissionProgression(mode, campaign) >= CampaignManager::GetTotalLevelCount(campaign, mode)) {
        CampaignManager::ProgressToNextMission(campaign, mode);
    }

    // Without its counter a lock behind the player would shut again, and might never reopen.
    const int wins = CampaignManager::GetTotalLevelCount(campaign, mode) - 1;
    if (GetMissionProgression(mode, campaign) < wins) SetMissionProgression(mode, campaign, wins);
}

int ProgressionController::GetMissionProgression(MissionMode mode, int campaignID) {
    return _linearProgressionEngine.GetValue(mode, campaignID);
}

void ProgressionController::SetMissionProgression(MissionMode mode, int campaignID, int value) {
    _linearProgressionEngine.SetValue(mode, campaignID, value);
}

void ProgressionController::ChangeMissionProgression(MissionMode mode, int campaignID, int delta) {
    _linearProgressionEngine.ChangeValue(mode, campaignID, delta);
}

bool ProgressionController::CanAdvanceCampaign() const {
    const int campaign = CampaignManager::CurrentCampaign();
    return campaign < CampaignManager::MaxCampaign() && CampaignManager::IsCompleteCampaign(campaign);
}

// The new number is taken from `CampaignManager`, not from this class's own record, so the two
// agree afterwards even if they differed before.
void ProgressionController::AdvanceCampaign() {
    if (!CanAdvanceCampaign()) return;
    // Has to be worked out before `IncrementCampaign`: moving from campaign 1 stores 2, while the
    // reverse order would store 3.
    _mainDataEngine.Data().Campaign = CampaignManager::CurrentCampaign() + 1;
    _mainDataEngine.SaveData();
    CampaignManager::IncrementCampaign();
}

void ProgressionController::CheckForOutdatedCampaign(const MissionKey& startedMission) {
    // Strictly lower: with campaign 2 current, starting a mission of campaign 1 sets the flag and
    // one of campaign 2 clears it.
    SetPlayingPreviousCampaign(startedMission.campaign < CurrentCampaignID());
}

void ProgressionController::SetPlayingPreviousCampaign(bool isPrevious) {
    _playingPreviousCampaign = isPrevious;
    Log(Engine::Text::Format("Playing Previous Campaign = {0}", isPrevious));
}

bool ProgressionController::IsMissionModeAvailable(int campaignID, MissionMode mode,
                                                   const MissionsProgress** progress) const {
    // `PVP` has no progress record, so its own config decides, and a missing config counts as
    // closed.
    if (mode == MissionMode::PVP) {
        if (progress) *progress = nullptr;
        const auto pvp = PvpCollection::Instance();
        return pvp && pvp->CheckMissionModeAvailable() == CampaignManager::MissionModeAvailabilityStatus::Available;
    }
    const MissionsProgress* record = &CampaignManager::GetMissionsProgress(campaignID, mode);
    // Filled in before the check, so the caller gets the record for a closed mode too.
    if (progress) *progress = record;
    return CampaignManager::IsModeMissionAvailable(campaignID, mode, record->CurrentLevel()) ==
           CampaignManager::MissionModeAvailabilityStatus::Available;
}

// The first lock that names `modeToProgress` decides, and later ones are not read. A lock of 5
// with 3 wins gives 2, and with 7 wins gives 0. The result is also 0 when no lock names that mode,
// so 0 alone does not mean that the mission is open.
int ProgressionController::MissionsLeftToUnlockMode(int campaignID, int missionID, MissionMode modeToUnlock,
                                                    MissionMode modeToProgress) {
    for (const LinearProgressionLock& lock : CampaignManager::GetLockData({campaignID, modeToUnlock, missionID})) {
        if (lock.Mode == modeToProgress)
            return std::max(0, lock.Count - GetMissionProgression(modeToProgress, campaignID));
    }
    return 0;
}

std::string ProgressionController::GetMainMissionsLockLocalisedString(int missionsLeft) {
    // The count is put into its own phrase first, and that phrase then fills a slot in the full
    // sentence.
    const std::string missions = Loc::Get("UI/Map.UnlockStatementMoreMainMissionsText", {{"value", missionsLeft}});
    return Loc::Get("UI/Map.UnlockStatementMainMissions", {{"missionstext", missions}});
}

std::string ProgressionController::GetMissionsLockLocalisedString(MissionMode missionMode, int number) {
    return Loc::Get("UI/Map.UnlockStatement",
                    {{"NUMBER", number}, {"MODE", MissionModeHelper::Localized(missionMode)}});
}

MissionKey ProgressionController::MissionKeyHotfix(const MissionKey& input) {
    // Only the id is corrected; campaign and mode pass through unchecked. The comparison below can
    // therefore differ only by the id.
    const MissionKey fixed(input.campaign, input.missionMode, std::max(input.id, 1));
    if (fixed != input)
        Engine::Log::Warning("2.0.1 HOTFIX: Mission ID {0} is incorrect, falling back to {1}", input.id, fixed.id);
    return fixed;
}

void ProgressionController::ClearData() {
    _mainDataEngine.ClearData();
    _linearProgressionEngine.ClearData();
}

void ProgressionController::CheatSkipDailyTimer(Engine::TimeSpan span) {
    // Moving the last refresh back makes more time seem to have passed, without touching the
    // clock.
    _mainDataEngine.Data().LastDailyRefresh -= span;
    _mainDataEngine.SaveData();
}

void ProgressionController::Log(std::string_view text) {
    Engine::Log::Info("<color=#A1CCA1><b>[ProgressionController] [{}]</b></color> {}.",
                      DateTime::UtcNow().ToString("dd-MM-yyyy HH:mm:ss.fff"), text);
}

}  // namespace GameCore
