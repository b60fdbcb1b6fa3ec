/*
 * Steers a vehicle to a target by letting a navigation agent plan while the propulsion does the
 * moving. One routine alternates between parked, when the agent is off and the obstacle on, and
 * driving, when it is the other way round. While driving, each frame feeds the real position and
 * velocity to the agent and turns its desired velocity into a point to drive at. Death stops the
 * routine; reviving or enabling starts it afresh.
 */
#include "battle/units/movement/PathfindingMovement.h"

#include "battle/units/movement/driving/VehicleDriving.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/physics/Rigidbody.h"
#include "toolkit/debug/Gizmos.h"

using namespace Engine;
using namespace GameCore;

namespace Vuroza::UnitComponents {

REGISTER_TYPE(PathfindingMovement, Component);

void PathfindingMovement::Describe(Fields<PathfindingMovement>& fields) {
    fields.Required("agent", &PathfindingMovement::_agent)
        .Add("obstacleWhenNotNavigating", &PathfindingMovement::_obstacleWhenNotNavigating)
        .Add("propulsion", &PathfindingMovement::_propulsion)
        .Add("destinationToleranceRadius", &PathfindingMovement::_destinationToleranceRadius)
        .Add("target", &PathfindingMovement::_target)
        .Add("Wait", &PathfindingMovement::_wait)
        .Add("drawGizmos", &PathfindingMovement::_drawGizmos);
}

void PathfindingMovement::SetTarget(const Ref<Transform>& target) {
    if (target == _target) return;
    _target = target;
    // The old path's end would otherwise still serve as the destination in the distance checks.
    if (_agent->HasPath()) _agent->ResetPath();
}

bool PathfindingMovement::IsDestinationReached() const {
    return _target && SqrNavMeshDistanceToTarget() < _destinationToleranceRadius * _destinationToleranceRadius;
}

bool PathfindingMovement::IsDestinationObstructed() const {
    // Both sides are squares: within the tolerance, yet over 1 m from the path's end.
    return IsDestinationReached() && SqrNavMeshDistanceToTarget() > 1;
}

void PathfindingMovement::SetDestinationToleranceRadius(float radius) {
    // The agent must ask to stop well inside the radius, or the vehicle might halt just short of arriving.
    constexpr float StoppingShare = 0.9f;
    constexpr float StoppingMargin = 1.2f;  // m
    _destinationToleranceRadius = radius;
    // The margin decides below a radius of 12 m, the share above it: 5 m gives min(4.5, 3.8) =
    // 3.8, and 20 m gives min(18, 18.8) = 18.
    _agent->SetStoppingDistance(std::min(radius * StoppingShare, radius - StoppingMargin));
}

void PathfindingMovement::Death() {
    _isDead = true;
    // Stopped before parking, or the loop could go on driving the dead vehicle.
    _routine.Stop();
    Park();
}

void PathfindingMovement::Revive() {
    _isDead = false;
    // When inactive, the restart is left to `OnEnabled`, which checks `_isDead`.
    if (IsActiveAndEnabled()) Restart();
}

Vector3 PathfindingMovement::TargetNavMeshPosition() const {
    // Without a path the distance is infinite, so a target not yet planned for never counts as
    // reached.
    return _agent->HasPath() ? _agent->PathEndPosition() : Vector3(Infinity);
}

float PathfindingMovement::SqrNavMeshDistanceToTarget() const {
    return SqrDistance(GetTransform()->Position(), TargetNavMeshPosition());
}

void PathfindingMovement::OnCreated() {
    // The agent only plans; it must not move or turn the transform that the propulsion drives.
    _agent->SetUpdatePosition(false);
    _agent->SetUpdateRotation(false);
    // Passes the radius from the content on to the agent, which has no stopping distance from it
    // until then.
    SetDestinationToleranceRadius(_destinationToleranceRadius);
    _rigidbody = Get<Rigidbody>();
    if (!_propulsion) _propulsion = Get<MoveTowardsTargetBase>();
}

void PathfindingMovement::OnEnabled() {
    if (!_isDead) Restart();
}

void PathfindingMovement::OnLateFrame() {
    if (!_drawGizmos || !_target) return;
    Gizmos::SetColor({0, 1, 1});
    Gizmos::DrawLine(GetTransform()->Position() + Up * 0.5f, _target->Position());
    Gizmos::DrawSphere(_target->Position(), _destinationToleranceRadius);
    Gizmos::SetColor({0.5f, 0.5f, 0.5f});
    GizmosImpls::DrawLine(_agent->Path().corners);
}

void PathfindingMovement::Restart() {
    // Two loops running at once would both switch the agent and the obstacle.
    _routine.Stop();
    _routine = StartRoutine(Move());
}

Routine PathfindingMovement::Move() {
    // The rest of the scene, and with it the ground to plan on, may not be there yet.
    Park();
    co_await NextFrame;

    while (true) {
        co_await Until([this] { return MayDrive(); });
        // The obstacle goes off before the agent comes on, and `Park` reverses the order, so the
        // two aren't enabled together.
        if (_obstacleWhenNotNavigating) _obstacleWhenNotNavigating->SetEnabled(false);
        _agent->SetEnabled(true);
        while (MayDrive()) {
            FollowRoute();
            co_await NextFrame;
        }
        Park();
    }
}

void PathfindingMovement::Park() {
    _agent->SetEnabled(false);
    if (_obstacleWhenNotNavigating) _obstacleWhenNotNavigating->SetEnabled(true);
    if (_propulsion) _propulsion->SetTargetPosition(std::nullopt);
}

void PathfindingMovement::FollowRoute() {
    const Vector3 position = GetTransform()->Position();
    // The agent doesn't move the transform, so it has to be told where the vehicle really is
    // before it plans.
    _agent->SetNextPosition(position);
    if (!_agent->SetDestination(_target->Position())) {
        return Log::Warning("Failed to build path to {0}", _target->GetObject()->Name());
    }
    // A point one second ahead at the desired velocity: from (10, 0, 5) with (0, 0, 4) it is (10,
    // 0, 9).
    if (_propulsion) _propulsion->SetTargetPosition(position + _agent->DesiredVelocity());
    if (_rigidbody) _agent->SetVelocity(_rigidbody->Velocity());
}

}  // namespace Vuroza::UnitComponents
