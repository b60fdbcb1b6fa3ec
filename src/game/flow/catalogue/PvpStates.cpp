/*
 * Builds the PvP battle's states: the gun's HUD with the enemies' names, the countdown of a
 * transition between guns, and the respawn window with its price. The HUD is bound to the gun and
 * the match in the initialization; the two countdowns start in AfterStateAdded, once their windows
 * are up.
 */
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/hud/UICannon.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "pvp/hud/UICannon_Pvp.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/screens/UIPvpPlayerNames.h"
#include "pvp/screens/UIPvpRespawn.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {

namespace {

// Sets the PvP HUD apart from the plain UICannon element, which has no such name. The state's key
// and the lookup must use the same one, or the lookup would ask for another element.
constexpr const char* PvpCannonKey = "pvp";

}  // namespace

UIStatePtr UICannonPvp(const Engine::Ref<CannonBase>& cannon, const Engine::Ref<IPvpMatchContext>& matchContext,
                       std::function<void()> onAdminReduceTime) {
    const UIStatePtr state = UIState::Of({UIKey<UIPvpPlayerNames>(), UIKey<GameCore::UICannon>(PvpCannonKey)});
    state->StateInitialization = [cannon, matchContext, onAdminReduceTime] {
        const auto controller = cannon.As<CannonController>();
        // Thrown when the state is initialized, not when UICannonPvp is called.
        if (!controller) {
            throw std::logic_error(
                "Убрал зависимость пушки от UI, теперь нужно самостоятельно настраивать UI по типу пушки.");
        }
        const auto layer = UIManager::MainLayer();
        const auto hud = layer->GetElement<GameCore::UICannon>(PvpCannonKey);
        hud->Set(controller, /*canShowAirStrike=*/false, /*isRestart=*/false);
        hud->Get<UICannon_Pvp>()->Set(matchContext, onAdminReduceTime);
        std::vector<Engine::Ref<PvpPlayer>> enemies;
        // The observed player is left out: of four players, three get a name. The list is taken
        // once, so a later change of the observed player does not alter it here.
        for (const auto& player : matchContext->Players()) {
            if (player != matchContext->ObservablePlayer()) enemies.push_back(player);
        }
        layer->GetElement<UIPvpPlayerNames>()->Set(std::move(enemies));
    };
    return state;
}

UIStatePtr UICannonTransition(float transitionTimeSec) {
    const UIStatePtr state = UIState::Of({UIKey<GameCore::UICannonTransition>()});
    state->AfterStateAdded = [transitionTimeSec] {
        UIManager::MainLayer()->GetElement<GameCore::UICannonTransition>()->RunCountdown(transitionTimeSec);
    };
    return state;
}

UIStatePtr UIPvpRespawn(float respawnTimeSec, ResourcePack price, std::function<bool()> buyRespawn) {
    const UIStatePtr state = UIState::Of({UIKey<GameCore::UIPvpRespawn>()});
    state->AfterStateAdded = [respawnTimeSec, price, buyRespawn] {
        // The gold is read as the window appears, so what was earned or spent after the state was
        // built counts. The window gets this one number, not the wallet.
        const int64_t gold = Player::Resources()[ResourceType::HardCurrency].Value();
        UIManager::MainLayer()->GetElement<GameCore::UIPvpRespawn>()->RunCountdown(respawnTimeSec, price, gold,
                                                                                   buyRespawn);
    };
    return state;
}

}  // namespace GameCore::UIStateCollection
