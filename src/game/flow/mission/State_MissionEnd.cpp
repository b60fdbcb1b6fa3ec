// The end of a mission: rewards, the second chance, the result and the way out.
#include "battle/cannon/cameras/MissionCamera.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/hud/damage/UIPlayerDamaged.h"
#include "battle/cannon/hud/messages/UIMessage.h"
#include "battle/cannon/records/CannonConfig.h"
#include "battle/cannon/records/CannonStats.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/Unit.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/MissionHelper.h"
#include "game/campaign/ProgressionController.h"
#include "game/configs/PolygonConfig.h"
#include "game/economy/RewardManager.h"
#include "game/economy/WinStreakController.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/flow/map/AdditionalMapStates.h"
#include "game/flow/mission/State_Mission.h"
#include "game/flow/states/State_HangarUpgrades.h"
#include "game/flow/states/State_Menu.h"
#include "game/profile/Player.h"
#include "game/profile/SavedRecord.h"
#include "meta/daily/DailyManager.h"
#include "meta/energy/EnergyManager.h"
#include "meta/upgrades/DeliveryManager.h"
#include "missions/Mission.h"
#include "missions/MissionOverrideAudio.h"
#include "missions/conditions/Condition.h"
#include "missions/conditions/IsAmmoEmpty.h"
#include "missions/conditions/IsScored.h"
#include "missions/conditions/KillConditions.h"
#include "missions/conditions/RestartConditionConfig.h"
#include "screens/mission/UIMissionReasonDefeat.h"
#include "screens/widgets/covers/UICover.h"
#include "services/analytics/ABTestGroup.h"
#include "services/analytics/GameMetrics.h"
#include "services/analytics/LoadingTimeEventData.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "services/analytics/ads/AdsManager.h"
#include "shop/PurchaseHelper.h"
#include "shop/purchases/PurchaseData.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/timers/TimeService.h"
#include "ui/audio/AudioManager.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;
using MetricService::FirebaseController;
using Template::Ads::AdsResult;

namespace {

// Handed to ReduceResourcesInPack in MissionFailed_Handler, after the reward limits have been
// applied, so the cut works on the limited reward and not on the full one.
constexpr float LossRewardFactor = 0.1f;
// Target for a restored box, not an amount to add: ApplyRestart adds the difference between this
// and what AmmoCount() reports.
constexpr int RestoredShellsPerBox = 10;
constexpr float VictoryMusicFade = 1;     ///< s
constexpr float FailMusicFade = 1;        ///< s
// A floor, not the full time: TryShowReasonDefeatUI waits this long and then goes on waiting until
// the element has finished playing.
constexpr float ReasonDefeatMinimum = 1;  ///< real s that the reason of a defeat stays
// Exit tests whether this key exists, not its value, and writes it on leaving a Hot_Spot mission
// by any way out, a loss or a quit included.
constexpr std::string_view HotSpotCompletedKey = "HotSpotCompleted";
constexpr std::string_view CongratulationsKey = "Congratulations";

// Can be null, so callers test the result before they use it.
Ref<Template::Ads::AdsManager> Ads() { return GameManager::Instance()->AdsManager(); }

void HideBanner() {
    if (const auto ads = Ads()) ads->HideBanner();
}

// Builds the ad placement name from mode and outcome: Hot_Spot with "Win" gives
// "AfterHotSpots_Win", while Main with "Lost" gives "AfterMission_Lost". Modes other than Hot_Spot
// share the "AfterMission" prefix.
std::string PlacementFor(MissionMode mode, std::string_view outcome) {
    return fmt::format("{}_{}", mode == MissionMode::Hot_Spot ? "AfterHotSpots" : "AfterMission", outcome);
}

}  // namespace

