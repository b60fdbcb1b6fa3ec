#pragma once

#include "engine/scene/Component.h"
#include "ui/elements/UIState.h"

namespace GameCore {

/// Beside a `Mission`: the mission's own part of the battle HUD.
class MissionUI : public Engine::Component {
public:
    virtual UIStatePtr GetState() const = 0;
};

}  // namespace GameCore
