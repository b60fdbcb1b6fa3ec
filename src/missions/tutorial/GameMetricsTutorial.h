#pragma once

#include <optional>
#include <string>

#include "game/campaign/MissionKey.h"

/// The numbered funnel of a new player's first hours. A step is reported once an install, unless it says otherwise.
/// Of the missions, only the early main ones of the first campaign have steps; any other reports nothing.
namespace GameCore::GameMetricsTutorial {

/// The steps of the first campaign's main missions, by mission id from 1; -1 for an id without one.
int GetStepButtonStart(int id);
int GetStepForLoading(int id);
int GetStepMissionResult(int id);
/// The `count`th kill of that mission.
int GetStepEnemyCount(int id, int count);
/// False, and -1, for a mission without a unit card.
bool TryGetStepPresentation(int id, int& step);

void SendLoadMissionEvent(const MissionKey& key);
void SendButtonStartEvent(const MissionKey& key);
void SendKillEnemyEvent(const MissionKey& key, int count);
void SendMissionResultEvent(const MissionKey& key);
void SendCollectRewardEvent(const MissionKey& key);
/// A unit's card was closed. Reported every time.
void SendPresentationEvent(const std::optional<MissionKey>& key);

/// An intro slide, from 0.
void SendFirstTutorialEvent(int index);
/// Step 260, 270 or 280 of the lobby's tutorial. Reported every time.
void SendSecondTutorialEvent(int step);
void SendMissionModeUnlockEvent(MissionMode mode);

void SendFirstShotEvent();
void SendTutorialFinishedEvent();
void SendCannonOfferEvent();
void SendStarterOfferEvent();
void SendAirStrikeEvent();
void SendDailyRewardEvent();
void SendNoAdsOfferEvent();
void SendSafeOfferEvent();
void SendRateGameEvent();
void SendUnlockCampaignEvent();

/// Whoever comes to a step's number first reports it.
void SendSimpleEvent(int step, const std::string& description);
bool CanSend(int step);
void SaveStep(int step);

}  // namespace GameCore::GameMetricsTutorial