// A condition that overrides the delay decides alone, for a win and a loss alike. A null condition
// falls back to the constants, 3 s for a win and 2 s for a loss. Callers wait the value out in
// real seconds, so the time scale doesn't stretch it.
float State_Mission::GetMissionConditionDelay(const Ref<Condition>& condition, bool isWin) {
    if (condition && condition->IsOverrideMissionDelay()) return condition->CompleteMissionDelay();
    return isWin ? MISSION_CONDITION_DELAY_WIN : MISSION_CONDITION_DELAY_LOSE;
}

// Without mission data there is no energy cost to compare, so the replay is allowed.
bool State_Mission::CanReplay() const {
    return !missionData || EnergyBuyHelper::IsEnoughEnergy(missionData->CostData.EnergyCost);
}

// Pays and saves the win at once and leaves just the presentation to the delayed routine, so
// closing the game during the delay costs the player nothing. The condition is dereferenced
// without a test and must not be null.
void State_Mission::OnMissionComplete_Handler(const Ref<GameCore::Mission>&, const Ref<Condition>& condition) {
    // MissionFailed_Handler sets the same flag, so whichever ending comes first counts and a later
    // one, of either kind, pays nothing.
    if (std::exchange(_hasFinishedMission, true)) return;
    const GameCore::MissionKey key = MissionKey();
    if (key.missionMode == MissionMode::Main) WinStreakController::Instance()->IncrementWinCounter();
    // Read again in ShowInterstitialAfterMission, long after this handler, to tell the metrics how
    // the battle ended. A loss or a quit leaves it false.
    _isWinElseLose = true;

    // Two packs travel from here to the result screen: cleanPack is for display there, while
    // mergedPack is also the one credited to the player below.
    ResourcePack cleanPack = MissionHelper::GetRewardWithLimitation(missionData);
    ResourcePack mergedPack = RewardManager::GetMissionCompleteReward(missionData, _cannonKey);

    const ExtraMission extra = GetExtraMission();
    // A gun that is no CannonController has no count of spent shells, and the event then carries
    // nullopt instead of a misleading zero.
    const auto controller = cannon.As<CannonController>();
    GameMetrics::SendLevelResults(key, extra.MissionLevel, true, *condition,
                                  controller ? std::optional(controller->ShellsSpent) : std::nullopt, extra.Extra);

    // The practice range pays by score, so its pack takes the place of the usual mission reward.
    // This has to happen before the merge below, which credits whatever mergedPack then holds.
    if (key.missionMode == MissionMode::Daily) mergedPack.RewriteAll(PayPracticeRange(key.campaign));

    // A mission won before counts once: its replay would otherwise pass the mission the player has yet to win,
    // here or when the counter is brought in line at the next start.
    const bool replay = CampaignManager::IsReplay(key);
    // Doesn't depend on _enableCampaignProgress: that flag holds back ProgressToNextMission alone,
    // while the mission counter moves on each first win.
    if (!replay) ProgressionController::Instance()->ChangeMissionProgression(key.missionMode, key.campaign, 1);
    Player::Resources().Merge(mergedPack);
    if (const auto daily = DailyManager::Instance()) daily->AddCampaignMissionIncome(key, mergedPack);
    if (_enableCampaignProgress && !replay) CampaignManager::ProgressToNextMission(key.campaign, key.missionMode);
    // The win and its reward reach the disk now, however recently the last frames were saved: this frame draws the
    // last enemy blowing up, and a kill as it is drawn must not take the win. What the rest of the frame writes
    // follows at its end.
    Preferences::Commit();
    Preferences::CommitThisFrame();

    CannonHandler(false);
    if (condition->HideCannonUI()) HideCannonUI();
    // The packs are captured by value because this handler returns long before the delay is over.
    // A plain `this` will do here, as the state's routines end with it. The empty last argument
    // makes ExitWaiting skip the defeat's reason.
    StartCoroutine(ExitWaiting(GetMissionConditionDelay(condition, true),
                               [this, cleanPack, mergedPack] { ShowWinResult(cleanPack, mergedPack); }, {}));
}

