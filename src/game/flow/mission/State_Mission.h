#pragma once

#include <functional>
#include <optional>

#include "battle/cannon/records/CannonKey.h"
#include "game/campaign/MissionsCollection.h"
#include "game/configs/EconomyConfigs.h"
#include "game/economy/ResourcePack.h"
#include "game/flow/mission/MissionResultArgs.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "toolkit/states/StateMachineRoutine.h"
#include "ui/elements/UIState.h"

namespace GameCore {

class BaseUnit;
class CannonBase;
class Condition;
class IntroCamera;
class MissionCamera;
class Mission;
class RestartConditionData;
class Unit;

/// For the analytics: a Main mission played after its campaign is done counts as an extra one.
struct ExtraMission {
    bool Extra = false;
    int MissionLevel = 0;
};

/// One battle, from the tap on the map to the result. Its routines end with it.
class State_Mission : public DunmarTools::SMRoutineState {
public:
    static constexpr float MISSION_CONDITION_DELAY_WIN = 3.0f;   ///< s
    static constexpr float MISSION_CONDITION_DELAY_LOSE = 2.0f;  ///< s

    State_Mission(MissionCollectionData entry, bool enableCampaignProgress, bool isRestart);
    /// Throws if the catalogue lacks the mission.
    State_Mission(const GameCore::MissionKey& key, bool enableCampaignProgress, bool isRestart);

    const GameCore::MissionKey& MissionKey() const { return _missionCollectionData.MissionKey; }
    int GetLevel() const;
    const Engine::Ref<CannonBase>& Cannon() const { return cannon; }
    const Engine::Ref<GameCore::Mission>& Mission() const { return _mission; }

    Engine::Routine Enter() override;
    Engine::Routine Exit() override;

    /// Whether the player has the energy for another go.
    bool CanReplay() const;
    void OnReplay();
    void OnQuitPressed();

    /// The current gun's upgrades, each moved by `levelDelta` within its limits.
    static UpgradeDataList GetUpgradesSelectedCannon(int levelDelta, bool aggregate);
    static float GetMissionConditionDelay(const Engine::Ref<Condition>& condition, bool isWin);
    /// The window that brings in the air strike, at the level that does so and until it has been closed once; the
    /// battle stands still under it. Test scenes with the strike show it too.
    static Engine::Routine ShowAirStrikeTutorial(Engine::Ref<MissionCamera> missionCamera);

    /// Registers a unit with the reward manager; every unit that is enabled in the battle passes here.
    void InitUnit(const Engine::Ref<Unit>& unit);

private:
    /// For what the screens call back later: this state while it is the current one.
    std::weak_ptr<State_Mission> Self() const;
    ExtraMission GetExtraMission() const;
    bool IsFirstMission() const;

    // Entering and running
    Engine::Routine LoadLevelScene(std::function<void(float)> progress);
    Engine::Routine LoadMissionScene(std::function<void(float)> progress);
    void ApplyUnitStatsFromGoogleTable() const;
    Engine::Routine SetupCannon();
    void UpdateBattleMusic() const;
    Engine::Routine ShowMissionIntro();
    Engine::Ref<IntroCamera> TryGetIntroCamera() const;
    Engine::Routine InGameRoutine();
    /// Adds the gun's controls, and the mission's own part of the HUD in front.
    UIStatePtr BattleHUD(UIStatePtr state, bool isRestart) const;
    Engine::Routine ShowUnitPresentation(Engine::Ref<MissionCamera> missionCamera);
    /// The slides of the very first battle, until they have been closed once.
    Engine::Routine ShowTutorial(Engine::Ref<MissionCamera> missionCamera);

    void Unit_OnUnitDied(const Engine::Ref<BaseUnit>& unit);
    void HideCannonUI();
    void CannonHandler(bool active);

    // The end
    void OnMissionComplete_Handler(const Engine::Ref<GameCore::Mission>& mission,
                                   const Engine::Ref<Condition>& condition);
    void OnMissionFailed_Handler(const Engine::Ref<GameCore::Mission>& mission,
                                 const Engine::Ref<Condition>& condition);
    void MissionFailed_Handler(const Engine::Ref<Condition>& condition);
    /// The practice range's win: records the tiers reached today and gives what they and the score pay.
    ResourcePack PayPracticeRange(int campaign) const;
    void ShowWinResult(ResourcePack cleanPack, ResourcePack mergedPack);
    void AfterReward();
    void ShowLossResult(ResourcePack cleanPack, ResourcePack mergedPack);
    void ShowReasonDefeat(const Engine::Ref<Condition>& condition);
    Engine::Routine RestartConditionRoutine(Engine::Ref<Condition> condition);
    void TryRestore(const Engine::Ref<Condition>& condition, const RestartConditionData& restartData);
    void DeclineRestore(const Engine::Ref<Condition>& condition);
    void ApplyRestart(const Engine::Ref<Condition>& condition);
    void RestartUI();
    void ShowRestoredMessage(const std::string& text);
    Engine::Routine ExitWaiting(float delay, std::function<void()> showMissionResult,
                                std::function<void()> showReasonDefeatUI);
    Engine::Routine TryShowReasonDefeatUI(std::function<void()> showReasonDefeatUI);
    void OnMissionEndedByFailure(const ResourcePack& pack, MissionResultArgs args);
    void ShowResultScreen(bool isVictory, ResourcePack cleanPack, ResourcePack mergedPack,
                          std::function<void(MissionResultArgs)> onContinue, bool withReplay);
    Engine::Routine ShowInterstitialAfterMission();

    std::optional<MissionData> missionData;
    bool _enableCampaignProgress;
    bool _isRestart;
    bool _isWinElseLose = false;
    bool _hasFinishedMission = false;
    Engine::Ref<CannonBase> cannon;
    CannonKey _cannonKey;
    MissionCollectionData _missionCollectionData;
    Engine::Ref<GameCore::Mission> _mission;
    int currentMissionLevel = 0;
    std::string _interstitialPlacement = "Interstitial_afterMission";
    int _startTime = 0;  ///< whole s of real time
};

}  // namespace GameCore
