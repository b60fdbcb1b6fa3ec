#pragma once

#include <vector>

#include "engine/content/Enum.h"
#include "engine/scene/Component.h"

namespace Velmora::UnitComponents {

/// The order in which a path's waypoints are walked.
enum class PathMovementType { Forward, Backward, PingPong, Loop, Random };
ENUM_NAMES(PathMovementType, Forward, Backward, PingPong, Loop, Random);

/// Waypoints that a unit's path behaviours walk, in the order of its movement type.
class Path : public Engine::Component {
public:
    static void Describe(Engine::Fields<Path>& fields);

    PathMovementType MovementType() const { return _movementType; }
    const std::vector<Engine::Ref<Engine::Transform>>& Points() const { return _points; }
    int Count() const { return static_cast<int>(_points.size()); }
    const Engine::Ref<Engine::Transform>& operator[](int index) const { return _points.at(index); }
    auto begin() const { return _points.begin(); }
    auto end() const { return _points.end(); }

private:
    PathMovementType _movementType = PathMovementType::Forward;
    std::vector<Engine::Ref<Engine::Transform>> _points;
};

}  // namespace Velmora::UnitComponents