// Pays the score together with the tiers gained beyond those already recorded. With 2 tiers
// recorded and 3 reached now, one new tier is paid; with 2 recorded and 1 reached, the difference
// of -1 is raised to 0 and just the score counts.
ResourcePack State_Mission::PayPracticeRange(int campaign) const {
    const auto scored = _mission ? _mission->FindWinCondition<IsScored>() : nullptr;
    // Without the score no reward can be worked out. The throw comes before the caller merges or
    // commits anything.
    if (!scored) throw std::logic_error("The practice range's win list holds no IsScored");
    const int score = scored->Count();
    const PolygonConfig& config = *PolygonConfig::Instance();
    const int progress = config.GetReachedMilestone(static_cast<float>(score), campaign);
    const auto daily = DailyManager::Instance();
    // Read before SetDailyMissionCompletion records the new tier, so the difference is taken
    // against the earlier result. Without a DailyManager it is 0 and each tier reached is paid.
    const int previous = daily ? daily->DailyMissionPreviousProgress() : 0;
    if (daily) daily->SetDailyMissionCompletion(progress);
    PolygonData result;
    result.Scores = static_cast<float>(score);
    // A fraction of the maximum: 30 points out of 120 give 0.25. The casts avoid integer division,
    // and a maximum of 0 gives 0 instead of dividing by it.
    result.Progress = scored->MaxCount() > 0 ? static_cast<float>(score) / static_cast<float>(scored->MaxCount()) : 0;
    RewardManager::AddPolygonResults(result);
    return config.GetRewardPack(static_cast<float>(score), std::max(0, progress - previous), campaign);
}

// Called by ExitWaiting once the delay is over and the time scale is 0, so whatever waits from
// here on has to count real seconds.
void State_Mission::ShowWinResult(ResourcePack cleanPack, ResourcePack mergedPack) {
    HideBanner();
    AudioManager& audio = *AudioManager::Instance();
    const auto overrideAudio = _mission ? _mission->Get<MissionOverrideAudio>() : nullptr;
    // The mission's own victory sound goes before the shared one. The pointer can still end up
    // null, and then the screen opens without music.
    const AudioData* victory = overrideAudio && overrideAudio->HasOverrideVictorySound()
                                   ? &overrideAudio->OverrideVictorySound()
                                   : audio.GetMusic("Victory");
    if (victory) {
        // During the cold start, except at its last step, the victory plays as a single sound and
        // the music isn't switched.
        if (!CampaignManager::IsColdStart() || CampaignManager::IsLastColdStart()) {
            audio.PlayMusicWithFade(*victory, VictoryMusicFade);
            // Captures nothing and asks for the audio manager again after the wait, so it relies
            // on no local of the function that started it.
            StartCoroutine([]() -> Routine {
                co_await RealSeconds(1);
                AudioManager::Instance()->PlaySound("ReturnFromMission");
            }());
        } else {
            audio.PlaySound(*victory);
        }
    }
    if (const auto daily = DailyManager::Instance()) daily->CheckForTimePast();
    // A win offers no replay, hence the final false, and its callback ignores the arguments that
    // the loss screen passes on.
    ShowResultScreen(
        true, std::move(cleanPack), std::move(mergedPack),
        [self = Self()](MissionResultArgs) {
            // The screen may call back after the state has been left; the weak pointer then fails
            // to lock and the press does nothing.
            if (const auto state = self.lock()) state->AfterReward();
        },
        false);
}

