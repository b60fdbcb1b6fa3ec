/*
 * Steers an agent along a Route over the mesh of its type. Public calls do nothing or give an
 * empty answer while the agent is disabled; the others bring the route up to the agent's position
 * through CurrentRoute before they use it. With _updatePosition set the agent is a walker: Walk
 * turns DesiredVelocity into a step, slides the route along the mesh and writes the result to the
 * transform. Without it the agent only plans, and its position comes from SetNextPosition.
 * _isPlaced tells whether _position may stand as it is.
 */
#include "engine/navigation/NavigationAgent.h"

#include "engine/content/Fields.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/navigation/pathfinding/Crowd.h"
#include "engine/navigation/pathfinding/MeshSet.h"
#include "engine/navigation/pathfinding/Route.h"
#include "engine/render/Roster.h"

namespace Engine {

using Pathfinding::Level;

namespace {

/// How far from the mesh an agent finds it. A walker is put there; one that only plans heads for it.
constexpr float WalkerReach = 6.0f;     ///< m
constexpr float PlannerReach = 100.0f;  ///< m

/// A walker brakes with this share of its acceleration, which leaves the rest for steering.
constexpr float BrakingShare = 0.5f;
constexpr float SlowestApproach = 0.3f;  ///< m/s

/// Enough for rounding errors not to leave a walker outside its stopping distance.
constexpr float ArrivalMargin = 0.001f;  ///< m

}  // namespace

REGISTER_TYPE(NavigationAgent, Component);

void NavigationAgent::Describe(Fields<NavigationAgent>& fields) {
    fields.Add("type", &NavigationAgent::_type)
        .Add("speed", &NavigationAgent::_speed)
        .Add("acceleration", &NavigationAgent::_acceleration)
        .Add("angularSpeed", &NavigationAgent::_angularSpeed)
        .Add("stoppingDistance", &NavigationAgent::_stoppingDistance)
        .Add("avoidance", &NavigationAgent::_avoidance);
}

NavigationAgent::Type NavigationAgent::Type::FromContent(const ContentNode& node) {
    std::vector<std::string> names;
    for (const AgentType& type : NavigationSettings::Current().agentTypes) {
        // `names` holds the types already passed, so its size is the index of this one, which is
        // the agent type's id. If none matches, it lists them all for the error.
        if (type.name == node.Text()) return {static_cast<int>(names.size())};
        names.push_back(type.name);
    }
    node.FailUnknown("agent type", node.Text(), names);
}

NavigationAgent::NavigationAgent(int agentTypeId) : _type{agentTypeId} {}

// Stands here, where Route.h is included, because deleting a Route needs its complete type.
NavigationAgent::~NavigationAgent() = default;

void NavigationAgent::OnCreated() {
    _route = std::make_unique<Pathfinding::Route>(_type.id);
    Pathfinding::Crowd::Start();
    Pathfinding::MeshSet::Current().Order(_type.id);
}

void NavigationAgent::OnEnabled() {
    _position = GetTransform()->Position();
    // Makes the next Walk put a walker on the mesh even if it has nowhere to go.
    _isPlaced = false;
    Roster<NavigationAgent>::Join(this);
}

void NavigationAgent::OnDisabled() {
    Roster<NavigationAgent>::Leave(this);
    _route->Leave();
    _velocity = Zero;
}

float NavigationAgent::Radius() const { return NavigationSettings::Current().agentTypes.at(_type.id).radius; }

// Const for its callers, yet it refreshes _position and the route. A transform that something else
// has moved no longer equals _position, so the agent counts as not placed and Walk sets it on the
// mesh again. A planner reads the transform only until SetNextPosition has given it a position.
Pathfinding::Route& NavigationAgent::CurrentRoute() const {
    if (_updatePosition || !_isPlaced) {
        const Vector3 position = GetTransform()->Position();
        if (std::exchange(_position, position) != position) _isPlaced = false;
    }
    _route->Follow(_position, _updatePosition ? WalkerReach : PlannerReach);
    return *_route;
}

bool NavigationAgent::SetDestination(Vector3 destination) {
    if (!IsActiveAndEnabled()) return false;
    CurrentRoute().Plan(destination);
    // Lifts an earlier stop even if no path was found.
    _stopped = false;
    return _route->HasPath();
}

void NavigationAgent::ResetPath() {
    if (IsActiveAndEnabled()) _route->ClearPath();
}

bool NavigationAgent::HasPath() const { return IsActiveAndEnabled() && CurrentRoute().HasPath(); }

PathStatus NavigationAgent::GetPathStatus() const {
    return IsActiveAndEnabled() ? CurrentRoute().Status() : PathStatus::Invalid;
}

// HasPath goes through CurrentRoute, so the route is up to date when it is read after it. The same
// holds for the two methods below.
Vector3 NavigationAgent::Destination() const { return HasPath() ? _route->Destination() : GetTransform()->Position(); }

Vector3 NavigationAgent::PathEndPosition() const { return HasPath() ? _route->End() : GetTransform()->Position(); }

float NavigationAgent::RemainingDistance() const { return HasPath() ? _route->RemainingDistance() : 0.0f; }

NavigationPath NavigationAgent::Path() const { return IsActiveAndEnabled() ? CurrentRoute().Path() : NavigationPath(); }

// Plans on a separate route, so the path being followed stays as it is.
NavigationPath NavigationAgent::CalculatePath(Vector3 destination) const {
    if (!IsActiveAndEnabled()) return {};
    return Navigation::FindPath(GetTransform()->Position(), destination, Filter());
}

// Keeps the path. DesiredVelocity becomes zero, and a walker slows down by its acceleration.
void NavigationAgent::SetStopped(bool stopped) {
    if (IsActiveAndEnabled()) _stopped = stopped;
}

void NavigationAgent::SetVelocity(Vector3 velocity) {
    if (IsActiveAndEnabled()) _velocity = velocity;
}

void NavigationAgent::SetNextPosition(Vector3 position) {
    if (!IsActiveAndEnabled() || _updatePosition) return;
    _position = position;
    // Keeps CurrentRoute from overwriting this position with the transform's.
    _isPlaced = true;
}

Vector3 NavigationAgent::DesiredVelocity() const {
    if (_stopped || _speed <= 0.0f || !HasPath()) return Zero;

    // One that plans for a vehicle may stand beside the mesh, and so be further away than its route is long.
    const float distance = std::max(_route->RemainingDistance(), _updatePosition ? 0.0f : DistanceToEnd());
    if (distance <= _stoppingDistance) return Zero;

    const Vector3 wanted = Heading() * ApproachSpeed(distance - _stoppingDistance);
    if (!_avoidance) return wanted;

    // A walker slides along the wall that it dodges into, but a vehicle would leave the road.
    const Vector3 dodging = Pathfinding::Crowd::Current().Dodge(*this, wanted, distance);
    // For a vehicle the dodge counts only if the route is clear for two radii in its direction: 1
    // m at a radius of 0.5 m.
    return _updatePosition || _route->IsClear(Normalized(dodging) * 2.0f * Radius()) ? dodging : wanted;
}

float NavigationAgent::DistanceToEnd() const { return Length(Level(_route->End() - _position)); }

Vector3 NavigationAgent::Heading() const {
    // A vehicle cannot turn on a point. Aiming a little way along its route rounds the corners and, when it has swung
    // wide, brings it back before it meets the wall.
    const std::vector<Vector3>& corners = _route->Corners();
    // A walker can head straight for its next corner; a planner aims one radius along the route.
    const Vector3 aim = _updatePosition && !corners.empty() ? corners.front() : _route->PointAhead(Radius());
    return Normalized(Level(aim - _position));
}

// The speed from which the braking share still stops the walker in time: with an acceleration of 8
// and 2 m left, sqrt(2 * 0.5 * 8 * 2) = 4 m/s. The lower limit keeps it from creeping ever slower
// towards the end. A planner gets its full speed at any distance.
float NavigationAgent::ApproachSpeed(float distance) const {
    if (!_updatePosition) return _speed;
    return std::min(_speed, std::max(std::sqrt(2.0f * BrakingShare * _acceleration * distance), SlowestApproach));
}

void NavigationAgent::Walk(float deltaTime) {
    Pathfinding::Route& route = CurrentRoute();
    if (!route.IsOnMesh()) {
        _velocity = Zero;
        return;
    }

    const Vector3 desired = DesiredVelocity();
    const bool hasArrived = route.HasPath() && route.RemainingDistance() <= _stoppingDistance;
    // Arriving stops the walker at once; otherwise its velocity changes by at most the
    // acceleration. The clamp also holds a velocity from SetVelocity to _speed.
    _velocity = hasArrived ? Zero : ClampLength(MoveTowards(_velocity, desired, _acceleration * deltaTime), _speed);
    if (_velocity != Zero) {
        Vector3 step = _velocity * deltaTime;
        // With 1.2 m remaining and a stopping distance of 1 m this is 0.201 m, which ends the walk
        // at 0.999 m, just inside. With a stopping distance of 0 the margin is 0 too, so the
        // walker does not overshoot.
        const float left = route.RemainingDistance() - _stoppingDistance + std::min(_stoppingDistance, ArrivalMargin);
        if (desired != Zero && left <= Length(step)) step = Heading() * left;
        route.Slide(step);
        if (_updateRotation) TurnTowardsVelocity(deltaTime);
    }
    // A walker at rest leaves its transform alone unless it still has to be put on the mesh or its
    // route is astray.
    if (_velocity != Zero || !_isPlaced || route.IsAstray()) StandOnRoute();
}

void NavigationAgent::StandOnRoute() {
    const Ref<Transform> transform = GetTransform();
    transform->SetPosition(_route->Position());
    // Read back, not copied from the route: CurrentRoute compares exactly, and a rounding
    // difference would look as if something else had moved the agent.
    _position = transform->Position();
    _route->Confirm(_position);
    _isPlaced = true;
}

void NavigationAgent::TurnTowardsVelocity(float deltaTime) {
    const Vector3 heading = Normalized(Level(_velocity));
    // Without a heading there is nothing to turn to, so the rotation stays.
    if (heading == Zero) return;
    const Ref<Transform> transform = GetTransform();
    transform->SetRotation(RotateTowards(transform->Rotation(), LookRotation(heading), _angularSpeed * deltaTime));
}

}  // namespace Engine
