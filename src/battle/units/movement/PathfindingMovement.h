#pragma once

#include "battle/units/UnitInterfaces.h"
#include "engine/scene/Component.h"

namespace Engine {
class NavigationAgent;
class NavigationObstacle;
class Rigidbody;
}  // namespace Engine

namespace Vuroza::UnitComponents {

class MoveTowardsTargetBase;

/// Brings a unit to a target, whether it drives, walks or flies.
class IPathfindingMovement {
public:
    virtual ~IPathfindingMovement() = default;

    virtual Engine::Ref<Engine::Transform> GetTransform() const = 0;

    /// It may move. Without one the unit stands still.
    virtual Engine::Ref<Engine::Transform> Target() const = 0;
    virtual void SetTarget(const Engine::Ref<Engine::Transform>& target) = 0;

    /// False without a target.
    virtual bool IsDestinationReached() const = 0;
    /// It has arrived, but not quite on the spot.
    virtual bool IsDestinationObstructed() const = 0;

    /// m
    virtual float DestinationToleranceRadius() const = 0;
    virtual void SetDestinationToleranceRadius(float radius) = 0;
};

class PathfindingMovementBase : public Engine::Component, public IPathfindingMovement {
public:
    Engine::Ref<Engine::Transform> GetTransform() const override { return Component::GetTransform(); }
};

/// The movement of ground vehicles. An agent plans the route, and the driver is sent after a point that stays one
/// second ahead on it. Arrival is measured to the end of the route, which may fall short of the target.
class PathfindingMovement : public PathfindingMovementBase,
                            public GameCore::IDeathable,
                            public GameCore::IReviveable,
                            public GameCore::IWaiting {
public:
    static void Describe(Engine::Fields<PathfindingMovement>& fields);

    Engine::Ref<Engine::Transform> Target() const override { return _target; }
    void SetTarget(const Engine::Ref<Engine::Transform>& target) override;
    bool IsDestinationReached() const override;
    bool IsDestinationObstructed() const override;
    float DestinationToleranceRadius() const override { return _destinationToleranceRadius; }
    void SetDestinationToleranceRadius(float radius) override;

    void Death() override;
    void Revive() override;

    /// While it waits the vehicle is parked, and keeps its target.
    bool Wait() const override { return _wait; }
    void SetWait(bool wait) override { _wait = wait; }

    /// The end of the route; infinitely far without one.
    Engine::Vector3 TargetNavMeshPosition() const;
    float SqrNavMeshDistanceToTarget() const;

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void OnLateFrame() override;

    void Restart();
    Engine::Routine Move();
    bool MayDrive() const { return _target && !_wait; }
    void Park();
    void FollowRoute();

    Engine::Ref<Engine::NavigationAgent> _agent;
    Engine::Ref<Engine::NavigationObstacle> _obstacleWhenNotNavigating;  ///< makes others plan round the parked vehicle
    Engine::Ref<MoveTowardsTargetBase> _propulsion;                      ///< by default the driver on its object
    float _destinationToleranceRadius = 3;                               ///< m
    Engine::Ref<Engine::Transform> _target;
    bool _wait = false;
    bool _drawGizmos = false;

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::RoutineHandle _routine;
    bool _isDead = false;
};

}  // namespace Vuroza::UnitComponents
