#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "pvp/match/PvpMatchResult.h"
#include "pvp/screens/UIPvpResult.h"
#include "screens/header/UIHeader.h"
#include "screens/mission/UIMissionReasonDefeat.h"
#include "screens/mission/UIMissionResult.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "ui/audio/AudioManager.h"
#include "ui/elements/UIManager.h"
#include "ui/tweener/DunmarTweener.h"

namespace GameCore::UIStateCollection {
namespace {

constexpr float DefeatBackdropFade = 0.6f;  ///< s

void SetResultHeader(const ResourcePack& basePack, const std::function<bool()>& isLevelUp, bool hideBackground) {
    // The battle is silenced; the next battle turns its sounds up again.
    if (const auto audio = AudioManager::Instance()) audio->SceneSFX().SetVolumeOverrideMultiplier(0);
    // The pay may have reached a new level, which the header would reach as soon as it is set up: it is reached first,
    // so that the level-up check can tell. After a level-up the header leaves out the level's reward, which the
    // level's own window counts in once the player is back in the hangar, so until then the header shows the wallet as
    // it was before the level. A level that an earlier reward reached, in the hangar say, has been in the header since:
    // its reward stays in. One that a lost battle's result left out stays out through the replay's result.
    Player::Instance()->CheckLevelProgress();
    ResourcePack shownLess = basePack;
    if (isLevelUp && isLevelUp()) shownLess.Merge(Player::Instance()->LeaveLevelRewardOutOfHeader(basePack));
    const auto header = UIManager::MainLayer()->GetElement<UIHeader>();
    header->Set("", nullptr);
    header->HideButton();
    if (hideBackground) header->HideBackground();
    header->SetActiveBtnItems(false);
    header->SubtractItemPackFromView(shownLess);
}

}  // namespace

UIStatePtr MissionEnd(MissionData missionData, CannonKey cannonKey, bool isVictory, ResourcePack missionRewardPack,
                      std::optional<ResourcePack> mergedPack, std::function<void(MissionResultArgs)> continueAction,
                      std::function<void()> replayAction, std::function<bool()> canReplay, bool allowDoubleReward,
                      std::function<bool()> isLevelUp) {
    const UIStatePtr state = UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UIMissionResult>(), UIKey<UIHeader>()});
    const ResourcePack basePack = mergedPack ? *mergedPack : missionRewardPack;
    state->StateInitialization = [=] {
        UIManager::MainLayer()->GetElement<UIMissionResult>()->Set(missionData, cannonKey, isVictory, continueAction,
                                                                   replayAction, canReplay, missionRewardPack,
                                                                   mergedPack, allowDoubleReward);
    };
    state->StateSpecificElementCustomization = [basePack, isLevelUp] { SetResultHeader(basePack, isLevelUp, true); };
    return state;
}

UIStatePtr MissionReasonDefeat() {
    const UIStatePtr state = UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UIMissionReasonDefeat>()});
    state->StateSpecificElementCustomization = [] {
        const auto backdrop = UIManager::MainLayer()->GetElement<UIBackground>("Shadow");
        const auto& tweener = backdrop->animationSettings.tweenerShow;
        if (!tweener) return;
        const float usual = tweener->Duration();
        backdrop->Set(DefeatBackdropFade, [tweener, usual] {
            if (tweener) tweener->SetDuration(usual);
        });
    };
    return state;
}

UIStatePtr MissionReasonDefeatWithRestart() {
    const UIStatePtr state = UIState::Of({UIKey<UIBackground>(), UIKey<UIMissionReasonDefeatWithRestart>()});
    state->StateSpecificElementCustomization = [] {};
    return state;
}

UIStatePtr PvpResult(std::shared_ptr<const PvpMatchResult_Finish> result, std::function<bool()> isLevelUp) {
    const UIStatePtr state = UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UIPvpResult>(), UIKey<UIHeader>()});
    const ResourcePack basePack = result->Reward;
    state->StateSpecificElementCustomization = [basePack, isLevelUp] { SetResultHeader(basePack, isLevelUp, false); };
    return state;
}

}  // namespace GameCore::UIStateCollection