// Picks the next state, and the order of the tests matters: a battle without campaign progress
// goes to the menu first, then the cold start leads straight into the next battle, and the map's
// extra windows are prepared only when neither applies.
void State_Mission::AfterReward() {
    const GameCore::MissionKey key = MissionKey();
    if (!_enableCampaignProgress) {
        GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
        return;
    }
    if (CampaignManager::IsColdStart() && key.campaign == 1) {
        // The level is asked for afresh, since the win has already moved the progression in
        // OnMissionComplete_Handler.
        const GameCore::MissionKey next{1, MissionMode::Main, CampaignManager::GetMissionLevel(1, MissionMode::Main)};
        GameManager::SetGameState(std::make_shared<State_Mission>(next, true, false));
        return;
    }
    // Reached during the cold start only for a campaign other than 1, as the test above takes
    // campaign 1 even when both cold start checks hold.
    if (CampaignManager::IsLastColdStart()) {
        GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
        return;
    }
    std::vector<std::shared_ptr<UIStateWrap>> mapStates;
    // Needs the highest campaign to be complete, whichever campaign this mission belongs to, and a
    // Main or Spec_Ops win to trigger it.
    if ((key.missionMode == MissionMode::Main || key.missionMode == MissionMode::Spec_Ops) &&
        CampaignManager::IsCompleteCampaign(CampaignManager::MaxCampaign()) &&
        !SavedRecord::ReadFlag(CongratulationsKey)) {
        // Written before the window is shown, so it is queued once even if the player leaves
        // before seeing it.
        Preferences::SetInt(CongratulationsKey, 1);
        mapStates.push_back(std::make_shared<CompleteGameCongratulationsWrap>());
    }
    mapStates.push_back(std::make_shared<MissionModeUnlockedWrap>(key.campaign));
    // Handed over before the switch to State_Menu, so the windows are already in place when the
    // menu takes over. The congratulations, if there are any, stand first in the list.
    AdditionalMapStates::Instance().Set(mapStates);

    std::vector<UIStatePtr> toOpen;
    // Exit asks the same question with the same key and skips the ad when the answer is yes, so
    // the rating window and an ad don't follow each other.
    if (const auto rateUs = CampaignManager::IsRateUsTime(key); rateUs != CampaignManager::RateUsTry::DontShow) {
        toOpen.push_back(UIStateCollection::RateUs(rateUs));
    }
    // Has to be set before SetGameState, because Exit reads it for the ad. The earlier returns
    // leave the default placement in force.
    _interstitialPlacement = PlacementFor(key.missionMode, "Win");
    GameManager::SetGameState(std::make_shared<State_Menu>(true, toOpen));
}

// Offers a second chance if the condition has a restart and the config has it active. Until the
// player declines, the loss isn't recorded: _hasFinishedMission stays false, so a restored battle
// can still be won.
void State_Mission::OnMissionFailed_Handler(const Ref<GameCore::Mission>&, const Ref<Condition>& condition) {
    if (condition->HasRestart() && ConfigsProvider::GetConfig<RestartConditionConfig>()->IsActive(condition)) {
        StartCoroutine(RestartConditionRoutine(condition));
    } else {
        MissionFailed_Handler(condition);
    }
}

// Takes the condition by value: the routine outlives the event call that started it, and a
// reference could dangle after the first wait.
Routine State_Mission::RestartConditionRoutine(Ref<Condition> condition) {
    co_await RealSeconds(GetMissionConditionDelay(condition, false));
    // The battle stands still while the offer is open. TryRestore sets the scale back to 1; after
    // a refusal it stays at 0 until Exit.
    Time::SetScale(0);
    AudioManager::Instance()->PlayMusicWithFade("Fail", FailMusicFade);
    const auto layer = UIManager::MainLayer();
    // The state has to be set first, since the element fetched below belongs to it.
    layer->SetState(UIStateCollection::MissionReasonDefeatWithRestart());
    const auto restartData = ConfigsProvider::GetConfig<RestartConditionConfig>()->GetRestartCondition(condition);
    layer->GetElement<UIMissionReasonDefeatWithRestart>()->Set(
        condition, *restartData,
        [self = Self(), condition, restartData] {
            if (const auto state = self.lock()) state->TryRestore(condition, *restartData);
        },
        [self = Self(), condition] {
            if (const auto state = self.lock()) state->DeclineRestore(condition);
        });
}

