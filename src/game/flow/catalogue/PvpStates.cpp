#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "pvp/screens/UIPvpRespawn.h"
#include "ui/elements/UIManager.h"

namespace GameCore::UIStateCollection {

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
        const int64_t gold = Player::Resources()[ResourceType::HardCurrency].Value();
        UIManager::MainLayer()->GetElement<GameCore::UIPvpRespawn>()->RunCountdown(respawnTimeSec, price, gold,
                                                                                   buyRespawn);
    };
    return state;
}

}  // namespace GameCore::UIStateCollection
