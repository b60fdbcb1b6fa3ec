#pragma once

#include <optional>

#include "battle/cannon/records/CannonKey.h"
#include "engine/canvas/events/PointerEvent.h"
#include "engine/tween/Tween.h"
#include "game/configs/EconomyConfigs.h"
#include "game/economy/ResourcePack.h"
#include "game/flow/mission/MissionResultArgs.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class CanvasGroup;
class GradientEffect;
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class CommonHeader;
class PolygonResults;
class StateSwitcher;
class UIBountyContainer_Horizontal;
class UICommonButton;
class UIRewardContainer;
class WinStreakController;

/// The screen after a mission, won or lost: the rows of the reward and its bonuses counted up, a rewarded-ad bonus
/// after a win, replay and upgrade after a loss, and the claim that flies the reward to the header.
///
/// The mission state pays the reward first; the header of the screen's state shows the wallet without it, and without
/// the new level's reward that the level's window counts in: one that the reward reached, or that an earlier result
/// left out (a lost battle's, before its replay). All of it runs on the real clock, as the game's time is stopped
/// meanwhile.
class UIMissionResult : public UIElementAnimated, public Engine::IClickHandler {
public:
    static constexpr float RewardMultiplier = 0.5f;
    static constexpr float AppearanceTimeout = 7.5f;  ///< s of real time after which the buttons show anyway

    static void Describe(Engine::Fields<UIMissionResult>& fields);

    /// `mergedResourcePack` is what was paid: the reward with its bonuses. An automatic win has none.
    void Set(MissionData missionData, CannonKey cannonKey, bool isVictory,
             std::function<void(MissionResultArgs)> onCollectReward, std::function<void()> onMissionReplay,
             std::function<bool()> canReplayMission, ResourcePack missionRewardPack,
             std::optional<ResourcePack> mergedResourcePack, bool allowDoubleReward);

    /// A tap brings the rows and counters to their end.
    void OnPointerClick(const Engine::PointerEvent& event) override;

    bool CanShowWinStreak() const;

protected:
    void OnDisabled() override;

private:
    void InitializeContainers();
    void SetHeader();
    void SetBountyPanel();
    void SetCommonButtons(bool win, bool allowDoubleReward);
    void SetRewardButton(bool win, bool coldStart);
    void SetMissionResultPreset();
    void SetButtonsState(bool state);
    void SetEmptyRewardContainersVisual();
    Engine::Routine ShowEffectsRoutine();
    Engine::Routine ShowButtonsEffect();
    void SetRewardContainersVisual(const ResourcePack& pack, float duration);
    Engine::Routine CollectRewardsRoutine(MissionResultArgs args);
    Engine::Routine PlayRewardEffectRoutine();
    void CollectRewards(MissionResultArgs args);
    void OnMissionConditionEnd(bool win);
    Engine::Routine ProcessSecondaryButtonPress(bool win);
    Engine::Routine MissionReplayRoutine();
    Engine::Routine ShowAdsRoutine();
    Engine::Routine UpdateRewardContainers(ResourcePack bonus);
    void ForceAnimationsToFinish();
    void SetBubble(std::string text, const Engine::Ref<Engine::SceneMember>& target);
    /// Paid, or else the plain reward.
    const ResourcePack& FlownPack() const { return _mergedResourcePack ? *_mergedResourcePack : _missionRewardPack; }
    bool IsTimedOut() const;
    std::vector<Engine::Ref<UIBountyContainer_Horizontal>> Rows() const;
    int32_t AdBonus() const;

    Engine::Ref<Engine::Label> headerText;
    std::vector<Engine::Ref<UIRewardContainer>> uiRewardContainers;
    Engine::Ref<UICommonButton> takeRewardButton;
    Engine::Ref<UICommonButton> commonButton;
    Engine::Ref<UICommonButton> additionalButton;
    Engine::Ref<Engine::SceneObject> adsButtonIco;
    Engine::Ref<CommonHeader> mainHeader;
    Engine::Ref<Engine::GradientEffect> backgroundGradient;
    Engine::Ref<StateSwitcher> bountyPanelStateSwitcher;
    Engine::Ref<StateSwitcher> rewardContainersStateSwitcher;
    Engine::Ref<PolygonResults> polygonResults;
    Engine::Ref<UIBountyContainer_Horizontal> missionBountyContainer;
    Engine::Ref<UIBountyContainer_Horizontal> winStreakContainer;
    Engine::Ref<UIBountyContainer_Horizontal> premiumCannonBountyContainer;
    Engine::Ref<UIBountyContainer_Horizontal> premiumBountyContainer;

    std::function<void(MissionResultArgs)> _onCollectReward;
    std::function<void()> _onMissionReplay;
    std::function<bool()> _canReplayMission;
    ResourcePack _missionRewardPack;
    std::optional<ResourcePack> _mergedResourcePack;
    MissionData _missionData;
    CannonKey _cannonKey;
    bool _isVictory = false;
    std::vector<Engine::Ref<UICommonButton>> _buttons;
    bool _isSkippingAnimation = false;
    Engine::RoutineHandle _secondaryButtonProcessing;  ///< a press of the common or additional button; more are ignored
    Engine::Ref<WinStreakController> _winStreakController;
    double _timeOutAt = 0;  ///< real seconds; 0 while no appearance is under way
    Engine::Tween _scaleIn;
};

}  // namespace GameCore