void State_Mission::TryRestore(const Ref<Condition>& condition, const RestartConditionData& restartData) {
    const PurchaseData purchase({}, {}, {}, restartData.Cost());
    // Copied out now because the purchase may answer later, when the reference to restartData need
    // not be valid any more.
    const std::string restoredText = restartData.RestoredText();
    PurchaseHelper::TryPurchase(
        purchase,
        [self = Self(), condition, restoredText](bool bought) {
            const auto state = self.lock();
            // A purchase that fails or is cancelled changes nothing here: the offer stays open and
            // the battle stays stopped.
            if (!bought || !state) return;
            GameMetrics::SendSecondChance(state->MissionKey(), state->currentMissionLevel, true, *condition);
            UIManager::MainLayer()->CloseTopState();
            Time::SetScale(1);
            // The condition is reset before the mission is enabled again, so the mission doesn't
            // resume with the failure still standing. RestartUI then comes before the message,
            // which needs an element of the battle's own screen.
            state->ApplyRestart(condition);
            state->_mission->SetEnabled(true);
            state->RestartUI();
            state->ShowRestoredMessage(restoredText);
        },
        /*confirmPurchase=*/false);
}

// From here the loss takes the common path. MissionFailed_Handler sees that the condition has a
// restart and adds neither a second delay nor a second reason screen.
void State_Mission::DeclineRestore(const Ref<Condition>& condition) {
    GameMetrics::SendSecondChance(MissionKey(), currentMissionLevel, false, *condition);
    UIManager::MainLayer()->CloseTopState();
    MissionFailed_Handler(condition);
}

// Resets the condition first, then repairs what it watches: shells for IsAmmoEmpty, the gun for
// IsPlayerKilled, nothing more for IsBaseDestroyed. A new kind of condition that offers a restart
// needs a branch here, or the call throws.
void State_Mission::ApplyRestart(const Ref<Condition>& condition) {
    condition->Restart();
    const auto controller = cannon.As<CannonController>();
    if (const auto ammo = condition.As<IsAmmoEmpty>()) {
        if (controller) {
            // A box holds exactly this many once the condition's shells are added to the gun's own again.
            ammo->ammoCount += RestoredShellsPerBox - controller->Data()->ammunitionData.ammoBoxData.AmmoCount();
            // Has to follow the change of ammoCount, so that the gun is set up with the new
            // number. If AmmoCount() was 4, the condition has just gained 6.
            cannon->SetupCannonAmmunition();
        }
    } else if (condition.As<IsPlayerKilled>()) {
        cannon->Revive();
    } else if (!condition.As<IsBaseDestroyed>()) {
        throw std::logic_error(fmt::format("{} is not implemented in restart handler", condition->TypeName()));
    }
}

// Undoes what the offer did to the screen: the gun is switched on again and the battle's state is
// rebuilt, as the defeat window had replaced it.
void State_Mission::RestartUI() {
    CannonHandler(true);
    UIStatePtr state = UIStateCollection::BattleStateBase();
    state->AddState(UIState::Of({UIKey<UIPlayerDamaged>()}));
    UIManager::MainLayer()->SetState(BattleHUD(state, /*isRestart=*/false));
}

void State_Mission::ShowRestoredMessage(const std::string& text) {
    const auto layer = UIManager::MainLayer();
    const auto message = layer->GetElement<UISingleMessage>();
    if (!message) return;
    const auto [coloured, material] = RestartConditionConfig::RestoreTextPreset(text);
    // Inactive children are included because the background may be switched off while no message
    // is showing.
    if (const auto background = message->GetInChildren<UIMessageBackground>(Inactive::Include)) {
        background->Set(MessagePresetType::Positive);
    }
    message->ShowMessage(coloured, material, /*isPriorityAgainstShowing=*/true);
}

