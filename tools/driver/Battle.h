#pragma once

#include <memory>

namespace GameCore {
class State_Mission;
}

namespace Driver {

/// That mission is the current state, its gun stands and no cover hides it.
bool IsBattleOn(const std::shared_ptr<GameCore::State_Mission>& state);

}  // namespace Driver
