/*
 * Describes the fields of the mission catalogue to the content loader and answers lookups in it.
 * The data is nested: campaigns hold modes, and modes hold missions. `OnLoaded` must run before a
 * mission's own key is used, because a row stores just its id. The lookups that log are layered on
 * one another so that a miss is reported once, at the level where it happens, while `FindMode` and
 * `GetLevelsCount` stay silent.
 */
#include "game/campaign/MissionsCollection.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "game/campaign/ProgressionController.h"
#include "game/configs/SheetDataAsset.h"
#include "toolkit/configs/ConfigsProvider.h"

namespace GameCore {

using namespace Engine;

void LinearProgressionLock::Describe(Fields<LinearProgressionLock>& fields) {
    fields.Required("Mode", &LinearProgressionLock::Mode).Required("Count", &LinearProgressionLock::Count);
}

void MissionInfo::Describe(Fields<MissionInfo>& fields) {
    fields.Required("infoLocalizeTag", &MissionInfo::_infoLocalizeTag).Add("targetIcon", &MissionInfo::_targetIcon);
}

void MissionCollectionData::Describe(Fields<MissionCollectionData>& fields) {
    fields.Required("missionID", &MissionCollectionData::_missionID)
        .Add("dontRepeat", &MissionCollectionData::_dontRepeat)
        .Add("hasProgressionRequirements", &MissionCollectionData::_hasProgressionRequirements)
        .Add("requirementData", &MissionCollectionData::_requirementData)
        .Add("info", &MissionCollectionData::_info)
        .Add("cannonType", &MissionCollectionData::_cannonType)
        .Required("sceneName", &MissionCollectionData::_sceneName)
        .Required("missionSceneName", &MissionCollectionData::_missionSceneName);
}

void MissionTestData::Describe(Fields<MissionTestData>& fields) {
    // `Inherit` brings in the fields of an ordinary mission, so a test mission needs its id and
    // scene names as well.
    fields.Inherit<MissionCollectionData>().Add("TestMissionKey", &MissionTestData::TestMissionKey);
}

void MissionModeCollectionData::Describe(Fields<MissionModeCollectionData>& fields) {
    fields.Required("missionMode", &MissionModeCollectionData::missionMode)
        .Add("cycle", &MissionModeCollectionData::cycle)
        .Add("shuffle", &MissionModeCollectionData::shuffle)
        .Required("missionsCollection", &MissionModeCollectionData::missionsCollection);
}

void CampaignCollectionData::Describe(Fields<CampaignCollectionData>& fields) {
    fields.Required("campaignID", &CampaignCollectionData::campaignID)
        .Required("missions", &CampaignCollectionData::missions);
}

REGISTER_TYPE(MissionsCollection, DataAsset);

void MissionsCollection::Describe(Fields<MissionsCollection>& fields) {
    fields.Required("campaigns", &MissionsCollection::_campaigns)
        .Add("testMissions", &MissionsCollection::_testMissions)
        .Add("rateUsWindow", &MissionsCollection::_rateUsWindow)
        .Add("coldStartMissionCount", &MissionsCollection::_coldStartMissionCount)
        .Add("firstDoubleRewardMission", &MissionsCollection::_firstDoubleRewardMission);
}

Ref<MissionsCollection> MissionsCollection::Get() { return ConfigsProvider::GetConfig<MissionsCollection>(); }

// A mission row knows its id but not its campaign or mode, so the full key is put together here
// from the enclosing rows. Mission 4 in the `Main` list of campaign 2 gets {2, Main, 4}. Test
// missions are not visited, so their inherited `MissionKey` is not set here.
void MissionsCollection::OnLoaded() {
    for (CampaignCollectionData& campaign : _campaigns) {
        for (MissionModeCollectionData& mode : campaign.missions) {
            for (MissionCollectionData& mission : mode.missionsCollection) {
                mission.MissionKey = {campaign.campaignID, mode.missionMode, mission.MissionID()};
            }
        }
    }
}

// The id is raised to at least 1 first, so a key with id 0 finds mission 1. The result points to a
// catalogue row, or is null when the campaign, mode or id is not found.
const MissionCollectionData* MissionsCollection::GetMission(const MissionKey& key) const {
    const MissionKey fixed = ProgressionController::MissionKeyHotfix(key);
    const auto* missions = GetMissionCollection(fixed.campaign, fixed.missionMode);
    // The missing campaign or mode has already been logged by the calls below
    // `GetMissionCollection`.
    if (!missions) return nullptr;

    // Rows are matched by mission id, not by position, so ids need not follow the order of the
    // list.
    const auto* mission = FindRow(*missions, fixed.id, &MissionCollectionData::MissionID);
    if (!mission) {
        Log::Error("MissionsCollection doesn't contain data for mission id {0} in campaign {1} mission mode {2}",
                   fixed.id, fixed.campaign, fixed.missionMode);
    }
    return mission;
}

const MissionModeCollectionData* MissionsCollection::GetMissionModeCollectionData(int campaign,
                                                                                  MissionMode mode) const {
    // `FindMode` would also return null for an unknown campaign, but silently. Asking
    // `GetCampaign` first logs that case under its own message and keeps the mode error below for
    // campaigns that do exist.
    if (!GetCampaign(campaign)) return nullptr;
    const auto* list = FindMode(campaign, mode);
    if (!list) Log::Error("MissionsCollection not contains data for mission mode {0} in campaign {1}", mode, campaign);
    return list;
}

const std::vector<MissionCollectionData>* MissionsCollection::GetMissionCollection(int campaign,
                                                                                   MissionMode mode) const {
    const auto* list = GetMissionModeCollectionData(campaign, mode);
    // An empty list still gives a valid pointer; null means that the campaign or the mode is
    // missing.
    return list ? &list->missionsCollection : nullptr;
}

std::vector<MissionMode> MissionsCollection::GetAllMissionsModeInCampaign(int campaign) const {
    const CampaignCollectionData* data = GetCampaign(campaign);
    // An unknown campaign gives an empty list, without even `PVP`.
    if (!data) return {};

    std::vector<MissionMode> modes;
    for (const MissionModeCollectionData& list : data->missions) modes.push_back(list.missionMode);
    // Added without a lookup in the rows, so a campaign listing `Main` and `Spec_Ops` gives
    // `Main`, `Spec_Ops`, `PVP`. Don't assume that a mode from this list has a mission list behind
    // it.
    modes.push_back(MissionMode::PVP);
    return modes;
}

// Suits callers that only probe for a mode, as a miss at either level gives null and no log entry.
const MissionModeCollectionData* MissionsCollection::FindMode(int campaign, MissionMode mode) const {
    const auto* data = FindRow(_campaigns, campaign, &CampaignCollectionData::campaignID);
    return data ? FindRow(data->missions, mode, &MissionModeCollectionData::missionMode) : nullptr;
}

// Gives 0 both for a missing mode and for one with an empty list; use `FindMode` to tell them
// apart.
int MissionsCollection::GetLevelsCount(int campaign, MissionMode mode) const {
    const auto* list = FindMode(campaign, mode);
    return list ? static_cast<int>(list->missionsCollection.size()) : 0;
}

const CampaignCollectionData* MissionsCollection::GetCampaign(int campaign) const {
    const auto* data = FindRow(_campaigns, campaign, &CampaignCollectionData::campaignID);
    if (!data) Log::Error("MissionsCollection not contains data for campaign {0}", campaign);
    return data;
}

}  // namespace GameCore
