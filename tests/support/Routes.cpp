/*
 * Builds a pathway object from a list of points and drives a unit along it in a routine. The
 * follower decides which point is next, and the routine hands it to the movement once a frame
 * until the path is finished.
 */
#include "support/Routes.h"

#include <fmt/format.h>

#include "battle/units/movement/PathfindingMovement.h"
#include "battle/units/movement/pathways/PathwayFollower.h"

using namespace Engine;
using namespace ::Vuroza::UnitComponents;

namespace Testing {

Ref<GameCore::ScenePathway> PlaceRoute(World& world, const std::vector<Vector3>& points) {
    std::string children;
    int index = 0;
    for (Vector3 point : points) {
        // The quotes keep a name such as '0' a text in YAML, which also allows the comma left
        // after the last entry.
        children += fmt::format("{{name: '{}', position: [{}, {}, {}]}},", index++, point.x, point.y, point.z);
    }
    return world.Place("{name: Route, ScenePathway: {}, OnGround: {children: true}, children: [" + children + "]}")
        ->Get<GameCore::ScenePathway>();
}

Journey::Journey(World& world, const Ref<SceneObject>& unit, const Ref<GameCore::ScenePathway>& route) {
    const auto follower = unit->Get<PathwayFollower>();
    follower->AddPathway({.movementBehaviour = {}, .scenePathway = route});
    follower->OnPointReached.Subscribe(this, [this] { ++pointsReached; });
    _routine = world.Start(Travel(unit));
}

// Takes `unit` by value, because the coroutine goes on after the constructor's reference may be
// gone.
Routine Journey::Travel(Ref<SceneObject> unit) {
    const auto follower = unit->Get<PathwayFollower>();
    const auto movement = unit->Get<IPathfindingMovement>();
    follower->EnablePathFollowing = true;
    while (!follower->IsPathFollowingFinished()) {
        // Asked anew in each frame, since the follower moves on to further points meanwhile.
        movement->SetTarget(follower->CurrentTarget());
        greatestTilt = std::max(greatestTilt, Angle(unit->GetTransform()->Up(), Up));
        co_await NextFrame;
    }
    movement->SetTarget(nullptr);
}

}  // namespace Testing
