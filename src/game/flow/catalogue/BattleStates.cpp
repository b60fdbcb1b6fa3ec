/*
 * Builds the battle's base state, the pause menu with the message line, and the state of the gun's
 * HUD, which is bound to its gun when the state is customized and not when it is built.
 */
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/UICannonMenu.h"
#include "battle/cannon/hud/messages/UIMessage.h"
#include "game/flow/UIStateCollection.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {

UIStatePtr BattleStateBase() { return UIState::Of({UIKey<UICannonMenu>(), UIKey<UISingleMessage>()}); }

UIStatePtr UICannon(const Engine::Ref<CannonBase>& cannon, MissionMode, bool isRestart) {
    // The class needs its full name, since the function of the same name in this namespace hides
    // it.
    const UIStatePtr state = UIState::Of({UIKey<GameCore::UICannon>()});
    state->StateSpecificElementCustomization = [cannon, isRestart] {
        // The HUD takes a CannonController; another kind of gun, or none, throws once the state is
        // customized.
        const auto controller = cannon.As<CannonController>();
        if (!controller) {
            throw std::logic_error(
                "Убрал зависимость пушки от UI, теперь нужно самостоятельно настраивать UI по типу пушки.");
        }
        UIManager::MainLayer()->GetElement<GameCore::UICannon>()->Set(controller, /*canShowAirStrike=*/false,
                                                                      isRestart);
    };
    return state;
}

}  // namespace GameCore::UIStateCollection