// Reached directly or after a declined offer. As with a win, the pay is credited and saved first,
// and the screens follow in a routine.
void State_Mission::MissionFailed_Handler(const Ref<Condition>& condition) {
    if (std::exchange(_hasFinishedMission, true)) return;
    const GameCore::MissionKey key = MissionKey();
    // Only a Main loss breaks the streak, just as only a Main win extends it.
    if (key.missionMode == MissionMode::Main) WinStreakController::Instance()->ResetWinCounter();

    const ExtraMission extra = GetExtraMission();
    GameMetrics::SendLevelResults(key, extra.MissionLevel, false, *condition, std::nullopt, extra.Extra);

    ResourcePack cleanPack =
        RewardManager::ReduceResourcesInPack(MissionHelper::GetRewardWithLimitation(missionData), LossRewardFactor);
    // A lost Spec_Ops mission pays no HardCurrency. The result screen still receives cleanPack
    // with it, so the two packs can differ there.
    ResourcePack mergedPack = key.missionMode == MissionMode::Spec_Ops
                                  ? RewardManager::RemoveResourceFromPack(cleanPack, ResourceType::HardCurrency)
                                  : ResourcePack(cleanPack);
    Player::Resources().Merge(mergedPack);
    // What a loss pays reaches the disk now, as a win's reward does: this frame shows the gun lost or the battle given
    // up, and a kill as it is drawn must not take the pay. What the rest of the frame writes follows at its end.
    Preferences::Commit();
    Preferences::CommitThisFrame();

    CannonHandler(false);
    if (condition->HideCannonUI()) HideCannonUI();
    // After a declined offer the delay has been waited out and the reason shown already, so the
    // delay becomes 0 and the empty function skips the reason.
    const bool offeredRestart = condition->HasRestart();
    StartCoroutine(ExitWaiting(
        offeredRestart ? 0 : GetMissionConditionDelay(condition, false),
        [this, cleanPack, mergedPack] { ShowLossResult(cleanPack, mergedPack); },
        offeredRestart ? std::function<void()>() : [this, condition] { ShowReasonDefeat(condition); }));
}

// TryShowReasonDefeatUI calls this and then polls the element filled here, so the state set must
// contain UIMissionReasonDefeat.
void State_Mission::ShowReasonDefeat(const Ref<Condition>& condition) {
    HideBanner();
    AudioManager::Instance()->PlayMusicWithFade("Fail", FailMusicFade);
    UIManager::MainLayer()->SetState(UIStateCollection::MissionReasonDefeat());
    UIManager::MainLayer()->GetElement<UIMissionReasonDefeat>()->Set(condition);
}

void State_Mission::ShowLossResult(ResourcePack cleanPack, ResourcePack mergedPack) {
    // Needed here too, because after a declined offer ShowReasonDefeat, which also hides the
    // banner, doesn't run.
    HideBanner();
    ShowResultScreen(
        false, std::move(cleanPack), std::move(mergedPack),
        [self = Self()](MissionResultArgs args) {
            if (const auto state = self.lock()) state->OnMissionEndedByFailure({}, args);
        },
        true);
    AudioManager::Instance()->SceneSFX().SetVolumeOverrideMultiplier(0);
}

// Without a replay both functions stay empty and are passed on like that. The callbacks hold the
// state weakly, and canReplay answers false once the state is gone.
void State_Mission::ShowResultScreen(bool isVictory, ResourcePack cleanPack, ResourcePack mergedPack,
                                     std::function<void(MissionResultArgs)> onContinue, bool withReplay) {
    std::function<void()> replay;
    std::function<bool()> canReplay;
    if (withReplay) {
        replay = [self = Self()] {
            if (const auto state = self.lock()) state->OnReplay();
        };
        canReplay = [self = Self()] {
            const auto state = self.lock();
            return state && state->CanReplay();
        };
    }
    // A state without mission data still gets its screen, with data that holds just the key.
    UIManager::MainLayer()->SetState(UIStateCollection::MissionEnd(
        missionData.value_or(MissionData{.Key = MissionKey()}), _cannonKey, isVictory, std::move(cleanPack),
        std::move(mergedPack), std::move(onContinue), std::move(replay), std::move(canReplay),
        CampaignManager::AllowDoubleReward(), [] { return Player::Instance()->LevelData.CanShowLevelPopup(); }));
}

