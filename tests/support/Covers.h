#pragma once

#include "game/flow/GameManager.h"
#include "screens/widgets/covers/UICover.h"
#include "support/World.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace Testing {

/// Runs one frame and draws it, as the window does.
inline void DrawnFrame(World& world) {
    world.RunFrames(1);
    world.App().Draw();
}

/// Whether the loading screen stands whole over the game's state `State`: it has come in and is not going yet.
template <class State>
bool LoadingScreenStandsOver() {
    const auto cover = GameCore::UIManager::CoverLayer()->GetElement<GameCore::UICoverMain>();
    return GameCore::GameManager::CurrentState<State>() && cover && cover->IsActive() && !cover->IsPlaying();
}

}  // namespace Testing
