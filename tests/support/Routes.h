#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "support/World.h"

namespace GameCore {
class ScenePathway;
}

namespace Testing {

/// A pathway through points named "0", "1" and so on, whose heights count from the terrain.
Engine::Ref<GameCore::ScenePathway> PlaceRoute(World& world, const std::vector<Engine::Vector3>& points);

/// Sends a unit that has just been placed along a pathway, without the help of its behaviour.
class Journey : public Engine::Receiver {
public:
    Journey(World& world, const Engine::Ref<Engine::SceneObject>& unit,
            const Engine::Ref<GameCore::ScenePathway>& route);

    bool IsOver() const { return !_routine.IsRunning(); }

    int pointsReached = 0;
    float greatestTilt = 0;  ///< degrees

private:
    Engine::Routine Travel(Engine::Ref<Engine::SceneObject> unit);

    Engine::RoutineHandle _routine;
};

}  // namespace Testing
