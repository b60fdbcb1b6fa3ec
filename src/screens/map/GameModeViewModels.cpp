/*
 * Fills the map's side panel for the chosen game mode and starts the battle when the player
 * presses play. There is one view model each for campaign missions, the daily mission and PVP;
 * each subscribes to the panel's events in its constructor and then writes the panel's contents. A
 * press checks the energy first and opens the energy offer if there is too little. Handlers and
 * coroutines work on the view model itself, so Dispose has to run before it is destroyed or
 * another one takes over the panel.
 */
#include "screens/map/GameModeViewModels.h"

#include <stdexcept>

#include "battle/cannon/records/CannonsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/MissionHelper.h"
#include "game/campaign/MissionsCollection.h"
#include "game/campaign/ProgressionController.h"
#include "game/configs/CannonConfigs.h"
#include "game/economy/ResourceHelper.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/flow/mission/MissionResultArgs.h"
#include "game/flow/mission/State_Mission.h"
#include "game/flow/pvp/State_PVP.h"
#include "game/profile/Player.h"
#include "meta/daily/DailyManager.h"
#include "meta/energy/EnergyManager.h"
#include "meta/upgrades/DeliveryManager.h"
#include "pvp/configs/PvpCollection.h"
#include "pvp/configs/PvpRewardConfig.h"
#include "pvp/screens/PvpPlayersSearchImpl.h"
#include "screens/map/UIMapSidePanel.h"
#include "screens/mission/MissionStartWarnings.h"
#include "screens/mission/UIMissionResult.h"
#include "screens/mission/UIRecommendedSpecifications.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "services/analytics/ads/AdsManager.h"
#include "toolkit/routines/Runners.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using GameCore::CampaignManager::MissionModeAvailabilityStatus;

