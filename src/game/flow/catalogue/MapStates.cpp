/*
 * Builds the map's state and the windows that open over it: unlocked campaigns, modes and guns,
 * the level reward and the congratulations. Data for a window is captured by value and handed to
 * its element when the state is initialized or customized.
 */
#include "battle/cannon/records/CannonCollection.h"
#include "game/configs/CannonConfigs.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "screens/crew/UICongratulations.h"
#include "screens/header/UIHeader.h"
#include "screens/map/UIMap.h"
#include "screens/map/UnlockPopups.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {
namespace {

Engine::Ref<UILayer> Main() { return UIManager::MainLayer(); }

}  // namespace

UIStatePtr Map() {
    const UIStatePtr state = UIState::Of({UIKey<UIMap>(), UIKey<UIHeader>()});
    state->StateSpecificElementCustomization = [] {
        Main()->GetElement<UIHeader>()->Set({}, [] { Main()->CloseTopState(); });
        Main()->GetElement<UIHeader>()->SetTitleTerm("UI/Map");
    };
    // Kept out of the customization, which would run it again whenever a window over the map
    // closes.
    state->AfterStateAdded = [] { Main()->GetElement<UIMap>()->ShowUnlockedModes(); };
    return state;
}

// Carries no setup of its own: UnlockCampaignWrap::GetState fills the window before it asks for
// this state.
UIStatePtr CampaignUnlocked() { return UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UICampaignUnlocked>()}); }

UIStatePtr Congratulations() { return UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UICongratulations>()}); }

UIStatePtr PlayerLevelReward(ResourcePack rewardPack) {
    const UIStatePtr state = UIState::Of({UIKey<UILevelUpRewardScreen>()});
    // Waits while another window that takes turns is up.
    state->TakesTurns = true;
    state->StateSpecificElementCustomization = [rewardPack] {
        // ShowReward is a routine, so the UI manager runs it. The level is read when the window is
        // customized, not when the state is built.
        UIManager::Instance()->StartRoutine(
            Main()->GetElement<UILevelUpRewardScreen>()->ShowReward(rewardPack, Player::Level()));
    };
    return state;
}

UIStatePtr MissionUnlocked(MissionMode mode) {
    const UIStatePtr state =
        UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UIMissionUnlocked>(), UIKey<UIHeader>()});
    // Several of these states can be stacked, one for each mode, over the same element. The
    // customization sets the visual again when the upper one closes, so the next window shows its
    // own mode.
    state->StateSpecificElementCustomization = [mode] { Main()->GetElement<UIMissionUnlocked>()->SetVisual(mode); };
    return state;
}

UIStatePtr CannonUnlocked(std::string cannonName, Engine::Sprite cannonSprite) {
    const UIStatePtr state = UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UICannonUnlocked>(), UIKey<UIHeader>()});
    // The gun was just bought or chosen: it is shown at once, and the offers that open by themselves come after it.
    state->TakesTurns = true;
    state->OpensAtOnce = true;
    state->StateInitialization = [cannonName, cannonSprite] {
        Main()->GetElement<UICannonUnlocked>()->Set(cannonName, cannonSprite);
    };
    return state;
}

// Resolves the key to a name and a picture at the call, so the window itself needs neither
// collection when it opens.
UIStatePtr CannonUnlocked(CannonKey key) {
    return CannonUnlocked(CannonsConfig::Instance()->GetData(key).LocalizationKeyName(),
                          CannonCollection::Get()->GetCannonInfo(key).Ico());
}

}  // namespace GameCore::UIStateCollection