// Real time, because the scale may already be 0 when this starts, as it is after a declined offer;
// a scaled wait would then never end. The functions are taken by value so that they live as long
// as the routine.
Routine State_Mission::ExitWaiting(float delay, std::function<void()> showMissionResult,
                                   std::function<void()> showReasonDefeatUI) {
    co_await RealSeconds(delay);
    Time::SetScale(0);
    // The result and the defeat's reason stand alone, without the zoom's reticle and range under them.
    UIManager::SceneLayer()->Clean();
    co_await TryShowReasonDefeatUI(std::move(showReasonDefeatUI));
    // Comes after the reason has been awaited, since the result replaces the state on the same
    // layer.
    showMissionResult();
}

// An empty function means that there is no reason to show, and the routine ends at once.
Routine State_Mission::TryShowReasonDefeatUI(std::function<void()> showReasonDefeatUI) {
    if (!showReasonDefeatUI) co_return;
    showReasonDefeatUI();
    co_await RealSeconds(ReasonDefeatMinimum);
    const auto reason = UIManager::MainLayer()->GetElement<UIMissionReasonDefeat>();
    // Both tests are needed to move on: the element must report that it has finished and must no
    // longer be playing.
    co_await Until([reason] { return reason->IsFinished() && !reason->IsPlaying(); });
}

// The pack is ignored, as MissionFailed_Handler has already credited the loss.
void State_Mission::OnMissionEndedByFailure(const ResourcePack&, MissionResultArgs args) {
    _interstitialPlacement = PlacementFor(MissionKey().missionMode, "Lost");
    // The function captures only args, by value, because it runs for the menu, when this state has
    // been left. It opens the upgrades if the player asked for them on the result screen.
    GameManager::SetGameState(std::make_shared<State_Menu>(
        true, std::function<void()>([args] {
            if (!args.ShowUpgradeState) return;
            GameManager::SetGameState(std::make_shared<State_HangarUpgrades>(
                /*selectRecommendationUpgrade=*/true, /*showRecommendationUpgrade=*/true, std::vector<UIStatePtr>{}));
        })));
    CampaignManager::InvokeMissionLostEvent();
}

// Too little energy opens the purchase panel and leaves the current state as it is, so the player
// can try again afterwards.
void State_Mission::OnReplay() {
    if (!CanReplay()) return EnergyBuyHelper::ShowBuyEnergyPanel();
    // After a loss the streak has been reset already; this covers a restart of a battle that
    // hasn't ended.
    if (MissionKey().missionMode == MissionMode::Main) WinStreakController::Instance()->ResetWinCounter();
    FirebaseController::Log("User pressed Restart mission.");
    _interstitialPlacement = PlacementFor(MissionKey().missionMode, "Reply");
    if (const auto delivery = DeliveryManager::Instance()) delivery->UpdateDeliveries();
    // Uses the stored catalogue entry, so the mission isn't looked up again. The last argument
    // marks the new state as a restart.
    GameManager::SetGameState(std::make_shared<State_Mission>(_missionCollectionData, true, true));
}

// Leaves without a reward and without level results, but the streak breaks as it does after a
// loss, and the ad uses the same "Lost" placement.
void State_Mission::OnQuitPressed() {
    if (MissionKey().missionMode == MissionMode::Main) WinStreakController::Instance()->ResetWinCounter();
    FirebaseController::Log("User pressed Quit mission.");
    _interstitialPlacement = PlacementFor(MissionKey().missionMode, "Lost");
    GameManager::SetGameState(std::make_shared<State_Menu>(false, std::vector<UIStatePtr>{UIStateCollection::Map()}));
}

