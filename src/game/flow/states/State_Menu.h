#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/economy/Resource.h"
#include "toolkit/states/StateMachineRoutine.h"
#include "ui/elements/UIState.h"

namespace GameCore {

class UILobby;
struct DeliveryData;

/// The lobby: the hangar's main screen with the current gun. Every return from a mission or a hangar screen is a new
/// one. On entry it loads the hangar scene if another is active, shows the lobby, reopens the states it was given and
/// greets the player.
class State_Menu : public DunmarTools::SMRoutineState {
public:
    explicit State_Menu(std::vector<UIStatePtr> uiStatesToOpen);
    State_Menu(bool isReturnFromMission, std::vector<UIStatePtr> uiStatesToOpen);
    State_Menu(bool isReturnFromMission, std::function<void()> callback);

    Engine::Routine Enter() override;
    Engine::Routine Exit() override;

    static Engine::Ref<UILobby> LobbyView();
    /// Shows the player's current gun of the hangar's type, and selects each type's current gun.
    static void UpdateCannonModel();
    void UpdateUILobby();

private:
    Engine::Routine LoadLobbyScene();
    Engine::Routine ShowLevelReward();
    Engine::Routine WaitUntilFPSNormalized();
    void Subscribe();
    void Unsubscribe();
    void OnWalletChanged(ResourceType type, int64_t change);
    void LocOnChangeLanguage() { UpdateUILobby(); }
    void HangarManager_OnSelectCannon() { UpdateUILobby(); }
    void DeliveryManager_OnComplete() { UpdateUILobby(); }

    std::vector<UIStatePtr> _uiStatesToOpen;
    std::function<void()> callback;
    bool _isReturnFromMission = false;  ///< kept for the callers; the lobby does not read it
};

}  // namespace GameCore
