#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// Reports the player's very first shot to the tutorial funnel.
class CannonFireGameMetrics : public Engine::Component {
private:
    void OnStarted() override;
};

}  // namespace GameCore
