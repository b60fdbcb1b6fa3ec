#include "game/configs/EconomyConfigs.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "screens/header/UIHeader.h"
#include "screens/mission/UIMissionResult.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "ui/audio/AudioManager.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {
namespace {

void SetResultHeader(const ResourcePack& basePack, const std::function<bool()>& isLevelUp, bool hideBackground) {
    // The battle is silenced; the next battle turns its sounds up again.
    if (const auto audio = AudioManager::Instance()) audio->SceneSFX().SetVolumeOverrideMultiplier(0);
    ResourcePack shownLess = basePack;
    if (isLevelUp && isLevelUp()) {
        if (const LevelData* level = PlayerLevelsConfig::Instance()->GetLevelData(Player::Level())) {
            shownLess.Merge(level->RewardData.GetResourcePack());
        }
    }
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

}  // namespace GameCore::UIStateCollection
