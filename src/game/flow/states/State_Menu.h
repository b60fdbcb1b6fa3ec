#pragma once

#include <functional>
#include <vector>

#include "toolkit/states/StateMachineRoutine.h"
#include "ui/elements/UIState.h"

namespace GameCore {

/// The lobby: the hangar's main screen, which the other states return to. It loads the lobby scene when another is
/// active, and then reopens the states that it was given.
class State_Menu : public DunmarTools::SMRoutineState {
public:
    explicit State_Menu(std::vector<UIStatePtr> uiStatesToOpen) : _uiStatesToOpen(std::move(uiStatesToOpen)) {}
    State_Menu(bool isReturnFromMission, std::vector<UIStatePtr> uiStatesToOpen)
        : _uiStatesToOpen(std::move(uiStatesToOpen)), _isReturnFromMission(isReturnFromMission) {}
    /// `callback` runs once the lobby is ready.
    State_Menu(bool isReturnFromMission, std::function<void()> callback)
        : callback(std::move(callback)), _isReturnFromMission(isReturnFromMission) {}

    Engine::Routine Enter() override;
    Engine::Routine Exit() override;

private:
    Engine::Routine LoadLobbyScene();

    std::vector<UIStatePtr> _uiStatesToOpen;
    std::function<void()> callback;
    bool _isReturnFromMission = false;
};

}  // namespace GameCore