// The common way out for a result, a quit and a replay, so it can't assume that the battle ended
// or was fully set up. It detaches the state, covers the screen, tears the battle down, and shows
// an ad last.
Routine State_Mission::Exit() {
    const GameCore::MissionKey key = MissionKey();
    FirebaseController::Log(fmt::format("Exiting State_Mission for mission {0}", key.ToString()));
    if (const auto time = TimeService::Instance()) {
        time->SetLoadingTimeEventData(std::make_shared<LoadingTimeEventData>(DateTime::Now().ToUnixSeconds(), key));
    }
    GameMetrics::SendLoadingScreenEvent(key, GetLevel(), "post_loading_started");

    // These events are static and outlive the state; a handler left behind would be called for
    // units and missions of the next battle.
    BaseUnit::OnUnitDied->Unsubscribe(this, &State_Mission::Unit_OnUnitDied);
    Unit::OnUnitEnabled->Unsubscribe(this, &State_Mission::InitUnit);
    Mission::OnMissionComplete->Unsubscribe(this, &State_Mission::OnMissionComplete_Handler);
    Mission::OnMissionFailed->Unsubscribe(this, &State_Mission::OnMissionFailed_Handler);
    RewardManager::DeInit();
    HideBanner();
    // Whatever the way out (a result, quit, replay), nothing of the battle's view stays on the next screen.
    UIManager::SceneLayer()->Clean();

    // Goes up before the gun and the scene are removed, so the player doesn't see the battle being
    // taken apart.
    GameManager::Instance()->ShowLoadingCover()->InitializeDefaultAnimation();
    if (_mission) {
        if (const auto missionCamera = _mission->Get<MissionCamera>(); missionCamera && missionCamera->IsShowing()) {
            missionCamera->StopProcess(true);
        }
    }
    if (cannon) Destroy(cannon->GetObject());
    // The scene may not be loaded if the state is left early. The unload is awaited, so the ad
    // starts after the scene has gone.
    if (Scenes::Named(_missionCollectionData.MissionSceneName())) {
        co_await Scenes::Unload(_missionCollectionData.MissionSceneName());
    }

    const bool firstHotSpot = key.missionMode == MissionMode::Hot_Spot && !Preferences::HasKey(HotSpotCompletedKey);
    // The first Hot_Spot mission ends without an ad. The key is read above and written below, so
    // the next one no longer counts as the first.
    if (CampaignManager::IsRateUsTime(key) == CampaignManager::RateUsTry::DontShow && !firstHotSpot) {
        co_await NextFrame;
        Time::SetScale(0);
        co_await ShowInterstitialAfterMission();
    }
    if (firstHotSpot) Preferences::SetInt(HotSpotCompletedKey, 1);
    // Runs whether or not an ad was shown, since ExitWaiting or the restart offer may also have
    // left the scale at 0, and the next state would start frozen.
    Time::SetScale(1);
    _hasFinishedMission = false;
}

Routine State_Mission::ShowInterstitialAfterMission() {
    const auto ads = Ads();
    // The null test stands first because the last test calls through the pointer.
    if (!ads || !GameManager::AllowsInterstitials() || !ads->CanShowInterstitialByTime()) co_return;
    const MissionMode mode = MissionKey().missionMode;
    // The next ad is loaded at once: a replay goes straight into the next battle, with no lobby to load one, and its
    // bonus and its own ad at the end would find none.
    if (ABTestGroup::GetUserGroupType() == AB_GroupType::GROUP_A) {
        const AdsResult result = co_await ads->TryShowInterstitial(true, _interstitialPlacement);
        Log::Info("Interstitial show result is {}", result);
        const bool named = mode == MissionMode::Main || mode == MissionMode::Spec_Ops ||
                           mode == MissionMode::Hot_Spot || mode == MissionMode::Daily || mode == MissionMode::PVP;
        if (result != AdsResult::Failed && named) {
            // Daily and PVP are reported as won whatever the outcome; the other named modes report
            // the real one.
            GameMetrics::SendInterstitialAds(mode,
                                             mode == MissionMode::Daily || mode == MissionMode::PVP || _isWinElseLose);
        }
    } else {
        const AdsResult result = co_await ads->TryShowRewarded(true, _interstitialPlacement);
        Log::Info("Rewarded show result is {}", result);
        GameMetrics::SendRewardedAds(GameMetrics::RewardedAdsType::AfterMission, result);
        ads->CountInPlaceOfInterstitial(result);
    }
}

}  // namespace GameCore
