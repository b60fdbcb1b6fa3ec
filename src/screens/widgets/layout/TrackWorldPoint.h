#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// Keeps its object where the main camera shows a point of the world.
class TrackWorldPoint : public Engine::Component {
public:
    void SetTargetPoint(Engine::Vector3 point) { worldPoint = point; }

private:
    void OnLateFrame() override;

    Engine::Vector3 worldPoint;
};

}  // namespace GameCore