namespace GameCore {
namespace {

// The modes that have a mission title and a progression lock text of their own; for others
// SetBaseInfo logs an error and leaves those texts empty.
bool IsCampaignMode(MissionMode mode) {
    return mode == MissionMode::Main || mode == MissionMode::Spec_Ops || mode == MissionMode::Hot_Spot ||
           mode == MissionMode::Seabattle;
}

}  // namespace

// The panel must exist, as it is dereferenced at once, and the runner is kept as a plain pointer
// that has to outlive this object. Set comes last because it writes to the panel through the
// members initialised above.
GameModeViewModel_Missions::GameModeViewModel_Missions(Template::Tools::IRunCoroutines* runner,
                                                       Ref<UIMapSidePanel> panel, int campaignId, MissionMode mode,
                                                       Sprite bottomImage)
    : _uiMapSidePanel(std::move(panel)), bottomImage(std::move(bottomImage)), _coroutineRunner(runner) {
    DeliveryManager::OnComplete->Subscribe(this, &GameModeViewModel_Missions::DeliveryManager_OnComplete);
    _uiMapSidePanel->HeaderButtonsPressedEvent.Subscribe(this, &GameModeViewModel_Missions::ChangeMission);
    _uiMapSidePanel->PlayPressedEvent.Subscribe(this, &GameModeViewModel_Missions::ToBattle);
    _uiMapSidePanel->AutoWinPressedEvent.Subscribe(this, &GameModeViewModel_Missions::OnAutoWin);
    Set(campaignId, mode);
}

// May be called more than once. The delivery event does not belong to the panel, so it is
// unsubscribed even when the panel is already gone; otherwise it would call into a dead object.
void GameModeViewModel_Missions::Dispose() {
    if (_disposed) return;
    _disposed = true;
    DeliveryManager::OnComplete->Unsubscribe(this, &GameModeViewModel_Missions::DeliveryManager_OnComplete);
    if (_uiMapSidePanel) {
        _uiMapSidePanel->HeaderButtonsPressedEvent.Unsubscribe(this, &GameModeViewModel_Missions::ChangeMission);
        _uiMapSidePanel->PlayPressedEvent.Unsubscribe(this, &GameModeViewModel_Missions::ToBattle);
        _uiMapSidePanel->AutoWinPressedEvent.Unsubscribe(this, &GameModeViewModel_Missions::OnAutoWin);
    }
}

// Changes only the key's campaign and lifts the auto-win block. The mission number and the panel
// stay as they were until Set is called.
void GameModeViewModel_Missions::SetCampaign(int campaignId) {
    _missionKey.campaign = campaignId;
    _showingAutoWin = false;
}

void GameModeViewModel_Missions::Set(int campaignId, MissionMode mode) {
    SetCampaign(campaignId);
    _missionKey.missionMode = mode;
    // Starts at the level that GetMissionLevel gives for this mode, which is also the furthest one
    // the header's forward arrow leads to.
    _missionKey.id = CampaignManager::GetMissionLevel(campaignId, mode);
    UpdatePanelInfo(mode);
}

void GameModeViewModel_Missions::UpdatePanelInfo(MissionMode missionType) {
    SetBaseInfo();
    // Has to follow SetBaseInfo, since it overwrites the header, the play button and the hint
    // written there.
    if (missionType == MissionMode::Hot_Spot) ApplyHotSpotCustomisation();
}

std::optional<MissionData> GameModeViewModel_Missions::CurrentMissionData() const {
    return MissionsConfig::Instance()->GetData(_missionKey);
}

int GameModeViewModel_Missions::CurrentEnergyCost() const { return EnergyCostOf(_missionKey); }

// The cost is at least 1: a configured 5 gives 5, while a cost of 0 or a mission without data
// gives 1.
int GameModeViewModel_Missions::EnergyCostOf(const MissionKey& key) {
    const auto data = MissionsConfig::Instance()->GetData(key);
    return data && data->CostData.EnergyCost > 0 ? data->CostData.EnergyCost : 1;
}

// Two separate conditions: the mission is unlocked, and the current cannon's rank fits the
// campaign. SetBaseInfo asks about each again where it has to tell the player which one failed.
bool GameModeViewModel_Missions::IsAvailable() const {
    return CampaignManager::IsModeMissionAvailable(_missionKey) == MissionModeAvailabilityStatus::Available &&
           CampaignManager::CheckCannonRankMatchesCampaign(_missionKey.campaign);
}

// The cannon's rank is reported ahead of any progression lock, with the campaign number serving as
// the rank: campaign 3 asks for rank 3. Modes outside the four listed throw, so a new campaign
// mode needs its own case here.
std::string GameModeViewModel_Missions::ButtonMessage(bool cannonSuits) const {
    if (!cannonSuits) return Loc::Get("Bubbles/Campaign.RankHint", {{"rank", _missionKey.campaign}});
    switch (_missionKey.missionMode) {
        case MissionMode::Main: return Loc::Localized("Bubbles/Missions.FinishSpecOps");
        case MissionMode::Spec_Ops:
        case MissionMode::Seabattle: return Loc::Localized("Bubbles/Missions.PlayMoreMain");
        case MissionMode::Hot_Spot: return Loc::Localized("Bubbles/Missions.HotSpot");
        default: throw std::logic_error(Text::Format("No button message for {0} missions", _missionKey.missionMode));
    }
}

void GameModeViewModel_Missions::SetBaseInfo() {
    const MissionCollectionData* entry = MissionsCollection::Get()->GetMission(_missionKey);
    // An unknown key leaves the panel and _available as they were.
    if (!entry) return Log::Error("There is no mission {0}", _missionKey.ToString());
    const int campaign = _missionKey.campaign;
    const MissionMode mode = _missionKey.missionMode;
    UIMapSidePanel& panel = *_uiMapSidePanel;
    // Stored before the rest because UpdateRecommendations, called near the end, reads it.
    _available = IsAvailable();

    // The counter reads as the mission number over the mode's level count, for example 7/40, with
    // the number in the lighter colour.
    panel.SetHeader(true, mode == MissionMode::Main, mode == MissionMode::Hot_Spot,
                    Text::Format("<color=#FFFAE8>{0}</color><color=#84827A>/{1}</color>", _missionKey.id,
                                 CampaignManager::GetMaxLevelCount(campaign, mode)));
    std::string title;
    if (IsCampaignMode(mode)) {
        title = Loc::Localized(entry->Info().Title());
    } else {
        Log::Error("Not implemented Title for {0} mode", mode);
    }
    panel.SetSubTitle(_available, title);

    std::string description;
    // Switches on the mission's status alone, not on _available. A mission that is unlocked but
    // needs another cannon therefore still shows its description, and the button's message
    // explains the rank.
    switch (CampaignManager::IsModeMissionAvailable(_missionKey)) {
        case MissionModeAvailabilityStatus::Available: description = Loc::Localized(entry->Info().Description()); break;
        case MissionModeAvailabilityStatus::IncorrectCampaignID: description = "Error: Incorrect Campaign ID"; break;
        case MissionModeAvailabilityStatus::LockedByProgression:
            // Main missions wait for Spec Ops, so their text takes the count from the first
            // requirement, or 0 if there is none. The other campaign modes wait for main missions,
            // and their text gives the number still to play.
            if (mode == MissionMode::Main) {
                const int count = entry->RequirementData().empty() ? 0 : entry->RequirementData().front().Count;
                description = ProgressionController::GetMissionsLockLocalisedString(MissionMode::Spec_Ops, count);
            } else if (IsCampaignMode(mode)) {
                const int left = ProgressionController::Instance()->MissionsLeftToUnlockMode(campaign, _missionKey.id,
                                                                                             mode, MissionMode::Main);
                description = ProgressionController::GetMainMissionsLockLocalisedString(left);
            } else {
                Log::Error("Not implemented description for {0} mode", mode);
            }
            break;
    }
    panel.SetDescription(description);

    // With level 5 reached, mission 1 has only the forward arrow, mission 3 has both and mission 5
    // only the back one. These limits are what keep the number in range when ChangeMission adds
    // its offset.
    panel.SetHeaderButtonsInteractable(_missionKey.id != 1,
                                       _missionKey.id < CampaignManager::GetMissionLevel(campaign, mode));
    panel.SetEnergyCostText(CurrentEnergyCost());
    panel.SetRewardText(
        _available, ResourcePackHelper::GetRewardText(MissionHelper::GetRewardWithLimitation(CurrentMissionData())));
    panel.SetMissionTypeText(MissionModeHelper::Localized(mode));
    // Set before UpdateRecommendations, which takes the image away again when it has a
    // recommendation to show.
    panel.SetBottomImage(static_cast<bool>(bottomImage), bottomImage, false);
    const bool cannonSuits = CampaignManager::CheckCannonRankMatchesCampaign(campaign);
    panel.SetActiveButtons(AmountButtonsType::OnlyPlayButton, _available, CurrentEnergyCost(),
                           _available ? std::string() : ButtonMessage(cannonSuits));
    panel.SetLowerTimerVisibility(false);
    UpdateRecommendations();
    panel.SetHintText(false, {});
}

void GameModeViewModel_Missions::ApplyHotSpotCustomisation() {
    UIMapSidePanel& panel = *_uiMapSidePanel;
    panel.SetHeader(false, false, true, {});
    // Only the mission's status counts here, not the cannon's rank, so this replaces the button
    // state from SetBaseInfo. For the same reason ButtonMessage is told that the cannon suits.
    const bool available =
        CampaignManager::IsModeMissionAvailable(_missionKey) == MissionModeAvailabilityStatus::Available;
    panel.SetActiveButtons(AmountButtonsType::OnlyPlayButton, available, CurrentEnergyCost(),
                           available ? std::string() : ButtonMessage(true));
    panel.SetHintText(true, Loc::Localized("UI/Map.Hint.HotSpot"));
}

void GameModeViewModel_Missions::UpdateRecommendations() {
    const MissionMode mode = _missionKey.missionMode;
    const Ref<UIRecommendedSpecifications> specifications = _uiMapSidePanel->RecommendedSpecifications();
    // The result is reset before any early return. A mode without recommendations, a locked
    // mission or a missing row thus ends with Passes and not with the verdict on the mission shown
    // before.
    _recommendation = {};
    passType = RecommendationPassType::Passes;
    const bool recommends = _available && (mode == MissionMode::Main || mode == MissionMode::Spec_Ops);
    if (!recommends) {
        if (specifications) specifications->GetObject()->SetActive(false);
        return;
    }
    const MissionCollectionData* entry = MissionsCollection::Get()->GetMission(_missionKey);
    const GradeRecommendationData* row =
        entry ? GradeRecommendationConfig::Instance()->GetData(entry->GetCannonType(), _missionKey) : nullptr;
    if (!row) {
        if (specifications) specifications->GetObject()->SetActive(false);
        return Log::Error("There is no recommendation for mission {0}", _missionKey.ToString());
    }
    // The picture gives way to the recommendation.
    _uiMapSidePanel->SetBottomImage(false, {}, false);
    _recommendation = GradeRecommendationHelper::GetRecommendation(entry->GetCannonType(), row->Parameters());
    if (specifications) {
        specifications->GetObject()->SetActive(true);
        specifications->Set(_recommendation, mode, true);
    }
    // The verdicts are combined as flags, so a single Inaccessible parameter marks the whole
    // mission even when all the others pass. ToBattle tests for that flag.
    for (const auto& [parameter, pass] : _recommendation) passType = passType | pass;
}

// With fewer than two levels there is nowhere to go, so both arrows are switched off and the key
// stays. Otherwise the panel is refilled for the new number, which also works out its
// recommendation.
void GameModeViewModel_Missions::ChangeMission(int offset) {
    if (MissionsCollection::Get()->GetLevelsCount(_missionKey.campaign, _missionKey.missionMode) < 2) {
        _uiMapSidePanel->SetHeaderButtonsInteractable(false, false);
        return;
    }
    _missionKey.id += offset;
    UpdatePanelInfo(_missionKey.missionMode);
}

// Energy is checked first, then the recommendation. If the cannon falls short, the mission does
// not start here: a warning opens with the verdict and the mission's key.
void GameModeViewModel_Missions::ToBattle() {
    if (!EnergyBuyHelper::IsEnoughEnergy(CurrentEnergyCost())) return EnergyBuyHelper::ShowBuyEnergyPanel();
    if (PassesRecommendations()) {
        return GameManager::SetGameState(std::make_shared<State_Mission>(_missionKey, true, false));
    }
    PlayInterfaceSound("TapCommon");
    const auto layer = UIManager::MainLayer();
    const MissionMode mode = _missionKey.missionMode;
    // Limited to the two modes for which UpdateRecommendations works out a verdict.
    const bool inaccessible = (mode == MissionMode::Main || mode == MissionMode::Spec_Ops) &&
                              HasFlag(passType, RecommendationPassType::Inaccessible);
    if (inaccessible) {
        const MissionCollectionData* entry = MissionsCollection::Get()->GetMission(_missionKey);
        Player& player = *Player::Instance();
        const CannonKey current = player.GetCurrentCannonKey(CannonType::Artillery);
        // The warning is filled before its state is added, so it does not open with old contents.
        // The last argument tells whether a cannon the player already owns would pass, and is
        // false when the mission has no entry.
        layer->GetElement<UIMissionStartWarningCannon>()->Set(
            _recommendation, passType, _missionKey, CannonsManager::Instance()->GetCannonSprite(current),
            entry && player.IsAcquiredCannonsPassRecommendation(*entry, _missionKey));
        layer->AddState({UIKey<UIBackground>("Shadow"), UIKey<UIMissionStartWarningCannon>()});
        return;
    }
    layer->GetElement<UIMissionStartWarning>()->Set(_recommendation, passType, _missionKey);
    layer->AddState({UIKey<UIBackground>("Shadow"), UIKey<UIMissionStartWarning>()});
}

// The delivery's data is not read: whichever one has finished, the verdict is worked out anew. An
// open warning was filled with the old verdict, so it is given the new one.
void GameModeViewModel_Missions::DeliveryManager_OnComplete(DeliveryData data) {
    _available = IsAvailable();
    UpdateRecommendations();
    const Ref<UIMissionStartWarning> warning = UIManager::MainLayer()->GetElement<UIMissionStartWarning>();
    if (warning && warning->IsActive()) warning->Set(_recommendation, passType, _missionKey);
}

void GameModeViewModel_Missions::OnAutoWin() {
    if (!EnergyBuyHelper::IsEnoughEnergy(CurrentEnergyCost())) return EnergyBuyHelper::ShowBuyEnergyPanel();
    if (_showingAutoWin) return;
    // Blocks further presses while the ad or the result screen is up. The flag must be lowered on
    // each way out of ShowAutoWinAd, or the button would stay dead until the campaign is set
    // again.
    _showingAutoWin = true;
    _coroutineRunner->StartCoroutine(ShowAutoWinAd());
}

Routine GameModeViewModel_Missions::ShowAutoWinAd() {
    const auto ads = GameManager::Instance()->AdsManager();
    // A missing ads manager counts as a failed ad. Only a finished ad earns the win; any other
    // result ends here with no energy spent and no progress made.
    const auto result = ads ? co_await ads->TryShowRewarded(true, "Auto_Win") : Template::Ads::AdsResult::Failed;
    if (result != Template::Ads::AdsResult::Finished) {
        _showingAutoWin = false;
        co_return;
    }
    // Data and key are copied before the progress moves on, so the payment, the reward, the daily
    // income and the result screen all refer to the mission that was won.
    const std::optional<MissionData> missionData = CurrentMissionData();
    const MissionKey key = _missionKey;
    if (missionData)
        Player::Resources().Subtract(Resource(ResourceType::EnergyCurrency, missionData->CostData.EnergyCost));
    const ResourcePack reward = MissionHelper::GetRewardWithLimitation(missionData);
    Player::Resources().Merge(reward);
    if (const auto daily = DailyManager::Instance()) daily->AddCampaignMissionIncome(key, reward);
    CampaignManager::ProgressToNextMission(key.campaign, key.missionMode);

    // Shared between the close callback and the wait below, so it stays valid for whichever of
    // them lasts longer.
    const auto closed = std::make_shared<bool>(false);
    const auto cannon = Player::Instance()->GetCurrentCannonKey(CannonType::Artillery);
    UIManager::MainLayer()->AddState(UIStateCollection::MissionEnd(
        missionData.value_or(MissionData{.Key = key}), cannon, true, reward, std::nullopt,
        [this, key, closed](MissionResultArgs) {
            // Reads the mission level again, and so moves the panel on to what
            // ProgressToNextMission has reached.
            Set(key.campaign, key.missionMode);
            UIManager::MainLayer()->CloseTopState();
            *closed = true;
        },
        nullptr, nullptr, false, [] { return Player::Instance()->LevelData.CanShowLevelPopup(); }));
    // Keeps the coroutine, and with it the block on another auto-win, going until the result
    // screen is closed.
    co_await Until([closed] { return *closed; });
    _showingAutoWin = false;
}

// missionData is looked up with missionKey, and members are initialised in the order of their
// declaration, so the key has to stay declared before the data. Both are read once here, and Set
// works with these values from then on.
GameModeViewModel_Daily::GameModeViewModel_Daily(Template::Tools::IRunCoroutines* runner, Ref<UIMapSidePanel> panel,
                                                 Sprite bottomImage, int campaignId)
    : coroutineRunner(runner),
      bottomImage(std::move(bottomImage)),
      uiMapSidePanel(std::move(panel)),
      missionKey{campaignId, MissionMode::Daily, CampaignManager::GetMissionLevel(campaignId, MissionMode::Daily)},
      missionData(MissionsConfig::Instance()->GetData(missionKey)) {
    uiMapSidePanel->PlayPressedEvent.Subscribe(this, &GameModeViewModel_Daily::ToBattle);
    Set();
}

// Missing data or a cost of zero falls back to the daily mission's standard cost.
int GameModeViewModel_Daily::EnergyCost() const {
    return missionData && missionData->CostData.EnergyCost > 0 ? missionData->CostData.EnergyCost
                                                               : MissionsConfig::DailyMissionEnergyCost;
}

void GameModeViewModel_Daily::Set() {
    const MissionModeAvailabilityStatus status = CampaignManager::IsModeMissionAvailable(missionKey);
    const bool available = status == MissionModeAvailabilityStatus::Available;
    UIMapSidePanel& panel = *uiMapSidePanel;
    panel.SetSubTitle(false, {});
    // Writes a text only for a locked mission; the open one gets its description on the next line.
    SetDescriptionText(true, available);
    if (available) panel.SetDescription(Loc::Localized("UI/Map.Daily.Description"));
    panel.SetHeaderButtonsInteractable(false, false);
    panel.SetEnergyCostText(EnergyCost());
    panel.SetRewardText(false, {});
    panel.SetMissionTypeText(MissionModeHelper::Localized(MissionMode::Daily));
    panel.SetHintText(false, {});
    panel.SetHeader(false, false, false, Loc::Localized("UI/Map.Daily.QuestPanel"));
    panel.SetBottomImage(true, bottomImage, !available);
    // The panel may still show the recommendation of a campaign mission.
    if (const auto specifications = panel.RecommendedSpecifications()) specifications->GetObject()->SetActive(false);

    const auto daily = DailyManager::Instance();
    const bool atMax = daily && daily->IsDailyMissionProgressMax();
    // A locked mission asks for more main missions. An open one whose daily progress is at its
    // maximum has the button off with the timer message, which is also passed along while the
    // button is on.
    panel.SetActiveButtons(
        AmountButtonsType::OnlyPlayButton, available && !atMax, EnergyCost(),
        !available ? Loc::Localized("Bubbles/Missions.PlayMoreMain") : Loc::Localized("Bubbles/TimerLock"));
    if (daily && daily->IsDailyMissionWaitingForRefresh() && !atMax) {
        // Replaces a countdown left from an earlier Set, so that two of them do not write to the
        // same label.
        Template::Tools::CoroutineExtensions::CoroutineStopAndReplace(lockedTimeTextRoutine,
                                                                      coroutineRunner->StartCoroutine(LowerTimer()));
    } else {
        panel.SetLowerTimerVisibility(false);
    }
}

// The first parameter is not used. A mission closed for a reason other than progression gets an
// empty text, which clears what the panel showed before.
void GameModeViewModel_Daily::SetDescriptionText(bool, bool isMissionAvailable) {
    if (isMissionAvailable) return;
    std::string description;
    if (CampaignManager::IsModeMissionAvailable(missionKey) == MissionModeAvailabilityStatus::LockedByProgression) {
        description = ProgressionController::GetMainMissionsLockLocalisedString(
            ProgressionController::Instance()->MissionsLeftToUnlockMode(missionKey.campaign, missionKey.id,
                                                                        MissionMode::Daily, MissionMode::Main));
    }
    uiMapSidePanel->SetDescription(description);
}

// Asks the manager again every second and hides the timer once the wait is over or the manager is
// gone. A remaining time of 1 hour, 5 minutes and 9 seconds reads 01:05:09; the backslashes make
// the colons literal in the format.
Routine GameModeViewModel_Daily::LowerTimer() {
    for (;;) {
        const auto daily = DailyManager::Instance();
        if (!daily || !daily->IsDailyMissionWaitingForRefresh()) break;
        uiMapSidePanel->SetLowerTimerVisibility(true);
        uiMapSidePanel->SetLowerTimerText(Loc::Get("UI/Map.Daily.RewardRefreshTimer",
                                                   {{"timer", daily->DailyTimeRemaining().ToString("hh\\:mm\\:ss")}}));
        co_await Seconds(1);
    }
    uiMapSidePanel->SetLowerTimerVisibility(false);
}

// Unlike a campaign mission, the daily one starts on energy alone, with no check of
// recommendations.
void GameModeViewModel_Daily::ToBattle() {
    if (!EnergyBuyHelper::IsEnoughEnergy(EnergyCost())) return EnergyBuyHelper::ShowBuyEnergyPanel();
    GameManager::SetGameState(std::make_shared<State_Mission>(missionKey, true, false));
}

void GameModeViewModel_Daily::Dispose() {
    if (std::exchange(_disposed, true)) return;
    if (uiMapSidePanel) uiMapSidePanel->PlayPressedEvent.Unsubscribe(this, &GameModeViewModel_Daily::ToBattle);
    // The countdown writes to the panel, so it must not run on after this view model has let the
    // panel go.
    lockedTimeTextRoutine.Stop();
}

GameModeViewModel_PVP::GameModeViewModel_PVP(Template::Tools::IRunCoroutines* runner, Ref<UIMapSidePanel> panel,
                                             int selectedCampaignId, Sprite bottomImage)
    : _uiMapSidePanel(std::move(panel)),
      _coroutineRunner(runner),
      _currentCampaignId(selectedCampaignId),
      _bottomImage(std::move(bottomImage)) {
    _uiMapSidePanel->PlayPressedEvent.Subscribe(this, &GameModeViewModel_PVP::StartBattleSearch);
    Set();
}

// The reward, the rank check and the rank in the hint all depend on the campaign, so the whole
// panel is filled again.
void GameModeViewModel_PVP::SetCampaign(int campaignId) {
    _currentCampaignId = campaignId;
    Set();
}

void GameModeViewModel_PVP::Set() {
    const auto pvp = PvpCollection::Instance();
    // A missing collection counts as locked, with an empty description. The branch for an open
    // mode can therefore use pvp without checking it.
    const bool available = pvp && pvp->CheckMissionModeAvailable() == MissionModeAvailabilityStatus::Available;
    UIMapSidePanel& panel = *_uiMapSidePanel;
    panel.SetHeader(false, false, false, Loc::Get("PVP/MapMarker"));
    panel.SetMissionTypeText(Loc::Get("PVP/MapMarker"));
    panel.SetHeaderButtonsInteractable(false, false);
    panel.SetEnergyCostText(EnergyCost);
    panel.SetLowerTimerVisibility(false);
    panel.SetSubTitle(false, {});
    if (!available) {
        panel.SetDescription(pvp ? pvp->GetMissionModeLockMessageLocalized().value_or(std::string()) : std::string());
        panel.SetRewardText(false, {});
        panel.SetActiveButtons(AmountButtonsType::OnlyPlayButton, false, EnergyCost,
                               Loc::Get("Bubbles/Missions.PlayMoreMain"));
    } else {
        panel.SetDescription(Loc::Get("PVP/MapDescription"));
        const ResourcePack reward = pvp->RewardConfig()->GetRewardForPvpMatch(
            Player::Instance()->GetCurrentCannonKey(CannonType::Artillery), _currentCampaignId, 1, 0, 0);
        panel.SetRewardText(true, Loc::Get("PVP/MapReward", {{"reward", ResourcePackHelper::GetBBText(reward)}}));
        // In an open mode only the cannon's rank can switch the button off, so the rank hint is
        // the one message needed; it is passed even when the button is on.
        panel.SetActiveButtons(AmountButtonsType::OnlyPlayButton,
                               CampaignManager::CheckCannonRankMatchesCampaign(_currentCampaignId), EnergyCost,
                               Loc::Get("Bubbles/Campaign.RankHint", {{"rank", _currentCampaignId}}));
    }
    panel.SetBottomImage(true, _bottomImage, !available);
    panel.SetHintText(false, {});
}

void GameModeViewModel_PVP::StartBattleSearch() {
    if (!EnergyBuyHelper::IsEnoughEnergy(EnergyCost)) return EnergyBuyHelper::ShowBuyEnergyPanel();
    // A new press takes the place of a search still running, so one handle is enough and Dispose
    // can stop whatever it holds.
    Template::Tools::CoroutineExtensions::CoroutineStopAndReplace(_searchCoroutine,
                                                                  _coroutineRunner->StartCoroutine(Search()));
}

Routine GameModeViewModel_PVP::Search() {
    const auto pvp = PvpCollection::Instance();
    const auto result =
        co_await PvpPlayersSearchImpl::SearchPlayers(pvp->PlayerSearchTimeMinSec(), pvp->PlayerSearchTimeMaxSec());
    // Any other kind of result, or none, starts nothing, and the panel stays as it was.
    if (dynamic_cast<const PlayerSearchResult_Success*>(result.get())) {
        // The match starts only with the energy to pay for it: unlimited energy that ran out during the search pays
        // for nothing. It pays once it has loaded, with unlimited energy judged now, as a mission's battle does.
        if (!EnergyBuyHelper::IsEnoughEnergy(EnergyCost)) {
            EnergyBuyHelper::ShowBuyEnergyPanel();
        } else {
            const auto duel = std::make_shared<State_PVP>(nullptr, true);
            if (!Player::Resources().Get(ResourceType::EnergyCurrency).IsUnlimited()) {
                ResourcePack price;
                price.Add(Resource(ResourceType::EnergyCurrency, EnergyCost));
                duel->SetPrice(std::move(price));
            }
            GameManager::SetGameState(duel);
        }
    }
    // Reached after every outcome, so the handle does not keep a finished search.
    _searchCoroutine = {};
}

void GameModeViewModel_PVP::Dispose() {
    if (std::exchange(_disposed, true)) return;
    if (_uiMapSidePanel) _uiMapSidePanel->PlayPressedEvent.Unsubscribe(this, &GameModeViewModel_PVP::StartBattleSearch);
    // Stopping the search here keeps it from switching to a duel after the player has left this
    // mode.
    _searchCoroutine.Stop();
}

}  // namespace GameCore
